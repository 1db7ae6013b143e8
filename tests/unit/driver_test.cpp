// Unit tests of the driver's decisions: options, source folder, install directory, environment, locale, banners.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "driver/app_dir.h"
#include "driver/banners.h"
#include "driver/options.h"
#include "driver/source_file.h"
#include "driver/startup.h"

namespace fs = std::filesystem;

namespace {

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
        RunSettings settings;
        settings.arguments = {"ஞவ"};
        settings.arguments.insert(settings.arguments.end(), c.arguments.begin(), c.arguments.end());
        std::string label = "arguments:";
        for (auto const& a : c.arguments) label += " [" + a + "]";
        SCOPED_TRACE(label);

        EXPECT_EQ(examineArguments(settings), c.verdict);
        EXPECT_EQ(settings.sourceFileName, c.source);
        EXPECT_EQ(settings.outputName, c.output);
        EXPECT_EQ(settings.web, c.web);
        EXPECT_EQ(settings.watch, c.watch);
        EXPECT_EQ(settings.build, c.build);
    }
}

TEST(DriverSourceFile, SourceDirectoryIsTheParentOrADot) {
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
        root = fs::temp_directory_path() /
               ("irvam_driver_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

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

class DriverAppDirectory : public ScratchFolder {};

TEST_F(DriverAppDirectory, ExecutableFolderWithAnyMarkerIsTheInstallDirectory) {
    for (const char* marker : {"கருவிகள்", "உள்ளடக்கம்", "திரட்டு"}) {
        std::string const exeDir = make(std::string("install_") + marker);
        make(std::string("install_") + marker + "/" + marker);
        std::string const elsewhere = make("elsewhere");
        // A marker beats the variables.
        EXPECT_EQ(chooseAppDirectory(exeDir + "/ஞவ", elsewhere.c_str(), nullptr), exeDir)
            << marker;
    }
}

TEST_F(DriverAppDirectory, VariablesDecideOnlyWithoutMarkers) {
    std::string const exeDir = make("bin");
    std::string const exe = exeDir + "/ஞவ";
    std::string const home = make("home");
    std::string const tamilHome = make("அகம்");
    std::string const missing = (root / "missing").string();
    std::string const homeWithSlash = home + "/";

    struct Case {
        const char* irvamHome;
        const char* tamilHome;
        std::string expected;
    };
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
    EXPECT_EQ(chooseAppDirectory("", nullptr, nullptr), "");
    std::string const home = make("home");
    EXPECT_EQ(chooseAppDirectory("", home.c_str(), nullptr), home);
}

class DriverToolEnvironment : public ScratchFolder {};

TEST_F(DriverToolEnvironment, EmptyInstallDirectoryAndNoPathGiveOnlyThePath) {
    EnvironmentChanges const expected = {{"PATH", "/கருவிகள்/bin:/கருவிகள்/emscripten:"}};
    EXPECT_EQ(toolEnvironment("", nullptr), expected);
}

TEST_F(DriverToolEnvironment, MissingToolsLeaveOutsideValuesAlone) {
    std::string const dir = make("bare");
    EnvironmentChanges const expected = {
        {"PATH", dir + "/கருவிகள்/bin:" + dir + "/கருவிகள்/emscripten:/usr/bin:/bin"}};
    EXPECT_EQ(toolEnvironment(dir, "/usr/bin:/bin"), expected);
}

TEST_F(DriverToolEnvironment, PresentToolsAreExported) {
    std::string const dir = make("full");
    make("full/கருவிகள்/emscripten/cache");
    make("full/கருவிகள்/bin/python3", false);
    make("full/கருவிகள்/bin/node", false);
    std::string const bin = dir + "/கருவிகள்/bin";
    std::string const emsdk = dir + "/கருவிகள்/emscripten";

    EnvironmentChanges changes = toolEnvironment(dir, "/usr/bin");
    std::sort(changes.begin(), changes.end());
    EnvironmentChanges const expected = {
        {"EMSDK_NODE", bin + "/node"},
        {"EMSDK_PYTHON", bin + "/python3"},
        {"EM_CACHE", emsdk + "/cache"},
        {"PATH", bin + ":" + emsdk + ":/usr/bin"},
    };
    EXPECT_EQ(changes, expected);
}

// Sets LC_ALL for one test and puts the process's locale back afterwards.
class DriverLocale : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("LC_ALL");
        oldLcAll = old ? std::optional<std::string>(old) : std::nullopt;
    }
    void TearDown() override {
        if (oldLcAll) setenv("LC_ALL", oldLcAll->c_str(), 1);
        else unsetenv("LC_ALL");
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    std::optional<std::string> oldLcAll;
};

TEST_F(DriverLocale, EnvironmentLocaleKeepsNumbersInTheCForm) {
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
    EXPECT_NO_THROW(useEnvironmentLocale());
    EXPECT_EQ(std::locale(), std::locale::classic());
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST(DriverBanners, ConsoleBannerHasOneArrowRowForARunAndTwoForABuild) {
    const std::string top = "\n\x1b[1;36m  ┌────────────────────────────────────────────────────────┐\x1b[0m\n";
    const std::string bottom = "\x1b[1;36m  └────────────────────────────────────────────────────────┘\x1b[0m\n\n";
    const std::string rule = "\x1b[90m  --------------------------------------------------------\x1b[0m\n\n";
    const std::string sourceRow =
        "  \x1b[1;32m➜\x1b[0m  \x1b[1;37mமூலக் கோப்பு\x1b[0m   :  \x1b[1;35mநீண்ட/அடைவு/பெயர்/மிக_நீளமான_கோப்புப்_பெயர்.இர்வம்\x1b[0m\n";

    std::ostringstream run;
    printVornakBanner("நீண்ட/அடைவு/பெயர்/மிக_நீளமான_கோப்புப்_பெயர்.இர்வம்", false, run);
    EXPECT_EQ(run.str(), top +
        "\x1b[1;36m  │\x1b[0m             \x1b[1;33mஇர்வம்  (பதிப்பு: 0.3)\x1b[0m                   \x1b[1;36m│\x1b[0m\n" +
        bottom + sourceRow + rule);

    std::ostringstream build;
    printVornakBanner("நீண்ட/அடைவு/பெயர்/மிக_நீளமான_கோப்புப்_பெயர்.இர்வம்", true, build);
    EXPECT_EQ(build.str(), top +
        "\x1b[1;36m  │\x1b[0m             \x1b[1;33mஇர்வம் தொகுப்பான் (பதிப்பு: 0.3)\x1b[0m             \x1b[1;36m│\x1b[0m\n" +
        bottom + sourceRow +
        "  \x1b[1;32m➜\x1b[0m  \x1b[1;37mதொகுப்புப் பொறி\x1b[0m :  \x1b[1;33m⚡ தனித்தனி இயந்திரக் குறியீடு (Native Binary)\x1b[0m\n" +
        rule);
}

}  // namespace
