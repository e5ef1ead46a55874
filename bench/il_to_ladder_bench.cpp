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

std::vector<TextEntry> Program() {
    const bool library = std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName));
    const std::vector<TextEntry> corpus =
        test::IlRows(test::IlCorpusLines(), [library](const std::string& line) {
            const int32_t steps = library ? GetVorbixLib().GetStepCount(line) : 0;
            return steps > 0 ? steps : 1;
        });
    std::vector<TextEntry> rows;
    int32_t steps = 0;
    while (steps < kSteps) {
        for (const TextEntry& row : corpus) {
            rows.push_back(row);
            if (row.kind == TextEntryKind::Statement) steps += row.stepCount;
        }
    }
    return rows;
}

void ConvertToLadder(benchmark::State& state) {
    std::vector<TextEntry> rows = Program();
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
