// Test support for the UI code generator: web programs generated as the web build does, their runtime calls described.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/IR/InstrTypes.h>
#include <llvm/IR/Instructions.h>

#include "tests/llvm/program_runner.h"

namespace ui_test {

using llvm_test::RunResult;

// A value as the test reads it: numbers, "texts" of constant globals,
// float arithmetic spelled out, calls and named values by name.
inline std::string describe(llvm::Value const* v) {
    if (auto const* number = llvm::dyn_cast<llvm::ConstantFP>(v)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", number->getValueAPF().convertToFloat());
        return text;
    }
    if (auto const* integer = llvm::dyn_cast<llvm::ConstantInt>(v)) return std::to_string(integer->getSExtValue());
    if (auto const* global = llvm::dyn_cast<llvm::GlobalVariable>(v)) {
        auto const* data = global->hasInitializer()
                               ? llvm::dyn_cast<llvm::ConstantDataSequential>(global->getInitializer())
                               : nullptr;
        if (data && data->isCString()) return "\"" + data->getAsCString().str() + "\"";
        // The empty text is a zero array.
        if (global->hasInitializer() && llvm::isa<llvm::ConstantAggregateZero>(global->getInitializer())) return "\"\"";
        return "@" + global->getName().str();
    }
    if (auto const* function = llvm::dyn_cast<llvm::Function>(v)) return "@" + function->getName().str();
    if (auto const* op = llvm::dyn_cast<llvm::BinaryOperator>(v)) {
        const char* sign = op->getOpcode() == llvm::Instruction::FAdd   ? " + "
                           : op->getOpcode() == llvm::Instruction::FSub ? " - "
                           : op->getOpcode() == llvm::Instruction::FMul ? " * "
                           : op->getOpcode() == llvm::Instruction::FDiv ? " / "
                                                                         : " ? ";
        return "(" + describe(op->getOperand(0)) + sign + describe(op->getOperand(1)) + ")";
    }
    if (auto const* select = llvm::dyn_cast<llvm::SelectInst>(v))
        return "select(" + describe(select->getCondition()) + ", " + describe(select->getTrueValue()) + ", " +
               describe(select->getFalseValue()) + ")";
    if (auto const* compare = llvm::dyn_cast<llvm::FCmpInst>(v))
        return "(" + describe(compare->getOperand(0)) + " " + llvm::CmpInst::getPredicateName(compare->getPredicate()).str() +
               " " + describe(compare->getOperand(1)) + ")";
    if (auto const* call = llvm::dyn_cast<llvm::CallInst>(v)) {
        if (!call->getName().empty()) return "%" + call->getName().str();
        return call->getCalledFunction() ? call->getCalledFunction()->getName().str() + "()" : "call";
    }
    if (v->hasName()) return "%" + v->getName().str();
    return "?";
}

// Every call in the function of the runtime ("irvam_" and "emscripten_"
// names), one line each: the name without "irvam_", then the arguments.
inline std::string runtimeCalls(llvm::Function const& function) {
    std::string out;
    for (llvm::BasicBlock const& block : function)
        for (llvm::Instruction const& instruction : block) {
            auto const* call = llvm::dyn_cast<llvm::CallInst>(&instruction);
            llvm::Function const* callee = call ? call->getCalledFunction() : nullptr;
            if (!callee) continue;
            std::string name = callee->getName().str();
            if (name.rfind("irvam_", 0) == 0)
                name.erase(0, 6);
            else if (name.rfind("emscripten_", 0) != 0)
                continue;
            out += name + "(";
            for (unsigned i = 0; i < call->arg_size(); ++i) out += (i ? ", " : "") + describe(call->getArgOperand(i));
            out += ")\n";
        }
    return out;
}

// Generates the program in web mode, as the web build does, in a child; `report`
// prints what the test compares on standard output. The frame is read whole unless
// `sliceInstructions` asks it cut into functions as the web build cuts it.
template <class Report>
RunResult generateWeb(std::string const& source, Report report, size_t sliceInstructions = 0) {
    return llvm_test::inChild([&] {
        llvm_test::withGenerator(source, [&](LLVMGenerator& generator) {
            generator.webMode = true;
            generator.frameSliceInstructions = sliceInstructions;
            generator.generate();
            report(generator);
        });
    });
}

// The runtime calls of the frame function of a web program ("" in stdout when it has none).
inline RunResult frameCalls(std::string const& source) {
    return generateWeb(source, [](LLVMGenerator& g) {
        std::cout << runtimeCalls(*g.module->getFunction("irvam_render_frame"));
    });
}

// A web application around a body widget and logic lines (each indented by the caller).
// The runtime's own dark page (#0B0F1B), on which a text without a colour of its own is white; pass "" for the
// page template's white page.
const char* const kDarkPageHeader = "பின்னணி: \"#0B0F1B\"";
inline std::string webApp(std::string const& body, std::string const& logic = "",
                          std::string const& header = kDarkPageHeader) {
    return "வலைதளம் சோதனை(\n    தலைமை(" + header + ")\n    குமரி(\n        " + body + "\n    )\n    வரையறை(\n" + logic +
           "    )\n)\n";
}

// The frame's calls between begin_frame and end_frame, which every frame makes.
inline std::string framed(std::string const& calls) { return "web_begin_frame()\n" + calls + "web_end_frame()\n"; }

}  // namespace ui_test
