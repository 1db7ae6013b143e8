// The maths built-ins: the C library's functions, rounding, minimum and maximum, random integers and number conversions.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/argument_kinds.h"
#include "codegen/builtins/builtin_table.h"
#include "codegen/builtins/value_conversions.h"
#include "codegen/emitter.h"
#include "diagnostics/error_codes.h"
#include "parser/ast_base.h"
#include "parser/ast_expressions.h"
#include "runtime/runtime.h"

namespace {
using namespace builtin_values;

// Argument k evaluated; a number, a truth value or a text of a number (read
// by its digits). A list, map, instance, time or lambda is the wrong-kind
// error, never a block read as digits. Null when absent or valueless.
llvm::Value* numberArgument(Emitter& g, CallExpression const& call, size_t k) {
    llvm::Value* value = evaluatedArgument(g, call, k);
    if (value) builtin_kinds::requireKind(g, call, value, call.arguments[k].get(), builtin_kinds::kScalars);
    return value;
}

constexpr int kAny = BuiltinArity::kAny;
// With no argument the random built-in draws from 0 to this, inclusive.
constexpr int64_t kDefaultRandomHighest = 100;

// ---- The C library's functions of decimals ----

enum class DecimalFunction { SquareRoot, Sine, Cosine, Tangent, Logarithm };
const char* libraryName(DecimalFunction function) {
    switch (function) {
        case DecimalFunction::SquareRoot: return "sqrt";
        case DecimalFunction::Sine: return "sin";
        case DecimalFunction::Cosine: return "cos";
        case DecimalFunction::Tangent: return "tan";
        case DecimalFunction::Logarithm: return "log";
    }
    return "sqrt";
}

template <DecimalFunction function>
llvm::Value* emitDecimalFunction(Emitter& g, CallExpression const& call) {
    llvm::Value* x = decimalOf(g, numberArgument(g, call, 0));
    return g.builder.CreateCall(g.moduleFunction(libraryName(function)), {x});
}

llvm::Value* emitPower(Emitter& g, CallExpression const& call) {
    llvm::Value* base = decimalOf(g, numberArgument(g, call, 0));
    llvm::Value* exponent = decimalOf(g, numberArgument(g, call, 1));
    return g.builder.CreateCall(g.moduleFunction("pow"), {base, exponent});
}

// An integer stays an integer and a decimal a decimal; any other value
// counts as the integer it stands for.
llvm::Value* emitAbsolute(Emitter& g, CallExpression const& call) {
    llvm::Value* x = numberArgument(g, call, 0);
    if (!x) return g.builder.getInt64(0);
    if (Emitter::isDecimalValue(x)) {
        llvm::Value* value = decimalOf(g, x);
        return g.builder.CreateCall(g.moduleFunction("fabs"), {value});
    }
    // A list element, map value or parameter may hold a decimal: it stays one.
    if (Emitter::isInt64Value(x) && !llvm::isa<llvm::ConstantInt>(x))
        return callHelper(g, "__tamil_absolute_dynamic", {x});
    llvm::Value* whole = integerOf(g, x);
    llvm::Value* negative = g.builder.CreateICmpSLT(whole, g.builder.getInt64(0));
    return g.builder.CreateSelect(negative, g.builder.CreateNeg(whole), whole);
}

// ---- Rounding to an integer ----

const char* roundingFunction(tamil_rounding mode) {
    switch (mode) {
        case TAMIL_ROUND_UP: return "ceil";
        case TAMIL_ROUND_DOWN: return "floor";
        default: return "round";
    }
}

template <tamil_rounding mode>
llvm::Value* emitRounding(Emitter& g, CallExpression const& call) {
    llvm::Value* x = numberArgument(g, call, 0);
    if (!x) return g.builder.getInt64(0);
    llvm::Value* modeValue = g.builder.getInt64(mode);
    bool decimal = Emitter::isDecimalValue(x) || Emitter::isPointerValue(x);
    if (decimal && g.webMode)
        return wholeOf(g, g.builder.CreateCall(g.moduleFunction(roundingFunction(mode)), {decimalOf(g, x)}));
    if (decimal) return callHelper(g, "__tamil_round", {decimalOf(g, x), modeValue});
    // A list element may hold a decimal: the registry tells at run time.
    if (Emitter::isInt64Value(x) && !llvm::isa<llvm::ConstantInt>(x))
        return callHelper(g, "__tamil_round_dynamic", {x, modeValue});
    return integerOf(g, x);
}

// ---- Minimum and maximum ----

// Two integers compare as integers and meet a decimal as a decimal; a value
// that may be dynamic (an element holding a decimal or a text) is compared at
// run time the way the comparison operators compare it.
template <bool largest>
llvm::Value* emitExtreme(Emitter& g, CallExpression const& call) {
    if (call.arguments.empty()) return g.builder.getInt64(0);
    llvm::Value* a = numberArgument(g, call, 0);
    if (call.arguments.size() == 1) return a ? a : g.builder.getInt64(0);
    llvm::Value* b = numberArgument(g, call, 1);
    if (!a) a = g.builder.getInt64(0);
    if (!b) b = g.builder.getInt64(0);

    if (Emitter::isDecimalValue(a) || Emitter::isDecimalValue(b)) {
        a = decimalOf(g, a);
        b = decimalOf(g, b);
        llvm::Value* firstWins = largest ? g.builder.CreateFCmpOGT(a, b) : g.builder.CreateFCmpOLT(a, b);
        return g.builder.CreateSelect(firstWins, a, b);
    }
    auto word = [&](llvm::Value* v) {
        return Emitter::isPointerValue(v) ? g.toDynamicValue(v) : v;
    };
    bool bothPlain = !Emitter::isPointerValue(a) && !Emitter::isPointerValue(b) &&
                     (!Emitter::isInt64Value(a) || llvm::isa<llvm::ConstantInt>(a)) &&
                     (!Emitter::isInt64Value(b) || llvm::isa<llvm::ConstantInt>(b));
    if (bothPlain) {
        a = integerOf(g, a);
        b = integerOf(g, b);
        llvm::Value* firstWins = largest ? g.builder.CreateICmpSGT(a, b) : g.builder.CreateICmpSLT(a, b);
        return g.builder.CreateSelect(firstWins, a, b);
    }
    auto dynamic = [&](llvm::Value* v) {
        if (Emitter::isPointerValue(v) || Emitter::isInt64Value(v)) return word(v);
        return integerOf(g, v);
    };
    return callHelper(g, "__tamil_min_max", {dynamic(a), dynamic(b), g.builder.getInt64(largest ? 1 : 0)});
}

// ---- Random integers ----

// A web application has no run-time helpers: rand() signed-remainder the
// span, plus the lower end; an empty or reversed span counts as 1.
llvm::Value* emitRandomInCode(Emitter& g, llvm::Value* lowest, llvm::Value* highest) {
    llvm::Value* draw = g.builder.CreateZExt(g.builder.CreateCall(g.moduleFunction("rand")), g.i64Ty());
    llvm::Value* span = g.builder.CreateAdd(g.builder.CreateSub(highest, lowest), g.builder.getInt64(1));
    llvm::Value* modulus = g.builder.CreateSelect(g.builder.CreateICmpSGT(span, g.builder.getInt64(0)), span,
                                                  g.builder.getInt64(1));
    return g.builder.CreateAdd(g.builder.CreateSRem(draw, modulus), lowest);
}

// None: 0 to 100; n: 0 to n - 1; lo, hi: lo to hi. An empty range gives its lower end.
llvm::Value* emitRandom(Emitter& g, CallExpression const& call) {
    llvm::Value* lowest = g.builder.getInt64(0);
    llvm::Value* highest = g.builder.getInt64(kDefaultRandomHighest);
    if (call.arguments.size() == 1) {
        llvm::Value* count = integerOf(g, numberArgument(g, call, 0));
        llvm::Value* positive = g.builder.CreateICmpSGT(count, lowest);
        highest = g.builder.CreateSelect(positive, g.builder.CreateSub(count, g.builder.getInt64(1)), lowest);
    } else if (call.arguments.size() >= 2) {
        lowest = integerOf(g, numberArgument(g, call, 0));
        highest = integerOf(g, numberArgument(g, call, 1));
    }
    if (g.webMode) return emitRandomInCode(g, lowest, highest);
    return callHelper(g, "__tamil_random_between", {lowest, highest});
}

// ---- Conversions ----

llvm::Value* emitToInteger(Emitter& g, CallExpression const& call) {
    return integerOf(g, numberArgument(g, call, 0));
}

llvm::Value* emitToDecimal(Emitter& g, CallExpression const& call) {
    return decimalOf(g, numberArgument(g, call, 0));
}

const BuiltinFunction kRows[] = {
    {"வர்க்கமூலம்", {}, {1, kAny}, BuiltinResult::Decimal, &emitDecimalFunction<DecimalFunction::SquareRoot>, {"எண்|x"}},
    {"அடுக்கு", {}, {2, kAny}, BuiltinResult::Decimal, &emitPower, {"அடிமானம்|base|x", "அடுக்கெண்|exponent|y"}},
    {"தனிமதிப்பு", {}, {1, kAny}, BuiltinResult::AsArgument, &emitAbsolute, {"எண்|x"}},
    {"சைன்", {}, {1, kAny}, BuiltinResult::Decimal, &emitDecimalFunction<DecimalFunction::Sine>, {"எண்|x"}},
    {"காஸ்", {}, {1, kAny}, BuiltinResult::Decimal, &emitDecimalFunction<DecimalFunction::Cosine>, {"எண்|x"}},
    {"டேன்", {}, {1, kAny}, BuiltinResult::Decimal, &emitDecimalFunction<DecimalFunction::Tangent>, {"எண்|x"}},
    {"மடக்கு", {}, {1, kAny}, BuiltinResult::Decimal, &emitDecimalFunction<DecimalFunction::Logarithm>, {"எண்|x"}},
    {"முழுமை", {"முழுமையாக்கு"}, {0, kAny}, BuiltinResult::Integer, &emitRounding<TAMIL_ROUND_NEAREST>, {"எண்|x"}},
    {"மேல்எண்", {"மேல்முழுமை"}, {0, kAny}, BuiltinResult::Integer, &emitRounding<TAMIL_ROUND_UP>, {"எண்|x"}},
    {"கீழ்எண்", {"கீழ்முழுமை"}, {0, kAny}, BuiltinResult::Integer, &emitRounding<TAMIL_ROUND_DOWN>, {"எண்|x"}},
    {"குறைந்தபட்சம்", {"குறைந்தது"}, {0, kAny}, BuiltinResult::AsArgument, &emitExtreme<false>, {"முதல்|a|x", "இரண்டாம்|b|y"}},
    {"அதிகபட்சம்", {"கூடியது"}, {0, kAny}, BuiltinResult::AsArgument, &emitExtreme<true>, {"முதல்|a|x", "இரண்டாம்|b|y"}},
    {"சீரற்ற_எண்", {"வாய்ப்பு_எண்", "அதிர்ஷ்ட_எண்"}, {0, kAny}, BuiltinResult::Integer, &emitRandom, {"கீழ்|low|min", "மேல்|high|max"}},
    {"எண்", {}, {1, kAny}, BuiltinResult::Integer, &emitToInteger, {"மதிப்பு|value|x"}},
    {"தசமம்", {}, {0, kAny}, BuiltinResult::Decimal, &emitToDecimal, {"மதிப்பு|value|x"}},
};
}  // namespace

BuiltinFamily mathsBuiltins() { return {kRows, sizeof kRows / sizeof kRows[0]}; }
