// The operator table room: one row per two-operand operator.
#include "codegen/operator_table.h"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace {
using Op = llvm::Instruction;
using P = llvm::CmpInst;
// Stands for "no such instruction" and must not reach CreateBinOp. emitNumericOperation tests
// decimalOp against it and, on a match, turns decimal operands into i64 whole parts, so 6.9 & 3
// would become 6 & 3.
constexpr auto kNone = Op::BinaryOpsEnd;
// Fills both predicate columns of rows that compare nothing. isEqualityRow reads the integer
// column of whatever row it is given, so this value has to differ from ICMP_EQ and ICMP_NE.
constexpr auto kNoPredicate = P::BAD_ICMP_PREDICATE;

// Integer operations and tests are signed: AShr keeps the sign, so -8 >> 1 gives -4. For the
// Division rows emitNumericOperation reads integerOp just to tell remainder from quotient, and
// emitCheckedDivision does the rest.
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

// Each compound word (and symbol) with the two-operand word it applies.
const std::pair<std::string_view, std::string_view> kCompoundWords[] = {
    {"ஒன்றுசேர்", "கூட்டு"},       {"கூட்டிசேர்", "கூட்டு"},   {"+=", "கூட்டு"},           {"ஒன்றுகழி", "கழி"},
    {"கழிசேர்", "கழி"},             {"-=", "கழி"},               {"பெருக்குசேர்", "பெருக்கு"}, {"*=", "பெருக்கு"},
    {"வகுசேர்", "வகு"},             {"/=", "வகு"},               {"மீதிசேர்", "மீதி"},         {"%=", "மீதி"},
    {"பெஇசேர்", "பெருக்குஇருமை"}, {"&=", "பெருக்குஇருமை"},   {"கூட்டுஇசேர்", "கூட்டுஇருமை"}, {"|=", "கூட்டுஇருமை"},
    {"வேஇசேர்", "வேறுஇருமை"},     {"^=", "வேறுஇருமை"},       {"இடதுஇசேர்", "இடதுஇருமை"},   {"<<=", "இடதுஇருமை"},
    {"வலதுஇசேர்", "வலதுஇருமை"},   {">>=", "வலதுஇருமை"},
};

// Each prefix word (and symbol) with its operation; "மிகை", "+" and "கூட்டு" hand the operand on.
const std::pair<std::string_view, PrefixOperation> kPrefixWords[] = {
    {"கழி", PrefixOperation::Negate},         {"-", PrefixOperation::Negate},
    {"குறை", PrefixOperation::Negate},        {"எதிர்இருமை", PrefixOperation::Complement},
    {"~", PrefixOperation::Complement},       {"இல்லை", PrefixOperation::Not},
};
}  // namespace

// Every operation of a program looks its operator up, often more than once: by hash, not row by row.
BinaryOperatorRow const* findBinaryOperator(std::string const& op) {
    // Built once, on the first call. The keys view string literals and the values point into
    // kRows, so both outlive the map and a returned row stays valid for the whole run.
    static const std::unordered_map<std::string_view, BinaryOperatorRow const*> rows = [] {
        std::unordered_map<std::string_view, BinaryOperatorRow const*> spellings;
        for (BinaryOperatorRow const& row : kRows) {
            spellings.emplace(row.word, &row);
            // A row with no symbol is filed under its word alone; otherwise empty operator text
            // would find a row instead of null.
            if (*row.symbol) spellings.emplace(row.symbol, &row);
        }
        return spellings;
    }();
    auto found = rows.find(op);
    return found == rows.end() ? nullptr : found->second;
}

// Works in two steps: "+=" leads to "கூட்டு", whose row is the Add row that "+" also finds. A
// plain "+" gives null here.
BinaryOperatorRow const* findCompoundOperator(std::string const& op) {
    for (auto const& [compound, word] : kCompoundWords)
        if (compound == op) return findBinaryOperator(std::string(word));
    return nullptr;
}

PrefixOperation findPrefixOperation(std::string const& op) {
    // "-" and "கழி" are two-operand spellings too, so the caller must already know that the
    // operator stands before its operand.
    for (auto const& [word, operation] : kPrefixWords)
        if (word == op) return operation;
    // The words that hand the operand on have no entry and end here, so a new prefix word left out
    // of kPrefixWords would silently do nothing.
    return PrefixOperation::Unchanged;
}

RunTimeResult runTimeResult(BinaryOperatorRow const& row) {
    if (row.group == OperatorGroup::Comparison) return RunTimeResult::Truth;
    if (row.group == OperatorGroup::Bitwise) return RunTimeResult::WholeNumber;
    // Arithmetic, Division and Join end here, as would a group added later.
    return RunTimeResult::Dynamic;
}

RunTimeResult runTimeResult(PrefixOperation op) {
    if (op == PrefixOperation::Not) return RunTimeResult::Truth;
    if (op == PrefixOperation::Complement) return RunTimeResult::WholeNumber;
    // Unchanged belongs here with Negate, because the operand keeps whatever kind it has at run
    // time.
    return RunTimeResult::Dynamic;
}

bool isEqualityRow(BinaryOperatorRow const& row) {
    return row.integerPredicate == llvm::CmpInst::ICMP_EQ || row.integerPredicate == llvm::CmpInst::ICMP_NE;
}

bool joinsTexts(BinaryOperatorRow const& row) {
    // The Add test covers "கூட்டு" and "+"; the Join row has no integer operation, so its group is
    // tested.
    return row.group == OperatorGroup::Join || row.integerOp == llvm::Instruction::Add;
}
