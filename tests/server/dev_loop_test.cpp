// The development loop: rebuild lines and outcomes in-process, and its keys and signals under a pseudo-terminal.
#include "driver/server/dev_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <regex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "server_test_support.h"

namespace fs = std::filesystem;
using namespace server_test;
using namespace std::chrono_literals;

namespace {

const std::string kWebApp =
    "வலைதளம் சோதனை(\n    தலைப்பு: \"அ\"\n    தலைமை(இணைய_தலைப்பு: \"அ\")\n    குமரி()\n"
    "    வரையறை(\n        நிலை = 1\n    )\n)\n";

TEST(LoopKeys, EachKeyItsAction) {
    std::vector<std::pair<char, LoopKey>> const cases{
        {'c', LoopKey::Clear},   {'C', LoopKey::Clear},  {'o', LoopKey::OpenBrowser}, {'O', LoopKey::OpenBrowser},
        {'r', LoopKey::Rebuild}, {'R', LoopKey::Rebuild}, {'q', LoopKey::Quit},       {'Q', LoopKey::Quit},
        {3, LoopKey::Quit},      {'x', LoopKey::None},   {0, LoopKey::None},
    };
    for (auto const& [key, action] : cases) EXPECT_EQ(loopKeyFor(key), action) << int(key);
}

// Runs one rebuild with standard output captured.
class RebuildTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    int builds = 0;
    bool buildResult = true;

    std::string rebuild(bool manual, bool expectedResult) {
        setRebuildTarget("app.இர்வம்", [this](Program&, Parser const&, std::string const& text) {
            ++builds;
            EXPECT_EQ(text, kWebApp);
            return buildResult;
        });
        std::ostringstream captured;
        std::streambuf* const previous = std::cout.rdbuf(captured.rdbuf());
        bool const result = rebuildWebApp(manual);
        std::cout.rdbuf(previous);
        EXPECT_EQ(result, expectedResult);
        return captured.str();
    }
};

const std::string kTime = "  \033\\[90m\\[\\d\\d:\\d\\d:\\d\\d\\]\033\\[0m ";
const std::string kFailure = kTime + "❌ \033\\[1;31m\\[தோல்வி\\]\033\\[0m பிழைகளைச் சரிசெய்து மீண்டும் சேமிக்கவும்.\n";

TEST_F(RebuildTest, ASuccessfulRebuildByKeyIsTimed) {
    writeFile("app.இர்வம்", kWebApp);
    std::string const out = rebuild(true, true);
    EXPECT_TRUE(std::regex_match(out, std::regex("\n" + kTime + "⚡ \033\\[1;33m\\[கையேடு மறுதொகுப்பு\\]\033\\[0m \033\\[1;37mapp\\.இர்வம்\033\\[0m மறுதொகுக்கப்படுகிறது\\.\\.\\.\n" +
                                                kTime + "✨ \033\\[1;32m\\[வெற்றி\\]\033\\[0m மறுதொகுப்பு முடிந்தது \\(\\d+\\.\\d ms\\) -> உலாவி புதுப்பிக்கப்பட்டது!\n")))
        << out;
    EXPECT_EQ(builds, 1);
}

TEST_F(RebuildTest, AFailedBuildAfterAChangeSaysSo) {
    writeFile("app.இர்வம்", kWebApp);
    buildResult = false;
    std::string const out = rebuild(false, false);
    EXPECT_NE(out.find("🔄 \033[1;36m[கோப்பு மாற்றம்]\033[0m \033[1;37mapp.இர்வம்\033[0m"), std::string::npos) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex(kFailure + "$"))) << out;
    EXPECT_EQ(builds, 1);
}

// Neither builds: the last good site stays, instead of a blank page.
TEST_F(RebuildTest, AnUnreadableSourceOrOneWithoutAWebAppIsAFailedRebuild) {
    std::string out = rebuild(false, false);
    EXPECT_NE(out.find("🚨 மூலக் கோப்பைப் படிக்க முடியவில்லை: app.இர்வம்"), std::string::npos) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex(kFailure + "$"))) << out;
    fs::create_directory("app.இர்வம்");
    EXPECT_NE(rebuild(false, false).find("படிக்க முடியவில்லை"), std::string::npos);
    fs::remove("app.இர்வம்");
    writeFile("app.இர்வம்", "");
    out = rebuild(true, false);
    EXPECT_NE(out.find("🚨 நிரலில் வலைச் செயலி இல்லை: app.இர்வம்"), std::string::npos) << out;
    EXPECT_EQ(builds, 0);
}

// The longest wait for anything the probe should do: met at once when all is
// well, and far beyond the delays of a loaded machine.
constexpr auto kPatience = 30s;

// The probe (a development loop around a stand-in build) on a pseudo-terminal.
class KeysTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    int master = -1;
    int slave = -1;
    pid_t child = -1;
    std::string output;
    std::string settingsBefore;

    void TearDown() override {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (master >= 0) close(master);
        if (slave >= 0) close(slave);
    }

    // `stty -a` of the probe's terminal, as the user would compare it.
    std::string sttyAll() {
        std::string text;
        std::string const command = "stty -a -F " + std::string(ttyname(slave));
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
        pclose(pipe);
        return text;
    }

    void start(bool failFirst = false, std::vector<std::string> const& settings = {}) {
        writeFile("app.இர்வம்", kWebApp);
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        settingsBefore = sttyAll();
        std::string const probe = IRVAM_DEV_LOOP_PROBE;
        std::string const port = std::to_string(freePort());
        child = fork();
        if (child == 0) {
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            dup2(slave, 0);
            dup2(slave, 1);
            dup2(slave, 2);
            close(master);
            std::vector<std::string> arguments{probe, "app.இர்வம்", port, failFirst ? "fail-first" : "-"};
            arguments.insert(arguments.end(), settings.begin(), settings.end());
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(probe.c_str(), argv.data());
            _exit(127);
        }
    }

    // Reads the probe's output until `text` has appeared (after what was
    // already seen), or gives up after far longer than a loaded machine needs.
    bool waitFor(std::string const& text) {
        std::size_t const from = seen;
        auto const deadline = std::chrono::steady_clock::now() + kPatience;
        while (output.find(text, from) == std::string::npos) {
            auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            struct pollfd readable{master, POLLIN, 0};
            if (left <= 0 || poll(&readable, 1, static_cast<int>(left)) <= 0) return false;
            char buffer[4096];
            ssize_t const n = read(master, buffer, sizeof buffer);
            if (n <= 0) return false;
            output.append(buffer, static_cast<std::size_t>(n));
        }
        seen = output.find(text, from) + text.size();
        return true;
    }
    void press(char key) { ASSERT_EQ(write(master, &key, 1), 1); }

    // The probe's exit status, or -1 when it has not ended in time (then
    // TearDown kills it).
    int exitStatus() {
        int status = 0;
        auto const deadline = std::chrono::steady_clock::now() + kPatience;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) return -1;
            std::this_thread::sleep_for(10ms);
        }
        child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Past the dashboard, with the terminal in raw mode.
    void startAndSettle(bool failFirst = false, std::vector<std::string> const& settings = {}) {
        start(failFirst, settings);
        ASSERT_TRUE(waitFor(failFirst ? "" : "நிகழ்நேரப் பதிவுகள்:")) << output;
        auto const deadline = std::chrono::steady_clock::now() + kPatience;
        while (sttyAll() == settingsBefore && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
        ASSERT_NE(sttyAll(), settingsBefore) << "raw mode was never entered";
        ASSERT_NE(sttyAll().find("-icanon"), std::string::npos);
    }

    std::size_t seen = 0;
};

const char* const kStopLine = "🛑 \033[1;33mஇர்வம் உள்ளூர் சேவையகம் நிறுத்தப்பட்டது.\033[0m\r\n";

TEST_F(KeysTest, RebuildClearAndQuitRestoreTheTerminal) {
    startAndSettle();
    // The browser opens after the dashboard, in its own time.
    ASSERT_TRUE(waitFor("<browser http://localhost:")) << output;
    press('r');
    ASSERT_TRUE(waitFor("[கையேடு மறுதொகுப்பு]")) << output;
    ASSERT_TRUE(waitFor("<build>")) << output;
    ASSERT_TRUE(waitFor("[வெற்றி]")) << output;
    press('c');
    ASSERT_TRUE(waitFor("\033[2J\033[H")) << output;
    ASSERT_TRUE(waitFor("நிகழ்நேரப் பதிவுகள்:")) << output;
    press('o');
    ASSERT_TRUE(waitFor("🌐 \033[1;36mஉலாவி திறக்கப்படுகிறது...\033[0m (http://localhost:")) << output;
    ASSERT_TRUE(waitFor("<browser http://localhost:")) << output;
    press('x');
    fs::last_write_time("app.இர்வம்", fs::last_write_time("app.இர்வம்") + 2s);
    ASSERT_TRUE(waitFor("[கோப்பு மாற்றம்]")) << output;
    ASSERT_TRUE(waitFor("<build>")) << output;
    press('q');
    ASSERT_TRUE(waitFor(kStopLine)) << output;
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(sttyAll(), settingsBefore);
}

TEST_F(KeysTest, CtrlCRestoresTheTerminalAndEndsWithZero) {
    startAndSettle();
    press(3);  // the interrupt key: raw mode leaves ISIG on, so this is SIGINT
    ASSERT_TRUE(waitFor(std::string("\r\n\r\n") + kStopLine)) << output;
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(sttyAll(), settingsBefore);
}

TEST_F(KeysTest, SigtermRestoresTheTerminalAndEndsWithZero) {
    startAndSettle();
    kill(child, SIGTERM);
    ASSERT_TRUE(waitFor(kStopLine)) << output;
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(sttyAll(), settingsBefore);
}

TEST_F(KeysTest, AFailedFirstBuildStartsTheServerAtTheFirstGoodRebuild) {
    startAndSettle(true);
    EXPECT_EQ(output.find("உள்ளூர் முகவரி"), std::string::npos) << output;
    press('R');
    ASSERT_TRUE(waitFor("[வெற்றி]")) << output;
    ASSERT_TRUE(waitFor("http://localhost:")) << output;
    ASSERT_TRUE(waitFor("<browser http://localhost:")) << output;
    press('Q');
    ASSERT_TRUE(waitFor(kStopLine)) << output;
    EXPECT_EQ(exitStatus(), 0);
}

// A turn of the loop far longer than the patience: only a loop woken by the key itself ends in time.
TEST_F(KeysTest, KeysAreAnsweredWhenTheyArriveNotAtTheLoopsNextTurn) {
    startAndSettle(false, {"pause-ms=600000"});
    ASSERT_EQ(write(master, "xcq", 3), 3);
    ASSERT_TRUE(waitFor("\033[2J\033[H")) << output;
    ASSERT_TRUE(waitFor(kStopLine)) << output;
    EXPECT_EQ(exitStatus(), 0);
}

// Waits until some process has read the file and closed it again.
bool waitForReader(int watch) {
    struct pollfd event{watch, POLLIN, 0};
    if (poll(&event, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count())) <= 0) return false;
    char buffer[4096];
    return read(watch, buffer, sizeof buffer) > 0;
}

// The loop reads the file while it is half written (seen by its read), and
// says nothing of it: the whole file, written after, is built once.
TEST_F(KeysTest, AFileReadInTheMiddleOfASaveIsNotReported) {
    startAndSettle(false, {"settle-ms=600000"});
    std::size_t const before = output.size();
    int const watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(inotify_add_watch(watch, "app.இர்வம்", IN_CLOSE_NOWRITE), 0);
    writeFile("app.இர்வம்", kWebApp.substr(0, kWebApp.size() / 2));
    ASSERT_TRUE(waitForReader(watch)) << "the loop never read the half-written file";
    close(watch);
    writeFile("app.இர்வம்", kWebApp);
    ASSERT_TRUE(waitFor("[வெற்றி]")) << output;
    std::string const said = output.substr(before);
    EXPECT_EQ(said.find("🚨"), std::string::npos) << said;
    EXPECT_EQ(said.find("[தோல்வி]"), std::string::npos) << said;
    EXPECT_EQ(said.find("[கோப்பு மாற்றம்]"), said.rfind("[கோப்பு மாற்றம்]")) << said;
}

TEST_F(KeysTest, ASaveThatStaysBrokenIsReportedOnceItSettles) {
    startAndSettle();
    writeFile("app.இர்வம்", "அ = 1\n");
    ASSERT_TRUE(waitFor("🚨 நிரலில் வலைச் செயலி இல்லை: app.இர்வம்")) << output;
    ASSERT_TRUE(waitFor("[தோல்வி]")) << output;
}

}  // namespace
