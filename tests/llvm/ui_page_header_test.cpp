// The page header's effects: background colours from hex texts and names, escaped title and icon scripts, responsiveness.
#include <memory>

#include "codegen/ui/page_header.h"
#include "parser/ast_expressions.h"
#include "parser/ast_web_app.h"
#include "parser/ast_widgets.h"
#include "tests/llvm/ui_test_support.h"

namespace {
using namespace ui_test;

// These tests compare the generated page header scripts with exact strings, so spacing, quotes and
// the six decimals of the alpha value all count. The first three call the script builders directly
// with hand-made expression nodes or plain texts and need no generator. The last one generates a
// whole web program, emits its header into a separate function and compares the runtime calls
// printed from there. This helper adds the fixed text around the four colour numbers for both
// colour tests.
std::string rgbaScript(std::string const& rgba) {
    return "document.body.style.backgroundColor = 'rgba(" + rgba + ")';";
}

// Hex pairs become decimal channels and a fourth pair the alpha: 80 is 128, and 128 / 255 prints
// as 0.501961. Three digits give opaque black, while a seventh digit is ignored, so "#1234567"
// reads as 12, 34, 56, or 18, 52, 86. An English name also falls back to black. A string literal
// may hold either a name or a hex text. The member access gives 245,245,245, not the 255,255,255
// that the same word gives as a colour name.
TEST(PageHeader, BackgroundScriptsFromHexTextsNamesAndOtherValues) {
    struct Case {
        std::unique_ptr<Expression> value;
        const char* rgba;
    };
    // A plain array built in place, because each Case owns its expression through a unique_ptr and
    // so cannot be copied out of a braced list into a vector.
    Case cases[] = {
        {std::make_unique<ColorExpression>("#1E88E5", true), "30,136,229,1.000000"},
        {std::make_unique<ColorExpression>("#FF000080", true), "255,0,0,0.501961"},
        {std::make_unique<ColorExpression>("#FFF", true), "0,0,0,1.000000"},
        {std::make_unique<ColorExpression>("#1234567", true), "18,52,86,1.000000"},
        {std::make_unique<ColorExpression>("#12zz56", true), "18,0,0,1.000000"},  // the scan stops at z
        {std::make_unique<ColorExpression>("ஆரஞ்சு", false), "255,164,0,1.000000"},
        {std::make_unique<ColorExpression>("orange", false), "0,0,0,1.000000"},
        {std::make_unique<StringLiteral>("சிவப்பு"), "255,0,0,1.000000"},
        {std::make_unique<StringLiteral>("#000000"), "0,0,0,1.000000"},
        {std::make_unique<GetExpression>(std::make_unique<VariableAccess>("நிறங்கள்"),
                                         Token{TokenType::IDENTIFIER, "வெள்ளை", 1}),
         "245,245,245,1.000000"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(irvam_ui::backgroundScript(c.value.get()), rgbaScript(c.rgba)) << c.rgba;
}

// The rows hold the numbers as the script prints them, which can be one below the familiar CSS
// values: orange is 255,164,0 here and 255,165,0 in CSS.
TEST(PageHeader, EveryColourNamePrintsAsItsTableSays) {
    const std::pair<const char*, const char*> table[] = {
        {"வெள்ளை", "255,255,255"}, {"கருப்பு", "0,0,0"},       {"சிவப்பு", "255,0,0"},
        {"பச்சை", "0,255,0"},      {"நீலம்", "0,0,255"},       {"மஞ்சள்", "255,255,0"},
        {"ஆரஞ்சு", "255,164,0"},   {"ஊதா", "127,0,127"},       {"இளஞ்சிவப்பு", "255,191,204"},
        {"சாம்பல்", "127,127,127"}, {"பழுப்பு", "165,40,40"},   {"வானநீலம்", "135,206,234"},
        {"தங்கம்", "255,214,0"},    {"வெள்ளி", "191,191,191"}, {"சுண்ணாம்பு", "0,255,0"},
        {"கடல்நீலம்", "0,104,147"},   {"வெளிப்படை", "0,0,0"},
    };
    // The loop below checks only the names listed here, so the size comparison is what catches a
    // colour added to irvam_colors without a row.
    EXPECT_EQ(irvam_ui::irvam_colors.size(), std::size(table));
    for (auto const& [name, rgb] : table) {
        ColorExpression colour(name, false);
        // The clear name lets the page beneath show.
        std::string alpha = std::string(name) == "வெளிப்படை" ? ",0.000000" : ",1.000000";
        EXPECT_EQ(irvam_ui::backgroundScript(&colour), rgbaScript(std::string(rgb) + alpha)) << name;
    }
}

// Whatever the text holds, the script stays one assignment of exactly that text.
TEST(PageHeader, TextsInScriptsAreJavaScriptStringLiterals) {
    // The pairs hold std::string because the NUL case needs its explicit length of 9; read as a C
    // string it would end after "nul". The last row holds the UTF-8 bytes of U+2028 and U+2029,
    // which JavaScript treats as line terminators, so they are expected as escapes.
    const std::pair<std::string, std::string> cases[] = {
        {"வணக்கம்", "'வணக்கம்'"},
        {"it's", "'it\\'s'"},
        {"a\\b", "'a\\\\b'"},
        {"x';alert(1);'", "'x\\';alert(1);\\''"},
        {"two\nlines\r", "'two\\nlines\\r'"},
        {std::string("nul\0bell\a", 9), "'nul\\x00bell\\x07'"},
        {"sep\xE2\x80\xA8par\xE2\x80\xA9", "'sep\\u2028par\\u2029'"},
    };
    for (auto const& [text, literal] : cases) EXPECT_EQ(irvam_ui::javaScriptString(text), literal) << literal;
    // The title and icon scripts must quote their text in the same way. Only the link part of the
    // longer icon script is searched for here; the next test compares that script in full.
    EXPECT_EQ(irvam_ui::titleScript("it's"), "document.title = 'it\\'s';");
    EXPECT_NE(irvam_ui::iconScript("a'b.png").find("link.href = 'a\\'b.png';"), std::string::npos);
}

// A header met as a statement (a web application inside a function) applies its effects where it stands.
TEST(PageHeader, HeaderAsStatementRunsItsScriptsAndResponsiveness) {
    struct Case {
        std::string header;
        std::string calls;
    };
    // With all four keys written, the order is title, background, icon, then responsiveness. A
    // false flag makes no call at all rather than passing 0, and the English word true works like
    // the Tamil one.
    const Case cases[] = {
        {"இணைய_தலைப்பு: \"அ'ஆ\", பின்னணி: \"#1E88E5\", சின்னம்: \"i.png\", ரெஸ்பான்சிவ்: மெய்",
         "emscripten_run_script(\"document.title = 'அ\\'ஆ';\")\n"
         "emscripten_run_script(\"document.body.style.backgroundColor = 'rgba(30,136,229,1.000000)';\")\n"
         "emscripten_run_script(\"var link = document.querySelector(\"link[rel*='icon']\") || document.createElement('link'); "
         "link.type = 'image/x-icon'; link.rel = 'shortcut icon'; link.href = 'i.png'; "
         "document.getElementsByTagName('head')[0].appendChild(link);\")\n"
         "web_set_responsive(1)\n"},
        {"ரெஸ்பான்சிவ்: பொய்", ""},
        {"ரெஸ்பான்சிவ்: true", "web_set_responsive(1)\n"},
    };
    for (Case const& c : cases) {
        RunResult r = generateWeb(webApp("உரை(\"x\")", "", c.header), [](LLVMGenerator& g) {
            // The main road never applies the header; the statement road does.
            auto const* app = dynamic_cast<WebAppNode const*>(g.program->statements[0].get());
            auto* type = llvm::FunctionType::get(g.builder.getVoidTy(), false);
            auto* f = llvm::Function::Create(type, llvm::GlobalValue::ExternalLinkage, "header_here", *g.module);
            // visitHeaderNode emits at the builder's current position, so the builder is moved
            // into a new function first. That keeps the header's calls apart from those already in
            // main.
            g.builder.SetInsertPoint(llvm::BasicBlock::Create(g.context, "entry", f));
            g.visitHeaderNode(dynamic_cast<HeaderNode const*>(app->header.get()));
            std::cout << runtimeCalls(*f) << "--\n" << runtimeCalls(*g.module->getFunction("main"));
        });
        ASSERT_EQ(r.status, 0) << r;
        EXPECT_EQ(r.out.substr(0, r.out.find("--\n")), c.calls) << c.header;
        // The search starts at the divider; from the beginning it would find the header function's
        // own script calls.
        EXPECT_EQ(r.out.find("run_script", r.out.find("--\n")), std::string::npos) << "main road: " << r.out;
    }
}

}  // namespace
