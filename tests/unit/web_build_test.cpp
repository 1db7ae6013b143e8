// The web build: the link's argument list and searches, and whole builds with stand-in runtime objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "driver/external_commands.h"
#include "driver/server/site_state.h"
#include "driver/web/data_pack.h"
#include "driver/web/wasm_link.h"
#include "driver/web/web_build.h"
#include "parser_test_support.h"
#include "runtime/web/runtime_script.h"
#include "web_test_support.h"

namespace {

using parser_test::parseText;
using web_test::exists;
using web_test::readFile;
using web_test::WorkFolder;
using web_test::writeFile;

// Compares the whole list, order included. The folders hold spaces and a dollar sign and still
// appear as single unquoted elements, since quotes added here would become part of the path.
TEST(WasmLink, ArgumentListIsExact) {
    CommandLine const expected = {
        "/t/wasm-ld", "-o", "/w d/வெளியீடு/index.wasm", "--allow-undefined", "--no-entry", "--strip-debug",
        "--export=emscripten_stack_get_end", "--export=emscripten_stack_get_free",
        "--export=emscripten_stack_get_base", "--export=emscripten_stack_get_current",
        "--export=emscripten_stack_init", "--export=_emscripten_stack_alloc", "--export=__wasm_call_ctors",
        "--export=_emscripten_stack_restore", "--export-if-defined=__start_em_asm",
        "--export-if-defined=__stop_em_asm", "--export-if-defined=__start_em_js", "--export-if-defined=__stop_em_js",
        "--export-if-defined=fflush", "--export-if-defined=strerror", "--export-table", "-z", "stack-size=65536",
        "--initial-memory=16777216", "--stack-first", "--export=main", "--export=malloc", "--export=free",
        "--export=__getTypeName", "--export=irvam_ui_set_named_str", "--export=irvam_ui_get_named_str",
        "--export=irvam_ui_set_named_state", "--export=irvam_ui_get_named_state",
        "--export=irvam_ui_toggle_named_state", "--export=irvam_register_anchor", "--export=irvam_scroll_to_anchor",
        "--export=irvam_open_url", "/c/வலை_இயந்திரம்.o", "/i $x/திரட்டு/web_impl.o", "/i $x/திரட்டு/hostdiag_web.o",
        "/i $x/திரட்டு/nanovg_web.o", "-L/i $x/கருவிகள்/wasm/lib", "-lembind-rtti", "-lGL-getprocaddr", "-lal",
        "-lhtml5", "-lstubs-debug", "-lnoexit", "-lc-debug", "-ldlmalloc-debug", "-lclang_rt.builtins",
        "-lc++-debug-noexcept", "-lc++abi-debug-noexcept", "-lsockets"};
    EXPECT_EQ(wasmLinkCommand("/t/wasm-ld", "/w d/வெளியீடு/index.wasm", "/c/வலை_இயந்திரம்.o", "/i $x",
                              "/i $x/கருவிகள்/wasm/lib"),
              expected);
    // An empty library folder still leaves a bare -L in its place. Index 41 counts from the
    // program name at 0, so adding or removing an argument before it means changing this number
    // too.
    EXPECT_EQ(wasmLinkCommand("wasm-ld", "m", "o", "i", "")[41], "-L");
}

TEST(WasmLink, SearchesTakeTheFirstThatExists) {
    // Stands in for the file system: a path exists if it is in the set. The set is captured by
    // value, because the returned function outlives the call that received it.
    auto only = [](std::set<std::string> present) {
        return [present](std::string const& path) { return present.count(path) > 0; };
    };
    // The expectations fix the order by offering two candidates at a time: the install folder's
    // கருவிகள்/bin, then its bin, then the system linkers, where wasm-ld-21 comes before the plain
    // name.
    EXPECT_EQ(findWasmLinker("/i", kSystemWasmLinkers, only({"/i/bin/wasm-ld", "/usr/bin/wasm-ld"})), "/i/bin/wasm-ld");
    EXPECT_EQ(findWasmLinker("/i", kSystemWasmLinkers, only({"/i/கருவிகள்/bin/wasm-ld", "/i/bin/wasm-ld"})),
              "/i/கருவிகள்/bin/wasm-ld");
    EXPECT_EQ(findWasmLinker("/i", kSystemWasmLinkers, only({"/usr/bin/wasm-ld"})), "/usr/bin/wasm-ld");
    EXPECT_EQ(findWasmLinker("/i", kSystemWasmLinkers, only({"/usr/bin/wasm-ld", "/usr/bin/wasm-ld-21"})),
              "/usr/bin/wasm-ld-21");
    // With no candidate present the bare name is returned, which leaves the lookup to PATH when
    // the command runs.
    EXPECT_EQ(findWasmLinker("/i", kSystemWasmLinkers, only({})), "wasm-ld");
    EXPECT_EQ(findWasmLibraryFolder("/i", only({"/i/lib/wasm32", "/i/கருவிகள்/wasm/lib"})), "/i/கருவிகள்/wasm/lib");
    EXPECT_EQ(findWasmLibraryFolder("/i", only({"/i/lib/wasm32",
                                                "/i/கருவிகள்/emscripten/cache/sysroot/lib/wasm32-emscripten"})),
              "/i/கருவிகள்/emscripten/cache/sysroot/lib/wasm32-emscripten");
    // Libraries have no such fallback, so an empty string tells the caller that none was found.
    EXPECT_EQ(findWasmLibraryFolder("/i", only({})), "");
}

TEST(WebRuntimeScript, ReplacementFileAndLoaderMarker) {
    WorkFolder work;
    EXPECT_EQ(chooseRuntimeScript("install"), std::string(webRuntimeScript()));
    // The first folder's file decides even when it is empty: the result is the embedded script,
    // not "second" from the next folder.
    writeFile("install/உள்ளடக்கம்/web_runtime.js", "");
    writeFile("install/assets/web_runtime.js", "second");
    EXPECT_EQ(chooseRuntimeScript("install"), std::string(webRuntimeScript()));  // empty: the embedded one
    writeFile("install/உள்ளடக்கம்/web_runtime.js", "first");
    EXPECT_EQ(chooseRuntimeScript("install"), "first");
    // Only the first marker is replaced; a later one stays in the text as it is.
    EXPECT_EQ(withAssetLoader("a /* __IRVAM_ASSET_LOADER__ */ b /* __IRVAM_ASSET_LOADER__ */", "L"),
              "a L b /* __IRVAM_ASSET_LOADER__ */");
    // Without a marker there is no place for the loader, so the script comes back unchanged and
    // the loader's text is dropped.
    EXPECT_EQ(withAssetLoader("no marker", "L"), "no marker");
}

// A web application with an image, built in a working folder whose name a
// shell would split and expand, against an install directory of stand-in
// runtime objects and empty system libraries; the generated object is a
// small C program.
class WholeWebBuild : public ::testing::Test {
protected:
    WholeWebBuild() : work_("a b'\"$HOME`x`") {}

    // Skipping or failing an assertion here returns at once and keeps the test body from running,
    // so the tests can rely on the install folder, the compiled program and the image being there.
    void SetUp() override {
        if (!web_test::canLinkWebAssembly()) GTEST_SKIP() << "needs clang-14 and wasm-ld";
        install_ = work_.outside("install $(x)");
        context_ = {install_, work_.outside("cache"), ".", {web_test::kWasmLinker}};
        ASSERT_TRUE(web_test::makeStandInInstall(install_));
        ASSERT_TRUE(web_test::compileWasm("int main(void) { return 0; }", program_));
        writeFile("logo.png", "PNG");
        web_test::fs::create_directory(kSiteFolder);
    }

    // Captures both streams around the build, since messages may go to either. output_ is replaced
    // by each call, so it describes the latest build only and has to be checked before the next
    // one.
    bool build(WebObjectEmitter const& emitter) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        bool const built = buildWebApp(parsed_.program, context_, emitter);
        output_ = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        return built;
    }
    bool build() { return build(goodEmitter()); }

    // Plays the code generator by copying the compiled program to the path the build asks for. The
    // program's path is copied into the function, so the emitter does not depend on the fixture.
    WebObjectEmitter goodEmitter() const {
        return [program = program_](std::string const& path) {
            std::error_code failure;
            web_test::fs::copy_file(program, path, web_test::fs::copy_options::overwrite_existing, failure);
            return failure ? ObjectEmission::Failed : ObjectEmission::Written;
        };
    }
    // Does harm to the build's files while it runs, then emits as usual.
    WebObjectEmitter emitterThat(std::function<void()> harm) const {
        // harm runs at the moment the build asks for its object. By then the staged site folder
        // exists, but its index.js and index.data are still to be written, which is what lets a
        // test block them.
        return [harm, emit = goodEmitter()](std::string const& path) {
            harm();
            return emit(path);
        };
    }

    // The folders where builds stage their sites, in the working folder.
    static std::vector<std::string> stagedSites() {
        std::vector<std::string> found;
        for (auto const& entry : web_test::fs::directory_iterator(".")) {
            std::string const name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (name.rfind(kStagedSitePrefix, 0) == 0) found.push_back(name);
        }
        return found;
    }

    // The published site, file by file.
    std::map<std::string, std::string> site() const {
        // A file that does not exist gets no entry, so comparing two of these maps notices a file
        // that appeared or vanished as well as changed contents. Other files in the folder, such
        // as logo.png, are not compared.
        std::map<std::string, std::string> files;
        for (const char* name : {"index.html", "index.js", "index.wasm", "index.data"}) {
            std::string const path = std::string(kSiteFolder) + "/" + name;
            if (exists(path)) files[name] = readFile(path);
        }
        return files;
    }

    // Must stay above program_, whose initializer calls it; members are initialized in the order
    // they are declared.
    WorkFolder work_;
    std::string install_;
    std::string program_ = work_.outside("compiled") + "/program.o";
    WebBuildContext context_;
    parser_test::Parsed parsed_ = parseText(
        "வலைதளம் அ(\n    தலைமை(இணைய_தலைப்பு: \"அ\")\n    குமரி(\n        படம்(பாதை: \"logo.png\")\n    )\n"
        "    வரையறை(\n        எண் = 1\n    )\n)\n");
    std::string output_;
};

TEST_F(WholeWebBuild, PublishesTheSiteAndRaisesTheVersion) {
    // A replacement script short enough to predict the published index.js exactly: its first line,
    // the loader in the marker's place, and the final line break.
    writeFile(install_ + "/உள்ளடக்கம்/web_runtime.js", "start();\n/* __IRVAM_ASSET_LOADER__ */\n");
    ASSERT_TRUE(build()) << output_;
    std::map<std::string, std::string> const published = site();
    ASSERT_EQ(published.size(), 4u) << output_;
    EXPECT_EQ(published.at("index.data"), "PNG");
    EXPECT_EQ(published.at("index.js"),
              "start();\n" + assetLoaderText({{"/logo.png", 0, 3}}, 3) + "\n");
    // The page kept in memory for serving and the page on disk must be the same text, and the
    // version inside it must be the current counter.
    EXPECT_EQ(published.at("index.html"), g_web_html);
    EXPECT_NE(g_web_html.find("let currentVersion = " + std::to_string(g_appVersion.load()) + ";"), std::string::npos);
    EXPECT_EQ(readFile(std::string(kSiteFolder) + "/logo.png"), "PNG");
    // The staging folder must be gone after a successful build, leaving nothing beside the site.
    EXPECT_EQ(stagedSites(), std::vector<std::string>{});
    int const first = g_appVersion.load();
    ASSERT_TRUE(build()) << output_;
    EXPECT_EQ(g_appVersion.load(), first + 1);
}

TEST_F(WholeWebBuild, AFailedBuildKeepsTheSiteAndTheNextPageStillReloads) {
    ASSERT_TRUE(build()) << output_;
    std::map<std::string, std::string> const before = site();
    std::string const pageBefore = g_web_html;
    int const version = g_appVersion.load();

    // This emitter writes nothing and reports failure, so the build stops before linking.
    EXPECT_FALSE(build([](std::string const&) { return ObjectEmission::Failed; }));
    EXPECT_NE(output_.find("(தொகுப்பு வெளியீட்டுப் பிழை)"), std::string::npos) << output_;
    EXPECT_EQ(site(), before);
    EXPECT_EQ(g_web_html, pageBefore);
    // The number used for the failed page is not made current: the counter still describes the
    // published site.
    EXPECT_EQ(g_appVersion.load(), version);

    // The failed build's page had version + 1; the next good one is newer still.
    ASSERT_TRUE(build()) << output_;
    EXPECT_EQ(g_appVersion.load(), version + 2);
}

TEST_F(WholeWebBuild, LinkFailuresAreReportedAndPublishNothing) {
    ASSERT_TRUE(build()) << output_;
    std::map<std::string, std::string> const before = site();
    int const version = g_appVersion.load();
    struct Case {
        const char* name;
        std::function<void()> breakIt;
    };
    // The cases run in order on one install folder and build on each other. The second first
    // undoes the rename of the first, and the runtime object it removes is still missing in the
    // third.
    std::string const install = install_;
    WebBuildContext& context = context_;
    std::string const emptyFolder = work_.outside("empty");
    // The last case empties PATH; the tests after this one in the process look programs up in it.
    char const* const pathBefore = std::getenv("PATH");
    // A copy, because the pointer from getenv may no longer be valid once setenv has changed PATH.
    // Afterwards pathBefore serves only to tell whether PATH was set at all.
    std::string const searchPath = pathBefore ? pathBefore : "";
    for (Case const& c : std::vector<Case>{
             {"no library folder", [&] { web_test::fs::rename(install + "/கருவிகள்", install + "/x"); }},
             {"a missing runtime object",
              [&] {
                  web_test::fs::rename(install + "/x", install + "/கருவிகள்");
                  web_test::fs::remove(install + "/திரட்டு/nanovg_web.o");
              }},
             {"no linker",
              [&] {
                  // Clearing the list rules out the system linkers, and an empty folder as PATH
                  // makes the last resort, the bare name wasm-ld, fail too.
                  context.systemLinkers = {};
                  setenv("PATH", emptyFolder.c_str(), 1);
              }},
         }) {
        c.breakIt();
        EXPECT_FALSE(build()) << c.name;
        EXPECT_NE(output_.find("(ஞவ-404): வலைப்பொறி இறுதி இணைப்பில் சிக்கல்! விவரம்:"), std::string::npos)
            << c.name << "\n" << output_;
        EXPECT_EQ(site(), before) << c.name;
        EXPECT_EQ(g_appVersion.load(), version) << c.name;
    }
    // The checks in the loop are EXPECT and not ASSERT, so a failed one does not leave the test
    // before PATH is restored. An unset PATH is unset again, since an empty one is not the same
    // thing.
    if (pathBefore)
        setenv("PATH", searchPath.c_str(), 1);
    else
        unsetenv("PATH");
    // output_ holds the last build's text, so this checks the case without a linker.
    EXPECT_NE(output_.find("'wasm-ld' இணைப்பி கிடைக்கவில்லை"), std::string::npos) << output_;
}

TEST_F(WholeWebBuild, FilesThatCannotBeWrittenFailTheBuild) {
    ASSERT_TRUE(build()) << output_;
    std::map<std::string, std::string> const before = site();
    // A folder named index.js in the staged site makes opening that file for writing fail. The
    // message still names the file by its place in the published folder, not the staging one.
    EXPECT_FALSE(build(emitterThat([&] { web_test::fs::create_directories(stagedSites().at(0) + "/index.js/x"); })));
    EXPECT_NE(output_.find("'வெளியீடு/index.js' கோப்பை எழுத முடியவில்லை: Is a directory"), std::string::npos) << output_;
    EXPECT_EQ(site(), before);

    // The same obstacle for the data file. The x inside matters: a folder that is not empty cannot
    // simply be removed like a stale file.
    EXPECT_FALSE(
        build(emitterThat([&] { web_test::fs::create_directories(stagedSites().at(0) + "/index.data/x"); })));
    EXPECT_NE(output_.find("ஊடகத் தொகுப்பு தோல்வி"), std::string::npos) << output_;
    EXPECT_EQ(site(), before);
}

TEST_F(WholeWebBuild, NoAssetsRemovesTheDataFileOfAnEarlierBuild) {
    ASSERT_TRUE(build()) << output_;
    ASSERT_TRUE(exists(std::string(kSiteFolder) + "/index.data"));
    // build() reads parsed_ each time, so replacing it turns the next build into that of an
    // application without images, in the same working folder.
    parsed_ = parseText("வலைதளம் அ(\n    தலைமை()\n    குமரி()\n    வரையறை(\n        எண் = 1\n    )\n)\n");
    ASSERT_TRUE(build()) << output_;
    EXPECT_FALSE(exists(std::string(kSiteFolder) + "/index.data"));
    // With no assets the marker is replaced by nothing, so the published script does not ask for a
    // data file that is no longer there.
    EXPECT_EQ(site().at("index.js"), withAssetLoader(std::string(webRuntimeScript()), ""));
}

}  // namespace
