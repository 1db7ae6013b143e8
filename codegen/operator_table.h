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
