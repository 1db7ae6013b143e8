// The face the widget, built-in and value emitters see of the code generator: the builder, the module,
// the type getters, visiting a node, dynamic values, the run-time check and the error report.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/LLVMContext.h>
#include <llvm/IR/Module.h>

struct Program;
struct Statement;
struct Expression;
struct NumberLiteral;
struct CallExpression;
struct StructDefinitionStatement;
struct WebAppNode;
struct HeaderNode;
struct WidgetNode;
class IfStatement;
enum class VarType : int32_t;

// ---- Block registry ----
//
// Generated code never guesses from a bare number whether it is an address:
// every block the program makes carries its info word in a header before it
// (runtime/registry.c), and the few pointers made elsewhere that become
// dynamic values are entered in a table (the `__tamil_reg_*` helpers).
// Printing, joining, equality and element access ask first, so an integer
// that is no such address is only ever a number.
// An info word is room * 16 + kind; 0 means "not registered".
enum class BlockKind : int64_t {
    None = 0,
    List = 1,   // room = elements the block can hold
    Map = 2,    // room = pairs the block can hold
    Text = 3,   // a pointer handed out as a value, taken as a text when read
    Other = 4,  // a pointer that is never read as a text (instances, functions)
    Decimal = 5,  // a heap cell of one double: a decimal kept as a dynamic value
    Truth = 6,    // never entered: the run-time helpers' own truth texts, told by address
    Time = 7,     // a broken-down time that இப்போதுநேரம் made
    Moved = 15,   // a list or map that moved: the info's upper bits hold its new address
};
constexpr int64_t kBlockKindBits = 4;

// ---- Run-time errors ----
// The coded line printed outside try blocks; the caught text is the same line
// without its leading pictograph and blank.
struct RuntimeError {
    const char* line;
    const char* globalName;        // IR name of the printed line
    const char* caughtGlobalName;  // IR name of the caught text
};
extern const RuntimeError kDivisionByZero;  // ஞவ-301
extern const RuntimeError kStackExhausted;  // ஞவ-381: recursion deeper than the stack
extern const RuntimeError kIndexOutOfRange;  // ஞவ-305; also writes that do not fit their block
extern const RuntimeError kOperandsNotNumbers;  // ஞவ-303: dynamic operands that arithmetic cannot take
extern const RuntimeError kRangeBoundNotNumber;  // ஞவ-303: a range bound that is a text, list or map at run time
extern const RuntimeError kNotATimeValue;  // ஞவ-303: a time field of a value that is no time value
extern const RuntimeError kTextOutOfMemory;      // ஞவ-382: a text that finds no memory

// What an emitter reads and calls. The code generator (LLVMGenerator) is the one emitter; files that only
// emit through it include this header, so that the generator's own rooms can change without them.
class Emitter {
public:
    virtual ~Emitter();
    Emitter(Emitter const&) = delete;
    Emitter& operator=(Emitter const&) = delete;

    // ---- State the emitters read ----
    bool webMode = false;
    Program const* program;
    llvm::LLVMContext context;
    std::unique_ptr<llvm::Module> module;  // null once executeJIT has taken it
    llvm::IRBuilder<> builder;
    // Variable name to its slot: a module global for top-level code (every
    // chunk of it reaches them), a stack slot inside a program function.
    std::map<std::string, llvm::Value*> namedValues;
    std::map<std::string, VarType> varTypes;
    std::map<std::string, StructDefinitionStatement*> structDefs;
    int32_t widgetCounter = 0;
    // A method call whose road the receiver's run-time kind chooses (a list
    // method beside a structure's of the same name): a known wrong argument
    // kind on that road is refused when the road is taken, not when compiling.
    CallExpression const* callChosenAtRunTime = nullptr;

    // ---- IR types of the context ----
    llvm::PointerType* ptrTy();
    llvm::IntegerType* i64Ty();
    llvm::IntegerType* i32Ty();
    llvm::IntegerType* i8Ty();
    llvm::IntegerType* i1Ty();
    llvm::Type* doubleTy();

    // Value kinds, by the IR type of an emitted value.
    static bool isPointerValue(llvm::Value const* v);
    static bool isDecimalValue(llvm::Value const* v);  // any floating-point type
    static bool isIntegerValue(llvm::Value const* v);  // any integer width, i1 included
    static bool isTruthValue(llvm::Value const* v);    // i1
    static bool isInt64Value(llvm::Value const* v);

    // A private constant NUL-terminated text in the module; its address.
    llvm::Constant* makeGlobalText(std::string const& bytes, std::string const& irName);
    // A function the module already declares or defines (library, helper).
    llvm::Function* moduleFunction(std::string const& name);
    // Pointer coercion: an integer becomes a pointer, anything else is unchanged.
    llvm::Value* asPointer(llvm::Value* v);
    // The i1 test "not the zero of its type"; an i1 stays as it is.
    llvm::Value* asTruth(llvm::Value* v);
    // The address of a new "மெய்" (str_true) or "பொய்" (str_false) text, chosen by an i1.
    llvm::Value* truthText(llvm::Value* truth);

    // ---- Visiting the syntax tree ----
    virtual void visitStatement(Statement const* s) = 0;
    virtual llvm::Value* visitExpression(Expression const* e) = 0;  // null: no value
    virtual llvm::Value* visitNumberLiteral(NumberLiteral const* e) = 0;
    // An if statement at the insertion point as visitStatement emits it, each branch's statement (a block, a
    // nested if of an else-if, or any other) handed to `branch` instead of visitStatement.
    virtual void visitConditional(IfStatement const* s, std::function<void(Statement const*)> const& branch) = 0;

    // ---- Web application (codegen/ui) ----
    void visitWebAppNode(WebAppNode const* node);
    void visitHeaderNode(HeaderNode const* header);
    void visitWidgetNode(WidgetNode const* widget, llvm::Value* x, llvm::Value* y);
    void renderWidgetNode(WidgetNode const* widget, llvm::Value* x, llvm::Value* y, llvm::Value* availWidth,
                          llvm::Value* availHeight);

    // Reports a compile-time diagnostic of the generator's category and ends the process.
    [[noreturn]] virtual void பிழை(std::string const& code, int line, std::string const& detail) = 0;

    // ---- Values and blocks ----
    // A slot at the very start of the function's entry block; the builder does not move.
    virtual llvm::AllocaInst* createEntryBlockAlloca(llvm::Function* function, std::string const& name,
                                                     llvm::Type* type) = 0;
    // Converts a value of any IR type to the i64 dynamic value, registering
    // pointers and boxing decimals so that printing and joining recognise them.
    virtual llvm::Value* toDynamicValue(llvm::Value* v) = 0;
    // The i64 word of a value taken as an address or number, registering nothing.
    virtual llvm::Value* asAddressWord(llvm::Value* v) = 0;
    // The count word of a registered block of that kind, or 0 for any other value (never faults).
    virtual llvm::Value* emitCheckedCount(llvm::Value* value, BlockKind kind) = 0;
    // A value as the text joining shows; a truth value's word ("மெய்"/"பொய்").
    virtual llvm::Value* emitValueAsText(llvm::Value* v, Expression const* node) = 0;
    virtual llvm::Value* truthWordText(llvm::Value* truth) = 0;
    // A text the node itself just made, given back by its one consumer; and
    // the text made from an operand for a use, given back after it.
    virtual void releaseTemporaryText(llvm::Value* v, Expression const* node) = 0;
    virtual void releaseOperandText(llvm::Value* text, llvm::Value* original, Expression const* node) = 0;
    // Element access of lists and maps, and a block that moved when it grew.
    virtual llvm::Value* emitElementRead(llvm::Value* list, llvm::Value* index) = 0;
    virtual void emitElementStore(llvm::Value* list, llvm::Value* index, llvm::Value* value) = 0;
    virtual llvm::Value* emitIndexStore(CallExpression const* call) = 0;
    virtual bool mayMoveBlockOf(Expression const* holder) = 0;
    virtual void keepMovedBlock(Expression const* holder, llvm::Value* block) = 0;

    // ---- Run-time errors ----
    // Branches to a new error block when `failed` (i1) holds; emission continues in the new good block.
    virtual void emitRuntimeCheck(llvm::Value* failed, RuntimeError const& error, std::string const& errorBlockName,
                                  std::string const& goodBlockName) = 0;
    // The error of a caught text (ptr) made at run time, when that text is not null.
    virtual void emitRuntimeCheckText(llvm::Value* caught) = 0;

    // What a widget room keeps while this program is emitted, one value per type, made on first use: it
    // ends with the generator, so nothing a program leaves (a build given up halfway) reaches the next one.
    template <class State>
    State& roomState() {
        std::shared_ptr<void>& slot = roomStates[std::type_index(typeid(State))];
        if (!slot) slot = std::make_shared<State>();
        return *static_cast<State*>(slot.get());
    }

protected:
    // The module is made with opaque pointers switched on in the context.
    Emitter(Program const& program, std::map<std::string, StructDefinitionStatement*> const& structDefs);

private:
    // The constant texts made so far, by IR name and content (makeGlobalText).
    std::map<std::pair<std::string, std::string>, llvm::Constant*> globalTexts;
    std::map<std::type_index, std::shared_ptr<void>> roomStates;
};
