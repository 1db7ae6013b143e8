// A text that outgrows memory ends with the coded out-of-memory error, which try/catch catches.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fstream>

#include "tests/llvm/program_runner.h"

namespace {
// Bytes of address space the process already uses.
rlim_t addressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Runs the program with 384 MB of address space to spare: the JIT's section window (at most a quarter of what is
// left under a limit, so 64 MB here) and the value heap's reservation (at least 64 MB) both fit beside the C
// library's own.
llvm_test::RunResult runWithLittleMemory(std::string const& source) {
    return llvm_test::inChild([&] {
        llvm_test::withGenerator(source, [](LLVMGenerator& generator) {
            generator.generate();
            rlim_t limit = addressSpaceInUse() + (rlim_t{384} << 20);
            rlimit bound{limit, limit};
            if (setrlimit(RLIMIT_AS, &bound) != 0) std::_Exit(7);
            std::string name = llvm_test::kFileName;
            char* argv[] = {name.data(), nullptr};
            generator.executeJIT(1, argv, nullptr);
        });
    });
}

const char* const kCaught = "ஞவ-382: மெமரி பற்றாக்குறை (Out of Memory)!\nபின்\n";

// The copying join (t escapes through u) and the growth in place (it does not).
TEST(TextMemory, DoublingATextIsCaughtWhenMemoryEnds) {
    for (const char* escape : {"u = t\n", ""}) {
        std::string source = std::string("t = \"0123456789abcdef\"\n") +
                             "முயற்சி:\n    ஒவ்வொன்றாக i இல் வரம்பு(40):\n        t = t கூட்டு t\n"
                             "பிடி பிழை:\n    அச்சிடு பிழை\n" +
                             escape + "அச்சிடு \"பின்\"\n";
        auto result = runWithLittleMemory(source);
        EXPECT_EQ(result.status, 0) << escape << result;
        EXPECT_EQ(result.out, kCaught) << escape << result;
    }
}

TEST(TextMemory, OutsideATryTheProgramEndsWithTheCodedLine) {
    auto result = runWithLittleMemory("t = \"ab\"\nஒவ்வொன்றாக i இல் வரம்பு(40):\n    t = t கூட்டு t\nஅச்சிடு \"பின்\"\n");
    EXPECT_EQ(result.status, 1) << result;
    EXPECT_EQ(result.out, "🚨 ஞவ-382: மெமரி பற்றாக்குறை (Out of Memory)!\n") << result;
}
}  // namespace
