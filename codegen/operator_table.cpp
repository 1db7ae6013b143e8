// The operator table room: one row per two-operand operator.
#include "codegen/operator_table.h"

#include <string_view>
#include <unordered_map>

namespace {
using Op = llvm::Instruction;
using P = llvm::CmpInst;
constexpr auto kNone = Op::BinaryOpsEnd;
constexpr auto kNoPredicate = P::BAD_ICMP_PREDICATE;

const BinaryOperatorRow kRows[] = {
    {"கூட்டு", "+", OperatorGroup::Arithmetic, Op::Add, Op::FAdd, kNoPredicate, kNoPredicate, "addtmp"},
    {"இணை", "", OperatorGroup::Join, kNone, kNone, kNoPredicate, kNoPredicate, ""},
    {"கழி", "-", OperatorGroup::Arithmetic, Op::Sub, Op::FSub, kNoPredicate, kNoPredicate, "subtmp"},
    {"பெருக்கு", "*", OperatorGroup::Arithmetic, Op::Mul, Op::FMul, kNoPredicate, kNoPredicate, "multmp"},
    {"வகு", "/", OperatorGroup::Division, Op::SDiv, Op::FDiv, kNoPredicate, kNoPredicate, "divtmp"},
    {"மீதி", "%", OperatorGroup::Division, Op::SRem, Op::FRem, kNoPredicate, kNoPredicate, "remtmp"},
    {"பெருக்குஇருமை", "&", OperatorGroup::Bitwise, Op::And, kNone, kNoPredicate, kNoPredicate, "bit_and"},
    {"கூட்டுஇருமை", "|", OperatorGroup::Bitwise, Op::Or, kNone, kNoPredicate, kNoPredicate, "bit_or"},
    {"வேறுஇருமை", "^", OperatorGroup::Bitwise, Op::Xor, kNone, kNoPredicate, kNoPredicate, "bit_xor"},
    {"இடதுஇருமை", "<<", OperatorGroup::Bitwise, Op::Shl, kNone, kNoPredicate, kNoPredicate, "shl"},
    {"வலதுஇருமை", ">>", OperatorGroup::Bitwise, Op::AShr, kNone, kNoPredicate, kNoPredicate, "ashr"},
    {"சமம்", "==", OperatorGroup::Comparison, kNone, kNone, P::ICMP_EQ, P::FCMP_OEQ, "eq"},
    {"சமமில்லை", "!=", OperatorGroup::Comparison, kNone, kNone, P::ICMP_NE, P::FCMP_ONE, "ne"},
    {"பெரிது", ">", OperatorGroup::Comparison, kNone, kNone, P::ICMP_SGT, P::FCMP_OGT, "gt"},
    {"சிறிது", "<", OperatorGroup::Comparison, kNone, kNone, P::ICMP_SLT, P::FCMP_OLT, "lt"},
    {"பெரிதுசமம்", ">=", OperatorGroup::Comparison, kNone, kNone, P::ICMP_SGE, P::FCMP_OGE, "ge"},
    {"சிறிதுசமம்", "<=", OperatorGroup::Comparison, kNone, kNone, P::ICMP_SLE, P::FCMP_OLE, "le"},
};
}  // namespace

// Every operation of a program looks its operator up, often more than once: by hash, not row by row.
BinaryOperatorRow const* findBinaryOperator(std::string const& op) {
    static const std::unordered_map<std::string_view, BinaryOperatorRow const*> rows = [] {
        std::unordered_map<std::string_view, BinaryOperatorRow const*> spellings;
        for (BinaryOperatorRow const& row : kRows) {
            spellings.emplace(row.word, &row);
            if (*row.symbol) spellings.emplace(row.symbol, &row);
        }
        return spellings;
    }();
    auto found = rows.find(op);
    return found == rows.end() ? nullptr : found->second;
}

bool isEqualityRow(BinaryOperatorRow const& row) {
    return row.integerPredicate == llvm::CmpInst::ICMP_EQ || row.integerPredicate == llvm::CmpInst::ICMP_NE;
}

bool joinsTexts(BinaryOperatorRow const& row) {
    return row.group == OperatorGroup::Join || row.integerOp == llvm::Instruction::Add;
}
