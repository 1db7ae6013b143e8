// The module room: generate() with the console and web entry points and the final verification.
#include <iostream>

#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/IR/Verifier.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Transforms/Utils/Cloning.h>

#include "codegen/llvm_generator.h"

namespace {
const char* const kDefaultTitle = "இர்வம் தளம்";
const char* const kDefaultBackground = "#0B0F1B";
const char* const kTitleKey = "இணைய_தலைப்பு";
const char* const kBackgroundKey = "பின்னணி";
constexpr int32_t kPageWidth = 1280;
constexpr int32_t kPageHeight = 720;

template <class Node>
Node const* as(Statement const* s) {
    return dynamic_cast<Node const*>(s);
}

bool isDefinition(Statement const* s) {
    return as<FunctionDefinitionStatement>(s) || as<StructDefinitionStatement>(s) ||
           as<AbstractStructDefinitionStatement>(s);
}

// The logic part's block of a web application, when it has one.
BlockStatement const* logicBlockOf(WebAppNode const* app) {
    auto const* logic = as<LogicBlockNode>(app->logic.get());
    return logic ? as<BlockStatement>(logic->block.get()) : nullptr;
}

// A header property written as a plain string literal, taken as written.
std::string headerText(WebAppNode const* app, const char* key, const char* fallback) {
    auto const* header = as<HeaderNode>(app->header.get());
    if (!header) return fallback;
    auto found = header->properties.find(key);
    if (found == header->properties.end()) return fallback;
    auto const* literal = dynamic_cast<StringLiteral const*>(found->second.get());
    return literal ? literal->value : fallback;
}
}  // namespace

std::unique_ptr<llvm::Module> LLVMGenerator::generate() {
    g_varStructTypes.clear();
    g_tryCatchStack.clear();
    setupBuiltinFunctions();
    setupWebUIRuntime();
    new llvm::GlobalVariable(*module, ptrTy(), false, llvm::GlobalValue::InternalLinkage,
                             llvm::ConstantPointerNull::get(ptrTy()), irvam_names::kGlobalArguments);

    for (auto const& s : program->statements)
        if (auto const* definition = as<StructDefinitionStatement>(s.get())) visitStructDefinitionStatement(definition);
    for (auto const& s : program->statements)
        if (auto const* definition = as<FunctionDefinitionStatement>(s.get()))
            visitFunctionDefinitionStatement(definition);

    WebAppNode const* app = nullptr;
    for (auto const& s : program->statements) {
        if ((app = as<WebAppNode>(s.get()))) break;
    }
    if (app) {
        emitWebEntryPoints(app);
    } else {
        emitConsoleEntryPoint();
    }
    verifyModuleOrExit();
    return llvm::CloneModule(*module);
}

void LLVMGenerator::emitConsoleEntryPoint() {
    auto* type = llvm::FunctionType::get(i32Ty(), {i32Ty(), ptrTy()}, false);
    currentFunction = llvm::Function::Create(type, llvm::GlobalValue::ExternalLinkage, "main", *module);
    currentFunction->getArg(0)->setName("argc");
    currentFunction->getArg(1)->setName("argv");
    currentFunctionName.clear();
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "தொடக்க_பிளாக்", currentFunction));

    emitArgumentList();
    emitRandomSeed();
    for (auto const& s : program->statements)
        if (!isDefinition(s.get())) visitStatement(s.get());
    if (!builder.GetInsertBlock()->getTerminator()) builder.CreateRet(llvm::ConstantInt::get(i32Ty(), 0));
}

// The command-line arguments as a list block with room for 1024 appended elements.
void LLVMGenerator::emitArgumentList() {
    using namespace irvam_layout;
    llvm::Value* count = builder.CreateSExt(currentFunction->getArg(0), i64Ty(), "argc_wide");
    llvm::Value* room = builder.CreateAdd(count, builder.getInt64(kArgumentListSpare), "argv_room");
    llvm::Value* words = builder.CreateAdd(room, builder.getInt64(2), "argv_words");  // tag, count, room
    llvm::Value* bytes = builder.CreateMul(words, builder.getInt64(kWordBytes));
    llvm::Value* raw = builder.CreateCall(moduleFunction("malloc"), {bytes}, "argv_list_raw");
    builder.CreateStore(builder.getInt64(kListTag), raw);
    llvm::Value* list = builder.CreateGEP(i64Ty(), raw, builder.getInt64(1), "argv_list_mem");
    builder.CreateStore(count, list);
    emitRegisterBlock(list, BlockKind::List, room);

    llvm::AllocaInst* counter = createEntryBlockAlloca(currentFunction, "arg_i", i64Ty());
    auto* loop = llvm::BasicBlock::Create(context, "arg_loop", currentFunction);
    auto* body = llvm::BasicBlock::Create(context, "arg_body", currentFunction);
    auto* done = llvm::BasicBlock::Create(context, "arg_done", currentFunction);
    builder.CreateStore(builder.getInt64(0), counter);
    builder.CreateBr(loop);

    builder.SetInsertPoint(loop);
    llvm::Value* i = builder.CreateLoad(i64Ty(), counter, "i");
    builder.CreateCondBr(builder.CreateICmpSLT(i, count), body, done);

    builder.SetInsertPoint(body);
    llvm::Value* argument = builder.CreateLoad(ptrTy(), builder.CreateGEP(ptrTy(), currentFunction->getArg(1), i));
    llvm::Value* next = builder.CreateAdd(i, builder.getInt64(1));
    builder.CreateStore(toDynamicValue(argument), builder.CreateGEP(i64Ty(), list, next));
    builder.CreateStore(next, counter);
    builder.CreateBr(loop);

    builder.SetInsertPoint(done);
    builder.CreateStore(list, module->getGlobalVariable(irvam_names::kGlobalArguments, true));
    for (const char* name : irvam_names::kArgumentLists) {
        llvm::AllocaInst* slot = createEntryBlockAlloca(currentFunction, name, ptrTy());
        builder.CreateStore(list, slot);
        namedValues[name] = slot;
        varTypes[name] = VarType::LIST;
    }
}

void LLVMGenerator::emitRandomSeed() {
    llvm::Function* time = moduleFunction("time");
    llvm::Function* srand = moduleFunction("srand");
    if (!time || !srand) return;
    llvm::Value* now = builder.CreateCall(time, {llvm::ConstantPointerNull::get(ptrTy())});
    builder.CreateCall(srand, {builder.CreateTrunc(now, i32Ty())});
}

void LLVMGenerator::emitWebEntryPoints(WebAppNode const* app) {
    BlockStatement const* logic = logicBlockOf(app);
    if (logic) {
        for (auto const& s : logic->statements)
            if (auto const* definition = as<FunctionDefinitionStatement>(s.get()))
                visitFunctionDefinitionStatement(definition);
    }

    auto* frameType = llvm::FunctionType::get(builder.getVoidTy(), false);
    auto* frame = llvm::Function::Create(frameType, llvm::GlobalValue::ExternalLinkage, "irvam_render_frame", *module);
    currentFunction = frame;
    currentFunctionName = "irvam_render_frame";
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "render_entry", frame));
    builder.CreateCall(moduleFunction("irvam_web_begin_frame"));
    widgetCounter = 0;
    if (auto const* root = as<WidgetNode>(app->body.get())) {
        llvm::Value* origin = llvm::ConstantFP::get(builder.getFloatTy(), 0.0);
        renderWidgetNode(root, origin, origin, nullptr, nullptr);
    } else if (app->body) {
        visitStatement(app->body.get());
    }
    ensureOpenBlock();
    builder.CreateCall(moduleFunction("irvam_web_end_frame"));
    builder.CreateRetVoid();

    emitWebMain(app);
}

void LLVMGenerator::emitWebMain(WebAppNode const* app) {
    auto* type = llvm::FunctionType::get(i32Ty(), false);
    currentFunction = llvm::Function::Create(type, llvm::GlobalValue::ExternalLinkage, "main", *module);
    currentFunctionName = "main";
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "main_entry", currentFunction));
    if (BlockStatement const* logic = logicBlockOf(app)) {
        for (auto const& s : logic->statements) visitStatement(s.get());
    }
    ensureOpenBlock();
    llvm::Constant* title = makeGlobalText(headerText(app, kTitleKey, kDefaultTitle), "app_title");
    llvm::Constant* background = makeGlobalText(headerText(app, kBackgroundKey, kDefaultBackground), "app_bg");
    builder.CreateCall(moduleFunction("irvam_web_init"),
                       {title, background, builder.getInt32(kPageWidth), builder.getInt32(kPageHeight)});
    builder.CreateCall(moduleFunction("irvam_web_start_loop"), {moduleFunction("irvam_render_frame")});
    builder.CreateRet(builder.getInt32(0));
}

void LLVMGenerator::verifyModuleOrExit() {
    std::string findings;
    llvm::raw_string_ostream stream(findings);
    if (!llvm::verifyModule(*module, &stream)) return;
    stream.flush();
    std::cerr << "🚨 நிரல் கட்டமைப்பு சரிபார்ப்பில் பிழை (Module Verification Error):\n" << findings << std::endl;
    printIR();
    std::exit(1);
}
