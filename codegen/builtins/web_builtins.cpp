// The web built-ins' shared rules: only web applications may call them, and how their arguments reach the runtime.
#include "codegen/builtins/web_builtins.h"

#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "parser/ast_expressions.h"
#include "parser/ast_web_app.h"

namespace {
const char* const kWebOnlySuffix = " வலைப் பயன்பாட்டுக்குள் மட்டுமே இயங்கும்";
}  // namespace

std::string webOnlyDetail(std::string const& name) { return "'" + name + "'" + kWebOnlySuffix; }

bool buildsForWebRuntime(Emitter& generator) {
    if (generator.webMode) return true;
    // The statement that generate() makes the application of: a top-level one.
    for (auto const& statement : generator.program->statements)
        if (as<WebAppNode>(statement.get())) return true;
    return false;
}

void requireWebApplication(Emitter& generator, std::string const& name, int line) {
    if (!buildsForWebRuntime(generator)) generator.பிழை(kNotCallable, line, webOnlyDetail(name));
}

void requireWebApplication(Emitter& generator, CallExpression const& call) {
    std::string name;
    if (auto const* callee = as<VariableAccess>(call.callee.get())) name = callee->name;
    requireWebApplication(generator, name, call.line);
}

Expression const* argumentAt(CallExpression const& call, size_t k) {
    if (k >= call.arguments.size()) return nullptr;
    Expression const* given = call.arguments[k].get();
    if (auto const* named = as<NamedArgumentExpression>(given)) return named->value.get();
    return given;
}

llvm::Value* evaluateArgument(Emitter& generator, CallExpression const& call, size_t k) {
    Expression const* argument = argumentAt(call, k);
    return argument ? generator.visitExpression(argument) : nullptr;
}

namespace {
// An integer the program knows to be a number, never a text's address.
bool knownNumber(Emitter& generator, llvm::Value* value, Expression const* node) {
    if (!value->getType()->isIntegerTy(64)) return true;
    while (auto const* group = as<GroupingExpression>(node)) node = group->inner.get();
    if (as<NumberLiteral>(node)) return true;
    auto const* variable = as<VariableAccess>(node);
    if (!variable) return false;
    auto recorded = generator.varTypes.find(variable->name);
    return recorded != generator.varTypes.end() && recorded->second == VarType::INT;
}
}  // namespace

llvm::Value* asRuntimeText(Emitter& generator, llvm::Value* value, Expression const* node) {
    auto& builder = generator.builder;
    if (Emitter::isPointerValue(value)) return value;
    if (Emitter::isTruthValue(value)) return generator.truthText(value);
    if (Emitter::isDecimalValue(value))
        return builder.CreateCall(webRuntimeFunction(generator, "irvam_ui_flt_to_str"),
                                  {builder.CreateFPCast(value, generator.doubleTy())});
    if (!Emitter::isIntegerValue(value)) return value;
    // A list element, map value or mixed variable: its text by its kind at run time.
    if (!knownNumber(generator, value, node))
        return builder.CreateCall(generator.moduleFunction("__tamil_value_text"), {value}, "value_text");
    return builder.CreateCall(webRuntimeFunction(generator, "irvam_ui_any_to_str"),
                              {builder.CreateSExtOrTrunc(value, generator.i64Ty())});
}
