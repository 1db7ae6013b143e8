// Helpers shared by the parser tests: parse a text, dump it, and capture the report of a refused text.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "lexer/lexer.h"
#include "parser/ast_dump.h"
#include "parser/parser.h"

namespace parser_test {

inline const char* const kFileName = "சோதனை.இர்வம்";

// One row of a golden-tree table: a source and the dump it must give.
struct GoldenTreeCase {
    const char* name;
    const char* source;
    const char* tree;
};

inline void PrintTo(GoldenTreeCase const& c, std::ostream* os) { *os << c.name; }

// One row of a coded-error table: the code and the line the report must show.
struct CodedErrorCase {
    const char* name;
    const char* code;
    std::string source;
    int line;
};

inline void PrintTo(CodedErrorCase const& c, std::ostream* os) { *os << c.name; }

// The parser is kept with the program: its tables point into the tree.
struct Parsed {
    std::unique_ptr<Parser> parser;
    Program program;
};

inline Parsed parseText(std::string const& source) {
    std::vector<Token> tokens = Lexer(source, kFileName).tokenize();
    auto parser = std::make_unique<Parser>(tokens, source, kFileName);
    Program program = parser->parse();
    return Parsed{std::move(parser), std::move(program)};
}

inline std::string dumpOf(std::string const& source) { return dumpProgram(parseText(source).program); }

// One expression read on its own; the whole text must be taken.
inline std::string expressionDump(std::string const& text) {
    std::vector<Token> tokens = Lexer(text, kFileName).tokenize();
    Parser parser(tokens, text, kFileName);
    auto expression = parser.parseExpression();
    while (parser.check(TokenType::NEWLINE) || parser.check(TokenType::DEDENT)) parser.advance();
    EXPECT_TRUE(parser.is_at_end()) << "stopped early in: " << text;
    return dumpExpression(*expression);
}

// The n-th line of a text, as a report shows it.
inline std::string lineOf(std::string const& text, int n) {
    std::istringstream lines(text);
    std::string line;
    for (int i = 1; std::getline(lines, line); ++i) {
        if (i == n) return line;
    }
    return "";
}

inline std::string readWhole(std::string const& path) {
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Runs `body` in a death-test child whose standard output goes to a file,
// expects it to end with status 1, and returns what it printed.
template <class Body>
std::string reportOf(Body body) {
    static int counter = 0;
    std::string path = ::testing::TempDir() + "parser_report_" + std::to_string(getpid()) + "_" +
                       std::to_string(++counter) + ".txt";
    EXPECT_EXIT(
        {
            int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(file, STDOUT_FILENO);
            body();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "");
    std::string report = readWhole(path);
    std::remove(path.c_str());
    return report;
}

inline std::string reportFor(std::string const& source) {
    return reportOf([&] { parseText(source); });
}

// The report names the code, the line and shows that line's text.
inline void expectReport(std::string const& report, std::string const& code, int line,
                         std::string const& sourceLine) {
    EXPECT_NE(report.find("[ \x1b[1;93m" + code + "\x1b[0m ]"), std::string::npos) << report;
    EXPECT_NE(report.find(": வரி " + std::to_string(line) + "\n"), std::string::npos) << report;
    EXPECT_NE(report.find(" |  " + sourceLine + "\n"), std::string::npos) << report;
}

}  // namespace parser_test
