// Test support for single widgets: the frame calls of one body widget, also of a tree the test edits first.
#pragma once

#include <memory>
#include <string>

#include "parser/ast_widgets.h"
#include "parser/parser.h"
#include "tests/llvm/ui_test_support.h"

namespace ui_test {

// The frame's calls for one body widget, without the begin, end and screen calls that every frame makes.
inline std::string withoutFrameCalls(std::string calls) {
    for (const char* frame : {"web_begin_frame()\n", "get_screen_width()\nget_screen_height()\n", "web_end_frame()\n"}) {
        size_t at = calls.find(frame);
        if (at != std::string::npos) calls.erase(at, std::string(frame).size());
    }
    return calls;
}

inline std::string bodyCalls(std::string const& body, std::string const& logic = "") {
    RunResult r = frameCalls(webApp(body, logic));
    EXPECT_EQ(r.status, 0) << r;
    return withoutFrameCalls(r.out);
}

// The application's body widget.
inline WidgetNode& bodyWidget(Program& program) {
    for (auto& statement : program.statements)
        if (auto* app = dynamic_cast<WebAppNode*>(statement.get()))
            if (auto* body = dynamic_cast<WidgetNode*>(app->body.get())) return *body;
    throw std::runtime_error("no body widget");
}

// Like bodyCalls, for forms the parser never writes (style keys, style groups as children): `edit`
// changes the parsed tree before it is generated.
template <class Edit>
std::string editedBodyCalls(std::string const& body, Edit edit) {
    std::string source = webApp(body);
    RunResult r = llvm_test::inChild([&] {
        std::vector<Token> tokens = Lexer(source, llvm_test::kFileName).tokenize();
        Parser parser(tokens, source, llvm_test::kFileName);
        Program program = parser.parse();
        edit(bodyWidget(program));
        LLVMGenerator generator(program, parser.functionParams, parser.structDefs, parser.abstractStructDefs, source,
                                llvm_test::kFileName);
        generator.webMode = true;
        generator.generate();
        std::cout << runtimeCalls(*generator.module->getFunction("irvam_render_frame"));
    });
    EXPECT_EQ(r.status, 0) << r;
    return withoutFrameCalls(r.out);
}

inline std::unique_ptr<Expression> text(std::string const& value) { return std::make_unique<StringLiteral>(value); }
inline std::unique_ptr<Expression> number(std::string const& value) { return std::make_unique<NumberLiteral>(value); }

}  // namespace ui_test
