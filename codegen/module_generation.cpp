// The module room: generate() with the console and web entry points and the final verification.
#include <iostream>

#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/IR/Verifier.h>
#include <llvm/Support/raw_ostream.h>

#include "codegen/call_depth.h"
#include "codegen/compile_effort.h"
#include "codegen/error_passing.h"
#include "codegen/llvm_generator.h"
#include "codegen/ui/frame_slices.h"
#include "codegen/ui/page_nodes.h"
#include "parser/ast_expressions.h"
#include "parser/ast_statements.h"
#include "parser/ast_web_app.h"
#include "parser/header_keys.h"

namespace {
const char* const kDefaultTitle = "இர்வம் தளம்";
const char* const kDefaultBackground = "#0B0F1B";
constexpr int32_t kPageWidth = 1280;
constexpr int32_t kPageHeight = 720;
// Told with the "not yet provided" report: a web module has no place for the statement.
const char* const kStatementBesideWebApp =
    "வலைதளத்துக்கு வெளியே உள்ள இந்தக் கூற்று வலைப் பயன்பாட்டில் இயங்காது; அதை வரையறை() உள்ளே நகர்த்து";

// Top-level code is cut into chunks of about this many IR instructions: few
// enough that the code generator's work on each stays small (its cost grows
// faster than a function's size), many enough that the calls between them
// cost nothing.
constexpr size_t kChunkInstructions = 2000;
const char* const kChunkPrefix = "__tamil_top_";

// A chunk's instructions, counted as statements add them: every block but the
// last is finished, and the last only grows at its end, so each instruction
// is counted once and measuring stays linear in the program.
class InstructionMeter {
public:
    size_t countAfterStatement(llvm::Function& function) {
        llvm::Function::iterator block = last_ ? last_->getIterator() : function.begin();
        for (; block != function.end(); ++block) {
            auto instruction = block->begin();
            if (&*block == last_ && lastInstruction_) instruction = std::next(lastInstruction_->getIterator());
            for (; instruction != block->end(); ++instruction) ++count_;
        }
        last_ = &function.back();
        lastInstruction_ = last_->empty() ? nullptr : &last_->back();
        return count_;
    }

private:
    llvm::BasicBlock* last_ = nullptr;
    llvm::Instruction* lastInstruction_ = nullptr;
    size_t count_ = 0;
};

// Set by a chunk that ran to its end; a chunk that returns without it ended
// the program with a top-level return.
const char* const kChunkCompletedName = "__tamil_chunk_completed";
const char* const kArgumentListName = "__tamil_argument_list";

bool isDefinition(Statement const* s) {
    return as<FunctionDefinitionStatement>(s) || as<StructDefinitionStatement>(s) ||
           as<AbstractStructDefinitionStatement>(s);
}

// Top-level code of at most this many statements (nested ones counted) stays
// in main with its variables in stack slots, which loops read fastest; longer
// code is cut into chunks.
constexpr size_t kChunkedStatements = 400;
// Beyond this many statements the program's values go unnamed.
constexpr size_t kNamelessStatements = 20000;

size_t statementCount(Statement const* s);

size_t statementCount(BlockStatement const* block) {
    size_t count = 0;
    if (block)
        for (auto const& inner : block->statements) count += statementCount(inner.get());
    return count;
}

size_t statementCount(Statement const* s) {
    if (!s) return 0;
    if (auto const* block = as<BlockStatement>(s)) return statementCount(block);
    size_t count = 1;
    if (auto const* n = as<IfStatement>(s)) count += statementCount(n->thenBranch.get()) + statementCount(n->elseBranch.get());
    if (auto const* n = as<WhileStatement>(s)) count += statementCount(n->body.get());
    if (auto const* n = as<ForStatement>(s)) count += statementCount(n->body.get());
    if (auto const* n = as<TryCatchStatement>(s)) count += statementCount(n->tryBlock.get()) + statementCount(n->catchBlock.get());
    if (auto const* n = as<SwitchStatement>(s)) {
        for (auto const& arm : n->cases) count += statementCount(arm.body.get());
        count += statementCount(n->defaultBlock.get());
    }
    return count;
}

// Where a statement stands: most kinds record their line only on the
// expressions they hold.
int expressionLine(Expression const* e) {
    if (!e) return 0;
    if (e->line != 0) return e->line;
    if (auto const* assignment = as<AssignmentExpression>(e))
        return assignment->op.line != 0 ? assignment->op.line : expressionLine(assignment->value.get());
    return 0;
}

int reportedLine(Statement const* s) {
    if (s->line != 0) return s->line;
    if (auto const* line = as<ExpressionStatement>(s)) return expressionLine(line->expression.get());
    if (auto const* declaration = as<VarDeclaration>(s)) return expressionLine(declaration->initializer.get());
    if (auto const* print = as<PrintStatement>(s))
        for (auto const& value : print->values)
            if (int line = expressionLine(value.get())) return line;
    return 0;
}

// The logic part's block of a web application, when it has one.
BlockStatement const* logicBlockOf(WebAppNode const* app) {
    auto const* logic = as<LogicBlockNode>(app->logic.get());
    return logic ? as<BlockStatement>(logic->block.get()) : nullptr;
}
}  // namespace

void LLVMGenerator::generate() {
    // A huge program's values need no names: nobody reads its IR, and a name
    // for each of its instructions costs memory and time in proportion.
    size_t statements = 0;
    for (auto const& s : program->statements) statements += statementCount(s.get());
    if (statements > kNamelessStatements) context.setDiscardValueNames(true);
    setupBuiltinFunctions();
    setupWebUIRuntime();
    new llvm::GlobalVariable(*module, ptrTy(), false, llvm::GlobalValue::InternalLinkage,
                             llvm::ConstantPointerNull::get(ptrTy()), irvam_names::kGlobalArguments);

    // Every function and method is declared before any body is emitted, so
    // a body may call what is defined further down.
    emitDefinitions();

    WebAppNode const* app = nullptr;
    for (auto const& s : program->statements) {
        if ((app = as<WebAppNode>(s.get()))) break;
    }
    if (app) {
        emitWebEntryPoints(app);
    } else {
        emitConsoleEntryPoint();
        runOnProgramStack();
    }
    verifyModuleOrExit();
    // A page's functions are also called by the web runtime, past these
    // checks: a page keeps every check.
    if (!webMode) removeImpossibleErrorChecks(*module);
    // After that removal, which reads each program function's own error checks.
    if (!webMode) passCallDepthInRegisters(*module, callDepthReads, topLevelFunctions, kCallDepthLimit);
    if (!webMode) planCompileEffort(*module, [this](llvm::Function const& f) { return isTopLevelFunction(&f); });
}

// The run-time helpers print an instance by its structure's name: they get
// the names in the order of the identities instances carry.
void LLVMGenerator::emitStructureNames() {
    if (structDefs.empty()) return;
    std::vector<llvm::Constant*> names;
    for (auto const& entry : structDefs) names.push_back(makeGlobalText(entry.first, "structure_name"));
    auto* type = llvm::ArrayType::get(ptrTy(), names.size());
    auto* table = new llvm::GlobalVariable(*module, type, true, llvm::GlobalValue::PrivateLinkage,
                                           llvm::ConstantArray::get(type, names), "structure_names");
    builder.CreateCall(moduleFunction("__tamil_name_structures"),
                       {table, builder.getInt64(static_cast<int64_t>(names.size()))});
}

void LLVMGenerator::emitConsoleEntryPoint() {
    auto* type = llvm::FunctionType::get(i32Ty(), {i32Ty(), ptrTy()}, false);
    llvm::Function* main = llvm::Function::Create(type, llvm::GlobalValue::ExternalLinkage, "main", *module);
    currentFunction = main;
    main->getArg(0)->setName("argc");
    main->getArg(1)->setName("argv");
    currentFunctionName.clear();
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "தொடக்க_பிளாக்", main));

    size_t statements = 0;
    for (auto const& s : program->statements)
        if (!isDefinition(s.get())) statements += statementCount(s.get());
    if (statements <= kChunkedStatements) {
        emitStackGuard();
        emitArgumentList();
        emitRandomSeed();
        emitStructureNames();
        for (auto const& s : program->statements)
            if (!isDefinition(s.get())) visitStatement(s.get());
        ensureOpenBlock();
        builder.CreateRet(llvm::ConstantInt::get(i32Ty(), 0));
        return;
    }

    topLevelFunctions.insert(main);
    emitStackGuard();
    emitArgumentList();
    emitRandomSeed();
    emitStructureNames();
    // A chunk closes between statements only, so no statement, loop or try
    // block is ever split.
    llvm::Function* chunk = nullptr;
    InstructionMeter meter;
    for (auto const& s : program->statements) {
        if (isDefinition(s.get())) continue;
        if (!chunk) {
            chunk = openTopLevelChunk(main);
            meter = InstructionMeter();
        }
        visitStatement(s.get());
        if (meter.countAfterStatement(*chunk) < kChunkInstructions) continue;
        closeTopLevelChunk(main);
        chunk = nullptr;
    }
    if (chunk) closeTopLevelChunk(main);
    builder.CreateRet(llvm::ConstantInt::get(i32Ty(), 0));
}

// Calls a new chunk from the end of main, which returns the chunk's result
// unless the chunk ran to its end; emission goes on inside the chunk.
llvm::Function* LLVMGenerator::openTopLevelChunk(llvm::Function* main) {
    auto* type = llvm::FunctionType::get(i32Ty(), false);
    std::string name = kChunkPrefix + std::to_string(topLevelFunctions.size() - 1);
    auto* chunk = llvm::Function::Create(type, llvm::GlobalValue::InternalLinkage, name, *module);
    topLevelFunctions.insert(chunk);

    llvm::GlobalVariable* completed = module->getGlobalVariable(kChunkCompletedName, true);
    if (!completed)
        completed = new llvm::GlobalVariable(*module, i1Ty(), false, llvm::GlobalValue::InternalLinkage,
                                             builder.getFalse(), kChunkCompletedName);
    builder.CreateStore(builder.getFalse(), completed);
    llvm::Value* result = builder.CreateCall(chunk, {}, "chunk_result");
    llvm::Value* ranToEnd = builder.CreateLoad(i1Ty(), completed, "chunk_completed");
    auto* returned = llvm::BasicBlock::Create(context, "top_level_return", main);
    auto* next = llvm::BasicBlock::Create(context, "next_chunk", main);
    builder.CreateCondBr(ranToEnd, next, returned);
    builder.SetInsertPoint(returned);
    builder.CreateRet(result);

    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "entry", chunk));
    return chunk;
}

// Ends the chunk as run to its end and goes back to the end of main.
void LLVMGenerator::closeTopLevelChunk(llvm::Function* main) {
    if (!builder.GetInsertBlock()->getTerminator()) {
        builder.CreateStore(builder.getTrue(), module->getGlobalVariable(kChunkCompletedName, true));
        builder.CreateRet(builder.getInt32(0));
    }
    builder.SetInsertPoint(&main->back());
}

// The program's body becomes an internal function that main runs on the
// program's own stack, so that in the tool and as an executable it has the
// same room for its call-depth limit.
void LLVMGenerator::runOnProgramStack() {
    llvm::Function* body = module->getFunction("main");
    body->setName(kProgramBodyName);
    body->setLinkage(llvm::GlobalValue::InternalLinkage);
    topLevelFunctions.insert(body);
    llvm::Function* main = llvm::Function::Create(body->getFunctionType(), llvm::GlobalValue::ExternalLinkage, "main", *module);
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "entry", main));
    builder.CreateRet(builder.CreateCall(moduleFunction("__tamil_run_program"), {body, main->getArg(0), main->getArg(1)}));
}

// Recursion that exhausts the stack ends with the coded error line, not a crash that loses the output.
void LLVMGenerator::emitStackGuard() {
    builder.CreateCall(moduleFunction("__tamil_guard_stack"), {makeGlobalText(kStackExhausted.line, kStackExhausted.globalName)});
}

// The command-line arguments as a list block with room for 1024 appended
// elements. The copying loop lives in a function of its own, so that main
// keeps no loop of its own unless the program writes one.
void LLVMGenerator::emitArgumentList() {
    llvm::Function* caller = currentFunction;
    llvm::Value* list = builder.CreateCall(argumentListFunction(), {caller->getArg(0), caller->getArg(1)}, "argv_list");
    builder.CreateStore(list, module->getGlobalVariable(irvam_names::kGlobalArguments, true));
    for (const char* name : irvam_names::kArgumentLists) {
        builder.CreateStore(list, createVariableSlot(name, ptrTy()));
        varTypes[name] = VarType::LIST;
    }
}

llvm::Function* LLVMGenerator::argumentListFunction() {
    using namespace irvam_layout;
    auto* type = llvm::FunctionType::get(ptrTy(), {i32Ty(), ptrTy()}, false);
    auto* function = llvm::Function::Create(type, llvm::GlobalValue::InternalLinkage, kArgumentListName, *module);
    // Its loop runs once per argument: never worth the optimiser's time.
    function->addFnAttr(llvm::Attribute::NoInline);
    function->addFnAttr(llvm::Attribute::OptimizeNone);
    llvm::Function* caller = currentFunction;
    llvm::IRBuilderBase::InsertPoint resume = builder.saveIP();
    currentFunction = function;
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "entry", function));

    llvm::Value* count = builder.CreateSExt(function->getArg(0), i64Ty(), "argc_wide");
    llvm::Value* room = builder.CreateAdd(count, builder.getInt64(kArgumentListSpare), "argv_room");
    llvm::Value* words = builder.CreateAdd(room, builder.getInt64(1), "argv_words");  // count, room
    llvm::Value* bytes = builder.CreateMul(words, builder.getInt64(kWordBytes));
    llvm::Value* info = builder.CreateOr(builder.CreateShl(room, kBlockKindBits),
                                         builder.getInt64(static_cast<int64_t>(BlockKind::List)));
    llvm::Value* list = builder.CreateCall(moduleFunction("__tamil_new_value"), {bytes, info}, "argv_list_mem");
    builder.CreateStore(count, list);

    llvm::AllocaInst* counter = createEntryBlockAlloca(function, "arg_i", i64Ty());
    auto* loop = llvm::BasicBlock::Create(context, "arg_loop", function);
    auto* body = llvm::BasicBlock::Create(context, "arg_body", function);
    auto* done = llvm::BasicBlock::Create(context, "arg_done", function);
    builder.CreateStore(builder.getInt64(0), counter);
    builder.CreateBr(loop);

    builder.SetInsertPoint(loop);
    llvm::Value* i = builder.CreateLoad(i64Ty(), counter, "i");
    builder.CreateCondBr(builder.CreateICmpSLT(i, count), body, done);

    builder.SetInsertPoint(body);
    llvm::Value* argument = builder.CreateLoad(ptrTy(), builder.CreateGEP(ptrTy(), function->getArg(1), i));
    llvm::Value* next = builder.CreateAdd(i, builder.getInt64(1));
    builder.CreateStore(toDynamicValue(argument), builder.CreateGEP(i64Ty(), list, next));
    builder.CreateStore(next, counter);
    builder.CreateBr(loop);

    builder.SetInsertPoint(done);
    builder.CreateRet(list);

    currentFunction = caller;
    builder.restoreIP(resume);
    return function;
}

void LLVMGenerator::emitRandomSeed() {
    llvm::Function* time = moduleFunction("time");
    llvm::Function* srand = moduleFunction("srand");
    if (!time || !srand) return;
    llvm::Value* now = builder.CreateCall(time, {llvm::ConstantPointerNull::get(ptrTy())});
    builder.CreateCall(srand, {builder.CreateTrunc(now, i32Ty())});
}

// The frame function is made first and filled last: the logic part runs in
// main, whose variables are module globals, so that the widgets' expressions
// in the frame read what the logic part set.
void LLVMGenerator::emitWebEntryPoints(WebAppNode const* app) {
    refuseStatementsBesideWebApp(app);
    auto* frameType = llvm::FunctionType::get(builder.getVoidTy(), false);
    auto* frame = llvm::Function::Create(frameType, llvm::GlobalValue::ExternalLinkage, "irvam_render_frame", *module);
    emitWebMain(app, frame);

    currentFunction = frame;
    currentFunctionName = "irvam_render_frame";
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "render_entry", frame));
    builder.CreateCall(moduleFunction("irvam_web_begin_frame"));
    widgetCounter = 0;
    irvam_ui::FrameSliceMarking slices(*this);
    if (!irvam_ui::renderPageBody(*this, app->body.get()) && app->body) visitStatement(app->body.get());
    ensureOpenBlock();
    builder.CreateCall(moduleFunction("irvam_web_end_frame"));
    builder.CreateRetVoid();
    slices.cut(*frame, frameSliceInstructions);
}

// Only the first web application and the definitions reach a web module;
// anything else at the top level would vanish without a word.
void LLVMGenerator::refuseStatementsBesideWebApp(WebAppNode const* app) {
    for (auto const& s : program->statements) {
        Statement const* statement = s.get();
        if (statement == app || !statement || isDefinition(statement) || as<PassStatement>(statement)) continue;
        பிழை(kNotYetProvided, reportedLine(statement), kStatementBesideWebApp);
    }
}

void LLVMGenerator::emitWebMain(WebAppNode const* app, llvm::Function* frame) {
    auto* type = llvm::FunctionType::get(i32Ty(), false);
    currentFunction = llvm::Function::Create(type, llvm::GlobalValue::ExternalLinkage, "main", *module);
    currentFunctionName = "main";
    topLevelFunctions.insert(currentFunction);
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "main_entry", currentFunction));
    emitEmptyArgumentList();
    if (BlockStatement const* logic = logicBlockOf(app)) {
        for (auto const& s : logic->statements) visitStatement(s.get());
    }
    ensureOpenBlock();
    Statement const* header = app->header.get();
    llvm::Constant* title = makeGlobalText(irvam_ui::headerText(header, header_key::kTitle, kDefaultTitle), "app_title");
    llvm::Constant* background =
        makeGlobalText(irvam_ui::headerText(header, header_key::kBackground, kDefaultBackground), "app_bg");
    builder.CreateCall(moduleFunction("irvam_web_init"),
                       {title, background, builder.getInt32(kPageWidth), builder.getInt32(kPageHeight)});
    builder.CreateCall(moduleFunction("irvam_web_start_loop"), {frame});
    builder.CreateRet(builder.getInt32(0));
}

// A page has no command line: the argument lists are the shared empty
// value, which reads as a collection of no entries and needs no run-time call.
void LLVMGenerator::emitEmptyArgumentList() {
    llvm::Constant* empty = zeroValue(ptrTy());
    builder.CreateStore(empty, module->getGlobalVariable(irvam_names::kGlobalArguments, true));
    for (const char* name : irvam_names::kArgumentLists) {
        builder.CreateStore(empty, createVariableSlot(name, ptrTy()));
        varTypes[name] = VarType::LIST;
    }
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
