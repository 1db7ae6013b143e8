// Lexer throughput over a generated 10 MB program.
#include <benchmark/benchmark.h>

#include "bench/source_generator.h"
#include "lexer/lexer.h"

// The program is built once, ahead of the timed loop, so generating it costs no measured time.
static void BM_LexTenMegabytes(benchmark::State& state) {
    const std::string program = generateProgramOfBytes(10 * 1024 * 1024);
    for (auto _ : state) {
        Lexer lexer(program, "bench.இர்வம்");
        benchmark::DoNotOptimize(lexer.tokenize());
    }
    // Counts the real size: generation stops after a whole function, slightly past 10 MB.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(program.size()));
}
BENCHMARK(BM_LexTenMegabytes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
