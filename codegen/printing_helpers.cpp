// The printing room: the module's helpers that print dynamic values, lists, maps and decimals.
#include <llvm/IR/Constants.h>

#include "codegen/helper_function.h"
#include "codegen/llvm_generator.h"

namespace {
// Writes into the module the functions that print values when the compiled program runs. The
// dynamic printer asks the registry what a plain 64-bit value is and hands lists and maps to the
// collection printers, which call it back for their elements, so nested collections print by
// recursion. Because of that cycle, emitPrintingHelpers declares the three before it builds a
// body. Decimals take a separate path: one helper formats a double into heap memory, and a second
// prints that text and frees it.
constexpr int64_t kDecimalBufferBytes = 64;
constexpr int64_t kFixedDecimals = 6;  // what "%f" writes after the decimal point

// The kind sits in the lowest kBlockKindBits of the info word, and the mask drops whatever lies
// above. Were the width 3, the mask would be 7 and an info of 42 would give kind 2.
llvm::Value* kindOf(HelperFunction& h, llvm::Value* info) {
    return h.b.CreateAnd(info, h.i64((1 << kBlockKindBits) - 1), "kind");
}

// void (i64 value): a registered list or map through its printer, a
// registered text with a printable first byte as text, anything else as a number.
void emitPrintDynamic(llvm::Module& module) {
    HelperFunction h(module, "__tamil_print_dynamic", signatureType(module.getContext(), 'v', "l"));
    h.markCold();
    llvm::BasicBlock* callList = h.block("call_list");
    llvm::BasicBlock* callMap = h.block("call_map");
    llvm::BasicBlock* checkText = h.block("chk_str");
    llvm::BasicBlock* printText = h.block("pr_str");
    llvm::BasicBlock* printNumber = h.block("pr_int");
    llvm::BasicBlock* done = h.block("ret");
    llvm::Value* value = h.arg(0);

    llvm::Value* info = h.b.CreateCall(h.callee("__tamil_reg_find"), {value}, "info");
    llvm::SwitchInst* byKind = h.b.CreateSwitch(kindOf(h, info), printNumber, 3);
    byKind->addCase(h.b.getInt64(static_cast<int64_t>(BlockKind::List)), callList);
    byKind->addCase(h.b.getInt64(static_cast<int64_t>(BlockKind::Map)), callMap);
    byKind->addCase(h.b.getInt64(static_cast<int64_t>(BlockKind::Text)), checkText);

    h.b.SetInsertPoint(callList);
    llvm::Value* address = h.b.CreateIntToPtr(value, h.ptr(), "address");
    h.b.CreateCall(h.callee("__tamil_print_list"), {address});
    h.b.CreateBr(done);

    h.b.SetInsertPoint(callMap);
    h.b.CreateCall(h.callee("__tamil_print_map"), {h.b.CreateIntToPtr(value, h.ptr())});
    h.b.CreateBr(done);

    h.b.SetInsertPoint(checkText);
    llvm::Value* text = h.b.CreateIntToPtr(value, h.ptr(), "text");
    // This load needs the registry's answer first: an ordinary number such as 7 is no readable
    // address, and it has gone to pr_int by now.
    llvm::Value* first = h.b.CreateLoad(h.b.getInt8Ty(), text, "first");
    // The comparison is unsigned, so bytes from 128 up, such as those that open a UTF-8 Tamil
    // letter, count as printable. An empty text starts with 0 and goes to the number block.
    h.b.CreateCondBr(h.b.CreateICmpUGE(first, h.b.getInt8(32)), printText, printNumber);

    h.b.SetInsertPoint(printText);
    h.b.CreateCall(h.callee("printf"), {h.text("%s", "fmt_s_dyn"), text});
    h.b.CreateBr(done);

    h.b.SetInsertPoint(printNumber);
    h.b.CreateCall(h.callee("printf"), {h.text("%lld", "fmt_d_dyn"), value});
    h.b.CreateBr(done);

    h.b.SetInsertPoint(done);
    h.b.CreateRetVoid();
}

// The shared walk of the list and map printers: open, the entries separated, close.
struct CollectionPrinter {
    const char* name;
    const char* open;
    const char* openName;
    const char* separatorName;
    const char* close;
    const char* closeName;
    // True makes an entry two words, key then value; false makes it one.
    bool pairs;
};

// The first field must equal the name that emitPrintDynamic calls and emitPrintingHelpers
// declares.
const CollectionPrinter kListPrinter = {"__tamil_print_list", "[", "lb", "comma", "]", "rb", false};
const CollectionPrinter kMapPrinter = {"__tamil_print_map", "{", "lb_map", "comma_map", "}", "rb_map", true};

// void (ptr value); a null value prints as the empty collection.
void emitCollectionPrinter(llvm::Module& module, CollectionPrinter const& kind) {
    HelperFunction h(module, kind.name, signatureType(module.getContext(), 'v', "p"));
    h.markCold();
    llvm::BasicBlock* start = h.block("start");
    llvm::BasicBlock* loop = h.block("loop");
    llvm::BasicBlock* body = h.block("body");
    llvm::BasicBlock* comma = h.block("comma");
    llvm::BasicBlock* step = h.block("step");
    llvm::BasicBlock* end = h.block("end");
    llvm::Value* block = h.arg(0);
    llvm::Function* printf = h.callee("printf");

    llvm::Value* counter = h.b.CreateAlloca(h.b.getInt64Ty(), nullptr, "i");
    h.b.CreateCall(printf, {h.text(kind.open, kind.openName)});
    // The opening mark is already printed when null is tested, so a null block goes straight to
    // end and yields [] or {}.
    h.b.CreateCondBr(h.b.CreateIsNull(block), end, start);

    h.b.SetInsertPoint(start);
    // Word 0 of a block holds its entry count; the entries start at word 1.
    llvm::Value* count = h.b.CreateLoad(h.b.getInt64Ty(), block, "n");
    h.b.CreateStore(h.i64(0), counter);
    h.b.CreateBr(loop);

    h.b.SetInsertPoint(loop);
    llvm::Value* i = h.b.CreateLoad(h.b.getInt64Ty(), counter, "i");
    h.b.CreateCondBr(h.b.CreateICmpSLT(i, count), body, end);

    h.b.SetInsertPoint(body);
    if (kind.pairs) {
        // Entry i of a map has its key in word 2i + 1 and its value in word 2i + 2: entry 2 uses
        // words 5 and 6.
        llvm::Value* keyWord = h.b.CreateAdd(h.b.CreateShl(i, 1), h.i64(1));
        llvm::Value* key = h.b.CreateLoad(h.b.getInt64Ty(), h.word(block, keyWord), "key");
        h.b.CreateCall(printf, {h.text("\"%s\": ", "fmt_map_k"), h.b.CreateIntToPtr(key, h.ptr())});
        llvm::Value* value = h.b.CreateLoad(h.b.getInt64Ty(), h.word(block, h.b.CreateAdd(keyWord, h.i64(1))), "value");
        h.b.CreateCall(h.callee("__tamil_print_dynamic"), {value});
    } else {
        llvm::Value* element = h.b.CreateLoad(h.b.getInt64Ty(), h.word(block, h.b.CreateAdd(i, h.i64(1))), "e");
        h.b.CreateCall(h.callee("__tamil_print_dynamic"), {element});
    }
    // The last entry jumps over the separator. With a count of 3, it is printed after entries 0
    // and 1 and skipped at i = 2.
    llvm::Value* last = h.b.CreateICmpEQ(i, h.b.CreateSub(count, h.i64(1)));
    h.b.CreateCondBr(last, step, comma);

    h.b.SetInsertPoint(comma);
    h.b.CreateCall(printf, {h.text(", ", kind.separatorName)});
    h.b.CreateBr(step);

    h.b.SetInsertPoint(step);
    h.b.CreateStore(h.b.CreateAdd(i, h.i64(1)), counter);
    h.b.CreateBr(loop);

    h.b.SetInsertPoint(end);
    h.b.CreateCall(printf, {h.text(kind.close, kind.closeName)});
    h.b.CreateRetVoid();
}

// ptr (double): a new text of "%f" with a full stop as the decimal point,
// whatever separator the C library's locale put between the integer digits
// and the six decimals.
void emitDecimalText(llvm::Module& module) {
    HelperFunction h(module, "__tamil_double_text", signatureType(module.getContext(), 'p', "d"));
    h.markCold();
    llvm::BasicBlock* skipDigits = h.block("skip_digits");
    llvm::BasicBlock* nextDigit = h.block("next_digit");
    llvm::BasicBlock* located = h.block("located");
    llvm::BasicBlock* mend = h.block("mend");
    llvm::BasicBlock* copy = h.block("copy");
    llvm::Type* byte = h.b.getInt8Ty();

    llvm::Value* scratch = h.b.CreateAlloca(byte, h.i64(kDecimalBufferBytes), "dbl_buf");
    llvm::Value* position = h.b.CreateAlloca(h.b.getInt64Ty(), nullptr, "pos");
    // snprintf writes at most 64 bytes with the terminator, so the strlen below stays inside the
    // buffer.
    h.b.CreateCall(h.callee("snprintf"), {scratch, h.i64(kDecimalBufferBytes), h.text("%f", "fmt_flt"), h.arg(0)});
    llvm::Value* length = h.b.CreateCall(h.callee("strlen"), {scratch}, "len");
    // The caller owns this block and must free it. It is as large as the scratch buffer, and
    // neither path below writes a longer text than scratch holds.
    llvm::Value* result = h.b.CreateCall(h.callee("malloc"), {h.i64(kDecimalBufferBytes)}, "dbl_text");
    llvm::Value* negative = h.b.CreateICmpEQ(h.b.CreateLoad(byte, scratch), h.b.getInt8('-'));
    llvm::Value* digitsStart = h.b.CreateZExt(negative, h.b.getInt64Ty(), "digits_start");
    h.b.CreateStore(digitsStart, position);
    h.b.CreateBr(skipDigits);

    h.b.SetInsertPoint(skipDigits);
    llvm::Value* at = h.b.CreateLoad(h.b.getInt64Ty(), position, "at");
    llvm::Value* c = h.b.CreateLoad(byte, h.b.CreateGEP(byte, scratch, at), "c");
    // Subtracting '0' wraps for smaller bytes, so one unsigned test covers both ends: '7' gives 7,
    // a comma gives 252 and the terminator gives 208. The walk therefore stops at the end of the
    // text too.
    llvm::Value* isDigit = h.b.CreateICmpULT(h.b.CreateSub(c, h.b.getInt8('0')), h.b.getInt8(10));
    h.b.CreateCondBr(isDigit, nextDigit, located);

    h.b.SetInsertPoint(nextDigit);
    h.b.CreateStore(h.b.CreateAdd(at, h.i64(1)), position);
    h.b.CreateBr(skipDigits);

    // A separator exists when digits came first and six decimals follow it.
    h.b.SetInsertPoint(located);
    llvm::Value* decimalsStart = h.b.CreateSub(length, h.i64(kFixedDecimals), "decimals_start");
    // Texts such as inf or -nan have no digit at the start, so at still equals digits_start and
    // they are copied unchanged.
    llvm::Value* hadDigits = h.b.CreateICmpSGT(at, digitsStart);
    llvm::Value* separatorFits = h.b.CreateICmpSGT(decimalsStart, at);
    h.b.CreateCondBr(h.b.CreateAnd(hadDigits, separatorFits), mend, copy);

    h.b.SetInsertPoint(mend);
    // For 1234,500000 the length is 11, at is 4 and decimals_start is 5: four digits are copied,
    // the full stop goes to index 4 and 500000 follows from index 5. A separator of two bytes
    // would put decimals_start at 6, and both bytes would be dropped.
    h.b.CreateCall(h.callee("memcpy"), {result, scratch, at});
    h.b.CreateStore(h.b.getInt8('.'), h.b.CreateGEP(byte, result, at));
    llvm::Value* after = h.b.CreateGEP(byte, result, h.b.CreateAdd(at, h.i64(1)));
    h.b.CreateCall(h.callee("strcpy"), {after, h.b.CreateGEP(byte, scratch, decimalsStart)});
    h.b.CreateRet(result);

    h.b.SetInsertPoint(copy);
    h.b.CreateCall(h.callee("strcpy"), {result, scratch});
    h.b.CreateRet(result);
}

// void (double): prints the decimal's text.
void emitPrintDecimal(llvm::Module& module) {
    HelperFunction h(module, "__tamil_print_double", signatureType(module.getContext(), 'v', "d"));
    h.markCold();
    llvm::Value* text = h.b.CreateCall(h.callee("__tamil_double_text"), {h.arg(0)}, "text");
    h.b.CreateCall(h.callee("printf"), {h.text("%s", "fmt_str"), text});
    // The helper returned memory from malloc, so it is released here once printf has taken the
    // text.
    h.b.CreateCall(h.callee("free"), {text});
    h.b.CreateRetVoid();
}
}  // namespace

void LLVMGenerator::emitDecimalTextHelpers() {
    emitDecimalText(*module);
    emitPrintDecimal(*module);
}

void LLVMGenerator::emitPrintingHelpers() {
    // The three call each other: all are declared before any body is built.
    llvm::FunctionType* byValue = signatureType(context, 'v', "l");
    llvm::FunctionType* byAddress = signatureType(context, 'v', "p");
    llvm::Function::Create(byValue, llvm::GlobalValue::InternalLinkage, "__tamil_print_dynamic", *module);
    llvm::Function::Create(byAddress, llvm::GlobalValue::InternalLinkage, "__tamil_print_list", *module);
    llvm::Function::Create(byAddress, llvm::GlobalValue::InternalLinkage, "__tamil_print_map", *module);
    emitPrintDynamic(*module);
    emitCollectionPrinter(*module, kListPrinter);
    emitCollectionPrinter(*module, kMapPrinter);
}
