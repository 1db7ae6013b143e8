// The web entry points: frame function, web main, logic variables in the frame, the empty argument list and refusals.
#include "parser/ast_widgets.h"
#include "tests/llvm/ui_test_support.h"
#include "tests/llvm/statements_test_support.h"

#include <fstream>
#include <iterator>

namespace {
using namespace ui_test;

// The report has three parts separated by "--": the frame's runtime calls, those of main, and the
// defined functions in module order. runtimeCalls lists only callees named irvam_ or emscripten_,
// so the print of the logic part leaves no line in main's list; the next test checks where it
// stands.
TEST(WebEntry, FrameDrawsTheBodyAndMainRunsTheLogicThenStartsThePage) {
    std::string source = webApp("உரை(\"வணக்கம்\")", "        அச்சிடு \"தொடக்கம்\"\n",
                                "இணைய_தலைப்பு: \"என் தளம்\", பின்னணி: \"#112233\"");
    RunResult r = generateWeb(source, [](LLVMGenerator& g) {
        std::cout << runtimeCalls(*g.module->getFunction("irvam_render_frame")) << "--\n"
                  << runtimeCalls(*g.module->getFunction("main"));
        llvm::Function* main = g.module->getFunction("main");
        // Declarations have no body and are skipped. The expected list therefore also proves that
        // no helper function is defined and that the frame function stands before main, which
        // passes it to web_start_loop.
        std::string order;
        for (llvm::Function const& f : *g.module)
            if (!f.isDeclaration()) order += " " + f.getName().str();
        std::cout << "--\nmain args " << main->arg_size() << ", defined" << order << "\n";
    });
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out,
              "web_begin_frame()\n"
              "get_screen_width()\n"
              "get_screen_height()\n"
              "draw_text(0, 0, \"வணக்கம்\", \"#ffffff\", 16, \"left\", \"normal\", %scr_w)\n"
              "web_end_frame()\n"
              "--\n"
              "web_init(\"என் தளம்\", \"#112233\", 1280, 720)\n"
              "web_start_loop(@irvam_render_frame)\n"
              "--\nmain args 0, defined irvam_render_frame main\n");
}

TEST(WebEntry, PrintsOfTheLogicPartComeBeforeThePageStarts) {
    RunResult r = generateWeb(webApp("உரை(\"x\")", "        அச்சிடு \"தொடக்கம்\"\n"), [](LLVMGenerator& g) {
        // The printed IR is searched here because runtimeCalls would drop the print function,
        // whose name starts with __tamil_. Were the print absent, find would give npos, the
        // largest size_t, and the answer would be "init first".
        std::string ir;
        llvm::raw_string_ostream stream(ir);
        g.module->getFunction("main")->print(stream);
        // The stream may hold text back; the flush moves it into ir before the search reads it.
        stream.flush();
        std::cout << (ir.find("@__tamil_print_text_line") < ir.find("@irvam_web_init") ? "print first" : "init first");
    });
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, "print first");
}

TEST(WebEntry, WithoutTitleOrWithAHeaderOfOtherValuesThePageTakesTheDefaults) {
    // The second header gives the background as a member expression, not a string literal, and
    // main still passes the default "#0B0F1B". The third title is written with two backslashes in
    // the program and must arrive with both, so no escape is decoded on the way.
    for (std::string header : {"", "பின்னணி: நிறங்கள்.வெள்ளை", "இணைய_தலைப்பு: \"அ\\\\n\""}) {
        RunResult r = generateWeb(webApp("உரை(\"x\")", "", header), [](LLVMGenerator& g) {
            std::cout << runtimeCalls(*g.module->getFunction("main"));
        });
        ASSERT_EQ(r.status, 0) << r;
        std::string title = header.find("இணைய") == std::string::npos ? "இர்வம் தளம்" : "அ\\\\n";
        EXPECT_EQ(r.out, "web_init(\"" + title + "\", \"#0B0F1B\", 1280, 720)\nweb_start_loop(@irvam_render_frame)\n")
            << header;
    }
}

// Logic-part variables live as module globals, so widget expressions in the frame read them.
TEST(WebEntry, LogicVariablesAreReadByTheFrame) {
    std::string body =
        "நெடுவரிசை(\n"
        "            உரை(\"அ\", நிறம்: வண்ணம்)\n"
        "            உரை(காட்டு சமம் 1 ? \"ஒன்று\" : \"வேறு\")\n"
        "        )";
    RunResult r = generateWeb(webApp(body, "        வண்ணம் = \"blue\"\n        காட்டு = 1\n"), [](LLVMGenerator& g) {
        // Only loads straight from a module global are printed, and only those of the frame
        // function, so main's own use of the variables cannot satisfy the checks. The line end in
        // the expected texts keeps a longer variable name from matching.
        for (llvm::BasicBlock const& block : *g.module->getFunction("irvam_render_frame"))
            for (llvm::Instruction const& instruction : block)
                if (auto const* load = llvm::dyn_cast<llvm::LoadInst>(&instruction))
                    if (auto const* global = llvm::dyn_cast<llvm::GlobalVariable>(load->getPointerOperand()))
                        std::cout << "reads " << global->getName().str() << "\n";
    });
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_NE(r.out.find("reads var.வண்ணம்\n"), std::string::npos) << r;
    EXPECT_NE(r.out.find("reads var.காட்டு\n"), std::string::npos) << r;
}

// A page has no command line: both argument lists hold the shared empty value.
TEST(WebEntry, ArgumentListsAreEmpty) {
    RunResult r = generateWeb(webApp("உரை(\"x\")", "        எண்ணிக்கை = நீளம்(வாதங்கள்)\n"), [](LLVMGenerator& g) {
        for (const char* name : {"var.வாதங்கள்", "var.கட்டளை_வாதங்கள்"}) {
            // The second argument makes the lookup return globals of internal linkage too; without
            // it such a global would be reported as "missing".
            llvm::GlobalVariable* list = g.module->getGlobalVariable(name, true);
            std::cout << name << " " << (list ? describe(list->getInitializer()) : "missing") << "\n";
        }
        // The first instruction is expected to be a store, whose operand 0 is the value and
        // operand 1 the address. Standing first in the entry block, it empties the argument list
        // before a logic statement such as நீளம்(வாதங்கள்) can run.
        llvm::Instruction const& first = g.module->getFunction("main")->getEntryBlock().front();
        std::cout << "first " << describe(first.getOperand(0)) << " into " << describe(first.getOperand(1)) << "\n";
    });
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out,
              "var.வாதங்கள் @__tamil_empty_value\n"
              "var.கட்டளை_வாதங்கள் @__tamil_empty_value\n"
              "first @__tamil_empty_value into @__tamil_global_args\n");
}

// Statements that a web module has no place for are refused, not dropped; definitions stay welcome.
TEST(WebEntry, StatementsBesideTheWebApplicationAreRefused) {
    const std::string app = webApp("உரை(\"x\")");
    const std::string detail =
        "வலைதளத்துக்கு வெளியே உள்ள இந்தக் கூற்று வலைப் பயன்பாட்டில் இயங்காது; அதை வரையறை() உள்ளே நகர்த்து";
    struct Case {
        std::string source;
        int line;
    };
    for (Case const& c : {Case{"அச்சிடு \"முன்\"\n" + app, 1}, Case{app + "x = 1\n", 9},
                          Case{"செயல் f():\n    திரும்பு 1\n" + app + "\n\nஅச்சிடு f()\n", 13}}) {
        RunResult r = generateWeb(c.source, [](LLVMGenerator&) {});
        statements_test::expectDiagnostic(r, kNotYetProvided, c.line, detail);
    }
    // The function of the third case passes once no print follows the application, so there the
    // print alone was refused.
    RunResult r = generateWeb("செயல் f():\n    திரும்பு 1\n" + app, [](LLVMGenerator&) {});
    EXPECT_EQ(r.status, 0) << r;
}

// On the page template's white page (no background in the header) the text is dark.
TEST(WebEntry, ABodyThatIsNoWidgetStillGetsItsFrame) {
    // A conditional stands where the body widget would. Its text is still drawn at the origin with
    // the full screen width, between the begin and end calls.
    RunResult r = frameCalls(
        "வலைதளம் சோதனை(\n    தலைமை()\n    குமரி(\n        எனில் மெய்:\n            உரை(\"அ\")\n    )\n    வரையறை()\n)\n");
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, framed("get_screen_width()\nget_screen_height()\n"
                            "draw_text(0, 0, \"அ\", \"#111111\", 16, \"left\", \"normal\", %scr_w)\n"));
}

}  // namespace

namespace {
using namespace ui_test;

// Binary mode and the unformatted iterators keep zero bytes, line ends and spaces as they are. A
// file that cannot be opened gives an empty string, which the caller's size check reports.
std::string fileBytes(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// On the statement road the application is emitted where it stands: header
// effects, then the logic part, then the body.
TEST(WebEntry, AWebApplicationMetAsAStatementEmitsHeaderLogicAndBodyInOrder) {
    struct Case {
        std::string header;
        // The call that the header adds before the logic part: a page title runs a script, an
        // empty header adds nothing.
        std::string first;
    };
    const Case cases[] = {
        {"    தலைமை(இணைய_தலைப்பு: \"அ\")\n", "emscripten_run_script\n"},
        {"    தலைமை()\n", ""},
    };
    for (Case const& c : cases) {
        std::string source = "வலைதளம் சோதனை(\n" + c.header +
                             "    குமரி(\n        உரை(\"உடல்\")\n    )\n    வரையறை(\n        அச்சிடு \"x\"\n    )\n)\n";
        RunResult r = generateWeb(source, [](LLVMGenerator& g) {
            auto const* app = dynamic_cast<WebAppNode const*>(g.program->statements[0].get());
            auto* type = llvm::FunctionType::get(g.builder.getVoidTy(), false);
            // generateWeb has already generated the whole program, so this emits the application a
            // second time, into a function of its own. The insert point and currentFunction both
            // move there, away from the functions generated before.
            auto* f = llvm::Function::Create(type, llvm::GlobalValue::ExternalLinkage, "app_here", *g.module);
            g.builder.SetInsertPoint(llvm::BasicBlock::Create(g.context, "entry", f));
            g.currentFunction = f;
            g.visitWebAppNode(app);
            g.builder.CreateRetVoid();
            // Callee names are printed whole: runtimeCalls would leave out
            // __tamil_print_text_line, whose place between the header's and the body's calls is
            // what is tested. The expected list has no begin, end, init or loop call, as this road
            // adds no entry points.
            for (llvm::BasicBlock const& block : *f)
                for (llvm::Instruction const& i : block)
                    if (auto const* call = llvm::dyn_cast<llvm::CallInst>(&i))
                        std::cout << call->getCalledFunction()->getName().str() << "\n";
        });
        ASSERT_EQ(r.status, 0) << r;
        EXPECT_EQ(r.out, c.first + "__tamil_print_text_line\nirvam_get_screen_width\nirvam_get_screen_height\nirvam_draw_text\n");
    }
}

TEST(WebEntry, AWidgetStatementWithoutCoordinatesIsDrawnAtTheOrigin) {
    RunResult r = generateWeb(webApp("உரை(\"x\")"), [](LLVMGenerator& g) {
        auto const* app = dynamic_cast<WebAppNode const*>(g.program->statements[0].get());
        auto const* widget = dynamic_cast<WidgetNode const*>(app->body.get());
        auto* type = llvm::FunctionType::get(g.builder.getVoidTy(), {g.builder.getFloatTy()}, false);
        auto* f = llvm::Function::Create(type, llvm::GlobalValue::ExternalLinkage, "widget_here", *g.module);
        // The name lets describe print the argument as %x instead of "?".
        f->getArg(0)->setName("x");
        g.builder.SetInsertPoint(llvm::BasicBlock::Create(g.context, "entry", f));
        // A null coordinate becomes the constant 0, separately for x and y: the second call passes
        // x and keeps y at 0. Both calls ask for the screen size, and LLVM makes the repeated
        // value name unique, hence %scr_w1 in the second draw.
        g.visitWidgetNode(widget, nullptr, nullptr);
        g.visitWidgetNode(widget, f->getArg(0), nullptr);
        std::cout << runtimeCalls(*f);
    });
    ASSERT_EQ(r.status, 0) << r;
    std::string screen = "get_screen_width()\nget_screen_height()\n";
    EXPECT_EQ(r.out, screen + "draw_text(0, 0, \"x\", \"#ffffff\", 16, \"left\", \"normal\", %scr_w)\n" + screen +
                         "draw_text(%x, 0, \"x\", \"#ffffff\", 16, \"left\", \"normal\", %scr_w1)\n");
}

// The web build's object: a relocatable, position-independent WebAssembly object with both entry points.
TEST(WebEntry, AWebModuleBecomesAWebAssemblyObject) {
    std::string path = ::testing::TempDir() + "irvam_web_app.o";
    std::string source = webApp("நெடுவரிசை(\n            உரை(\"அ\", நிறம்: வண்ணம்)\n            உரை(\"ஆ\")\n        )",
                                "        வண்ணம் = \"#ff0000\"\n        அச்சிடு வண்ணம்\n", "இணைய_தலைப்பு: \"தளம்\"");
    RunResult r = generateWeb(source, [&](LLVMGenerator& g) {
        // A failed emission ends the child with status 2, so the status check fails before the
        // object is read.
        if (!g.emitObjectFile(path, "wasm32-unknown-emscripten")) std::_Exit(2);
        std::cout << g.module->getTargetTriple();
    });
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, "wasm32-unknown-emscripten");
    std::string object = fileBytes(path);
    ASSERT_GT(object.size(), 8u);
    // The explicit length is needed because the literal begins with a zero byte; without it the
    // string would be empty. Four bytes are the magic number and four the version 1, lowest byte
    // first.
    EXPECT_EQ(object.substr(0, 8), std::string("\0asm\1\0\0\0", 8)) << "WebAssembly version 1";
    // "linking" names the custom section of relocatable objects, and __memory_base is the import
    // from which position-independent code finds its data.
    for (const char* part : {"linking", "irvam_render_frame", "main", "irvam_web_start_loop", "__memory_base"})
        EXPECT_NE(object.find(part), std::string::npos) << part;
}
}  // namespace
