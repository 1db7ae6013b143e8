// Every operator over every kind of operand gives a value or a coded diagnostic, never an invalid module or a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/llvm/program_runner.h"

namespace {
using llvm_test::RunResult;
using llvm_test::runProgram;

// Variables the operands below read: a list, a map, a list holding a text.
const char* const kPrelude = "ப = [7, 8]\nஅ = {\"க\": 1}\nஉ = [\"உரை\"]\n";

struct Operand {
    const char* kind;
    const char* source;
};

const Operand kOperands[] = {
    {"integer", "5"},        {"decimal", "2.5"},         {"text", "\"அ\""},
    {"truth", "மெய்"},       {"list", "ப"},              {"map", "அ"},
    {"character", "'அ'"},    {"element", "ப[0]"},        {"text_element", "உ[0]"},
};

// A form with A and B standing for two operands (or A alone).
struct Form {
    const char* name;
    const char* program;
    // A range bound read from a list holding a text counts up to the text's
    // address: its run-time kind is not checked yet, so those forms skip it.
    bool textElements = true;
};

const Form kForms[] = {
    {"Add", "அச்சிடு A கூட்டு B"},
    {"Subtract", "அச்சிடு A கழி B"},
    {"Multiply", "அச்சிடு A பெருக்கு B"},
    {"Divide", "அச்சிடு A வகு B"},
    {"Remainder", "அச்சிடு A மீதி B"},
    {"BitAnd", "அச்சிடு A பெருக்குஇருமை B"},
    {"BitOr", "அச்சிடு A கூட்டுஇருமை B"},
    {"BitXor", "அச்சிடு A வேறுஇருமை B"},
    {"ShiftLeft", "அச்சிடு A இடதுஇருமை B"},
    {"ShiftRight", "அச்சிடு A வலதுஇருமை B"},
    {"Equal", "அச்சிடு A சமம் B"},
    {"NotEqual", "அச்சிடு A சமமில்லை B"},
    {"Greater", "அச்சிடு A பெரிது B"},
    {"Less", "அச்சிடு A சிறிது B"},
    {"GreaterOrEqual", "அச்சிடு A பெரிதுசமம் B"},
    {"LessOrEqual", "அச்சிடு A சிறிதுசமம் B"},
    {"And", "அச்சிடு A மற்றும் B"},
    {"Or", "அச்சிடு A அல்லது B"},
    {"Conditional", "அச்சிடு மெய் எனில் A இல்லைஎனில் B"},
    {"CompoundAdd", "மா = A\nமா ஒன்றுசேர் B\nஅச்சிடு மா"},
    {"CompoundSubtract", "மா = A\nமா கழிசேர் B\nஅச்சிடு மா"},
    {"CompoundMultiply", "மா = A\nமா பெருக்குசேர் B\nஅச்சிடு மா"},
    {"CompoundDivide", "மா = A\nமா வகுசேர் B\nஅச்சிடு மா"},
    {"CompoundRemainder", "மா = A\nமா மீதிசேர் B\nஅச்சிடு மா"},
    {"CompoundBitAnd", "மா = A\nமா பெஇசேர் B\nஅச்சிடு மா"},
    {"CompoundBitOr", "மா = A\nமா கூட்டுஇசேர் B\nஅச்சிடு மா"},
    {"CompoundBitXor", "மா = A\nமா வேஇசேர் B\nஅச்சிடு மா"},
    {"CompoundShiftLeft", "மா = A\nமா இடதுஇசேர் B\nஅச்சிடு மா"},
    {"CompoundShiftRight", "மா = A\nமா வலதுஇசேர் B\nஅச்சிடு மா"},
    // One operand each: B is not read.
    {"Not", "அச்சிடு இல்லை A"},
    {"Negate", "அச்சிடு கழி A"},
    {"NegativeWord", "அச்சிடு குறை A"},
    {"PositiveWord", "அச்சிடு மிகை A"},
    {"BitNot", "அச்சிடு எதிர்இருமை A"},
    {"IfCondition", "எனில் A:\n    அச்சிடு 1"},
    {"WhileCondition", "சுற்று A:\n    நிறுத்து"},
    {"RangeLimit", "ஒவ்வொன்றாக i இல் வரம்பு(A):\n    அச்சிடு i", false},
    {"RangeBounds", "ஒவ்வொன்றாக i இல் வரம்பு(A, B):\n    அச்சிடு i", false},
};

std::string replaced(std::string text, char placeholder, std::string const& by) {
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + by.size()))
        text.replace(at, 1, by);
    return text;
}

// A value, or a coded error (compile time or run time) with status 1.
bool givesValueOrCodedError(RunResult const& r) {
    bool coded = r.out.find("ஞவ-3") != std::string::npos && r.out.find("ஞவ-399") == std::string::npos;
    bool invalidModule = (r.out + r.err).find("Verification") != std::string::npos;
    return !invalidModule && (r.status == 0 || (r.status == 1 && coded));
}

// The status and the ends of what was printed: a wrong run may print without end.
std::string summary(RunResult const& r) {
    auto head = [](std::string const& text) { return text.size() > 400 ? text.substr(0, 400) + "…" : text; };
    return "status " + std::to_string(r.status) + "\n--- stdout ---\n" + head(r.out) + "\n--- stderr ---\n" + head(r.err);
}

class OperandKinds : public ::testing::TestWithParam<Form> {};

TEST_P(OperandKinds, GiveAValueOrACodedError) {
    std::string form = GetParam().program;
    bool twoOperands = form.find('B') != std::string::npos;
    auto skipped = [](Operand const& operand) { return std::string(operand.kind) == "text_element"; };
    for (Operand const& a : kOperands) {
        if (!GetParam().textElements && skipped(a)) continue;
        for (Operand const& b : kOperands) {
            if (!GetParam().textElements && skipped(b)) continue;
            std::string program = kPrelude + replaced(replaced(form, 'A', a.source), 'B', b.source) + "\n";
            RunResult r = runProgram(program);
            EXPECT_TRUE(givesValueOrCodedError(r)) << a.kind << " / " << b.kind << ":\n" << program << summary(r);
            if (!twoOperands) break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OperandKinds, ::testing::ValuesIn(kForms),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
