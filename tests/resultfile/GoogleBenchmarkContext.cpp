// A program of Google Benchmark's own, one trivial benchmark timed once, so
// that a test can read the context its JSON reporter writes on this machine
// and hold the tool's context against it.
#include <benchmark/benchmark.h>

namespace {

void Nothing(benchmark::State &State)
{
    for (auto _ : State)
        benchmark::DoNotOptimize(State.iterations());
}

} // namespace

BENCHMARK(Nothing)->Iterations(1);
BENCHMARK_MAIN();
