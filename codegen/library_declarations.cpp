// The library room: the C library, maths and POSIX declarations every module starts with, and the run-time helpers.
#include <iostream>
#include <iterator>

#include <llvm/ADT/Triple.h>
#include <llvm/Bitcode/BitcodeReader.h>
#include <llvm/Linker/Linker.h>
#include <llvm/Support/MemoryBuffer.h>

#include "codegen/helper_function.h"
#include "codegen/llvm_generator.h"
#include "runtime/bitcode.h"

namespace {
// In declaration order; sizes, lengths, offsets and times are i64, C ints i32.
// The last column marks the rows whose i64 is a C size_t or long (see Declaration).
const Declaration kLibraryFunctions[] = {
    {"printf", 'i', "p", true},
    {"snprintf", 'i', "plp", true, true},
    {"puts", 'i', "p"},
    {"malloc", 'p', "l", false, true},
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
    {"strlen", 'l', "p", false, true},
    {"strcpy", 'p', "pp"},
    {"strcat", 'p', "pp"},
    {"strcmp", 'i', "pp"},
    {"toupper", 'i', "i"},
    {"tolower", 'i', "i"},
    {"atoll", 'l', "p"},
    {"strncpy", 'p', "ppl", false, true},
    {"strstr", 'p', "pp"},
    {"read", 'l', "ipl", false, true},
    {"fflush", 'i', "p"},
    {"atof", 'd', "p"},
    {"memcpy", 'p', "ppl", false, true},
    {"fopen", 'p', "pp"},
    {"fclose", 'i', "p"},
    {"fputs", 'i', "pp"},
    {"fseek", 'i', "pli", false, true},
    {"ftell", 'l', "p", false, true},
    {"fread", 'l', "pllp", false, true},
    {"fwrite", 'l', "pllp", false, true},
    {"remove", 'i', "p"},
    {"rename", 'i', "pp"},
    {"mkdir", 'i', "pi"},
    {"rmdir", 'i', "p"},
    {"getcwd", 'p', "pl", false, true},
    {"time", 'l', "p"},
    {"localtime", 'p', "p"},
    {"strftime", 'l', "plpp", false, true},
    {"usleep", 'i', "i"},
};
}  // namespace

// The run-time helpers of runtime/ (C, embedded as bitcode); each row's
// signature is the C one of runtime/runtime.h.
const Declaration kRuntimeFunctions[] = {
    {"__tamil_guard_stack", 'v', "p"},
    {"__tamil_run_program", 'i', "pip"},
    {"__tamil_new_value", 'p', "ll"},
    {"__tamil_new_text", 'p', "l"},
    {"__tamil_free_value", 'v', "l"},
    {"__tamil_block_at", 'p', "ll"},
    {"__tamil_current_address", 'l', "l"},
    {"__tamil_reg_find", 'l', "l"},
    {"__tamil_reg_put", 'v', "lll"},
    {"__tamil_block_count", 'l', "ll"},
    {"__tamil_is_text", 'l', "l"},
    {"__tamil_kind_of", 'l', "l"},
    {"__tamil_box_decimal", 'l', "d"},
    {"__tamil_unbox_decimal", 'd', "l"},
    {"__tamil_truth", 'l', "l"},
    {"__tamil_truth_value", 'l', "l"},
    {"__tamil_dynamic_kind", 'l', "l"},
    {"__tamil_dynamic_number", 'd', "l"},
    {"__tamil_dynamic_from_pointer", 'l', "p"},
    {"__tamil_double_text", 'p', "d"},
    {"__tamil_integer_text", 'p', "l"},
    {"__tamil_value_text", 'p', "l"},
    {"__tamil_pointer_text", 'p', "p"},
    {"__tamil_join", 'p', "pp"},
    {"__tamil_text_append", 'p', "ppp"},
    {"__tamil_text_adopt", 'p', "ppp"},
    {"__tamil_text_replace", 'p', "ppp"},
    {"__tamil_release_text", 'v', "pl"},
    {"__tamil_text_append_value", 'p', "plp"},
    {"__tamil_compare", 'l', "llll"},
    {"__tamil_arithmetic_fits", 'l', "llll"},
    {"__tamil_add", 'l', "lll"},
    {"__tamil_arithmetic", 'l', "llll"},
    {"__tamil_str_replace", 'p', "ppp"},
    {"__tamil_str_split", 'p', "pp"},
    {"__tamil_utf8_substr", 'p', "pll"},
    {"__tamil_print_dynamic", 'v', "l"},
    {"__tamil_print_dynamic_line", 'v', "l"},
    {"__tamil_print_integer_line", 'v', "l"},
    {"__tamil_print_text_line", 'v', "p"},
    {"__tamil_name_structures", 'v', "pl"},
    {"__tamil_print_list", 'v', "p"},
    {"__tamil_print_map", 'v', "p"},
    {"__tamil_print_double", 'v', "d"},
    {"__tamil_list_reverse", 'p', "p"},
    {"__tamil_list_sort", 'p', "p"},
    {"__tamil_list_concat", 'p', "pp"},
    {"__tamil_list_pop", 'l', "p"},
    {"__tamil_list_append", 'p', "pll"},
    {"__tamil_list_remove", 'v', "pl"},
    {"__tamil_length", 'l', "ll"},
    {"__tamil_map_get", 'l', "lp"},
    {"__tamil_map_store", 'l', "lpll"},
    {"__tamil_map_put", 'l', "lpl"},
    {"__tamil_file_write", 'l', "ppl"},
    {"__tamil_file_read", 'p', "p"},
    {"__tamil_file_exists", 'l', "p"},
    {"__tamil_file_size", 'l', "p"},
    {"__tamil_file_copy", 'l', "pp"},
    {"__tamil_current_folder", 'p', ""},
    // Maths
    {"__tamil_decimal_to_integer", 'l', "d"},
    {"__tamil_to_integer", 'l', "l"},
    {"__tamil_to_decimal", 'd', "l"},
    {"__tamil_round", 'l', "dl"},
    {"__tamil_round_dynamic", 'l', "ll"},
    {"__tamil_min_max", 'l', "lll"},
    {"__tamil_random_between", 'l', "ll"},
    {"__tamil_absolute_dynamic", 'l', "l"},
    // Console, process and time
    {"__tamil_read_line", 'p', "p"},
    {"__tamil_sleep_seconds", 'v', "d"},
    {"__tamil_run_command", 'l', "p"},
    {"__tamil_environment", 'p', "p"},
    {"__tamil_now", 'p', ""},
    {"__tamil_time_field", 'l', "ll"},
    {"__tamil_format_time", 'p', "pp"},
    // What the built-ins were handed
    {"__tamil_value_kind", 'l', "ll"},
    {"__tamil_value_kind_word", 'p', "l"},
    {"__tamil_instance_identity", 'l', "l"},
    {"__tamil_kind_refusal", 'p', "lllpl"},
    {"__tamil_text_not_list", 'p', "lll"},
    {"__tamil_any_text", 'p', "ll"},
    {"__tamil_fail", 'v', "p"},
};
const size_t kRuntimeFunctionCount = std::size(kRuntimeFunctions);

const char* const kWebLibcShimPrefix = "irvam_libc_";

void routeWordSizedCallsThroughShims(llvm::Module& module) {
    for (Declaration const& row : kLibraryFunctions) {
        if (!row.wordSized) continue;
        llvm::Function* function = module.getFunction(row.name);
        // A renamed declaration keeps its calls: they now reach the shim.
        if (function && function->isDeclaration()) function->setName(std::string(kWebLibcShimPrefix) + row.name);
    }
}

void LLVMGenerator::setupBuiltinFunctions() {
    for (Declaration const& row : kLibraryFunctions) declareFunction(*module, row);
    // Declared only: their bodies come from runtime/ when the module is linked for this machine.
    for (Declaration const& row : kRuntimeFunctions) declareFunction(*module, row);
}

namespace {
// Declarations nobody calls are dropped first, so that linking only what is
// needed brings in the helpers the program uses and nothing else.
void dropUnusedRuntimeDeclarations(llvm::Module& module) {
    for (Declaration const& row : kRuntimeFunctions) {
        llvm::Function* function = module.getFunction(row.name);
        if (function && function->isDeclaration() && function->use_empty()) function->eraseFromParent();
    }
}
}  // namespace

bool LLVMGenerator::linkRuntime() {
    if (webMode || runtimeLinked) return true;
    llvm::StringRef bytes(reinterpret_cast<const char*>(kRuntimeBitcode), kRuntimeBitcodeSize);
    auto runtime = llvm::getLazyBitcodeModule(llvm::MemoryBufferRef(bytes, "irvam_runtime"), context);
    if (!runtime) {
        std::cerr << "🚨 இயக்க நேர உதவிகளைப் படிக்க முடியவில்லை: " << llvm::toString(runtime.takeError()) << std::endl;
        return false;
    }
    dropUnusedRuntimeDeclarations(*module);
    // The helpers were compiled for this layout; the program's code meets them in one module.
    module->setDataLayout((*runtime)->getDataLayout());
    module->setTargetTriple((*runtime)->getTargetTriple());
    // Internal, like the program's own helpers: nothing outside the module sees them.
    auto internalize = [](llvm::Module& linked, llvm::StringSet<> const& names) {
        for (auto const& entry : names) {
            llvm::GlobalValue* value = linked.getNamedValue(entry.getKey());
            if (value && !value->isDeclaration()) value->setLinkage(llvm::GlobalValue::InternalLinkage);
        }
    };
    if (llvm::Linker::linkModules(*module, std::move(*runtime), llvm::Linker::LinkOnlyNeeded, internalize)) {
        std::cerr << "🚨 இயக்க நேர உதவிகளை இணைக்க முடியவில்லை!" << std::endl;
        return false;
    }
    runtimeLinked = true;
    return true;
}

bool LLVMGenerator::runtimeFitsTriple(std::string const& triple) {
    return llvm::Triple(triple).getArch() == llvm::Triple::x86_64;
}
