// The operator table room: the two-operand operator words, their symbols and their IR operations.
#pragma once

#include <string>

#include <llvm/IR/InstrTypes.h>
#include <llvm/IR/Instruction.h>

enum class OperatorGroup { Arithmetic, Join, Division, Bitwise, Comparison };

struct BinaryOperatorRow {
    const char* word;
    const char* symbol;  // "" when the word has none
    OperatorGroup group;
    llvm::Instruction::BinaryOps integerOp;
    llvm::Instruction::BinaryOps decimalOp;  // BinaryOpsEnd: no decimal form
    llvm::CmpInst::Predicate integerPredicate;  // also the test of a strcmp result
    llvm::CmpInst::Predicate decimalPredicate;
    const char* resultName;
};

// The row of an operator word or symbol; null for any other text.
BinaryOperatorRow const* findBinaryOperator(std::string const& op);
bool isEqualityRow(BinaryOperatorRow const& row);
// "கூட்டு" and "இணை" (and "+") join when a text is involved.
bool joinsTexts(BinaryOperatorRow const& row);
// The two-operand row a compound word (or symbol) applies; null for any other text.
BinaryOperatorRow const* findCompoundOperator(std::string const& op);

enum class PrefixOperation { Negate, Complement, Not, Unchanged };
// The operation of a prefix word or symbol; Unchanged for any other text.
PrefixOperation findPrefixOperation(std::string const& op);

// What an operation gives when an operand's kind is known only at run time,
// read alike by kind inference and by the emitter: a dynamic value where a
// boxed decimal or a joined text may come out (arithmetic, joins, negation);
// a plain truth value from a comparison or "இல்லை"; a plain whole number
// from a bit operation or complement, which refuse every other kind at run time.
enum class RunTimeResult { Dynamic, Truth, WholeNumber };
RunTimeResult runTimeResult(BinaryOperatorRow const& row);
RunTimeResult runTimeResult(PrefixOperation op);
