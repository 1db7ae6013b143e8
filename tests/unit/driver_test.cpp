// Unit tests of the driver's decisions: options, source folder, install directory, environment, locale,
// banners, external commands, the native link command and the cache folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <locale>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "driver/app_dir.h"
#include "driver/banners.h"
#include "driver/cache_folder.h"
#include "driver/external_commands.h"
#include "driver/native_link.h"
#include "driver/options.h"
#include "driver/source_file.h"
#include "driver/startup.h"

namespace fs = std::filesystem;

namespace {

// Checks the decisions the driver makes around a compilation: how it reads its arguments, which
// folders, environment and locale it uses, how it starts commands, which link command it picks and
// where build files live. Many tests are tables of cases walked by one loop, as with this struct.
// Tests that touch the disk build on ScratchFolder, which gives each a tree of its own, while the
// link tests put the sets of FakeMachine in place of the real system. Some tests change the
// working folder, TMPDIR or LC_ALL for the whole process and restore them afterwards, so they
// cannot share a process with parallel tests.
struct ArgumentCase {
    std::vector<std::string> arguments;  // after the program's name
    ArgumentVerdict verdict;
    std::string source;
    std::string output;
    bool web, watch, build;
};

TEST(DriverOptions, ExamineArgumentsFollowsTheTableLeftToRight) {
    const auto go = ArgumentVerdict::Continue;
    const auto version = ArgumentVerdict::ShowVersion;
    const ArgumentCase cases[] = {
        // The last source file named wins; other words are left for the program.
        {{"a.இர்வம்", "b.இர்வம்", "x"}, go, "b.இர்வம்", "", false, false, false},
        // Options may follow the source file.
        {{"app.இர்வம்", "one", "--build", "two"}, go, "app.இர்வம்", "", false, false, true},
        {{"--வலை", "--கண்காணி", "-c"}, go, "", "", true, true, true},
        {{"--தொகு"}, go, "", "", false, false, true},
        {{"-b"}, go, "", "", false, false, true},
        {{"-o", "out", "app.இர்வம்"}, go, "app.இர்வம்", "out", false, false, false},
        {{"--வெளியீடு", "bin/tool"}, go, "", "bin/tool", false, false, false},
        // A final -o has nothing to take.
        {{"app.இர்வம்", "-o"}, go, "app.இர்வம்", "", false, false, false},
        // -o takes the next argument whatever it is, source file or option.
        {{"-o", "app.இர்வம்"}, go, "", "app.இர்வம்", false, false, false},
        {{"-o", "-v"}, go, "", "-v", false, false, false},
        // Only the console extension counts, and the extension alone is a name.
        {{"app.irvam"}, go, "", "", false, false, false},
        {{".இர்வம்"}, go, ".இர்வம்", "", false, false, false},
        {{"app.இர்வம்.bak"}, go, "", "", false, false, false},
        // Byte-for-byte comparison: no case folding, no prefixes.
        {{"--VERSION", "--build=yes", "-vv"}, go, "", "", false, false, false},
        // The version option stops the walk: later arguments are not examined.
        {{"app.இர்வம்", "-v", "--வலை"}, version, "app.இர்வம்", "", false, false, false},
        {{"--பதிப்பு"}, version, "", "", false, false, false},
        {{"--version"}, version, "", "", false, false, false},
    };
    for (ArgumentCase const& c : cases) {
        // examineArguments reads its input from this object and writes its findings back into it,
        // so each case needs a fresh one; a flag left from the case before would spoil the next.
        RunSettings settings;
        settings.arguments = {"ஞவ"};
        settings.arguments.insert(settings.arguments.end(), c.arguments.begin(), c.arguments.end());
        // The cases share the same check lines, so the trace has to say which arguments a failure
        // belongs to.
        std::string label = "arguments:";
        for (auto const& a : c.arguments) label += " [" + a + "]";
        SCOPED_TRACE(label);

        // Has to come before the checks below, which read what this call stored in the settings.
        EXPECT_EQ(examineArguments(settings), c.verdict);
        EXPECT_EQ(settings.sourceFileName, c.source);
        EXPECT_EQ(settings.outputName, c.output);
        EXPECT_EQ(settings.web, c.web);
        EXPECT_EQ(settings.watch, c.watch);
        EXPECT_EQ(settings.build, c.build);
    }
}

// The list is the source name followed by whatever comes after its first mention among the
// arguments. With "--build app.இர்வம்" the option stands before the name and is dropped; with
// "app.இர்வம் one --build two" the three later words are kept.
TEST(DriverOptions, ProgramArgumentsStartWithTheSourceAndFollowItsFirstMention) {
    struct Case {
        std::vector<std::string> arguments;  // after the program's name
        std::string source;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"a.இர்வம்", "b.இர்வம்", "x"}, "b.இர்வம்", {"b.இர்வம்", "x"}},
        // Options after the source file reach the program too.
        {{"app.இர்வம்", "one", "--build", "two"}, "app.இர்வம்", {"app.இர்வம்", "one", "--build", "two"}},
        {{"--build", "app.இர்வம்"}, "app.இர்வம்", {"app.இர்வம்"}},
        // The default file, never named: the list holds it alone.
        {{"-o", "app.இர்வம்", "x"}, "முதன்மை.இர்வம்", {"முதன்மை.இர்வம்"}},
        {{}, "முதன்மை.இர்வம்", {"முதன்மை.இர்வம்"}},
    };
    for (Case const& c : cases) {
        RunSettings settings;
        settings.arguments = {"ஞவ"};
        settings.arguments.insert(settings.arguments.end(), c.arguments.begin(), c.arguments.end());
        // The name is set by hand and not found by examineArguments, which allows the case of a
        // default file that is not among the arguments at all.
        settings.sourceFileName = c.source;
        EXPECT_EQ(programArgumentList(settings), c.expected) << c.source;
    }
}

TEST(DriverSourceFile, SourceDirectoryIsTheParentOrADot) {
    // A name without a folder part, and an empty name, must give "." where the filesystem
    // library's parent_path would give an empty path.
    const std::pair<std::string, std::string> cases[] = {
        {"demo/app.இர்வம்", "demo"},
        {"/srv/app.இர்வம்", "/srv"},
        {"./app.இர்வம்", "."},
        {"app.இர்வம்", "."},
        {"திட்டம்/உள்/app.இர்வம்", "திட்டம்/உள்"},
        {"", "."},
    };
    for (auto const& [name, folder] : cases) EXPECT_EQ(sourceDirectoryOf(name), folder) << name;
}

// A scratch folder tree, removed afterwards.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name make the folder unique, so several test processes can
        // run side by side.
        root = fs::temp_directory_path() /
               ("irvam_driver_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder under the same process id, and the tests
        // count entries, so the tree must start empty.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Creates a folder, or an empty file when asFolder is false, together with any missing
    // parents, and returns its full path. A folder that exists is kept as it is, but an existing
    // file is emptied.
    std::string make(std::string const& relative, bool asFolder = true) {
        fs::path path = root / relative;
        if (asFolder) {
            fs::create_directories(path);
        } else {
            fs::create_directories(path.parent_path());
            std::ofstream(path) << "";
        }
        return path.string();
    }

    fs::path root;
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DriverAppDirectory : public ScratchFolder {};

TEST_F(DriverAppDirectory, ExecutableFolderWithAnyMarkerIsTheInstallDirectory) {
    // Each marker gets a separate install folder, so that just one is present at a time and has to
    // be enough alone.
    for (const char* marker : {"கருவிகள்", "உள்ளடக்கம்", "திரட்டு"}) {
        std::string const exeDir = make(std::string("install_") + marker);
        make(std::string("install_") + marker + "/" + marker);
        // This folder has to exist: a variable that names a missing folder is passed over anyway,
        // and the check would then prove nothing about the marker.
        std::string const elsewhere = make("elsewhere");
        // A marker beats the variables.
        EXPECT_EQ(chooseAppDirectory(exeDir + "/ஞவ", elsewhere.c_str(), nullptr), exeDir)
            << marker;
    }
}

TEST_F(DriverAppDirectory, VariablesDecideOnlyWithoutMarkers) {
    // No marker is put in this folder, which is what lets the variables have a say.
    std::string const exeDir = make("bin");
    std::string const exe = exeDir + "/ஞவ";
    std::string const home = make("home");
    std::string const tamilHome = make("அகம்");
    std::string const missing = (root / "missing").string();
    // The paths are kept in named strings because the cases below store bare c_str() pointers,
    // which must stay valid until the loop ends.
    std::string const homeWithSlash = home + "/";

    struct Case {
        const char* irvamHome;
        const char* tamilHome;
        std::string expected;
    };
    // IRVAM_HOME is asked first and ஞவ_அகம் counts when the first is unset. A folder that does not
    // exist leads back to the executable's own folder, without trying the other variable.
    const Case cases[] = {
        {nullptr, nullptr, exeDir},
        {home.c_str(), nullptr, home},
        {homeWithSlash.c_str(), nullptr, homeWithSlash},  // used unchanged
        {nullptr, tamilHome.c_str(), tamilHome},
        {home.c_str(), tamilHome.c_str(), home},
        // A set but missing IRVAM_HOME hides ஞவ_அகம் altogether.
        {missing.c_str(), tamilHome.c_str(), exeDir},
        {nullptr, missing.c_str(), exeDir},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(chooseAppDirectory(exe, c.irvamHome, c.tamilHome), c.expected)
            << (c.irvamHome ? c.irvamHome : "(unset)") << " / "
            << (c.tamilHome ? c.tamilHome : "(unset)");
    }
}

TEST_F(DriverAppDirectory, UnreadableExecutablePathGivesEmptyUnlessAVariableHelps) {
    // With no executable path there is no folder to fall back on, so the answer is empty and the
    // caller has to cope with that.
    EXPECT_EQ(chooseAppDirectory("", nullptr, nullptr), "");
    std::string const home = make("home");
    EXPECT_EQ(chooseAppDirectory("", home.c_str(), nullptr), home);
}

class DriverToolEnvironment : public ScratchFolder {};

// What the C library searches when PATH is unset, as the tool puts it on PATH.
std::string defaultSearchPath() {
    // Called without a buffer, confstr returns the size it needs, terminating zero included. The
    // second call fills the string, and pop_back removes that zero, without which no comparison
    // with a plain path would hold.
    std::string path(confstr(_CS_PATH, nullptr, 0), '\0');
    confstr(_CS_PATH, path.data(), path.size());
    path.pop_back();
    return path;
}

TEST_F(DriverToolEnvironment, EmptyInstallDirectoryAndNoPathGiveTheSystemDefault) {
    // An empty install directory adds no tool folders, so PATH is the one variable that changes.
    EnvironmentChanges const expected = {{"PATH", defaultSearchPath()}};
    EXPECT_EQ(toolEnvironment("", nullptr), expected);
}

TEST_F(DriverToolEnvironment, MissingToolsLeaveOutsideValuesAlone) {
    // The folder exists but holds no tools. The EMSDK_NODE, EMSDK_PYTHON and EM_CACHE entries must
    // then be absent from the list, so that values the user has set remain in force.
    std::string const dir = make("bare");
    EnvironmentChanges const expected = {{"PATH", "/usr/bin:/bin"}};
    EXPECT_EQ(toolEnvironment(dir, "/usr/bin:/bin"), expected);
}

TEST_F(DriverToolEnvironment, PresentToolsAreExported) {
    std::string const dir = make("full");
    // Each item made here switches on one variable: the cache folder EM_CACHE, python3
    // EMSDK_PYTHON and node EMSDK_NODE. The two programs are empty files without an execute bit,
    // so being there is enough.
    make("full/கருவிகள்/emscripten/cache");
    make("full/கருவிகள்/bin/python3", false);
    make("full/கருவிகள்/bin/node", false);
    std::string const bin = dir + "/கருவிகள்/bin";
    std::string const emsdk = dir + "/கருவிகள்/emscripten";

    EnvironmentChanges changes = toolEnvironment(dir, "/usr/bin");
    // The order of the changes is of no importance; sorting by name makes the comparison
    // independent of it. The order of folders inside PATH does matter, with the bundled ones ahead
    // of /usr/bin.
    std::sort(changes.begin(), changes.end());
    EnvironmentChanges const expected = {
        {"EMSDK_NODE", bin + "/node"},
        {"EMSDK_PYTHON", bin + "/python3"},
        {"EM_CACHE", emsdk + "/cache"},
        {"PATH", bin + ":" + emsdk + ":/usr/bin"},
    };
    EXPECT_EQ(changes, expected);
}

// An empty PATH entry, a trailing ":" or a relative folder would make the
// working folder's "ld.lld" the linker: only existing absolute folders get in.
TEST_F(DriverToolEnvironment, SearchPathHoldsOnlyExistingAbsoluteFolders) {
    std::string const tools = make("tools");
    std::string const usr = make("usr");
    std::string const sbin = make("sbin");
    std::string const missing = (root / "missing").string();
    std::string const fallback = defaultSearchPath();
    // oldPath keeps an unset PATH (no value) apart from one that is set but empty; both must lead
    // to the system default.
    struct Case {
        std::vector<std::string> toolFolders;
        std::optional<std::string> oldPath;
        std::string expected;
    };
    // The old value is split at the colons and each part is tested. From ".:bin:" + usr + "::"
    // come a dot, a relative name, usr and two empty parts, of which usr alone stays. When nothing
    // of the old value is left, the system default takes its place, after the tool folders.
    const Case cases[] = {
        {{tools, missing}, usr + ":" + sbin, tools + ":" + usr + ":" + sbin},
        {{tools}, std::nullopt, tools + ":" + fallback},
        {{tools}, "", tools + ":" + fallback},
        {{tools}, ":", tools + ":" + fallback},
        {{tools}, ".:bin:" + usr + "::", tools + ":" + usr},
        {{tools}, usr + ":", tools + ":" + usr},
        {{tools}, ":" + usr, tools + ":" + usr},
        {{tools}, missing + ":" + usr, tools + ":" + usr},
        {{missing}, missing, fallback},
        {{}, std::nullopt, fallback},
    };
    for (Case const& c : cases) {
        std::string const path = toolSearchPath(c.toolFolders, c.oldPath ? c.oldPath->c_str() : nullptr);
        EXPECT_EQ(path, c.expected) << (c.oldPath ? *c.oldPath : "(unset)");
        EXPECT_EQ(path.find("::"), std::string::npos);
        EXPECT_NE(path.front(), ':');
        EXPECT_NE(path.back(), ':');
    }
}

TEST_F(DriverToolEnvironment, RelativeToolFoldersAreMadeAbsolute) {
    make("home/கருவிகள்/bin");
    // A relative folder is resolved against the working folder at the time of the call, so the
    // process moves into the scratch tree for just that call. It moves back before the check, as
    // the tree is removed when the test ends.
    std::string const previous = fs::current_path().string();
    fs::current_path(root);
    std::string const path = toolSearchPath({"home/கருவிகள்/bin"}, "/usr/bin");
    fs::current_path(previous);
    EXPECT_EQ(path, (root / "home/கருவிகள்/bin").string() + ":/usr/bin");
}

// Sets LC_ALL for one test and puts the process's locale back afterwards.
class DriverLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied because a later setenv may make the pointer from getenv invalid. An
        // absent value is remembered as such, so that TearDown removes the variable instead of
        // setting it to an empty string.
        const char* old = std::getenv("LC_ALL");
        oldLcAll = old ? std::optional<std::string>(old) : std::nullopt;
    }
    void TearDown() override {
        if (oldLcAll) setenv("LC_ALL", oldLcAll->c_str(), 1);
        else unsetenv("LC_ALL");
        // The C++ global locale and the C library's locale are two separate states, so both are
        // put back to the classic one.
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    std::optional<std::string> oldLcAll;
};

TEST_F(DriverLocale, EnvironmentLocaleKeepsNumbersInTheCForm) {
    // C.UTF-8 has to be known to the machine: the fallback for an unknown locale would leave the
    // character type at "C" and fail the first check.
    setenv("LC_ALL", "C.UTF-8", 1);
    useEnvironmentLocale();
    // The environment's locale is in force for characters...
    EXPECT_STRNE(std::setlocale(LC_CTYPE, nullptr), "C");
    // ...but installing the C++ global locale must not bring the user's
    // number format back into the C library.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(DriverLocale, UnknownLocaleFallsBackToClassic) {
    setenv("LC_ALL", "xx_YY.nonexistent", 1);
    // The C++ library throws when asked for a locale it does not know. That must be dealt with
    // inside the call, or a user with an odd LC_ALL could not start the tool.
    EXPECT_NO_THROW(useEnvironmentLocale());
    EXPECT_EQ(std::locale(), std::locale::classic());
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST(DriverBanners, ConsoleBannerHasOneArrowRowForARunAndTwoForABuild) {
    const std::string top = "\n\x1b[1;36m  ┌────────────────────────────────────────────────────────┐\x1b[0m\n";
    const std::string bottom = "\x1b[1;36m  └────────────────────────────────────────────────────────┘\x1b[0m\n\n";
    const std::string rule = "\x1b[90m  --------------------------------------------------------\x1b[0m\n\n";
    // The name is wider than the frame above it. It must appear in full on its own row, neither
    // cut nor wrapped.
    const std::string sourceRow =
        "  \x1b[1;32m➜\x1b[0m  \x1b[1;37mமூலக் கோப்பு\x1b[0m   :  \x1b[1;35mநீண்ட/அடைவு/பெயர்/மிக_நீளமான_கோப்புப்_பெயர்.இர்வம்\x1b[0m\n";

    std::ostringstream run;
    printVornakBanner("நீண்ட/அடைவு/பெயர்/மிக_நீளமான_கோப்புப்_பெயர்.இர்வம்", false, run);
    EXPECT_EQ(run.str(), top +
        "\x1b[1;36m  │\x1b[0m             \x1b[1;33mஇர்வம்  (பதிப்பு: 0.3)\x1b[0m                   \x1b[1;36m│\x1b[0m\n" +
        bottom + sourceRow + rule);

    std::ostringstream build;
    printVornakBanner("நீண்ட/அடைவு/பெயர்/மிக_நீளமான_கோப்புப்_பெயர்.இர்வம்", true, build);
    // A build has another title and one more row, the one for the engine, between the source row
    // and the closing rule; the rest is shared with the run banner.
    EXPECT_EQ(build.str(), top +
        "\x1b[1;36m  │\x1b[0m             \x1b[1;33mஇர்வம் தொகுப்பான் (பதிப்பு: 0.3)\x1b[0m             \x1b[1;36m│\x1b[0m\n" +
        bottom + sourceRow +
        "  \x1b[1;32m➜\x1b[0m  \x1b[1;37mதொகுப்புப் பொறி\x1b[0m :  \x1b[1;33m⚡ தனித்தனி இயந்திரக் குறியீடு (Native Binary)\x1b[0m\n" +
        rule);
}

class DriverExternalCommands : public ScratchFolder {};

// The file name holds a blank, both kinds of quote and two command substitutions. Handed over as a
// single argument, it must come out as one file with exactly that name.
TEST_F(DriverExternalCommands, WordsReachTheProgramUntouchedByAnyShell) {
    // Were a shell to read these, it would run the inner commands.
    std::string const name = (root / "a b'c$(touch injected)`touch injected2`\"d").string();
    EXPECT_EQ(runCommand({"touch", name}), 0);
    EXPECT_TRUE(fs::exists(name));
    EXPECT_FALSE(fs::exists("injected"));
    EXPECT_FALSE(fs::exists("injected2"));
    // A count of one shows that the name was not split at its blank into several files.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);
}

TEST_F(DriverExternalCommands, StatusOfTheCommandOr127WhenItCannotStart) {
    EXPECT_EQ(runCommand({"true"}), 0);
    EXPECT_EQ(runCommand({"false"}), 1);
    EXPECT_EQ(runCommand({"sh", "-c", "exit 7"}), 7);
    // A command ended by a signal gives 128 plus the signal's number, as shells do: SIGTERM is 15,
    // so the result is 143.
    EXPECT_EQ(runCommand({"sh", "-c", "kill -TERM $$"}), 128 + 15);
    EXPECT_EQ(runCommand({(root / "missing").string()}), 127);
    // An empty command names no program, so it counts as one that cannot be started.
    EXPECT_EQ(runCommand({}), 127);
    // The answer is plain yes or no here: a program that is missing gives the same false as one
    // that fails.
    EXPECT_TRUE(commandSucceedsQuietly({"sh", "-c", "echo noise; echo noise >&2"}));
    EXPECT_FALSE(commandSucceedsQuietly({"false"}));
    EXPECT_FALSE(commandSucceedsQuietly({"no-such-program-of-irvam"}));
}

TEST_F(DriverExternalCommands, PathSearchWantsAnExecutableFile) {
    std::string const bin = make("bin");
    std::string const other = make("other");
    make("bin/plain", false);
    make("bin/folder");
    make("other/tool", false);
    // Gives the file the execute bit that "plain" lacks; this is the one difference between the
    // two that the search should see.
    fs::permissions(root / "other/tool", fs::perms::owner_exec, fs::perm_options::add);
    // The tool lies in the second folder, so the search has to go on after the first one fails.
    std::string const path = bin + ":" + other;

    EXPECT_TRUE(isOnPath("tool", path));
    EXPECT_FALSE(isOnPath("plain", path));   // not executable
    EXPECT_FALSE(isOnPath("folder", path));  // not a file
    EXPECT_FALSE(isOnPath("tool", bin));
    // root/other/tool exists and is executable, so the refusal can come from the slash in the name
    // alone.
    EXPECT_FALSE(isOnPath("other/tool", root.string()));  // names only, like which
    EXPECT_FALSE(isOnPath("", path));
}

// A machine made of answers: the entries that exist, the names on PATH and
// the commands that answer --version; it records every command it was asked to run.
struct FakeMachine {
    std::set<std::string> entries;
    std::set<std::string> onPath;
    std::set<CommandLine> answering;
    std::vector<CommandLine> asked;

    // The three answers are, in order, whether a path exists, whether a name is on PATH and
    // whether a command succeeds. They hold a pointer to this object, so it must outlive them and
    // stay where it is.
    ToolProbes probes() {
        return {[this](std::string const& path) { return entries.count(path) > 0; },
                [this](std::string const& name) { return onPath.count(name) > 0; },
                [this](CommandLine const& command) {
                    // Noted before the answer is worked out, so commands that fail are recorded
                    // too, in the order they were tried.
                    asked.push_back(command);
                    return answering.count(command) > 0;
                }};
    }
    // Asks for the link command of two fixed object files and the output "app". The notes in asked
    // pile up over calls, so a test that compares them links once.
    CommandLine link(std::string const& installDir = "/opt/irvam") {
        return getNativeLinkerCommand({"/tmp/c/நிரல்.o", "/tmp/c/உதவிகள்.o"}, "app", installDir, probes());
    }
};

// The order is that of the search: the -L words follow it, and an earlier folder wins when a start
// file lies in several.
const std::vector<std::string> kAllLibraryFolders = {
    "/usr/lib/x86_64-linux-gnu", "/usr/lib64", "/usr/lib", "/lib/x86_64-linux-gnu", "/lib64", "/lib"};

TEST(DriverNativeLink, InstallDirectoryLinkerWithStartFilesAndEveryLibraryFolder) {
    FakeMachine machine;
    // The start files all lie in the first library folder. The x86-64 loader is listed too,
    // because its presence decides which path follows -dynamic-linker.
    machine.entries = {"/opt/irvam/கருவிகள்/bin/ld.lld", "/usr/lib/x86_64-linux-gnu/crt1.o",
                       "/usr/lib/x86_64-linux-gnu/crti.o", "/usr/lib/x86_64-linux-gnu/crtn.o",
                       "/lib64/ld-linux-x86-64.so.2"};
    machine.entries.insert(kAllLibraryFolders.begin(), kAllLibraryFolders.end());
    machine.onPath = {"ld.lld"};  // the install directory's comes first
    const std::string crt = "/usr/lib/x86_64-linux-gnu/";
    CommandLine const expected = {
        "/opt/irvam/கருவிகள்/bin/ld.lld", "/tmp/c/நிரல்.o", "/tmp/c/உதவிகள்.o", crt + "crt1.o", crt + "crti.o", crt + "crtn.o",
        "-L/usr/lib/x86_64-linux-gnu", "-L/usr/lib64", "-L/usr/lib", "-L/lib/x86_64-linux-gnu", "-L/lib64", "-L/lib",
        "-lc", "-lm", "-lpthread", "-ldl", "--gc-sections", "-dynamic-linker", "/lib64/ld-linux-x86-64.so.2", "-o", "app"};
    EXPECT_EQ(machine.link(), expected);
    // The linker was picked by looking at files, so no command may have been run.
    EXPECT_TRUE(machine.asked.empty());
}

TEST(DriverNativeLink, EachStartFileComesFromTheFirstFolderThatHoldsIt) {
    FakeMachine machine;
    machine.onPath = {"ld.lld"};
    // crt1.o lies in both folders and is taken from /usr/lib, which is searched before /lib64;
    // crti.o is in /lib64 alone. Folders that are not listed here get no -L word.
    machine.entries = {"/usr/lib", "/lib64", "/usr/lib/crt1.o", "/lib64/crti.o", "/lib64/crt1.o"};
    // crtn.o is nowhere: an empty word; no x86-64 loader: the other one.
    CommandLine const expected = {"ld.lld", "/tmp/c/நிரல்.o", "/tmp/c/உதவிகள்.o", "/usr/lib/crt1.o", "/lib64/crti.o", "",
                                  "-L/usr/lib", "-L/lib64", "-lc", "-lm", "-lpthread", "-ldl",
                                  "--gc-sections", "-dynamic-linker", "/lib/ld-linux.so.2", "-o", "app"};
    EXPECT_EQ(machine.link(), expected);
}

TEST(DriverNativeLink, LinkerCandidatesInOrder) {
    struct Case {
        std::set<std::string> entries;
        std::set<std::string> onPath;
        std::string linker;
    };
    // Each case removes the winner of the one before: first the two places in the install
    // directory, then ld.lld on PATH, then ld.lld-14 on PATH, and last the fixed path under
    // llvm-14.
    const Case cases[] = {
        {{"/opt/irvam/கருவிகள்/bin/ld.lld", "/opt/irvam/tools/bin/ld.lld"}, {"ld.lld"}, "/opt/irvam/கருவிகள்/bin/ld.lld"},
        {{"/opt/irvam/tools/bin/ld.lld"}, {"ld.lld"}, "/opt/irvam/tools/bin/ld.lld"},
        {{"/usr/lib/llvm-14/bin/ld.lld"}, {"ld.lld", "ld.lld-14"}, "ld.lld"},
        {{"/usr/lib/llvm-14/bin/ld.lld"}, {"ld.lld-14"}, "ld.lld-14"},
        {{"/usr/lib/llvm-14/bin/ld.lld"}, {}, "/usr/lib/llvm-14/bin/ld.lld"},
    };
    for (Case const& c : cases) {
        FakeMachine machine;
        machine.entries = c.entries;
        // Each case needs a crt1.o: without one the direct linker is given up for a compiler
        // driver, and the first word would not be a linker at all.
        machine.entries.insert({"/usr/lib", "/usr/lib/crt1.o"});
        machine.onPath = c.onPath;
        EXPECT_EQ(machine.link().front(), c.linker);
    }
}

// The linker inside the tool takes ld.lld's words, unless the install
// directory brings a linker of its own or no crt1.o is found.
TEST(DriverNativeLink, InProcessLinkerWordsOrNone) {
    // An empty command is the answer when linking inside the tool is not possible, so a caller has
    // to test for it before using the words.
    struct Case {
        const char* label;
        std::set<std::string> entries;
        bool linksInside;
    };
    const Case cases[] = {
        {"start files only", {"/usr/lib", "/usr/lib/crt1.o", "/usr/lib/crti.o", "/usr/lib/crtn.o"}, true},
        {"install directory linker", {"/opt/irvam/கருவிகள்/bin/ld.lld", "/usr/lib", "/usr/lib/crt1.o"}, false},
        {"tools linker", {"/opt/irvam/tools/bin/ld.lld", "/usr/lib", "/usr/lib/crt1.o"}, false},
        {"no crt1.o", {"/usr/lib", "/usr/lib/crti.o"}, false},
    };
    for (Case const& c : cases) {
        FakeMachine machine;
        machine.entries = c.entries;
        // A linker on PATH does not prevent linking inside the tool; just one from the install
        // directory does. It is present in each case to show this.
        machine.onPath = {"ld.lld"};
        CommandLine const words = getInProcessLinkerCommand({"/tmp/c/நிரல்.o", "/tmp/c/உதவிகள்.o"}, "app", "/opt/irvam", machine.probes());
        if (!c.linksInside) {
            EXPECT_TRUE(words.empty()) << c.label;
            continue;
        }
        // No loader is among the entries, so the second loader path is expected here.
        CommandLine const expected = {"ld.lld", "/tmp/c/நிரல்.o", "/tmp/c/உதவிகள்.o", "/usr/lib/crt1.o", "/usr/lib/crti.o", "/usr/lib/crtn.o",
                                      "-L/usr/lib", "-lc", "-lm", "-lpthread", "-ldl",
                                      "--gc-sections", "-dynamic-linker", "/lib/ld-linux.so.2", "-o", "app"};
        EXPECT_EQ(words, expected) << c.label;
    }
}

TEST(DriverNativeLink, CompilerDriversWhenNoLinkerOrNoStartFile) {
    // The words that follow the compiler and its linker option. The bundled clang cases spell out
    // their commands in full because -fuse-ld=lld stands after the output name there, not directly
    // after the compiler.
    const CommandLine tail = {"/tmp/c/நிரல்.o", "/tmp/c/உதவிகள்.o", "-o", "app", "-Wl,--gc-sections", "-lm", "-lpthread", "-ldl"};
    auto with = [&](CommandLine head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Case {
        const char* label;
        std::set<std::string> entries;
        std::set<CommandLine> answering;
        CommandLine expected;
    };
    // The table follows the order of choice. Several cases also offer a later candidate, which
    // must lose: when "g++ with lld" answers, plain clang answers as well and is not taken.
    const Case cases[] = {
        {"bundled clang under tools first",
         {"/opt/irvam/tools/llvm/bin/clang", "/opt/irvam/கருவிகள்/llvm/bin/clang"},
         {{"clang", "-fuse-ld=lld", "--version"}},
         {"/opt/irvam/tools/llvm/bin/clang", "/tmp/c/நிரல்.o", "/tmp/c/உதவிகள்.o", "-o", "app", "-fuse-ld=lld", "-Wl,--gc-sections", "-lm", "-lpthread", "-ldl"}},
        {"bundled clang under கருவிகள்",
         {"/opt/irvam/கருவிகள்/llvm/bin/clang"},
         {},
         {"/opt/irvam/கருவிகள்/llvm/bin/clang", "/tmp/c/நிரல்.o", "/tmp/c/உதவிகள்.o", "-o", "app", "-fuse-ld=lld", "-Wl,--gc-sections", "-lm", "-lpthread", "-ldl"}},
        {"clang with lld", {}, {{"clang", "-fuse-ld=lld", "--version"}, {"clang", "--version"}},
         with({"clang", "-fuse-ld=lld"})},
        {"g++ with lld", {}, {{"g++", "-fuse-ld=lld", "--version"}, {"clang", "--version"}},
         with({"g++", "-fuse-ld=lld"})},
        {"plain clang", {}, {{"clang", "--version"}, {"clang-14", "-fuse-ld=lld", "--version"}}, with({"clang"})},
        {"versioned clang with lld", {}, {{"clang-14", "-fuse-ld=lld", "--version"}}, with({"clang-14", "-fuse-ld=lld"})},
        {"versioned clang", {"/usr/lib/llvm-14/bin/clang"}, {{"clang-14", "--version"}}, with({"clang-14"})},
        {"llvm-14 folder", {"/usr/lib/llvm-14/bin/clang"}, {}, with({"/usr/lib/llvm-14/bin/clang"})},
        {"nothing answers", {}, {}, with({"g++"})},
    };
    for (Case const& c : cases) {
        // Nothing is put on PATH and no start files are listed, so the direct linker is out of the
        // question and a compiler driver has to be found.
        FakeMachine machine;
        machine.entries = c.entries;
        machine.answering = c.answering;
        EXPECT_EQ(machine.link(), c.expected) << c.label;
    }
}

TEST(DriverNativeLink, LinkerWithoutStartFilesFallsToTheDriversAndPlainGppIsNeverProbed) {
    FakeMachine machine;
    machine.onPath = {"ld.lld"};
    machine.entries = {"/usr/lib"};  // a folder, but no crt1.o in it
    EXPECT_EQ(machine.link().front(), "g++");
    // The commands tried, in order, all without success. Plain g++ is missing from the list
    // because it is the last resort and is taken without a question; whether it exists shows when
    // the link runs.
    const std::vector<CommandLine> probes = {
        {"clang", "-fuse-ld=lld", "--version"}, {"g++", "-fuse-ld=lld", "--version"}, {"clang", "--version"},
        {"clang-14", "-fuse-ld=lld", "--version"}, {"clang-14", "--version"}};
    EXPECT_EQ(machine.asked, probes);
}

TEST(DriverNativeLink, ExecutableNameIsTheOutputNameOrTheSourceWithoutExtension) {
    EXPECT_EQ(executableNameFor("app.இர்வம்", ""), "app");
    EXPECT_EQ(executableNameFor("demo/app.இர்வம்", ""), "demo/app");
    // Just the extension of the last part is removed; the dot in the folder name must survive.
    EXPECT_EQ(executableNameFor("v1.2/app.இர்வம்", ""), "v1.2/app");
    EXPECT_EQ(executableNameFor("/srv/app.இர்வம்", ""), "/srv/app");
    EXPECT_EQ(executableNameFor("demo/app.இர்வம்", "bin/tool"), "bin/tool");
}

// Spells out the two names that createCacheFolder can choose inside a temporary directory:
// Irvam_Cache first, and if that will not do, the same name with the user's number, such as
// Irvam_Cache-1000.
class DriverCacheFolder : public ScratchFolder {
protected:
    std::string shared() const { return (root / "Irvam_Cache").string(); }
    std::string perUser() const { return shared() + "-" + std::to_string(geteuid()); }
};

// lstat looks at a link itself and not at its target. The mask drops the file type and keeps the
// permission bits, so the result can be compared with a plain mode such as 0700.
mode_t permissionsOf(std::string const& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST_F(DriverCacheFolder, NewFolderIsPrivateAndAnOwnPrivateFolderIsAdopted) {
    EXPECT_EQ(createCacheFolder(root.string()), shared());
    EXPECT_EQ(permissionsOf(shared()), 0700u);
    // Mode 0741 lets others look but not write, which is still accepted; it is the right to write
    // that rules a folder out.
    fs::permissions(shared(), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec);
    EXPECT_EQ(createCacheFolder(root.string()), shared());
    // The second name must not be created while the first one serves.
    EXPECT_FALSE(fs::exists(perUser()));
}

TEST_F(DriverCacheFolder, UnsafeSharedFolderGivesThePerUserOne) {
    struct Case {
        const char* label;
        // Puts the obstacle at the given path, which is the shared folder's name.
        std::function<void(std::string const&)> plant;
    };
    std::string const target = make("target");
    const Case cases[] = {
        {"link to a folder", [&](std::string const& at) { fs::create_directory_symlink(target, at); }},
        {"dangling link", [&](std::string const& at) { fs::create_symlink(root / "nowhere", at); }},
        {"a file", [&](std::string const& at) { std::ofstream(at) << "x"; }},
        {"writable by others", [&](std::string const& at) { fs::create_directory(at); fs::permissions(at, fs::perms::all); }},
        {"writable by the group", [&](std::string const& at) { fs::create_directory(at); fs::permissions(at, fs::perms::owner_all | fs::perms::group_write); }},
    };
    for (Case const& c : cases) {
        // Both names are cleared for each case, so the obstacle can be planted and the per-user
        // folder is made anew. For a link, remove_all takes away the link and leaves its target
        // alone.
        fs::remove_all(shared());
        fs::remove_all(perUser());
        c.plant(shared());
        EXPECT_EQ(createCacheFolder(root.string()), perUser()) << c.label;
        EXPECT_EQ(permissionsOf(perUser()), 0700u) << c.label;
    }
    // Nothing may have been written through the links: the real target is still empty, and the
    // target of the dangling one was not created.
    EXPECT_TRUE(fs::is_empty(target));
    EXPECT_FALSE(fs::exists(root / "nowhere"));
}

TEST_F(DriverCacheFolder, SharedFolderOfAnotherUserGivesThePerUserOne) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
    fs::create_directory(shared());
    // The mode is private, so the owner is left as the sole reason to turn the folder down.
    fs::permissions(shared(), fs::perms::owner_all);
    ASSERT_EQ(chown(shared().c_str(), 65534, 65534), 0);
    EXPECT_EQ(createCacheFolder(root.string()), perUser());
}

TEST_F(DriverCacheFolder, NeitherFolderSafeMeansNoCacheFolder) {
    std::string const target = make("target");
    fs::create_directory_symlink(target, shared());
    std::ofstream(perUser()) << "";  // what another user can plant in a shared temporary folder
    // An empty string stands for having no cache folder. It is a normal answer that
    // BuildWorkFolder::open accepts, as a later test shows.
    EXPECT_EQ(createCacheFolder(root.string()), "");
    EXPECT_EQ(createCacheFolder((root / "missing").string()), "");
    EXPECT_TRUE(fs::is_empty(target));
}

TEST_F(DriverCacheFolder, OnlyAPrivateFolderOfThisUserOpens) {
    std::string const target = make("target");
    fs::permissions(target, fs::perms::owner_all);
    // Each entry is made just before it is tried, by a function that returns its path. For the
    // FIFO, an open that waited for a writer would hang the test.
    struct Case {
        const char* label;
        std::function<std::string()> make;
        bool opens;
    };
    const Case cases[] = {
        {"own folder, mode 0700", [&] { return target; }, true},
        {"own folder, readable by all", [&] { std::string at = make("readable"); fs::permissions(at, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec); return at; }, true},
        {"link to an own folder", [&] { fs::create_directory_symlink(target, root / "link"); return (root / "link").string(); }, false},
        {"a file", [&] { return make("file", false); }, false},
        {"a FIFO", [&] { std::string at = (root / "fifo").string(); mkfifo(at.c_str(), 0600); return at; }, false},
        {"writable by others", [&] { std::string at = make("others"); fs::permissions(at, fs::perms::all); return at; }, false},
        {"writable by the group", [&] { std::string at = make("group"); fs::permissions(at, fs::perms::owner_all | fs::perms::group_write); return at; }, false},
        {"missing", [&] { return (root / "missing").string(); }, false},
    };
    for (Case const& c : cases) {
        Descriptor folder = openPrivateFolder(c.make());
        EXPECT_EQ(static_cast<bool>(folder), c.opens) << c.label;
    }
    // Only root can give a folder to another user. The mode is 0700 again, so the refusal must
    // come from the owner.
    if (geteuid() == 0) {
        std::string const foreign = make("foreign");
        fs::permissions(foreign, fs::perms::owner_all);
        ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(openPrivateFolder(foreign));
    }
}

TEST_F(DriverCacheFolder, MissingTemporaryDirectoryIsNoneAndGivesNoCacheFolder) {
    // The text is copied before setenv can make the pointer invalid; afterwards the pointer serves
    // just to tell whether the variable was set at all.
    char const* const saved = std::getenv("TMPDIR");
    std::string const before = saved ? saved : "";
    setenv("TMPDIR", (root / "missing").c_str(), 1);
    EXPECT_FALSE(temporaryDirectory());
    EXPECT_EQ(createCacheFolder(), "");
    setenv("TMPDIR", root.c_str(), 1);
    // The variable is read on each call, so the new value takes effect at once within the same
    // process.
    EXPECT_EQ(temporaryDirectory(), root.string());
    saved ? setenv("TMPDIR", before.c_str(), 1) : unsetenv("TMPDIR");
    EXPECT_FALSE(fs::exists(root / "missing"));
}

// Compares device and inode numbers, so two different spellings of one folder count as equal. stat
// follows links, and a path that cannot be read makes the answer false.
bool sameFolder(std::string const& a, std::string const& b) {
    struct stat first {}, second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

TEST_F(DriverCacheFolder, BuildWorksInTheCacheFolderOrInAPrivateFolderItRemoves) {
    std::string const cache = make("cache");
    // Sets the mode outright, because a loose umask could leave the new folder writable by the
    // group, and it would then be refused.
    fs::permissions(cache, fs::perms::owner_all);
    std::string const temp = make("temp");
    std::string reason;
    {
        std::optional<BuildWorkFolder> work = BuildWorkFolder::open(cache, temp, reason);
        ASSERT_TRUE(work) << reason;
        EXPECT_TRUE(sameFolder(work->path(), cache));
        EXPECT_FALSE(work->isPrivate());
    }
    // A cache folder belongs to later builds too, so the end of the work must leave it in place.
    EXPECT_TRUE(fs::exists(cache));
    std::string madePath;
    {
        // Without a cache folder a new one is made under temp, and this object owns it until it is
        // moved or destroyed.
        std::optional<BuildWorkFolder> work = BuildWorkFolder::open("", temp, reason);
        ASSERT_TRUE(work) << reason;
        EXPECT_TRUE(work->isPrivate());
        // Stops the test when the count is wrong, because the next line reads the first entry
        // without looking for the end.
        ASSERT_EQ(std::distance(fs::directory_iterator(temp), fs::directory_iterator()), 1);
        madePath = fs::directory_iterator(temp)->path().string();
        EXPECT_EQ(fs::path(madePath).filename().string().rfind(kBuildFolderStem, 0), 0u);
        EXPECT_EQ(permissionsOf(madePath), 0700u);
        EXPECT_TRUE(sameFolder(work->path(), madePath));
        // The build's objects go first, then the folder; a move hands the folder on.
        std::optional<BuildObjectFile> object = BuildObjectFile::create(work->path(), reason);
        ASSERT_TRUE(object) << reason;
        // The folder now belongs to `moved`, so destroying the emptied `work` on the next line
        // must not remove it.
        BuildWorkFolder moved = std::move(*work);
        work.reset();
        EXPECT_TRUE(fs::exists(madePath));
        // Needed here because locals are destroyed in reverse order: `moved` was declared after
        // `object`, so its folder would otherwise be removed while the object file was still in
        // it.
        object.reset();
    }
    EXPECT_FALSE(fs::exists(madePath));
    EXPECT_TRUE(fs::is_empty(temp));
    EXPECT_FALSE(BuildWorkFolder::open("", (root / "missing").string(), reason));
    EXPECT_EQ(reason, "No such file or directory");
}

TEST_F(DriverCacheFolder, BuildFilesReachTheCheckedFolderWhenItsNameIsTaken) {
    std::string const cache = make("cache");
    fs::permissions(cache, fs::perms::owner_all);
    std::string reason;
    std::optional<BuildWorkFolder> work = BuildWorkFolder::open(cache, make("temp"), reason);
    ASSERT_TRUE(work) << reason;
    // Another user's folder now stands under the cache folder's name.
    fs::rename(cache, root / "moved");
    std::string const theirs = make("theirs");
    fs::create_directory_symlink(theirs, cache);
    // The work folder holds on to the folder it checked and not to its name. After the rename the
    // object file must therefore land in "moved", while the folder behind the link stays empty.
    std::optional<BuildObjectFile> object = BuildObjectFile::create(work->path(), reason);
    ASSERT_TRUE(object) << reason;
    EXPECT_TRUE(fs::is_empty(theirs));
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "moved"), fs::directory_iterator()), 1);
}

TEST_F(DriverCacheFolder, UnsafeCacheFolderGivesAPrivateBuildFolder) {
    std::string const cache = make("cache");
    fs::permissions(cache, fs::perms::all);
    std::string reason;
    std::optional<BuildWorkFolder> work = BuildWorkFolder::open(cache, make("temp"), reason);
    ASSERT_TRUE(work) << reason;
    // A refused cache folder is no error for the build; it works in a folder of its own under temp
    // instead.
    EXPECT_TRUE(work->isPrivate());
}

TEST_F(DriverCacheFolder, ReadOnlyCacheFolderGivesAPrivateBuildFolder) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    std::string const cache = make("cache");
    std::string const temp = make("temp");
    // The owner may list and enter the folder but not create files in it, so it passes the
    // ownership and mode rules and fails at writing.
    fs::permissions(cache, fs::perms::owner_read | fs::perms::owner_exec);
    std::string reason;
    std::optional<BuildWorkFolder> work = BuildWorkFolder::open(cache, temp, reason);
    ASSERT_TRUE(work) << reason;
    EXPECT_TRUE(work->isPrivate());
    fs::permissions(cache, fs::perms::owner_all);
}

TEST_F(DriverCacheFolder, EveryBuildHasItsOwnObjectFileRemovedAfterwards) {
    std::string const folder = make("cache");
    std::string reason;
    std::string firstPath;
    {
        // Two object files are open in one folder at the same time, as with two builds running
        // together, so their names have to differ.
        std::optional<BuildObjectFile> first = BuildObjectFile::create(folder, reason);
        std::optional<BuildObjectFile> second = BuildObjectFile::create(folder, reason);
        ASSERT_TRUE(first && second) << reason;
        firstPath = first->path();
        EXPECT_NE(first->path(), second->path());
        for (std::string const& path : {first->path(), second->path()}) {
            EXPECT_EQ(fs::path(path).parent_path(), fs::path(folder));
            EXPECT_EQ(fs::path(path).extension(), ".o");
            // symlink_status does not follow links, so a link to a regular file would fail this
            // check.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
            EXPECT_EQ(permissionsOf(path), 0600u);
        }
        // A move hands the file on; only the last owner removes it.
        BuildObjectFile moved = std::move(*first);
        first.reset();
        EXPECT_TRUE(fs::exists(moved.path()));
    }
    // Both owners, `moved` and `second`, ended with the block above, so neither file may be left.
    EXPECT_FALSE(fs::exists(firstPath));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(DriverCacheFolder, ObjectFileInAMissingFolderSaysWhy) {
    std::string reason;
    EXPECT_FALSE(BuildObjectFile::create((root / "missing").string(), reason));
    EXPECT_EQ(reason, "No such file or directory");
}

// Sets a file or folder (never what a link leads to) back by seconds.
void setBack(std::string const& path, long seconds) {
    // The two entries are the access time and the modification time, both set to the same moment
    // in the past.
    timespec const then[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    utimensat(AT_FDCWD, path.c_str(), then, AT_SYMLINK_NOFOLLOW);
}

TEST_F(DriverCacheFolder, OnlyOldBuildFoldersOfThisUsersOwnAreRemovedAndNoLinkIsFollowed) {
    // One minute beyond the age at which a leftover may be removed.
    long const old = kLeftoverSeconds + 60;
    std::string const object = std::string(kProgramObjectStem) + "abcdef.o";
    // A build folder with its objects: how it is made, and whether it must go.
    struct Case {
        const char* name;
        fs::perms mode;
        long age;
        // Puts a file that no build makes beside the object. Such a folder loses its object but
        // must stay, since the other file may be somebody's work.
        bool otherFile;
        bool objectGoes;
        bool goes;
    };
    // A folder goes when it is old, not writable by others, holds nothing but objects and has a
    // six-character ending after the stem. "old001" meets all four; "toolong1" has eight
    // characters and is left untouched, as are the young folder and the one open to all.
    Case const cases[] = {
        {"Irvam_Build-old001", fs::perms::owner_all, old, false, true, true},
        {"Irvam_Build-young1", fs::perms::owner_all, 0, false, false, false},
        {"Irvam_Build-open01", fs::perms::all, old, false, false, false},
        {"Irvam_Build-other1", fs::perms::owner_all, old, true, true, false},
        {"Irvam_Build-toolong1", fs::perms::owner_all, old, false, false, false},
    };
    for (Case const& c : cases) {
        std::string const folder = make(c.name);
        make(std::string(c.name) + "/" + object, false);
        if (c.otherFile) make(std::string(c.name) + "/notes.txt", false);
        for (auto const& entry : fs::directory_iterator(folder)) setBack(entry.path().string(), c.age);
        fs::permissions(folder, c.mode);
        // Comes last because creating the files above set the folder's own modification time to
        // the present.
        setBack(folder, c.age);
    }
    // A link named as a build folder, to an old folder of objects: neither it nor they go.
    std::string const elsewhere = make("elsewhere");
    make("elsewhere/" + object, false);
    setBack(elsewhere + "/" + object, old);
    setBack(elsewhere, old);
    fs::create_directory_symlink(elsewhere, root / "Irvam_Build-link01");
    setBack((root / "Irvam_Build-link01").string(), old);

    removeLeftoverBuildFolders(root.string());
    for (Case const& c : cases) {
        EXPECT_EQ(fs::exists(root / c.name), !c.goes) << c.name;
        if (!c.goes) {
            // The object can be looked for just where the folder was meant to stay; in a removed
            // folder there is nothing left to tell apart.
            EXPECT_EQ(fs::exists(root / c.name / object), !c.objectGoes) << c.name;
        }
    }
    // is_symlink looks at the link itself, so this holds just when the link was not removed.
    EXPECT_TRUE(fs::is_symlink(root / "Irvam_Build-link01"));
    EXPECT_TRUE(fs::exists(elsewhere + "/" + object));
}

class DriverSourceReading : public ScratchFolder {};

TEST_F(DriverSourceReading, OnlyARegularFileIsReadAndNothingBlocks) {
    const char raw[] = "அச்சிடு 1\r\n\0x";  // a carriage return and a zero byte, kept as they are
    // The length is given because the text has a zero byte inside, at which a plain C string would
    // end. One is taken off for the zero that closes the literal.
    std::string const text(raw, sizeof raw - 1);
    std::string const file = (root / "app.இர்வம்").string();
    std::ofstream(file, std::ios::binary) << text;
    std::string const link = (root / "link.இர்வம்").string();
    fs::create_symlink(file, link);
    std::string const fifo = (root / "pipe.இர்வம்").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    EXPECT_EQ(readRegularFile(file), text);  // bytes as stored
    EXPECT_EQ(readRegularFile(link), text);  // links followed
    std::ofstream(root / "empty.இர்வம்");
    // An empty file gives an empty text, while a refusal gives no value, so the caller can tell
    // the two apart.
    EXPECT_EQ(readRegularFile((root / "empty.இர்வம்").string()), "");
    // A FIFO without a writer would block an ordinary open for ever.
    for (std::string const& refused : {fifo, root.string(), std::string("/dev/zero"), std::string("/dev/null"),
                                       (root / "missing").string()}) {
        // Each must be turned down without reading from it: /dev/zero has no end, so reading it to
        // the end would never finish.
        EXPECT_EQ(readRegularFile(refused), std::nullopt) << refused;
    }
}

class DriverExecutableName : public ScratchFolder {};

TEST_F(DriverExecutableName, TheSourceByAnySpellingAndStandardOutputAreRefused) {
    std::string const source = make("app.இர்வம்", false);
    // The link and the hard link reach the source under other names. Comparing paths cannot reveal
    // the hard link, so the check has to ask whether both names lead to the same file.
    fs::create_symlink(source, root / "link");
    fs::create_hard_link(source, root / "hard");
    make("other", false);
    std::string const here = fs::current_path().string();
    // The short names in the table are relative, so the working folder has to be the one that
    // holds the source.
    fs::current_path(root);
    struct Case {
        std::string executable;
        ExecutableNameProblem expected;
    };
    // A lone "-" is refused, while "./-" is an ordinary file name. "new/app" is accepted although
    // its folder does not exist: the question here is just whether the output would replace the
    // source or mean standard output.
    const Case cases[] = {
        {"app.இர்வம்", ExecutableNameProblem::IsTheSource},
        {"./app.இர்வம்", ExecutableNameProblem::IsTheSource},
        {source, ExecutableNameProblem::IsTheSource},
        {"../" + root.filename().string() + "/app.இர்வம்", ExecutableNameProblem::IsTheSource},
        {"link", ExecutableNameProblem::IsTheSource},
        {"hard", ExecutableNameProblem::IsTheSource},
        {"-", ExecutableNameProblem::IsStandardOutput},
        {"./-", ExecutableNameProblem::None},
        {"other", ExecutableNameProblem::None},
        {"app", ExecutableNameProblem::None},
        {"new/app", ExecutableNameProblem::None},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(checkExecutableName("app.இர்வம்", c.executable), c.expected) << c.executable;
    }
    // Has to happen before TearDown removes the tree, or later tests would run in a folder that no
    // longer exists.
    fs::current_path(here);
}

}  // namespace
