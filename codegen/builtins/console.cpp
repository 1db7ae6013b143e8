// The console, process and time built-ins: line input, exit, environment, commands, sleeping and the local time.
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

constexpr int kAny = BuiltinArity::kAny;
constexpr double kMillisecondsPerSecond = 1000.0;
// What கட்டளை gives when there is no command to run, as `system` gives when no shell starts.
constexpr int64_t kNoCommandStatus = -1;
// An exit status is one byte; the process reports any other as this failure, never as success.
constexpr int64_t kHighestStatus = 255;
constexpr int32_t kStatusOutOfRange = 1;

// Argument k evaluated, checked to be of a kind in `accepted`; null when absent or valueless.
llvm::Value* checkedArgument(Emitter& g, CallExpression const& call, size_t k, builtin_kinds::KindSet accepted) {
    llvm::Value* value = evaluatedArgument(g, call, k);
    if (value) builtin_kinds::requireKind(g, call, value, call.arguments[k].get(), accepted);
    return value;
}

// A line of standard input without its line feed and carriage returns, after the prompt if any.
llvm::Value* emitLineInput(Emitter& g, CallExpression const& call) {
    llvm::Value* prompt = checkedArgument(g, call, 0, builtin_kinds::kScalars);
    prompt = prompt ? textOf(g, prompt) : llvm::ConstantPointerNull::get(g.ptrTy());
    return callHelper(g, "__tamil_read_line", {prompt});
}

// Ends the process; the C library's exit writes out what was printed first.
// A status outside 0 to 255 would be cut to its low byte (256 to 0, success):
// it ends the program with a failure status instead.
llvm::Value* emitExit(Emitter& g, CallExpression const& call) {
    llvm::Value* status = g.builder.getInt32(0);
    if (llvm::Value* given = checkedArgument(g, call, 0, builtin_kinds::kScalars)) {
        llvm::Value* whole = integerOf(g, given);
        llvm::Value* inRange = g.builder.CreateICmpULE(whole, g.builder.getInt64(kHighestStatus), "status_fits");
        status = g.builder.CreateSelect(inRange, g.builder.CreateTrunc(whole, g.i32Ty()),
                                        g.builder.getInt32(kStatusOutOfRange));
    }
    g.builder.CreateCall(g.moduleFunction("exit"), {status});
    return g.builder.getInt64(0);
}

// A variable that is not set reads as the empty text.
llvm::Value* emitEnvironment(Emitter& g, CallExpression const& call) {
    llvm::Value* name = checkedArgument(g, call, 0, builtin_kinds::kScalars);
    if (!name) return g.makeGlobalText("", "env_empty");
    return callHelper(g, "__tamil_environment", {textOf(g, name)});
}

// The status as `system` reports it.
llvm::Value* emitCommand(Emitter& g, CallExpression const& call) {
    llvm::Value* command = checkedArgument(g, call, 0, builtin_kinds::kScalars);
    if (!command) return g.builder.getInt64(kNoCommandStatus);
    return callHelper(g, "__tamil_run_command", {textOf(g, command)});
}

llvm::Value* emitSleep(Emitter& g, CallExpression const& call, double unitsPerSecond) {
    llvm::Value* duration = checkedArgument(g, call, 0, builtin_kinds::kScalars);
    if (!duration) return g.builder.getInt64(0);
    llvm::Value* seconds = decimalOf(g, duration);
    if (unitsPerSecond != 1.0)
        seconds = g.builder.CreateFDiv(seconds, llvm::ConstantFP::get(g.doubleTy(), unitsPerSecond));
    callHelper(g, "__tamil_sleep_seconds", {seconds});
    return g.builder.getInt64(0);
}

llvm::Value* emitSleepSeconds(Emitter& g, CallExpression const& call) { return emitSleep(g, call, 1.0); }

llvm::Value* emitSleepMilliseconds(Emitter& g, CallExpression const& call) {
    return emitSleep(g, call, kMillisecondsPerSecond);
}

// Arguments are not evaluated: the moment is now.
llvm::Value* emitNow(Emitter& g, CallExpression const&) { return callHelper(g, "__tamil_now", {}); }

// Formats the time value given, or the current time without one. Only a time
// value is read as one: anything else is the wrong-kind error.
llvm::Value* emitFormattedTime(Emitter& g, CallExpression const& call, const char* format) {
    llvm::Value* moment = checkedArgument(g, call, 0, builtin_kinds::kTimes);
    moment = moment ? g.asPointer(moment) : llvm::ConstantPointerNull::get(g.ptrTy());
    return callHelper(g, "__tamil_format_time", {moment, g.makeGlobalText(format, "time_fmt")});
}

llvm::Value* emitDate(Emitter& g, CallExpression const& call) { return emitFormattedTime(g, call, "%d-%m-%Y"); }

llvm::Value* emitTimeOfDay(Emitter& g, CallExpression const& call) {
    return emitFormattedTime(g, call, "%H:%M:%S");
}

llvm::Value* emitDateAndTime(Emitter& g, CallExpression const& call) {
    return emitFormattedTime(g, call, TAMIL_FULL_TIME_FORMAT);
}

const BuiltinFunction kRows[] = {
    {"உள்ளீடு", {"கேள்"}, {0, kAny}, BuiltinResult::Text, &emitLineInput, {"செய்தி|prompt"}},
    {"வெளியேறு", {"நிறுத்து"}, {0, kAny}, BuiltinResult::Integer, &emitExit, {"நிலை|status|code"}},
    {"சூழ்நிலை", {"சுற்றுச்சூழல்"}, {0, kAny}, BuiltinResult::Text, &emitEnvironment, {"பெயர்|name"}},
    {"கட்டளை", {"இயக்கு"}, {0, kAny}, BuiltinResult::Integer, &emitCommand, {"கட்டளை|command|cmd|c"}},
    {"தூங்கு", {}, {0, kAny}, BuiltinResult::Integer, &emitSleepSeconds, {"நொடிகள்|seconds|s"}},
    {"தூங்கு_மில்லி", {}, {0, kAny}, BuiltinResult::Integer, &emitSleepMilliseconds, {"மில்லிநொடிகள்|milliseconds|ms"}},
    {"இப்போதுநேரம்", {}, {0, kAny}, BuiltinResult::Time, &emitNow},
    {"தேதி", {}, {0, kAny}, BuiltinResult::Text, &emitDate, {"நேரம்|time|t"}},
    {"நேரம்", {}, {0, kAny}, BuiltinResult::Text, &emitTimeOfDay, {"நேரம்|time|t"}},
    {"முழுவதும்", {}, {0, kAny}, BuiltinResult::Text, &emitDateAndTime, {"நேரம்|time|t"}},
};
}  // namespace

BuiltinFamily consoleBuiltins() { return {kRows, sizeof kRows / sizeof kRows[0]}; }
