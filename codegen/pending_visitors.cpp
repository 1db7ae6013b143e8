// Visitors whose emission belongs to later work: structures and functions, member access,
// lambdas and colours, and the web-application widgets. Each emits nothing for now.
#include "codegen/llvm_generator.h"

void LLVMGenerator::visitStructDefinitionStatement(StructDefinitionStatement const*) {}
void LLVMGenerator::visitFunctionDefinitionStatement(FunctionDefinitionStatement const*) {}

llvm::Value* LLVMGenerator::visitGetExpression(GetExpression const*) { return nullptr; }
llvm::Value* LLVMGenerator::visitLambdaExpression(LambdaExpression const*) { return nullptr; }
llvm::Value* LLVMGenerator::visitColorExpression(ColorExpression const*) { return nullptr; }

void LLVMGenerator::visitWebAppNode(WebAppNode const*) {}
void LLVMGenerator::visitHeaderNode(HeaderNode const*) {}
void LLVMGenerator::visitWidgetNode(WidgetNode const*, llvm::Value*, llvm::Value*) {}
void LLVMGenerator::renderWidgetNode(WidgetNode const*, llvm::Value*, llvm::Value*, llvm::Value*, llvm::Value*) {}
