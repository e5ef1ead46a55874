// Converting an IL program of 24,000 steps to ladder, as the document does
// when it shows an IL program as ladder: the networks, labels and comments
// of the IL corpus, repeated, each statement counted by the conversion
// library (one step where it has no answer).
#include "compile/CBooleanToLadder.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/CVorbixLib.h"
#include "platform/Paths.h"
#include "support/IlCorpus.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr int32_t kSteps = 24000;

void ConvertToLadder(benchmark::State& state) {
    std::vector<TextEntry> rows = test::IlCorpusProgram(kSteps);
    CLadderProgram target(ProgramStandalone);
    CBooleanToLadder converter;
    converter.statements = &rows;
    converter.program = &target;
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.Convert());
    state.counters["rows"] = double(rows.size());
    state.counters["ladder rows"] = double(target.rowCount);
}

BENCHMARK(ConvertToLadder)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
