// The literal room: number, decimal, text, character and truth literals, and variable reads.
#include <charconv>
#include <optional>

#include <llvm/IR/Constants.h>

#include "codegen/llvm_generator.h"
#include "diagnostics/error_codes.h"
#include "lexer/tamil_digits.h"
#include "parser/ast_expressions.h"

namespace {
// A signed 64-bit decimal: white space, an optional sign, digits up to the
// first other character. Nothing when no digit is read or the number does not fit.
std::optional<int64_t> parseInteger(std::string const& text) {
    std::string digits = asciiDigits(text);
    size_t at = digits.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos) return std::nullopt;
    bool negative = digits[at] == '-';
    if (digits[at] == '-' || digits[at] == '+') ++at;
    unsigned __int128 magnitude = 0;
    const unsigned __int128 limit = negative ? (unsigned __int128)INT64_MAX + 1 : (unsigned __int128)INT64_MAX;
    size_t first = at;
    for (; at < digits.size() && digits[at] >= '0' && digits[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + static_cast<unsigned>(digits[at] - '0');
        if (magnitude > limit) return std::nullopt;
    }
    if (at == first) return std::nullopt;
    return negative ? static_cast<int64_t>(-magnitude) : static_cast<int64_t>(magnitude);
}

// The text of a string literal with its backslash sequences replaced.
std::string unescape(std::string const& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes += text[i];
            continue;
        }
        switch (text[i + 1]) {
            case '"': bytes += '"'; break;
            case '\'': bytes += '\''; break;
            case '0': bytes += '\0'; break;
            case '\\': bytes += '\\'; break;
            case 'n': bytes += '\n'; break;
            case 'r': bytes += '\r'; break;
            case 't': bytes += '\t'; break;
            default: bytes += '\\'; continue;  // the next byte is read again as itself
        }
        ++i;
    }
    return bytes;
}

bool isSelfName(std::string const& name) { return name == "தான்" || name == "self"; }

bool isArgumentListName(std::string const& name) {
    for (const char* known : irvam_names::kArgumentLists)
        if (name == known) return true;
    return false;
}
}  // namespace

llvm::Value* LLVMGenerator::visitNumberLiteral(NumberLiteral const* e) {
    std::optional<int64_t> value = parseInteger(e->value);
    if (!value) பிழை(kNumberOverflow, e->line, "எண் வரம்பு மீறியுள்ளது (Integer Overflow)");
    return llvm::ConstantInt::getSigned(i64Ty(), *value);
}

// The decimal point is always '.', whatever the process locale; text that
// does not convert, or a value beyond the range of double, gives 0.0.
llvm::Value* LLVMGenerator::visitDoubleLiteral(DoubleLiteral const* e) {
    std::string text = asciiDigits(e->value);
    double value = 0.0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (status != std::errc()) value = 0.0;
    return llvm::ConstantFP::get(doubleTy(), value);
}

llvm::Value* LLVMGenerator::visitStringLiteral(StringLiteral const* e) {
    return makeGlobalText(unescape(e->value), "str_lit");
}

llvm::Value* LLVMGenerator::visitCharLiteral(CharLiteral const* e) {
    uint8_t first = e->value.empty() ? 0 : static_cast<uint8_t>(e->value[0]);
    return llvm::ConstantInt::get(i8Ty(), first);
}

llvm::Value* LLVMGenerator::visitBooleanLiteral(BooleanLiteral const* e) {
    bool truth = e->value == "மெய்" || e->value == "true";
    return llvm::ConstantInt::get(i1Ty(), truth ? 1 : 0);
}

llvm::Value* LLVMGenerator::visitVariableAccess(VariableAccess const* e) {
    std::string const& name = e->name;
    if (isSelfName(name) && currentStructName.empty())
        பிழை(kSelfOutsideStructure, e->line, "கட்டமைப்புக்கு வெளியே 'தான்' பயன்படுத்த முடியாது.");
    auto slot = namedValues.find(name);
    if (slot != namedValues.end()) return builder.CreateLoad(variableSlotType(slot->second), slot->second, name);
    if (isArgumentListName(name)) {
        if (llvm::GlobalVariable* arguments = module->getGlobalVariable(irvam_names::kGlobalArguments, true))
            return builder.CreateLoad(ptrTy(), arguments, name);
    }
    பிழை(kUndeclaredVariable, e->line, "அறிவிக்கப்படாத மாறி: " + name);
}
