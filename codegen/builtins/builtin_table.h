// The built-in function table: one row per built-in word, its aliases, its argument count and its emitter.
#pragma once

#include <string>
#include <vector>

#include <llvm/IR/Value.h>

#include "parser/ast_base.h"

class Emitter;

// How many arguments a built-in takes: from `least` to `most`, or any number from `least`.
struct BuiltinArity {
    static constexpr int kAny = -1;
    int least;
    int most;
};

// What a built-in hands back. Kind inference, declarations and the emitter
// all read it from the row: a value of a static kind travels as that kind's
// plain type; a dynamic one as the dynamic value word.
enum class BuiltinResult {
    Nothing,     // a statement's word (the range the for loop reads)
    Integer,
    Decimal,
    Text,
    Truth,
    List,
    Map,
    Time,
    AsArgument,  // the kind of the values it is given (for a list, its elements')
    Dynamic,     // known only at run time
};

// The kind a call's value is declared with, one row per result: INFER where
// the arguments or the run time decide (AsArgument, Dynamic, Nothing).
VarType builtinResultVarType(BuiltinResult result);

// Emits one call whose argument count has been checked; null when the call gives no value.
using BuiltinEmitter = llvm::Value* (*)(Emitter& generator, CallExpression const& call);

struct BuiltinFunction {
    const char* word;
    std::vector<const char*> aliases;
    BuiltinArity arity;
    BuiltinResult result;
    // Null for a word that only a statement reads (the for loop's range):
    // a plain call of it is an ordinary function call.
    BuiltinEmitter emit;
    // The names of its parameters in order, each "Tamil|english|…": a named
    // argument goes to the parameter whose name it gives (ஞவ-331 for another).
    std::vector<const char*> params = {};
    // The web built-ins read their own argument names (roles, not places).
    bool readsOwnNames = false;
};

// A list method of a receiver call (`lst.சேர்(x)`): the receiver is evaluated
// before the row is looked up, and the emitter gets its value.
using ListMethodEmitter = llvm::Value* (*)(Emitter& generator, CallExpression const& call, llvm::Value* list);

struct ListMethod {
    const char* word;
    BuiltinResult result;
    size_t arguments;  // the one argument count it takes
    ListMethodEmitter emit;
};

// The rows of one family file, as that file lists them.
struct BuiltinFamily {
    BuiltinFunction const* rows;
    size_t count;
};

// Every row of every family, in family order.
std::vector<BuiltinFunction const*> allBuiltins();

// The row of a built-in word or alias; null for any other name.
BuiltinFunction const* findBuiltin(std::string const& name);

// The list method of that name; null for any other (a structure's method).
ListMethod const* findListMethod(std::string const& name);

// Emits the call through the row: named arguments placed at the parameters
// they name, then the argument count checked, then the row's emitter.
llvm::Value* emitBuiltinCall(Emitter& generator, BuiltinFunction const& builtin, CallExpression const& call);

// ஞவ-331 at the call's line unless the call gives the built-in an argument count it takes.
void requireBuiltinArity(Emitter& generator, BuiltinFunction const& builtin, CallExpression const& call);

// The detail of ஞவ-331: "'name' <accepted> உள்ளீடுகளை ஏற்கும், ஆனால் <given> கொடுக்கப்பட்டுள்ளது."
std::string argumentCountDetail(std::string const& name, std::string const& accepted, size_t given);

// Family files emit through the generator's private helpers: each family
// declares its emitters here, and defines them in its own file.
struct BuiltinEmitters {
    // collections.cpp
    static llvm::Value* indexStore(Emitter& generator, CallExpression const& call);
    // lists.cpp: the list steps that need the generator's own element access and variables.
    // Appends the value of `valueNode`; the list value it now lives in (moved when full and held by a variable).
    static llvm::Value* append(Emitter& generator, Expression const* listNode, llvm::Value* list,
                               Expression const* valueNode);
    static llvm::Value* checkedRead(Emitter& generator, llvm::Value* list, llvm::Value* index);
    static void checkedWrite(Emitter& generator, llvm::Value* list, llvm::Value* index, llvm::Value* value);
    // Elements, pairs or text bytes of an evaluated value whose node is `node`;
    // a refusal names the line and `name`, the word that asked.
    static llvm::Value* length(Emitter& generator, int line, std::string const& name, Expression const* node,
                               llvm::Value* value);
    // text.cpp: any value as text, as joining shows it; a truth value as its word.
    static llvm::Value* valueAsText(Emitter& generator, llvm::Value* value, Expression const* node);
};

// ---- Families (one file each) ----
BuiltinFamily collectionBuiltins();  // collections.cpp: element store, range
BuiltinFamily listBuiltins();        // lists.cpp: the name calls of list and map work
BuiltinFamily typeOfBuiltins();      // type_of.cpp: என்னவகை
BuiltinFamily uiStateBuiltins();     // ui_state.cpp: named UI state and navigation
BuiltinFamily webServiceBuiltins();  // web_service.cpp: clipboard, storage, JSON, HTTP, evaluator
BuiltinFamily textBuiltins();        // text.cpp: case, trimming, to text, search, substring, replace, split
BuiltinFamily fileBuiltins();        // files.cpp: files and folders
BuiltinFamily mathsBuiltins();       // maths.cpp: maths, rounding, extremes, random numbers, conversions
BuiltinFamily consoleBuiltins();     // console.cpp: input, exit, environment, commands, sleep, time

// list_methods.cpp: the receiver forms of the list built-ins.
struct ListMethodFamily {
    ListMethod const* rows;
    size_t count;
};
ListMethodFamily listMethods();
// The method through its row: ஞவ-331 at the call's line unless the call gives
// it the argument count it takes, then its emitter.
llvm::Value* emitListMethod(Emitter& generator, ListMethod const& method, CallExpression const& call,
                            llvm::Value* list);

// The range word the for loop reads.
extern const char* const kRangeWord;
