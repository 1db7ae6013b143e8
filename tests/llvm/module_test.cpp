// The module as a whole: entry points, declarations, verification after jumps, diagnostics, objects and the run.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <llvm/IR/Constants.h>
#include <llvm/IR/Function.h>
#include <llvm/Support/raw_ostream.h>

#include <llvm/Bitcode/BitcodeReader.h>
#include <llvm/Support/MemoryBuffer.h>

#include "codegen/helper_function.h"
#include "runtime/bitcode.h"
#include "runtime/runtime.h"
#include "tests/llvm/program_runner.h"

namespace {
using llvm_test::runProgram;

// Gives the IR spelling of a type so that tests can compare full signatures as text; with opaque
// pointers each pointer reads as plain ptr. The unnamed namespace keeps this helper local to its
// source file, so a helper of the same name elsewhere does not clash at link time.
std::string typeText(llvm::Type const* type) {
    std::string text;
    llvm::raw_string_ostream stream(text);
    type->print(stream);
    return stream.str();
}

// A generator over an empty program, for the checks that need no source.
struct EmptyProgram : ::testing::Test {
    // Must stay above generator: members are initialised in declaration order, and the generator's
    // constructor is given this program.
    Program program;
    LLVMGenerator generator{program, {}, {}, {}, "முதல்\nஇரண்டு\r\nமூன்று", llvm_test::kFileName};
};

// Lines are split at the newline alone, so the second line, which ends in \r\n in the fixture's
// text, keeps its \r. The last line is found although no newline follows it, and numbers outside 1
// to 3 give an empty text.
TEST_F(EmptyProgram, LineTextCountsFromOneAndKeepsCarriageReturns) {
    EXPECT_EQ(generator.getLineText(1), "முதல்");
    EXPECT_EQ(generator.getLineText(2), "இரண்டு\r");
    EXPECT_EQ(generator.getLineText(3), "மூன்று");
    for (int outside : {0, -1, 4}) EXPECT_EQ(generator.getLineText(outside), "") << outside;
}

TEST_F(EmptyProgram, ValueTypesAndSlots) {
    EXPECT_EQ(typeText(generator.getLLVMType(VarType::DOUBLE)), "double");
    EXPECT_EQ(typeText(generator.getLLVMType(VarType::BOOL)), "i1");
    for (VarType pointer : {VarType::STRING, VarType::TIME, VarType::LIST, VarType::OBJECT, VarType::MAP})
        EXPECT_EQ(typeText(generator.getLLVMType(pointer)), "ptr");
    // These kinds are given by number, so renumbering VarType would change which kinds this line
    // checks.
    for (int wide : {0, 1, 5}) EXPECT_EQ(typeText(generator.getLLVMType(static_cast<VarType>(wide))), "i64");

    // The slots below need a main function with an entry block, which exists only after
    // generation.
    generator.generate();
    llvm::Function* main = generator.module->getFunction("main");
    auto* first = generator.createEntryBlockAlloca(main, "முதல்", generator.i64Ty());
    auto* second = generator.createEntryBlockAlloca(main, "இரண்டு", generator.ptrTy());
    // Each new slot goes to the very front of the entry block, so the one created second comes
    // first and is followed by the one created before it.
    EXPECT_EQ(&main->getEntryBlock().front(), second);
    EXPECT_EQ(second->getNextNode(), first);
}

// Compares signatures as text for a sample of functions, then counts all declarations so that an
// extra or missing one is noticed too.
TEST_F(EmptyProgram, DeclaresTheLibraryAndRuntimeOnce) {
    generator.generate();
    llvm::Module& module = *generator.module;
    struct Expected {
        const char* name;
        const char* type;
    };
    for (Expected row : {Expected{"printf", "i32 (ptr, ...)"}, {"snprintf", "i32 (ptr, i64, ptr, ...)"},
                         {"malloc", "ptr (i64)"}, {"fread", "i64 (ptr, i64, i64, ptr)"}, {"usleep", "i32 (i32)"},
                         {"strftime", "i64 (ptr, i64, ptr, ptr)"}, {"irvam_web_init", "void (ptr, ptr, i32, i32)"},
                         {"irvam_draw_slider", "void (float, float, float, float, float, float, float, ptr, ptr, ptr, ptr)"},
                         {"irvam_malloc", "ptr (i64)"}, {"irvam_free", "void (ptr)"}}) {
        llvm::Function* function = module.getFunction(row.name);
        ASSERT_NE(function, nullptr) << row.name;
        EXPECT_EQ(typeText(function->getFunctionType()), row.type) << row.name;
    }
    // Functions with a body, such as main, are skipped. LLVM renames a second function created
    // under a taken name instead of rejecting it, so a repeated declaration would show up as a
    // higher count.
    int declarations = 0;
    for (llvm::Function const& function : module) {
        if (!function.isDeclaration()) continue;
        ++declarations;
        // Only these two may be variadic; any other declaration that accepts extra arguments fails
        // here by name.
        bool variadic = function.getName() == "printf" || function.getName() == "snprintf";
        EXPECT_EQ(function.isVarArg(), variadic) << function.getName().str();
    }
    // The runtime helpers are counted from their table, so a new row there needs no change here.
    // The two literal numbers must be updated when other declarations are added or removed.
    EXPECT_EQ(declarations, 49 + 77 + static_cast<int>(kRuntimeFunctionCount));
    // The second argument lets the lookup find globals with internal linkage, which it would
    // otherwise pass over.
    ASSERT_NE(module.getGlobalVariable("g_vg", true), nullptr);
    EXPECT_TRUE(module.getGlobalVariable("g_vg", true)->getInitializer()->isNullValue());
    for (Expected row : {Expected{"__tamil_print_dynamic", "void (i64)"}, {"__tamil_print_list", "void (ptr)"},
                         {"__tamil_print_map", "void (ptr)"}, {"__tamil_str_replace", "ptr (ptr, ptr, ptr)"},
                         {"__tamil_str_split", "ptr (ptr, ptr)"}, {"__tamil_utf8_substr", "ptr (ptr, i64, i64)"},
                         {"__tamil_list_reverse", "ptr (ptr)"}, {"__tamil_list_sort", "ptr (ptr)"},
                         {"__tamil_list_concat", "ptr (ptr, ptr)"}, {"__tamil_list_pop", "i64 (ptr)"}}) {
        llvm::Function* function = module.getFunction(row.name);
        ASSERT_NE(function, nullptr) << row.name;
        EXPECT_EQ(typeText(function->getFunctionType()), row.type) << row.name;
    }
    EXPECT_EQ(typeText(module.getFunction("main")->getFunctionType()), "i32 (i32, ptr)");
}

TEST(Module, WebApplicationGetsTheFrameFunctionAndAnArgumentlessMain) {
    // A statement beside the application is refused (ui_web_app_test).
    Program program;
    // The node is built directly instead of being parsed. Its four null arguments leave everything
    // but the name unset, so the title and background checked below are the generator's defaults.
    program.statements.push_back(std::make_unique<WebAppNode>("App", nullptr, nullptr, nullptr, nullptr));
    LLVMGenerator generator(program, {}, {}, {}, "", llvm_test::kFileName);
    generator.generate();
    llvm::Module& module = *generator.module;
    EXPECT_EQ(typeText(module.getFunction("main")->getFunctionType()), "i32 ()");
    ASSERT_NE(module.getFunction("irvam_render_frame"), nullptr);
    EXPECT_FALSE(module.getFunction("irvam_render_frame")->isDeclaration());
    // Reads a text constant back from its global. getAsCString drops the closing zero byte, so the
    // result compares equal to an ordinary string; the cast requires the initialiser to be a data
    // array.
    auto textOf = [&](const char* global) {
        auto* data = llvm::cast<llvm::ConstantDataArray>(module.getGlobalVariable(global, true)->getInitializer());
        return data->getAsCString().str();
    };
    EXPECT_EQ(textOf("app_title"), "இர்வம் தளம்");
    EXPECT_EQ(textOf("app_bg"), "#0B0F1B");
    std::string ir = generator.getIRString();
    // The frame function is passed by address to the loop starter rather than called here, so the
    // check looks for the complete call text in the printed IR.
    EXPECT_NE(ir.find("call void @irvam_web_start_loop(ptr @irvam_render_frame)"), std::string::npos);
}

// Code behind a jump or a failing check lands in a block of its own: the
// module verifies and that code never runs.
TEST(Module, StatementsAfterJumpsStillVerify) {
    // In the first loop i becomes 1, 2 and 3, and the jump back skips the print each time, so 3 is
    // printed once afterwards. The second loop has a condition that is always true and ends at its
    // first statement; the further jumps after it must still leave valid blocks.
    auto result = runProgram(
        "i = 0\n"
        "சுற்று i சிறிது 3:\n"
        "    i = i கூட்டு 1\n"
        "    தொடர்\n"
        "    அச்சிடு \"ஒருபோதும்\"\n"
        "அச்சிடு i\n"
        "சுற்று மெய்:\n"
        "    நிறுத்து\n"
        "    அச்சிடு \"ஒருபோதும்\"\n"
        "    நிறுத்து\n"
        "    விடு\n"
        "அச்சிடு \"முடிவு\"\n");
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(result.out, "3\nமுடிவு\n") << result;
    EXPECT_EQ(result.err, "") << result;
}

// Neither function is defined in the source. puts adds its own newline, and strlen returns 3,
// which is usable as an integer in the multiplication that gives 6.
TEST(Module, LibraryFunctionsAreCalledByTheirOwnNames) {
    auto result = runProgram("puts(\"வணக்கம்\")\nஅச்சிடு strlen(\"abc\") பெருக்கு 2\n");
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(result.out, "வணக்கம்\n6\n") << result;
}

// A failing program with two fragments its report must contain: the diagnostic code and a piece of
// the message. The surrounding layout of the report is left unchecked.
struct DiagnosticCase {
    const char* name;
    const char* source;
    const char* code;
    const char* detail;
};

class GeneratorDiagnostics : public ::testing::TestWithParam<DiagnosticCase> {};

// The report is looked for in standard output, not standard error, and the program must end with
// status 1.
TEST_P(GeneratorDiagnostics, ReportAndEnd) {
    auto result = runProgram(GetParam().source);
    EXPECT_EQ(result.status, 1) << result;
    EXPECT_NE(result.out.find(GetParam().code), std::string::npos) << result;
    EXPECT_NE(result.out.find(GetParam().detail), std::string::npos) << result;
}

// The first two rows write the same number in both digit sets, 9223372036854775808, one more than
// a signed 64-bit integer can hold. LargestInteger in the printing tests covers the value just
// below it.
const DiagnosticCase kDiagnostics[] = {
    {"IntegerOverflow", "அச்சிடு 9223372036854775808\n", "ஞவ-305", "(எண் வரம்பு மீறியுள்ளது (Integer Overflow))"},
    {"TamilDigitOverflow", "அச்சிடு ௯௨௨௩௩௭௨௦௩௬௮௫௪௭௭௫௮௦௮\n", "ஞவ-305", "Integer Overflow"},
    {"UndeclaredVariable", "அச்சிடு 1\nஅச்சிடு யாரோ\n", "ஞவ-304", "(அறிவிக்கப்படாத மாறி: யாரோ)"},
    {"SelfOutsideAStructure", "அச்சிடு தான்\n", "ஞவ-325", "கட்டமைப்புக்கு வெளியே 'தான்' பயன்படுத்த முடியாது."},
    {"UnknownFunction", "இல்லாதது(1)\n", "ஞவ-332", "(அழைக்க முடியாத செயல்: இல்லாதது)"},
};
INSTANTIATE_TEST_SUITE_P(Module, GeneratorDiagnostics, ::testing::ValuesIn(kDiagnostics),
                         [](auto const& info) { return std::string(info.param.name); });

// Opens in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string, so callers that need a certain length must check it before indexing.
std::string fileBytes(std::string const& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ObjectFiles, HostAndWebObjects) {
    std::string native = ::testing::TempDir() + "irvam_native.o";
    std::string web = ::testing::TempDir() + "irvam_web.o";
    // Each failing step ends the child with its own exit code, so the status shows which object
    // was not written: 2 for the native one, 3 for the web one.
    auto result = llvm_test::inChild([&] {
        llvm_test::withGenerator("அச்சிடு [1, \"a\"]\n", [&](LLVMGenerator& generator) {
            generator.generate();
            if (!generator.emitObjectFile(native, "")) std::_Exit(2);
        });
        llvm_test::withGenerator("அச்சிடு 1\n", [&](LLVMGenerator& generator) {
            generator.generate();
            if (!generator.emitObjectFile(web, "wasm32-unknown-emscripten")) std::_Exit(3);
        });
    });
    ASSERT_EQ(result.status, 0) << result;
    std::string elf = fileBytes(native);
    // Guards the two byte lookups below, the higher of which is index 18.
    ASSERT_GT(elf.size(), 20u);
    // The literal is split because E is a hexadecimal digit: written together, the escape \x7f
    // would take it in as well.
    EXPECT_EQ(elf.substr(0, 4), "\x7f" "ELF");
    EXPECT_EQ(elf[16], 1) << "relocatable";
    // The machine field is compared with a fixed value, so this test passes only where the default
    // target is x86-64 and would need changing on another host.
    EXPECT_EQ(static_cast<unsigned char>(elf[18]), 62) << "x86-64";
    // The length is given explicitly because the signature starts with a zero byte, at which a
    // plain C string would end.
    EXPECT_EQ(fileBytes(web).substr(0, 4), std::string("\0asm", 4));
}

// Web-mode code (runtime text functions, runtime allocation) verifies and becomes a WebAssembly object.
TEST(ObjectFiles, WebModeCodeVerifiesForWebAssembly) {
    std::string path = ::testing::TempDir() + "irvam_web_mode.o";
    auto result = llvm_test::inChild([&] {
        llvm_test::withGenerator("x = [1, \"a\"]\nஅச்சிடு \"t\" கூட்டு x[0] கூட்டு 2.5, \"a\" சமம் 1, x[1] சமம் x[0]\n",
                                 [&](LLVMGenerator& generator) {
                                     // Must be set before generate(), which chooses the functions
                                     // that the emitted code calls.
                                     generator.webMode = true;
                                     generator.generate();
                                     std::string ir = generator.getIRString();
                                     if (ir.find("@irvam_ui_str_concat(") == std::string::npos) std::_Exit(2);
                                     // The byte count is part of the text searched for, so
                                     // changing the size of that allocation ends the child with
                                     // status 3.
                                     if (ir.find("@irvam_malloc(i64 8208)") == std::string::npos) std::_Exit(3);
                                     if (!generator.emitObjectFile(path, "wasm32-unknown-emscripten")) std::_Exit(4);
                                 });
    });
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(fileBytes(path).substr(0, 4), std::string("\0asm", 4));
}

// Linking brings in the helpers the program calls, with what they call, as
// internal functions; the rest stays out.
TEST(RuntimeLinking, OnlyWhatTheModuleUsesBecomesInternal) {
    auto result = llvm_test::inChild([] {
        llvm_test::withGenerator("அச்சிடு [1, 2]\n", [](LLVMGenerator& generator) {
            generator.generate();
            // Linking a second time must also succeed and leave the module in the state checked
            // below.
            if (!generator.linkRuntime() || !generator.linkRuntime()) std::_Exit(2);
            llvm::Module& module = *generator.module;
            // The printed list needs the first helper directly; both must now have bodies and
            // internal linkage, not just declarations.
            for (const char* used : {"__tamil_print_list", "__tamil_reg_put"}) {
                llvm::Function* function = module.getFunction(used);
                if (!function || function->isDeclaration() || !function->hasInternalLinkage()) std::_Exit(3);
            }
            // Generation declares the list helpers even for an empty program, so finding no entry
            // here means that linking also removed the unused declarations.
            if (module.getFunction("__tamil_list_sort") || module.getFunction("__tamil_str_split")) std::_Exit(4);
            // main must stay visible outside the module, or the program would have no entry point
            // to start from.
            if (!module.getFunction("main")->hasExternalLinkage()) std::_Exit(5);
        });
    });
    EXPECT_EQ(result.status, 0) << result;
}

// The generator and the runtime helpers each have their own constants for the same blocks. If one
// side changes alone, generated code and helpers would read tags and kinds differently, so both
// must be edited together.
TEST(RuntimeLinking, LayoutAgreesWithTheHelpers) {
    EXPECT_EQ(TAMIL_LIST_TAG, irvam_layout::kListTag);
    EXPECT_EQ(TAMIL_MAP_TAG, irvam_layout::kMapTag);
    EXPECT_EQ(TAMIL_KIND_BITS, kBlockKindBits);
    EXPECT_EQ(TAMIL_LIST, static_cast<int64_t>(BlockKind::List));
    EXPECT_EQ(TAMIL_MAP, static_cast<int64_t>(BlockKind::Map));
    EXPECT_EQ(TAMIL_TEXT, static_cast<int64_t>(BlockKind::Text));
    EXPECT_EQ(TAMIL_OTHER, static_cast<int64_t>(BlockKind::Other));
    EXPECT_EQ(TAMIL_DECIMAL, static_cast<int64_t>(BlockKind::Decimal));
    EXPECT_EQ(TAMIL_TRUTH, static_cast<int64_t>(BlockKind::Truth));
    EXPECT_EQ(TAMIL_TIME, static_cast<int64_t>(BlockKind::Time));
}

// Every declared helper has a definition of exactly its declared type in the bitcode.
TEST(RuntimeLinking, DeclarationsMatchTheBitcode) {
    // Declared before both modules so that it is destroyed after them; a module must not outlive
    // its context.
    llvm::LLVMContext context;
    context.enableOpaquePointers();
    llvm::StringRef bytes(reinterpret_cast<const char*>(kRuntimeBitcode), kRuntimeBitcodeSize);
    auto runtime = llvm::parseBitcodeFile(llvm::MemoryBufferRef(bytes, "runtime"), context);
    // The parse result holds either a module or an error, and it has to be tested before it is
    // dereferenced. It wraps an owning pointer, hence the double access in the loop.
    ASSERT_TRUE(static_cast<bool>(runtime));
    // A separate module receives the declarations, so they cannot collide with the definitions of
    // the same names in the bitcode.
    llvm::Module declared("declared", context);
    for (size_t k = 0; k < kRuntimeFunctionCount; ++k) {
        Declaration const& row = kRuntimeFunctions[k];
        llvm::Function* definition = (*runtime)->getFunction(row.name);
        ASSERT_NE(definition, nullptr) << row.name;
        EXPECT_FALSE(definition->isDeclaration()) << row.name;
        EXPECT_EQ(typeText(definition->getFunctionType()), typeText(declareFunction(declared, row)->getFunctionType()))
            << row.name;
    }
}

TEST(ObjectFiles, FailuresAreReportedNotThrown) {
    std::string nowhere = ::testing::TempDir() + "irvam_missing_folder/x.o";
    std::string unwritten = ::testing::TempDir() + "irvam_bad_triple.o";
    // Clears anything left by an earlier run; otherwise the final check could find an old file and
    // fail wrongly.
    std::remove(unwritten.c_str());
    auto result = llvm_test::inChild([&] {
        llvm_test::withGenerator("", [&](LLVMGenerator& generator) {
            generator.generate();
            bool badTriple = generator.emitObjectFile(unwritten, "no-such-target-triple");
            bool badFolder = generator.emitObjectFile(nowhere, "");
            // Both calls must return false, printed as 00. Reaching this line also shows that
            // neither failure ended the process, and the second call still works after the first
            // one failed.
            std::cout << badTriple << badFolder;
        });
    });
    EXPECT_EQ(result.out, "00") << result;
    EXPECT_NE(result.err.find("🚨 டார்கெட் பிழை: No available targets are compatible with triple"), std::string::npos)
        << result;
    EXPECT_NE(result.err.find("🚨 கோப்பு திறக்க முடியவில்லை: No such file or directory"), std::string::npos) << result;
    // An unknown target must be refused before the output file is created, so not even an empty
    // one may remain.
    EXPECT_FALSE(std::ifstream(unwritten).good());
}

// A run gives up the generator's module, so a second run finds none and reports that on standard
// error instead of crashing.
TEST(InProcessRun, TakesTheModuleOnce) {
    auto result = llvm_test::inChild([] {
        llvm_test::withGenerator("அச்சிடு \"ஓட்டம்\"\n", [](LLVMGenerator& generator) {
            generator.generate();
            // A writable copy, since argv needs char pointers that are not const. The null entry
            // closes the array as C programs expect.
            std::string name = llvm_test::kFileName;
            char* argv[] = {name.data(), nullptr};
            // Starts at a value the program does not return, so the 0 printed below proves that
            // the run stored its status.
            int status = -1;
            bool first = generator.executeJIT(1, argv, &status);
            // Pushes out the program's buffered text before the test writes its own digits after
            // it.
            std::fflush(stdout);
            bool second = generator.executeJIT(1, argv, nullptr);
            std::cout << first << second << status << (generator.module == nullptr);
        });
    });
    EXPECT_EQ(result.status, 0) << result;
    // After the program's line come four digits: the first run succeeded (1), the second did not
    // (0), the status is 0, and the module is gone (1).
    EXPECT_EQ(result.out, "ஓட்டம்\n1001") << result;
    EXPECT_EQ(result.err, "🚨 இர்வம் மாட்யூல் இல்லை!\n") << result;
}

}  // namespace
