// Appending a sample to the scope chart once its window of four divisions is
// full: the newest sample comes in as the oldest goes out. Windows of 1,000,
// 10,000 and 100,000 samples cost the same per sample (constant time, no
// allocation).
#include "monitor/ScopeChart.h"

#include <benchmark/benchmark.h>

namespace qv {
namespace {

void BM_ScopeAppendAtFullWindow(benchmark::State& state) {
    const int64_t window = state.range(0);
    ScopeChart chart;
    // Samples this far apart fill the 20 s of four 5 s divisions.
    const double step = 20.0 / double(window);
    ScopeSamples::Values values{};
    int64_t i = 0;
    for (; i <= window; ++i)
        chart.AddSamples(double(i) * step, values);
    for (auto _ : state) {
        values[0] = double(i & 0xFF);
        chart.AddSamples(double(i++) * step, values);
        benchmark::DoNotOptimize(chart.Samples().Size());
    }
    state.counters["window"] = double(chart.Samples().Size());
}
BENCHMARK(BM_ScopeAppendAtFullWindow)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace
} // namespace qv
