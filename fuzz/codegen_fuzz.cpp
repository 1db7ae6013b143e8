// Fuzz target: any program that lexes and parses must generate a module that verifies.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "codegen/llvm_generator.h"
#include "fuzz/fuzz_error_handler.h"
#include "lexer/lexer.h"
#include "parser/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    try {
        Lexer lexer(source, "fuzz.இர்வம்");
        Parser parser(lexer.tokenize(), source, "fuzz.இர்வம்");
        Program program = parser.parse();
        LLVMGenerator generator(program, parser.functionParams, parser.structDefs, parser.abstractStructDefs,
                                source, "fuzz.இர்வம்");
        // A module the verifier rejects ends the process, which the fuzzer reports.
        generator.generate();
    } catch (const FuzzDiagnostic&) {
    } catch (const std::invalid_argument&) {
        // A widget number the conversion refuses (Tamil digits, too large): the web build reports it.
    } catch (const std::out_of_range&) {
    }
    return 0;
}
