// The code generator's front room: LLVMGenerator, its shared state and the run-time layouts it emits.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "codegen/emitter.h"
#include "codegen/kind_info.h"
#include "codegen/ui/frame_slices.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"

// ---- Run-time layouts ----
//
// List block: [tag][count][element 0]...   map block: [tag][count][key 0][value 0]...
// All words are 64-bit. A list or map value is the address of the count word,
// so the tag lies one word before it. Blocks record no room of their own: the
// block registry below knows the room of every block the program made.
//
// Dynamic value: the i64 word of list elements, map values and argument-list
// entries. Integers as they are (narrower ones sign-extended), decimals as
// the address of a registered cell holding them, truth values as the address
// of the text "மெய்"/"பொய்", every pointer as its address. `LLVMGenerator::toDynamicValue` makes one.
namespace irvam_layout {
constexpr uint64_t kListTag = 0x7E4C4953545F4A56;  // "~LIST_JV"
constexpr uint64_t kMapTag = 0x7E4D4150535F4A56;   // "~MAPS_JV"
constexpr int64_t kWordBytes = 8;
constexpr int64_t kSmallListRoom = 1024;  // elements of a literal with at most this many
constexpr int64_t kSmallMapRoom = 512;    // pairs of a literal with at most this many
constexpr int64_t kArgumentListSpare = 1024;
}  // namespace irvam_layout

// Names every console program knows: its two argument-list variables, and
// the global through which function bodies reach the list.
namespace irvam_names {
inline constexpr const char* kArgumentLists[] = {"வாதங்கள்", "கட்டளை_வாதங்கள்"};
inline constexpr const char* kGlobalArguments = "__tamil_global_args";
}  // namespace irvam_names

namespace llvm {
class MemoryBuffer;
}  // namespace llvm

struct BinaryOperatorRow;
struct ListMethod;
namespace builtin_kinds {
enum class ArgumentKind : int64_t;
}  // namespace builtin_kinds
enum class BuiltinResult;

// Whether a node is of a kind that may make a text nothing else holds yet (a join, a text-making built-in).
bool mayMakeTemporaryText(Expression const* node);

class LLVMGenerator final : public Emitter {
public:
    // ---- State, in this order ----
    // The function that holds a console program's top-level code; main runs it on the program's stack.
    static constexpr const char* kProgramBodyName = "__tamil_program_body";
    std::string source;
    std::string fileName;
    std::set<std::string> constants;
    std::map<std::string, AbstractStructDefinitionStatement*> abstractStructDefs;
    std::map<std::string, std::vector<Param>> functionParams;
    llvm::Function* currentFunction = nullptr;
    std::string currentFunctionName;
    std::string currentStructName;
    // Per open loop or switch, innermost last: (continue target, break target).
    std::vector<std::pair<llvm::BasicBlock*, llvm::BasicBlock*>> loopStack;
    // About how many instructions of the frame go into one function of their own.
    size_t frameSliceInstructions = irvam_ui::kFrameSliceInstructions;
    std::set<llvm::Function const*> topLevelFunctions;
    // Variable name to the structure whose instance it holds, in the body being emitted.
    std::map<std::string, std::string> varStructTypes;
    // Try blocks open in the body being emitted, innermost last: (catch block, error-text slot of type ptr).
    std::vector<std::pair<llvm::BasicBlock*, llvm::Value*>> tryCatchStack;
    // Numbers for the module's lambda functions and for the hidden slots of spilled operands.
    int lambdaCount = 0;
    int hiddenOperandCount = 0;

    LLVMGenerator(Program const& program, std::map<std::string, std::vector<Param>> const& functionParams,
                  std::map<std::string, StructDefinitionStatement*> const& structDefs,
                  std::map<std::string, AbstractStructDefinitionStatement*> const& abstractStructDefs,
                  std::string const& source, std::string const& fileName);
    ~LLVMGenerator() override;
    LLVMGenerator(LLVMGenerator const&) = delete;
    LLVMGenerator& operator=(LLVMGenerator const&) = delete;

    // Builds and verifies the module.
    void generate();

    llvm::Type* getLLVMType(VarType t);
    // A slot at the very start of the function's entry block; the builder does not move.
    llvm::AllocaInst* createEntryBlockAlloca(llvm::Function* function, std::string const& name,
                                             llvm::Type* type) override;
    // The type of value a variable slot (stack slot or module global, `namedValues`) holds.
    static llvm::Type* variableSlotType(llvm::Value* slot);
    // What a variable holds before its first assignment runs: 0, 0.0, false,
    // or for a pointer slot the address of a zero word, which reads as the
    // empty text and as a collection of no entries.
    llvm::Constant* zeroValue(llvm::Type* type);
    // True for main and the chunk functions of the top-level code.
    bool isTopLevelFunction(llvm::Function const* function) const;
    std::string getLineText(int n);
    // Reports a compile-time diagnostic of the generator's category and ends the process.
    [[noreturn]] void பிழை(std::string const& code, int line, std::string const& detail) override final;
    void printIR();
    std::string getIRString();

    // The program's own code only: its calls of the run-time helpers are left
    // for the link (on x86-64, kRuntimeNativeObject of runtime/bitcode.h).
    // False (with a line on standard error) when the target, the file or the emission fails.
    bool emitObjectFile(std::string const& path, std::string const& triple);
    // Runs main(argc, argv) in this process; the module is gone afterwards.
    bool executeJIT(int argc, char** argv, int* exitCode);
    // The module as machine code for this process, the objects that
    // `LoadedProgram::load` takes; a large module is compiled on every core.
    // The module is gone afterwards. False (with a line on standard error)
    // when it cannot be compiled.
    bool compileForThisProcess(std::vector<std::unique_ptr<llvm::MemoryBuffer>>& objects);

    // ---- Declarations and helper functions of every module ----
    void setupBuiltinFunctions();
    void setupWebUIRuntime();
    // Links the run-time helpers the module calls (runtime/, x86-64 bitcode)
    // into it with internal linkage; once per module, never in web mode.
    // False (with a line on standard error) when the bitcode cannot be used.
    bool linkRuntime();
    bool runtimeLinked = false;
    // Whether code for the triple can take the embedded helpers.
    static bool runtimeFitsTriple(std::string const& triple);

    // ---- Dispatch ----
    void visitStatement(Statement const* s) override;
    llvm::Value* visitExpression(Expression const* e) override;  // null: no value
    void visitLogicBlockNode(LogicBlockNode const* n);
    void refusePageValue(Expression const* e);

    // ---- Statements ----
    void visitPrintStatement(PrintStatement const* s);
    void visitVarDeclaration(VarDeclaration const* s);
    void visitIfStatement(IfStatement const* s);
    void visitConditional(IfStatement const* s, std::function<void(Statement const*)> const& branch) override;
    void visitWhileStatement(WhileStatement const* s);
    void visitForStatement(ForStatement const* s);
    void visitSwitchStatement(SwitchStatement const* s);
    void visitWaitStatement(WaitStatement const* s);
    void visitBreakStatement(BreakStatement const* s);
    void visitContinueStatement(ContinueStatement const* s);
    void visitReturnStatement(ReturnStatement const* s);
    void visitCompoundAssignmentStatement(CompoundAssignmentStatement const* s);
    void visitIncrementStatement(IncrementStatement const* s);
    void visitTryCatchStatement(TryCatchStatement const* s);
    void visitStructDefinitionStatement(StructDefinitionStatement const* s);
    void visitFunctionDefinitionStatement(FunctionDefinitionStatement const* f);

    // ---- Expressions ----
    llvm::Value* visitNumberLiteral(NumberLiteral const* e) override;
    llvm::Value* visitDoubleLiteral(DoubleLiteral const* e);
    llvm::Value* visitStringLiteral(StringLiteral const* e);
    llvm::Value* visitCharLiteral(CharLiteral const* e);
    llvm::Value* visitBooleanLiteral(BooleanLiteral const* e);
    llvm::Value* visitVariableAccess(VariableAccess const* e);
    llvm::Value* visitBinaryExpression(BinaryExpression const* e);
    llvm::Value* visitUnaryExpression(UnaryExpression const* e);
    llvm::Value* visitLogicalExpression(LogicalExpression const* e);
    llvm::Value* visitTernaryExpression(TernaryExpression const* e);
    llvm::Value* visitGroupingExpression(GroupingExpression const* e);
    llvm::Value* visitCallExpression(CallExpression const* e);
    llvm::Value* visitAssignmentExpression(AssignmentExpression const* e);
    llvm::Value* visitSetMemberExpression(SetMemberExpression const* e);
    llvm::Value* visitGetExpression(GetExpression const* e);
    llvm::Value* visitListLiteral(ListLiteral const* e);
    llvm::Value* visitMapLiteral(MapLiteral const* e);
    llvm::Value* visitIndexExpression(IndexExpression const* e);
    llvm::Value* visitLambdaExpression(LambdaExpression const* e);
    llvm::Value* visitColorExpression(ColorExpression const* e);
    llvm::Value* visitRTDBInsertExpression(RTDBInsertExpression const* e);
    llvm::Value* visitRTDBUpdateExpression(RTDBUpdateExpression const* e);
    llvm::Value* visitRTDBDeleteExpression(RTDBDeleteExpression const* e);

    // ---- Shared emitting helpers (both halves of the generator use these) ----

    // A text that the node itself just made (a join, a text-making built-in)
    // and that nothing holds yet: its one consumer may give it back.
    bool isTemporaryText(llvm::Value* v, Expression const* node);
    void releaseTemporaryText(llvm::Value* v, Expression const* node) override;
    // After `text` (emitValueAsText of `original`) was used: gives back the
    // text made for the purpose, or the operand itself when it was temporary.
    void releaseOperandText(llvm::Value* text, llvm::Value* original, Expression const* node) override;

    // Converts a value of any IR type to the i64 dynamic value. Pointers (and
    // truth texts) are entered in the block registry as Text unless already
    // registered, decimals boxed in a cell registered as Decimal, so that
    // printing and joining later recognise them. Every
    // pointer that leaves for an i64 slot (list element, map value, function
    // argument or result) must go through here.
    llvm::Value* toDynamicValue(llvm::Value* v) override;
    // The i64 word of a value taken as an address or number, registering nothing:
    // a pointer's address, an integer sign-extended, a decimal's bits.
    llvm::Value* asAddressWord(llvm::Value* v) override;
    // Enters a block the program just made (list value or instance) with its kind and room.
    void emitRegisterBlock(llvm::Value* value, BlockKind kind, llvm::Value* room);
    // The registry's info word (room * 16 + kind) for an i64 or pointer value; 0 when unknown.
    llvm::Value* emitBlockInfo(llvm::Value* value);
    // The count word of a registered block of that kind, or 0 for any other value (never faults).
    llvm::Value* emitCheckedCount(llvm::Value* value, BlockKind kind) override;

    // The run-time error protocol. emitRuntimeError ends the current block:
    // outside try blocks puts(line) and exit(1); inside one, the caught text
    // goes into the innermost catch slot and control to its catch block.
    // Emission then continues in a fresh block, so later code stays valid.
    void emitRuntimeError(RuntimeError const& error);
    // Branches to a new error block (emitRuntimeError) when `failed` (i1) holds;
    // emission continues in the new good block.
    void emitRuntimeCheck(llvm::Value* failed, RuntimeError const& error, std::string const& errorBlockName,
                          std::string const& goodBlockName) override;
    // The error of a caught text (ptr) made at run time, when that text is not null.
    void emitRuntimeCheckText(llvm::Value* caught) override;
    // Right after a call of a program function or lambda: an error it raised
    // and did not catch goes on from here as if raised at the call.
    void emitPendingErrorCheck();
    // Program functions, methods and lambdas: an error none of their own try
    // blocks catches returns to the caller, which hands it on (emitPendingErrorCheck).
    std::set<llvm::Function const*> errorPassingFunctions;
    // Division or remainder of two values already brought to one type (both
    // decimal or both integer): zero divisor check, then the operation; the
    // smallest integer divided by -1 gives itself (remainder 0) instead of a fault.
    llvm::Value* emitCheckedDivision(llvm::Value* left, llvm::Value* right, bool remainder);

    // Joins two values as texts: a pointer is a text, numbers are formatted and
    // an i64 that is a registered text is taken as that text. Nodes may be null
    // (a number-literal node skips the run-time test).
    llvm::Value* emitJoin(llvm::Value* left, llvm::Value* right, Expression const* leftNode,
                          Expression const* rightNode);
    // A comparison by operator word or symbol ("சமம்", "==", ...) of pointers and
    // i64 values that may hold texts: texts by their letters, all else as numbers.
    // Probes through the registry only, so it never faults.
    llvm::Value* emitDynamicEquality(std::string const& op, llvm::Value* left, llvm::Value* right);

    // `s = s கூட்டு x` for a text variable whose text never escapes: appends
    // to the variable's own buffer (doubling its room) instead of copying the
    // whole text; null when the assignment is not of that form or s may escape.
    llvm::Value* emitTextAppendAssignment(AssignmentExpression const* e);
    llvm::Value* adoptFirstText(AssignmentExpression const* e, llvm::Value* value);
    // Arithmetic and comparison decided at run time when an operand may be a
    // dynamic value: a text on either side joins (or compares by letters), a
    // boxed decimal computes and compares as a decimal, blocks compare by
    // identity. Null when neither operand may be one (the caller goes on as
    // for numbers).
    llvm::Value* emitDynamicOperation(BinaryOperatorRow const& row, BinaryExpression const* e, llvm::Value* left,
                                      llvm::Value* right);
    // The same for operands already known to be dynamic or not (a compound
    // assignment to a dynamic variable has no operator node).
    llvm::Value* emitDynamicBinary(BinaryOperatorRow const& row, llvm::Value* left, llvm::Value* right,
                                   bool leftDynamic, bool rightDynamic);
    // ஞவ-303 at run time unless the helper's operation (runtime.h, tamil_arithmetic) can take the values.
    void emitOperandsFitCheck(int64_t operation, llvm::Value* left, llvm::Value* right, int64_t sides);
    // Negation (TAMIL_NEGATE) or complement (TAMIL_COMPLEMENT) of a value that may be a dynamic one.
    llvm::Value* emitDynamicPrefix(int64_t operation, llvm::Value* operand);

    // Starts a fresh block when the current one already ends (after a jump or
    // a run-time error), so that statements behind it give a valid module.
    void ensureOpenBlock();

    // Decimals as text with a full stop whatever the locale: the module helper
    // `__tamil_double_text` (ptr from double). Printing a decimal: call
    // `__tamil_print_double` (void from double) instead of printf "%f".

private:
    // ---- Generation steps ----
    void emitArgumentList();
    llvm::Function* argumentListFunction();
    void emitRandomSeed();
    void emitStructureNames();
    void emitConsoleEntryPoint();
    // Top-level code runs as a sequence of chunk functions, each a run of
    // whole statements, so that no single function grows with the program.
    llvm::Function* openTopLevelChunk(llvm::Function* main);
    void closeTopLevelChunk(llvm::Function* main);
    void emitWebEntryPoints(WebAppNode const* app);
    void refuseStatementsBesideWebApp(WebAppNode const* app);
    void emitWebMain(WebAppNode const* app, llvm::Function* frame);
    void emitEmptyArgumentList();
    void verifyModuleOrExit();

    // ---- Operators ----
    bool isTextOperation(BinaryOperatorRow const& row, BinaryExpression const* e, llvm::Value* left,
                         llvm::Value* right);
    llvm::Value* emitValueAsText(llvm::Value* v, Expression const* node) override;
    llvm::Value* emitDynamicRangeBound(llvm::Value* value);
    llvm::Value* emitTruthOf(llvm::Value* v, Expression const* node);
    llvm::Value* truthWordText(llvm::Value* truth) override;
    llvm::Value* emitFormattedInteger(llvm::Value* v);
    llvm::Value* emitTextComparison(BinaryOperatorRow const& row, llvm::Value* left, llvm::Value* right);
    llvm::Value* emitDynamicComparison(BinaryOperatorRow const& row, llvm::Value* left, llvm::Value* right);
    llvm::Value* emitNumericOperation(BinaryOperatorRow const& row, llvm::Value* left, llvm::Value* right);
    void requireNumericOperands(BinaryOperatorRow const& row, BinaryExpression const* e, llvm::Value* left,
                                llvm::Value* right);

    // ---- Operand kinds: numbers meeting numbers, and the report when kinds do not meet ----
    // An integer of any width as i64: a truth value as 0 or 1, others with their sign.
    llvm::Value* widenInteger(llvm::Value* v);
    // An integer (a truth value as 0 or 1) or decimal as double.
    llvm::Value* asDecimal(llvm::Value* v);
    // An operand's kind for a report: a list or map when its node shows one, otherwise by its IR type.
    builtin_kinds::ArgumentKind operandKindOf(llvm::Value* v, Expression const* node);
    // ஞவ-303 at the line: the operator cannot take operands of these kinds.
    [[noreturn]] void reportKindMismatch(std::string const& op, int line,
                                         std::vector<builtin_kinds::ArgumentKind> const& kinds);
    // Family files under codegen/builtins/ emit through the generator's private helpers.
    friend struct BuiltinEmitters;

    // ---- Lists and maps ----
    llvm::Value* emitAllocateBlock(int64_t bytes, std::string const& name);
    llvm::Value* emitCurrentList(llvm::Value* value);
    void emitStackGuard();
    // Program functions nested deeper than this end the program with ஞவ-381;
    // the program's stack (runtime/stack_guard.c) holds them.
    static constexpr int64_t kCallDepthLimit = 100000;
    void runOnProgramStack();
    llvm::Value* emitFunctionStackCheck();
    llvm::Value* emitCallDepthCheck();
    // The count's read at the entry of each counted function, for passCallDepthInRegisters.
    std::vector<llvm::LoadInst*> callDepthReads;
    llvm::Value* emitCurrentBlock(llvm::Value* value);
    llvm::Value* emitLoopBlock(llvm::Value* collection, llvm::AllocaInst* baseSlot);
    llvm::Value* emitNewBlock(int64_t count, int64_t room, int64_t wordsPerEntry, BlockKind kind,
                              std::string const& valueName);
    void emitConstantImage(llvm::Value* list, std::vector<uint64_t> const& words);
    llvm::Value* emitMapLookup(llvm::Value* map, llvm::Value* key);
    // The i1 "the value is a registered map".
    llvm::Value* emitIsMap(llvm::Value* value);
    // Reads and stores whose i64 index is a key on a map and a position on anything else.
    llvm::Value* emitKeyOrElementRead(llvm::Value* object, llvm::Value* index);
    void emitKeyOrElementStore(llvm::Value* object, llvm::Value* index, llvm::Value* value, Expression const* holder);
    llvm::Value* emitElementRead(llvm::Value* list, llvm::Value* index) override;
    llvm::Value* emitIndexStore(CallExpression const* call) override;
    // A new key on a full map moves the pairs to a larger map when `holder` (the
    // map's expression) is a variable, which then holds the larger map.
    void emitMapStore(llvm::Value* map, llvm::Value* key, llvm::Value* value, Expression const* holder);
    // Whether a block held by this expression may move when it grows (a variable can take the new address).
    bool mayMoveBlockOf(Expression const* holder) override;
    // Stores the (possibly moved) block back into the variable `holder` names; nothing for other holders.
    void keepMovedBlock(Expression const* holder, llvm::Value* block) override;
    void emitElementStore(llvm::Value* list, llvm::Value* index, llvm::Value* value) override;
    llvm::Value* emitUserFunctionCall(CallExpression const* call, std::string const& name);
    llvm::Value* adaptArgument(llvm::Value* value, llvm::Type* parameter);

    // ---- Values decided at run time, and text growth in place ----
    // A variable whose recorded kind is list or map (possibly stale).
    bool recordedCollection(Expression const* node);
    // LIST or MAP where the program says which the value is; INFER otherwise.
    VarType containerKind(Expression const* node);
    void refuseTextAsList(llvm::Value* container, VarType kind, int line);
    // An i64 that may be a dynamic value (an element, a key, an entry of
    // unknown origin, arithmetic on one), so it may be a text's or a decimal's address.
    bool mayHoldDynamicValue(Expression const* node, llvm::Value* value);
    bool nodeMayHoldDynamicValue(Expression const* node);
    // Whether no use of the name anywhere lets its text escape (text_growth.cpp).
    bool textMayGrowInPlace(std::string const& name);
    // The variable's growth record {buffer, room, length}, zero at the start.
    llvm::GlobalVariable* textGrowthRecord(std::string const& name);
    bool growthNamesKnown = false;
    bool growthBlocked = false;
    std::set<std::string> escapingTexts;
    std::map<std::string, llvm::GlobalVariable*> textGrowthRecords;

    // ---- statements room: private helpers ----
    // Value-kind inference: `known` is false where an assignment records nothing.
    struct KindGuess {
        bool known;
        VarType kind;
    };
    KindGuess guessValueKind(Expression const* value);
    KindGuess programCallKind(CallExpression const* call);
    VarType declarationKind(Expression const* initializer);
    std::string structureTypeOf(Expression const* value);
    static bool isConstantLike(std::string const& name);
    // A new variable of the function being emitted; kinds recorded for the
    // name elsewhere (another function) do not follow it.
    // The slot starts as the zero of its type (see `emitZeroValue`), so a
    // read whose assignment never ran gives the same value in every mode.
    llvm::Value* createVariableSlot(std::string const& name, llvm::Type* type);
    llvm::Value* convertForStore(llvm::Value* value, llvm::Type* slotType, bool textSlot = false);
    llvm::Value* storeIntoVariable(std::string const& name, llvm::Value* value);
    // Where a compound operation stands: its variable, its operand's node (null for an increment), its line.
    struct CompoundSite {
        std::string const& name;
        Expression const* operand;
        int line;
    };
    llvm::Value* emitCompoundOperation(std::string const& op, llvm::Value* current, llvm::Value* operand,
                                       CompoundSite const& site);
    std::string requireMutableVariable(Expression const* target, int line);
    void emitNamedStateSet(std::string const& stateName, llvm::Value* value);

    llvm::Function* insertFunction();
    void branchUnlessTerminated(llvm::BasicBlock* target);
    void emitStatementsOf(BlockStatement const* block);
    bool emitPrintedValue(Expression const* node, llvm::Value* value, bool endsLine);
    // A structure instance, which prints through the registry, not as a text.
    bool printsAsInstance(Expression const* node);
    void emitPrintf(std::string const& format, std::string const& formatName, llvm::Value* value);
    llvm::Value* adaptReturnValue(llvm::Value* value, llvm::Type* resultType);

    // The for-each loop: a name's binding while the loop body is emitted.
    struct SavedBinding {
        std::string name;
        llvm::Value* slot;
        bool hadKind;
        VarType kind;
    };
    SavedBinding bindLoopVariable(std::string const& name, llvm::AllocaInst* slot, VarType kind);
    void restoreBinding(SavedBinding const& saved);
    void emitRangeLoop(ForStatement const* s, CallExpression const* range);
    void emitCollectionLoop(ForStatement const* s);
    VarType staticCollectionKind(Expression const* iterable);
    void storeCollectionEntry(llvm::Value* entry, llvm::AllocaInst* slot, VarType staticKind, llvm::Value* isMap);
    void emitLoopBody(ForStatement const* s, llvm::BasicBlock* step, llvm::BasicBlock* end);
    llvm::Value* emitCaseMatch(llvm::Value* subject, llvm::Value* caseValue);

    // ---- Functions, structures and lambdas ----
public:
    // What each parameter, result, field and variable holds, decided from the
    // whole program before any body is emitted (inferProgramKinds fills it),
    // so that integer code stays plain i64 code.
    using ValueKind = KindInfo::ValueKind;
    using Signature = KindInfo::Signature;
    KindInfo kinds;
    // The kind a built-in's call hands back, as its row says, given the kinds
    // of its arguments (Unknown while one of them is still unknown).
    static ValueKind builtinResultKind(BuiltinResult result, std::vector<ValueKind> const& arguments);
    std::string methodKey(std::string const& structure, std::string const& method);
    // The signatures of every family that has a method of that name.
    std::vector<Signature*> methodSignaturesNamed(std::string const& method);
    void const* currentDefinition = nullptr;  // the FunctionDefinitionStatement being emitted; null in main
    bool namesCurrentReceiver(std::string const& name) const;

    // Everything the generator tracks for the code around a function or lambda
    // body, kept while the body is emitted and put back when this ends.
    struct SavedEmissionState {
        explicit SavedEmissionState(LLVMGenerator& generator);
        ~SavedEmissionState();
        SavedEmissionState(SavedEmissionState const&) = delete;
        SavedEmissionState& operator=(SavedEmissionState const&) = delete;

        LLVMGenerator& g;
        llvm::IRBuilderBase::InsertPoint point;
        llvm::Function* function;
        std::string functionName;
        std::string structName;
        std::map<std::string, llvm::Value*> values;
        decltype(varTypes) kinds;
        std::map<std::string, std::string> structs;
        std::set<std::string> constantNames;
        std::vector<std::pair<llvm::BasicBlock*, llvm::Value*>> tryBlocks;
        std::vector<std::pair<llvm::BasicBlock*, llvm::BasicBlock*>> loops;
        void const* definition;
    };
    bool variableHoldsDynamicValues(std::string const& name);
    llvm::Type* kindType(ValueKind kind);
    static VarType kindVarType(ValueKind kind);

    struct StructProperty {
        std::string name;
        llvm::Type* type;
        Expression const* initializer;
        bool isPrivate;
        std::string owner;  // the structure that declares it
    };
    // Fields in layout order, inherited ones first; ஞவ-272 when the parent chain loops.
    std::vector<StructProperty> structProperties(std::string const& structure);
    // The structure (S or its nearest ancestor) that defines the method; empty when none does.
    std::string methodOwner(std::string const& structure, std::string const& method);
    llvm::StructType* structType(std::string const& structure);
    // 1-based identity an instance carries in the registry (kind Other, room = identity).
    int64_t structIdentity(std::string const& structure);
    std::string structOfExpression(Expression const* object);
    // The time value's field of that name, in the run-time helper's numbering; null for any other name.
    static int const* timeFieldIndex(std::string const& member);
    // A member word that values of built-in kinds answer too: the count and the time fields.
    static bool isBuiltinMember(std::string const& member);
    // A call or member read whose value is a dynamic value at run time (a
    // result or field of mixed kinds, a lambda's answer).
    bool yieldsDynamicValue(Expression const* node);

private:
    void inferProgramKinds();
    void collectDefinitions();
    void emitDefinitions();
    llvm::Function* declareProgramFunction(FunctionDefinitionStatement const* f, std::string const& structure);
    void emitFunctionBody(FunctionDefinitionStatement const* f, std::string const& structure);
    std::vector<FunctionDefinitionStatement const*> allFunctions;
    std::vector<StructDefinitionStatement const*> allStructures;
    std::set<llvm::Function const*> dynamicResultFunctions;
    // Arguments in parameter order: named ones matched by name (ஞவ-331 for an unknown name).
    std::vector<Expression const*> orderedArguments(CallExpression const* call, std::vector<std::string> const& names,
                                                    size_t skipped, std::string const& callee);
    llvm::Value* adaptToKind(llvm::Value* value, ValueKind kind, Expression const* node);
    llvm::Value* emitConstructorCall(CallExpression const* call, std::string const& structure);
    std::vector<FunctionDefinitionStatement const*> definedMethods(StructDefinitionStatement const* s);
    bool mayBeInstanceWithMethod(GetExpression const* receiver, std::string const& name);
    llvm::Value* emitListOrStructureMethod(CallExpression const* call, ListMethod const& method, llvm::Value* object);
    llvm::Value* emitMethodCall(CallExpression const* call, GetExpression const* receiver, llvm::Value* object);
    llvm::Value* emitDynamicMethodCall(CallExpression const* call, std::string const& method, llvm::Value* object);
    // The identity of an instance of unknown structure; a coded run-time error when the value is none.
    llvm::Value* emitInstanceIdentity(llvm::Value* object);
    llvm::Value* emitFieldAddress(llvm::Value* object, std::string const& structure, std::string const& field,
                                  int line, StructProperty* found);
    void requireAccessible(StructProperty const& property, int line);
    llvm::Value* emitTimeField(llvm::Value* object, int field);
    // A built-in member word's answer for any value that is not an instance with such a field.
    llvm::Value* emitBuiltinMember(GetExpression const* e, llvm::Value* object);
    // The value's kind chooses at run time between the field and the built-in answer.
    llvm::Value* emitMemberChoice(GetExpression const* e, llvm::Value* object, ValueKind kind);
    // Whether the structure's method of that name (its own or inherited) takes `given` arguments.
    bool methodTakes(std::string const& structure, std::string const& method, size_t given);
    std::set<size_t> methodArgumentCounts(std::string const& method);
    llvm::Value* emitValueCall(llvm::Value* callee, CallExpression const* call);
    void refuseRealtimeDatabase(int line);

    // The operator over such operands, each read once through a hidden
    // variable of no recorded kind, so that it is decided at run time.
    llvm::Value* emitWithDynamicOperands(BinaryExpression const* e);
};
