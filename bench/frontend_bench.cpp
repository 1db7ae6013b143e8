// Front-end throughput: lexing and parsing a generated 100,000-line program and web application.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/source_generator.h"
#include "lexer/lexer.h"
#include "parser/parser.h"

namespace {
constexpr int64_t kLines = 100000;

void lexAndParse(benchmark::State& state, std::string const& program) {
    for (auto _ : state) {
        Lexer lexer(program, "bench.இர்வம்");
        auto parser = std::make_unique<Parser>(lexer.tokenize(), program, "bench.இர்வம்");
        auto tree = std::make_unique<Program>(parser->parse());
        benchmark::DoNotOptimize(tree.get());
        // The tool keeps the tree until it exits and never frees it: teardown is not part of a run.
        state.PauseTiming();
        tree.reset();
        parser.reset();
        state.ResumeTiming();
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(kLines * state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
}  // namespace

static void BM_LexAndParseHundredThousandLines(benchmark::State& state) {
    lexAndParse(state, generateProgramOfLines(kLines));
}
BENCHMARK(BM_LexAndParseHundredThousandLines)->Unit(benchmark::kMillisecond);

// The same count of lines, nearly all of them widgets.
static void BM_LexAndParseHundredThousandLineWebApp(benchmark::State& state) {
    lexAndParse(state, generateWebAppOfLines(kLines));
}
BENCHMARK(BM_LexAndParseHundredThousandLineWebApp)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
