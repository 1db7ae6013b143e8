// The library room: the C library, maths and POSIX declarations every module starts with, then its helpers.
#include "codegen/helper_function.h"
#include "codegen/llvm_generator.h"

namespace {
// In declaration order; sizes, lengths, offsets and times are i64, C ints i32.
const Declaration kLibraryFunctions[] = {
    {"printf", 'i', "p", true},
    {"snprintf", 'i', "plp", true},
    {"puts", 'i', "p"},
    {"malloc", 'p', "l"},
    {"free", 'v', "p"},
    {"exit", 'v', "i"},
    {"rand", 'i', ""},
    {"srand", 'v', "i"},
    {"sqrt", 'd', "d"},
    {"pow", 'd', "dd"},
    {"sin", 'd', "d"},
    {"cos", 'd', "d"},
    {"tan", 'd', "d"},
    {"log", 'd', "d"},
    {"ceil", 'd', "d"},
    {"floor", 'd', "d"},
    {"fabs", 'd', "d"},
    {"round", 'd', "d"},
    {"getenv", 'p', "p"},
    {"system", 'i', "p"},
    {"strlen", 'l', "p"},
    {"strcpy", 'p', "pp"},
    {"strcat", 'p', "pp"},
    {"strcmp", 'i', "pp"},
    {"toupper", 'i', "i"},
    {"tolower", 'i', "i"},
    {"atoll", 'l', "p"},
    {"strncpy", 'p', "ppl"},
    {"strstr", 'p', "pp"},
    {"read", 'l', "ipl"},
    {"fflush", 'i', "p"},
    {"atof", 'd', "p"},
    {"memcpy", 'p', "ppl"},
    {"fopen", 'p', "pp"},
    {"fclose", 'i', "p"},
    {"fputs", 'i', "pp"},
    {"fseek", 'i', "pli"},
    {"ftell", 'l', "p"},
    {"fread", 'l', "pllp"},
    {"fwrite", 'l', "pllp"},
    {"remove", 'i', "p"},
    {"rename", 'i', "pp"},
    {"mkdir", 'i', "pi"},
    {"rmdir", 'i', "p"},
    {"getcwd", 'p', "pl"},
    {"time", 'l', "p"},
    {"localtime", 'p', "p"},
    {"strftime", 'l', "plpp"},
    {"usleep", 'i', "i"},
};
}  // namespace

void LLVMGenerator::setupBuiltinFunctions() {
    for (Declaration const& row : kLibraryFunctions) declareFunction(*module, row);
    // The registry comes first: the printing and list helpers ask it.
    emitRegistryHelpers();
    emitDecimalTextHelpers();
    emitPrintingHelpers();
    emitStringHelpers();
    emitListHelpers();
}
