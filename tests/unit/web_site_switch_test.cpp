// Whole sites only: builds of one project at once, builds killed at any moment, failed builds with odd assets.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <regex>
#include <thread>

#include "driver/server/site_state.h"
#include "driver/web/data_pack.h"
#include "driver/web/web_build.h"
#include "parser_test_support.h"
#include "runtime/web/runtime_script.h"
#include "web_test_support.h"

namespace {

using namespace std::chrono_literals;
using web_test::exists;
namespace fs = std::filesystem;
using web_test::readFile;
using web_test::writeFile;

using Clock = std::chrono::steady_clock;
using Site = std::map<std::string, std::string>;

constexpr int kRounds = 30;
constexpr char kTitleStem[] = "கட்டு-";
// Far above a build here (well under a second); reached only when something hangs.
constexpr auto kBuildLimit = 60s;

// Each build is told apart by a number: its page carries it in its title,
// its picture (and so the data pack and its loader) holds it, and its
// program returns it modulo 2, so each of the site's files names its build.
// (The page's version is not the number: it is also above every version
// handed out before in this process, by tests that ran earlier in it too.)
class SiteSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        if (!web_test::canLinkWebAssembly()) GTEST_SKIP() << "needs clang-14 and wasm-ld";
        install_ = work_.outside("install");
        ASSERT_TRUE(web_test::makeStandInInstall(install_));
        for (int kind = 0; kind < 2; ++kind) {
            ASSERT_TRUE(web_test::compileWasm("int main(void) { return " + std::to_string(kind) + "; }",
                                              programOf(kind)));
        }
        // Runs the real linker, then says so: the moment just after the link.
        linker_ = work_.outside("tools") + "/wasm-ld";
        writeFile(linker_, std::string("#!/bin/sh\n") + web_test::kWasmLinker +
                               " \"$@\" || exit $?\n[ -z \"$LINKED_MARK\" ] || : > \"$LINKED_MARK\"\n");
        fs::permissions(linker_, fs::perms::owner_all);
        fs::create_directory(kSiteFolder);
        // The module each kind of program links to, for comparing sites.
        for (int kind = 0; kind < 2; ++kind) {
            ASSERT_EQ(runBuild(kind), 0);
            modules_[kind] = readFile(std::string(kSiteFolder) + "/index.wasm");
        }
        ASSERT_NE(modules_[0], modules_[1]);
    }

    std::string programOf(int kind) const { return work_.outside("programs") + "/" + std::to_string(kind) + ".o"; }

    static std::string pictureOf(int number) { return "PNG " + std::to_string(number) + std::string(number, '.'); }
    static std::string pictureName(int number) { return "pic" + std::to_string(number) + ".png"; }
    static std::string titleOf(int number) { return kTitleStem + std::to_string(number); }

    // Builds number `number` in this process (the caller is a child).
    bool buildNumbered(int number) {
        std::string const sourceDir = work_.outside("source-" + std::to_string(number));
        writeFile(sourceDir + "/" + pictureName(number), pictureOf(number));
        parser_test::Parsed const parsed = parser_test::parseText(
            "வலைதளம் அ(\n    தலைமை(இணைய_தலைப்பு: \"" + titleOf(number) + "\")\n    குமரி(\n        படம்(பாதை: \"" + pictureName(number) +
            "\")\n    )\n    வரையறை(\n        எண் = 1\n    )\n)\n");
        g_appVersion = number - 1;
        WebBuildContext const context{install_, work_.outside("cache"), sourceDir, {linker_}};
        std::string const program = programOf(number % 2);
        return buildWebApp(parsed.program, context, [program](std::string const& path) {
            std::error_code failure;
            fs::copy_file(program, path, fs::copy_options::overwrite_existing, failure);
            return failure ? ObjectEmission::Failed : ObjectEmission::Written;
        });
    }

    // A child in a process group of its own (so the linker dies with it),
    // building once it reads a byte from `go`, when given.
    pid_t startBuild(int number, int go = -1, std::string const& linkedMark = "") {
        pid_t const child = fork();
        if (child != 0) return child;
        setpgid(0, 0);
        int const quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        if (!linkedMark.empty()) setenv("LINKED_MARK", linkedMark.c_str(), 1);
        char byte;
        if (go >= 0 && read(go, &byte, 1) != 1) _exit(3);
        _exit(buildNumbered(number) ? 0 : 1);
    }

    // The child's exit status, or -1 when it was killed or did not end in time
    // (it is killed then: nothing started here outlives the test).
    static int finish(pid_t child) {
        Clock::time_point const limit = Clock::now() + kBuildLimit;
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (Clock::now() > limit) {
                kill(-child, SIGKILL);
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(1ms);
        }
        kill(-child, SIGKILL);  // a linker left behind by a killed build
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int runBuild(int number) { return finish(startBuild(number)); }

    static Site site(std::string const& folder = kSiteFolder) {
        Site files;
        for (auto const& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) files[entry.path().filename().string()] = readFile(entry.path().string());
        }
        return files;
    }

    // Empty when every file of the site comes from one build, else what is wrong.
    std::string wholeSiteProblem(Site const& files) const {
        for (const char* name : {"index.html", "index.js", "index.wasm", "index.data"}) {
            if (files.count(name) == 0) return std::string(name) + " is missing";
        }
        std::smatch title;
        if (!std::regex_search(files.at("index.html"), title, std::regex(std::string("<title>") + kTitleStem + "(\\d+)</title>"))) {
            return "the page names no build";
        }
        int const number = std::stoi(title[1]);
        std::string const picture = pictureOf(number);
        std::uint64_t const size = picture.size();
        std::string const script =
            withAssetLoader(std::string(webRuntimeScript()), assetLoaderText({{"/" + pictureName(number), 0, size}}, size));
        if (files.at("index.data") != picture) return "index.data is not of build " + std::to_string(number);
        if (files.count(pictureName(number)) == 0 || files.at(pictureName(number)) != picture) {
            return "the picture of build " + std::to_string(number) + " is not in the site";
        }
        if (files.at("index.js") != script) return "index.js does not load build " + std::to_string(number) + "'s pack";
        if (files.at("index.wasm") != modules_.at(number % 2)) return "index.wasm is not of build " + std::to_string(number);
        return "";
    }

    // Hidden entries a build left in a folder: stages, or copies not yet renamed.
    static std::vector<std::string> stagedSites(std::string const& folder = ".") {
        std::vector<std::string> found;
        for (auto const& entry : fs::recursive_directory_iterator(folder)) {
            std::string const name = entry.path().filename().string();
            if (name.find(kStageMark) != std::string::npos) found.push_back(name);
        }
        return found;
    }

    web_test::WorkFolder work_;
    std::string install_;
    std::string linker_;
    std::map<int, std::string> modules_;
};

TEST_F(SiteSwitch, TwoBuildsStartedTogetherBothSucceedAndLeaveAWholeSite) {
    for (int round = 0; round < kRounds; ++round) {
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        int const first = 10 + 2 * round;
        pid_t const a = startBuild(first, go[0]);
        pid_t const b = startBuild(first + 1, go[0]);
        close(go[0]);
        ASSERT_EQ(write(go[1], "gg", 2), 2);
        close(go[1]);
        int const statusA = finish(a);
        int const statusB = finish(b);
        EXPECT_EQ(statusA, 0) << "round " << round;
        EXPECT_EQ(statusB, 0) << "round " << round;
        Site const files = site();
        ASSERT_EQ(wholeSiteProblem(files), "") << "round " << round;
    }
    EXPECT_EQ(stagedSites(), std::vector<std::string>{});
}

TEST_F(SiteSwitch, ABuildKilledAtAnyMomentLeavesAWholeSite) {
    // How long one build takes here, to spread the kills over it.
    Clock::time_point const start = Clock::now();
    ASSERT_EQ(runBuild(2), 0);
    auto const buildTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    std::mt19937 random(12345);
    std::string const mark = work_.outside("marks") + "/linked";
    for (int round = 0; round < kRounds; ++round) {
        int const number = 100 + round;
        fs::remove(mark);
        pid_t const child = startBuild(number, -1, mark);
        if (round % 2 == 0) {
            // Anywhere in the build, or a little after it.
            std::uniform_int_distribution<long> moment(0, buildTime.count() * 6 / 5);
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        } else {
            // Within 2 ms after the link.
            Clock::time_point const limit = Clock::now() + kBuildLimit;
            while (!exists(mark) && Clock::now() < limit && waitpid(child, nullptr, WNOHANG) == 0) {
                std::this_thread::sleep_for(50us);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random)));
        }
        kill(-child, SIGKILL);
        finish(child);
        ASSERT_EQ(wholeSiteProblem(site()), "") << "round " << round;
    }
    // The next build clears what the killed ones left and publishes as usual.
    ASSERT_EQ(runBuild(500), 0);
    EXPECT_EQ(wholeSiteProblem(site()), "");
    EXPECT_NE(site().at("index.html").find("<title>" + titleOf(500) + "</title>"), std::string::npos);
    EXPECT_EQ(stagedSites(), std::vector<std::string>{});
}

TEST_F(SiteSwitch, AFailedBuildWithAssetsNamedLikeSiteFilesLeavesTheSiteUntouched) {
    Site const before = site();
    ASSERT_EQ(wholeSiteProblem(before), "");
    std::string const sourceDir = work_.outside("odd-source");
    for (const char* name : {"index.js", "index.html", "index.wasm", "index.data"}) {
        writeFile(sourceDir + "/" + name, std::string("asset ") + name);
    }
    parser_test::Parsed const odd = parser_test::parseText(
        "வலைதளம் அ(\n    தலைமை()\n    குமரி(\n        நெடுவரிசை(\n"
        "            படம்(பாதை: \"index.js\"),\n            படம்(பாதை: \"index.html\"),\n"
        "            படம்(பாதை: \"index.wasm\"),\n            படம்(பாதை: \"index.data\")\n"
        "        )\n    )\n    வரையறை(\n        எண் = 1\n    )\n)\n");
    std::string const failingLinker = work_.outside("failing") + "/wasm-ld";
    writeFile(failingLinker, "#!/bin/sh\nexit 1\n");
    fs::permissions(failingLinker, fs::perms::owner_all);
    WebBuildContext const failingLink{install_, work_.outside("cache"), sourceDir, {failingLinker}};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    bool const built = buildWebApp(odd.program, failingLink, [&](std::string const& path) {
        fs::copy_file(programOf(0), path, fs::copy_options::overwrite_existing);
        return ObjectEmission::Written;
    });
    std::string const output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_FALSE(built);
    EXPECT_NE(output.find("(ஞவ-404)"), std::string::npos) << output;
    EXPECT_EQ(site(), before);
    EXPECT_EQ(stagedSites(), std::vector<std::string>{});
}

TEST_F(SiteSwitch, TheAuthorsFilesAndEarlierAssetsStayInTheSite) {
    writeFile(std::string(kSiteFolder) + "/குறிப்பு.txt", "author's notes");
    writeFile(std::string(kSiteFolder) + "/படங்கள்/old.png", "an earlier asset");
    fs::create_symlink("குறிப்பு.txt", std::string(kSiteFolder) + "/link.txt");
    ASSERT_EQ(runBuild(7), 0);
    EXPECT_EQ(wholeSiteProblem(site()), "");
    EXPECT_EQ(readFile(std::string(kSiteFolder) + "/குறிப்பு.txt"), "author's notes");
    EXPECT_EQ(readFile(std::string(kSiteFolder) + "/படங்கள்/old.png"), "an earlier asset");
    EXPECT_EQ(fs::read_symlink(std::string(kSiteFolder) + "/link.txt"), "குறிப்பு.txt");
}

TEST_F(SiteSwitch, ASiteFolderThatIsALinkKeepsItsLinkAndItsTargetGetsTheSite) {
    std::string const www = work_.outside("www");
    fs::rename(kSiteFolder, www + "/site");
    writeFile(www + "/site/குறிப்பு.txt", "author's notes");
    fs::create_symlink("../www/site", kSiteFolder);
    ASSERT_EQ(runBuild(8), 0);
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(kSiteFolder)));
    EXPECT_EQ(fs::read_symlink(kSiteFolder), "../www/site");
    EXPECT_EQ(wholeSiteProblem(site(www + "/site")), "");
    EXPECT_NE(site(www + "/site").at("index.html").find(titleOf(8)), std::string::npos);
    EXPECT_EQ(readFile(www + "/site/குறிப்பு.txt"), "author's notes");
    EXPECT_EQ(stagedSites(), std::vector<std::string>{});
    EXPECT_EQ(stagedSites(www), std::vector<std::string>{});
}

// A mount namespace of the child's own, as root or through a user namespace;
// false when neither is allowed here.
bool enterPrivateMountNamespace() {
    uid_t const uid = getuid();
    gid_t const gid = getgid();
    if (unshare(CLONE_NEWNS) != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        writeFile("/proc/self/setgroups", "deny");
        writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

constexpr int kNoNamespace = 77;

TEST_F(SiteSwitch, AMountedSiteFolderIsReplacedFileByFileAndSaysSoOnce) {
    std::string const mounted = work_.outside("mounted");
    writeFile(mounted + "/குறிப்பு.txt", "author's notes");
    std::string const log = work_.outside("logs") + "/build.txt";
    pid_t const child = fork();
    if (child == 0) {
        int const output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        if (!enterPrivateMountNamespace()) _exit(kNoNamespace);
        if (mount(mounted.c_str(), kSiteFolder, nullptr, MS_BIND, nullptr) != 0) _exit(kNoNamespace);
        _exit(buildNumbered(9) && buildNumbered(10) ? 0 : 1);
    }
    int const status = finish(child);
    if (status == kNoNamespace) GTEST_SKIP() << "no private mount namespace here";
    std::string const said = readFile(log);
    ASSERT_EQ(status, 0) << said;
    EXPECT_EQ(wholeSiteProblem(site(mounted)), "");
    EXPECT_NE(site(mounted).at("index.html").find(titleOf(10)), std::string::npos);
    EXPECT_EQ(readFile(mounted + "/குறிப்பு.txt"), "author's notes");
    std::regex const notice("ஒரே அடியில் மாற்ற முடியாது \\(Device or resource busy\\).*index.html கடைசியாக");
    EXPECT_EQ(std::distance(std::sregex_iterator(said.begin(), said.end(), notice), std::sregex_iterator()), 1) << said;
    EXPECT_EQ(stagedSites(), std::vector<std::string>{});
    EXPECT_EQ(stagedSites(mounted), std::vector<std::string>{});
}

}  // namespace
