// Visitors whose emission belongs to later work: the web-application widgets. Each emits nothing for now.
#include "codegen/llvm_generator.h"

void LLVMGenerator::visitWebAppNode(WebAppNode const*) {}
void LLVMGenerator::visitHeaderNode(HeaderNode const*) {}
void LLVMGenerator::visitWidgetNode(WidgetNode const*, llvm::Value*, llvm::Value*) {}
void LLVMGenerator::renderWidgetNode(WidgetNode const*, llvm::Value*, llvm::Value*, llvm::Value*, llvm::Value*) {}
