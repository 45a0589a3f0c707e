// xpath_parse_bench.cpp -- the cost of parsing typical expressions into
// the node table, and of a parse-cache hit as the table fills.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_docs.h"
#include "xpath/engine.h"
#include "xpath/node_table.h"

namespace {

const char *const kExpressions[] = {
    "//tgroup",
    "descendant-or-self::tgroup",
    "/topic[contains(title, 'Commands')]/topic[1]/title",
    "/*/Body[2]",
    "a[@x != 'y' or @z >= 3]/b[not(contains(c, 'd'))]",
    "a/fmprop::PgfTag = 'Body'",
};

// The engine in the program's one session.
struct Engine {
    Engine()
    {
        hvbench::session();
        xpath_Init(0, 512, 0);
    }
};

void BM_ParseFresh(benchmark::State &state)
{
    Engine engine;
    const char *expr = kExpressions[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        xpath_ResetHandlerMemory();
        state.ResumeTiming();
        benchmark::DoNotOptimize(xpath_Parse(expr, 0));
    }
    state.SetLabel(expr);
    xpath_FreeHandlerMemory();
}
BENCHMARK(BM_ParseFresh)->DenseRange(0, 5);

// A hit scans the table's sequences: the cost grows with the number of
// distinct expressions parsed before.
void BM_ParseCacheHit(benchmark::State &state)
{
    Engine engine;
    xpath_ResetHandlerMemory();
    for (int i = 0; i < state.range(0); ++i)
        xpath_Parse(("//e" + std::to_string(i)).c_str(), 0);
    const char *expr = "/topic[contains(title, 'Commands')]/topic[1]/title";
    xpath_Parse(expr, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(xpath_Parse(expr, 0));
    xpath_FreeHandlerMemory();
}
BENCHMARK(BM_ParseCacheHit)->Arg(1)->Arg(100)->Arg(1000);

} // namespace
