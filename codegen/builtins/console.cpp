// The console, process and time built-ins: line input, exit, environment, commands, sleeping and the local time.
#include <llvm/IR/Constants.h>

#include "codegen/builtins/builtin_table.h"
#include "codegen/builtins/value_conversions.h"
#include "codegen/llvm_generator.h"

namespace {
using namespace builtin_values;

constexpr int kAny = BuiltinArity::kAny;
constexpr double kMillisecondsPerSecond = 1000.0;
// What கட்டளை gives when there is no command to run, as `system` gives when no shell starts.
constexpr int64_t kNoCommandStatus = -1;

// A line of standard input without its line feed and carriage returns, after the prompt if any.
llvm::Value* emitLineInput(LLVMGenerator& g, CallExpression const& call) {
    llvm::Value* prompt = evaluatedArgument(g, call, 0);
    prompt = prompt ? textOf(g, prompt) : llvm::ConstantPointerNull::get(g.ptrTy());
    return callHelper(g, "__tamil_read_line", {prompt});
}

// Ends the process; the C library's exit writes out what was printed first.
llvm::Value* emitExit(LLVMGenerator& g, CallExpression const& call) {
    llvm::Value* status = g.builder.getInt32(0);
    if (llvm::Value* given = evaluatedArgument(g, call, 0))
        status = g.builder.CreateTrunc(integerOf(g, given), g.i32Ty());
    g.builder.CreateCall(g.moduleFunction("exit"), {status});
    return g.builder.getInt64(0);
}

// A variable that is not set reads as the empty text.
llvm::Value* emitEnvironment(LLVMGenerator& g, CallExpression const& call) {
    llvm::Value* name = evaluatedArgument(g, call, 0);
    if (!name) return g.makeGlobalText("", "env_empty");
    return callHelper(g, "__tamil_environment", {textOf(g, name)});
}

// The status as `system` reports it.
llvm::Value* emitCommand(LLVMGenerator& g, CallExpression const& call) {
    llvm::Value* command = evaluatedArgument(g, call, 0);
    if (!command) return g.builder.getInt64(kNoCommandStatus);
    return callHelper(g, "__tamil_run_command", {textOf(g, command)});
}

llvm::Value* emitSleep(LLVMGenerator& g, CallExpression const& call, double unitsPerSecond) {
    llvm::Value* duration = evaluatedArgument(g, call, 0);
    if (!duration) return g.builder.getInt64(0);
    llvm::Value* seconds = decimalOf(g, duration);
    if (unitsPerSecond != 1.0)
        seconds = g.builder.CreateFDiv(seconds, llvm::ConstantFP::get(g.doubleTy(), unitsPerSecond));
    callHelper(g, "__tamil_sleep_seconds", {seconds});
    return g.builder.getInt64(0);
}

llvm::Value* emitSleepSeconds(LLVMGenerator& g, CallExpression const& call) { return emitSleep(g, call, 1.0); }

llvm::Value* emitSleepMilliseconds(LLVMGenerator& g, CallExpression const& call) {
    return emitSleep(g, call, kMillisecondsPerSecond);
}

// Arguments are not evaluated: the moment is now.
llvm::Value* emitNow(LLVMGenerator& g, CallExpression const&) { return callHelper(g, "__tamil_now", {}); }

// Formats the time value given, or the current time without one.
llvm::Value* emitFormattedTime(LLVMGenerator& g, CallExpression const& call, const char* format) {
    llvm::Value* moment = evaluatedArgument(g, call, 0);
    moment = moment ? g.asPointer(moment) : llvm::ConstantPointerNull::get(g.ptrTy());
    return callHelper(g, "__tamil_format_time", {moment, g.makeGlobalText(format, "time_fmt")});
}

llvm::Value* emitDate(LLVMGenerator& g, CallExpression const& call) { return emitFormattedTime(g, call, "%d-%m-%Y"); }

llvm::Value* emitTimeOfDay(LLVMGenerator& g, CallExpression const& call) {
    return emitFormattedTime(g, call, "%H:%M:%S");
}

llvm::Value* emitDateAndTime(LLVMGenerator& g, CallExpression const& call) {
    return emitFormattedTime(g, call, "%d-%m-%Y %H:%M:%S");
}

const BuiltinFunction kRows[] = {
    {"உள்ளீடு", {"கேள்"}, {0, kAny}, &emitLineInput},
    {"வெளியேறு", {"நிறுத்து"}, {0, kAny}, &emitExit},
    {"சூழ்நிலை", {"சுற்றுச்சூழல்"}, {0, kAny}, &emitEnvironment},
    {"கட்டளை", {"இயக்கு"}, {0, kAny}, &emitCommand},
    {"தூங்கு", {}, {0, kAny}, &emitSleepSeconds},
    {"தூங்கு_மில்லி", {}, {0, kAny}, &emitSleepMilliseconds},
    {"இப்போதுநேரம்", {}, {0, kAny}, &emitNow},
    {"தேதி", {}, {0, kAny}, &emitDate},
    {"நேரம்", {}, {0, kAny}, &emitTimeOfDay},
    {"முழுவதும்", {}, {0, kAny}, &emitDateAndTime},
};
}  // namespace

BuiltinFamily consoleBuiltins() { return {kRows, sizeof kRows / sizeof kRows[0]}; }
