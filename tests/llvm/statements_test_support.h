// Helpers shared by the statement tests: hand-built trees, reports of refused programs, and timing.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/llvm/program_runner.h"

namespace statements_test {

using llvm_test::RunResult;
using llvm_test::runProgram;

// The code and line of a diagnostic report on standard output.
inline std::string reportedCode(RunResult const& r) {
    static const std::regex codeLine("🚨 \\[ \x1b\\[[0-9;]*m(ஞவ-[0-9]+)");
    std::smatch match;
    return std::regex_search(r.out, match, codeLine) ? match[1].str() : "";
}

inline int reportedLine(RunResult const& r) {
    static const std::regex locationLine(": வரி ([0-9]+)\n");
    std::smatch match;
    return std::regex_search(r.out, match, locationLine) ? std::stoi(match[1].str()) : -1;
}

// Expects a compile-time diagnostic: status 1, the code, the line and the detail text.
inline void expectDiagnostic(RunResult const& r, std::string const& code, int line, std::string const& detail) {
    EXPECT_EQ(r.status, 1) << r;
    EXPECT_EQ(reportedCode(r), code) << r;
    EXPECT_EQ(reportedLine(r), line) << r;
    EXPECT_NE(r.out.find("(" + detail + ")"), std::string::npos) << r;
}

// ---- Hand-built trees: statements the parser does not build ----

template <class Node, class... Args>
std::unique_ptr<Node> make(Args&&... args) {
    return std::make_unique<Node>(std::forward<Args>(args)...);
}

inline std::unique_ptr<Expression> variable(std::string const& name, int line = 0) {
    auto node = make<VariableAccess>(name);
    node->line = line;
    return node;
}

inline std::unique_ptr<Expression> number(std::string const& text) { return make<NumberLiteral>(text); }

inline Token word(std::string const& text) { return Token{TokenType::OPERATOR, text, 0}; }

inline std::unique_ptr<Statement> print(std::unique_ptr<Expression> value) {
    std::vector<std::unique_ptr<Expression>> values;
    values.push_back(std::move(value));
    return make<PrintStatement>(std::move(values));
}

inline std::unique_ptr<Statement> declare(std::string const& name, std::unique_ptr<Expression> initializer,
                                          VarType type = VarType::INFER) {
    return make<VarDeclaration>(name, std::move(initializer), type);
}

// Generates a hand-built program and runs it in a child.
inline RunResult runTree(Program& program) {
    return llvm_test::inChild([&] {
        LLVMGenerator generator(program, {}, {}, {}, "", llvm_test::kFileName);
        generator.generate();
        std::string name = llvm_test::kFileName;
        char* argv[] = {name.data(), nullptr};
        generator.executeJIT(1, argv, nullptr);
    });
}

template <class... Statements>
Program programOf(Statements... statements) {
    Program program;
    (program.statements.push_back(std::move(statements)), ...);
    return program;
}

}  // namespace statements_test
