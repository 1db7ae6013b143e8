// The generated web object in a whole web build: it links with the runtime objects by the web link's command.
#include <gtest/gtest.h>

#include "driver/web/web_build.h"
#include "driver/web/web_object.h"
#include "tests/unit/parser_test_support.h"
#include "tests/unit/web_test_support.h"

namespace {

using web_test::exists;

constexpr char kNode[] = "/usr/bin/node";

TEST(WebObject, GeneratedModuleLinksAndExportsItsEntry) {
    if (!web_test::canLinkWebAssembly()) GTEST_SKIP() << "needs clang-14 and wasm-ld";
    web_test::WorkFolder work("site $x");
    std::string const install = work.outside("install");
    ASSERT_TRUE(web_test::makeStandInInstall(install));
    web_test::fs::create_directory(kSiteFolder);
    std::string const source =
        "வலைதளம் அ(\n    தலைமை(இணைய_தலைப்பு: \"அ\")\n    குமரி(\n        உரை(\"வணக்கம்\")\n    )\n"
        "    வரையறை(\n        எண் = 1\n    )\n)\n";
    auto parsed = parser_test::parseText(source);
    WebBuildContext const context{install, work.outside("cache"), ".", {web_test::kWasmLinker}};
    ASSERT_TRUE(buildWebApp(parsed.program, context,
                            webObjectEmitter(parsed.program, *parsed.parser, source, "app.இர்வம்")));
    ASSERT_TRUE(exists(std::string(kSiteFolder) + "/index.wasm"));
    if (!exists(kNode)) return;
    // wasm-ld drops an export it cannot find without a word: read the module's own list.
    EXPECT_TRUE(commandSucceedsQuietly(
        {kNode, "-e",
         "const m = new WebAssembly.Module(require('fs').readFileSync(process.argv[1]));"
         "const names = WebAssembly.Module.exports(m).map(e => e.name);"
         "process.exit(['main', '__wasm_call_ctors', '__indirect_function_table'].every(n => names.includes(n)) ? 0 : 1);",
         std::string(kSiteFolder) + "/index.wasm"}));
}

}  // namespace
