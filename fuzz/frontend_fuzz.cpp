// Fuzz target: any byte string must lex and parse to a program or to one coded diagnostic.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_error_handler.h"
#include "lexer/lexer.h"
#include "parser/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    try {
        Lexer lexer(source, "fuzz.இர்வம்");
        const std::vector<Token> tokens = lexer.tokenize();
        if (tokens.empty() || tokens.back().type != TokenType::END_OF_FILE) __builtin_trap();
        Parser parser(tokens, source, "fuzz.இர்வம்");
        Program program = parser.parse();
    } catch (const FuzzDiagnostic&) {
    }
    return 0;
}
