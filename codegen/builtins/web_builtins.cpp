// The web built-ins' shared rules: only web applications may call them, and how their arguments reach the runtime.
#include "codegen/builtins/web_builtins.h"

#include "codegen/llvm_generator.h"
#include "diagnostics/error_codes.h"

namespace {
const char* const kWebOnlySuffix = " வலைப் பயன்பாட்டுக்குள் மட்டுமே இயங்கும்";
}  // namespace

std::string webOnlyDetail(std::string const& name) { return "'" + name + "'" + kWebOnlySuffix; }

bool buildsForWebRuntime(LLVMGenerator& generator) {
    if (generator.webMode) return true;
    // The statement that generate() makes the application of: a top-level one.
    for (auto const& statement : generator.program->statements)
        if (dynamic_cast<WebAppNode const*>(statement.get())) return true;
    return false;
}

void requireWebApplication(LLVMGenerator& generator, CallExpression const& call) {
    if (buildsForWebRuntime(generator)) return;
    std::string name;
    if (auto const* callee = dynamic_cast<VariableAccess const*>(call.callee.get())) name = callee->name;
    generator.பிழை(kNotCallable, call.line, webOnlyDetail(name));
}

Expression const* argumentAt(CallExpression const& call, size_t k) {
    if (k >= call.arguments.size()) return nullptr;
    Expression const* given = call.arguments[k].get();
    if (auto const* named = dynamic_cast<NamedArgumentExpression const*>(given)) return named->value.get();
    return given;
}

llvm::Value* evaluateArgument(LLVMGenerator& generator, CallExpression const& call, size_t k) {
    Expression const* argument = argumentAt(call, k);
    return argument ? generator.visitExpression(argument) : nullptr;
}

llvm::Value* asRuntimeText(LLVMGenerator& generator, llvm::Value* value) {
    if (LLVMGenerator::isDecimalValue(value)) {
        llvm::Value* decimal = generator.builder.CreateFPCast(value, generator.doubleTy());
        return generator.builder.CreateCall(webRuntimeFunction(generator, "irvam_ui_flt_to_str"), {decimal});
    }
    return generator.asPointer(value);
}
