// What kind of value a built-in is handed: told from the IR type and the expression where they tell it, from the block registry at run time otherwise.
#pragma once

#include <cstdint>
#include <string>

#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/Value.h>

#include "parser/ast_base.h"
#include "runtime/runtime.h"

class Emitter;

namespace builtin_kinds {
// The kinds a built-in tells apart; numbered as the run-time helpers number them.
enum class ArgumentKind : int64_t {
    Unknown = -1,  // only the run time can tell
    Integer = TAMIL_VALUE_INTEGER,
    Decimal = TAMIL_VALUE_DECIMAL,
    Text = TAMIL_VALUE_TEXT,
    Truth = TAMIL_VALUE_TRUTH,
    List = TAMIL_VALUE_LIST,
    Map = TAMIL_VALUE_MAP,
    Instance = TAMIL_VALUE_INSTANCE,
    Time = TAMIL_VALUE_TIME,
    Lambda = TAMIL_VALUE_LAMBDA,
};

// The kind's name as the type-of built-in and every refusal say it.
const char* kindWord(ArgumentKind kind);

// A set of kinds, one bit per kind.
using KindSet = int64_t;
constexpr KindSet kindBit(ArgumentKind kind) { return KindSet{1} << static_cast<int64_t>(kind); }
constexpr KindSet kNumbers = kindBit(ArgumentKind::Integer) | kindBit(ArgumentKind::Decimal) | kindBit(ArgumentKind::Truth);
// What converts to a number or is written as a text: numbers, truth values and texts.
constexpr KindSet kScalars = kNumbers | kindBit(ArgumentKind::Text);
constexpr KindSet kLists = kindBit(ArgumentKind::List);
constexpr KindSet kMeasurable = kindBit(ArgumentKind::Text) | kindBit(ArgumentKind::List) | kindBit(ArgumentKind::Map);
constexpr KindSet kTimes = kindBit(ArgumentKind::Time);
constexpr KindSet kEveryKind = (KindSet{1} << TAMIL_VALUE_KIND_COUNT) - 1;

// The kind the generator can tell without running the program; Unknown when
// the value may hold another kind at run time (an element, a variable that
// was given other kinds, a function's result).
ArgumentKind staticKindOf(Emitter& g, llvm::Value* value, Expression const* node);

// The one place the built-ins ask the run time what a value is: the i64
// kind number (ArgumentKind) of an i64 or pointer value.
llvm::Value* runtimeKindOf(Emitter& g, llvm::Value* value);

// The name the call wrote (an alias stays an alias).
std::string calledName(CallExpression const& call);

// Unless the value's kind is in `accepted`: ஞவ-303 at the call's line, at
// compile time when the kind is known then, otherwise as the run-time error
// (caught by try blocks) naming the line, the built-in and the kind it got.
// A web application has no registry: there only compile-time kinds are checked.
void requireKind(Emitter& g, CallExpression const& call, llvm::Value* value, Expression const* node,
                 KindSet accepted);
// The same for a word that is no call (a member read): the line and the name it is refused under.
void requireKind(Emitter& g, int line, std::string const& name, llvm::Value* value, Expression const* node,
                 KindSet accepted);

// Any value as printing shows it (a list as its elements, a time as its date
// and time of day); a text stays itself.
llvm::Value* textFormOf(Emitter& g, llvm::Value* value, Expression const* node);
// A function of the module called by its plain name (a C library function, a
// run-time helper): ஞவ-331 at the call's line for more arguments than it
// takes (a variadic one takes any number).
void requireLibraryArgumentCount(Emitter& g, CallExpression const& call, std::string const& name,
                                 llvm::FunctionType* type);

// What such a function's pointer parameter is given: a text or another block,
// never a number or truth value taken as an address.
void requireLibraryPointer(Emitter& g, CallExpression const& call, llvm::Value* value, Expression const* node);
}  // namespace builtin_kinds
