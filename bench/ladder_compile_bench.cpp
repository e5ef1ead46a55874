// Compiling a ladder program of 24,000 steps into statements and code words
// through the conversion library, each statement parsed once: the networks,
// labels and comments of the IL corpus, repeated, drawn as ladder at 8
// columns (so that wide rungs are wrapped over connectors), every drawn
// network waiting to be compiled.
#include "compile/CBooleanToLadder.h"
#include "compile/CLadderCompiler.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/CVorbixLib.h"
#include "platform/Paths.h"
#include "support/IlCorpus.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr int32_t kSteps = 24000;
constexpr int32_t kColumns = 8;

bool HaveLibrary() {
    return std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName));
}

// The corpus drawn as ladder, wrapped at kColumns, every drawn network
// waiting to be compiled (a network the ladder cannot show keeps its
// statements, as after a conversion).
void BuildLadder(CLadderProgram& program) {
    std::vector<TextEntry> rows = test::IlCorpusProgram(kSteps);
    CBooleanToLadder converter;
    converter.statements = &rows;
    converter.program = &program;
    converter.Convert();
    program.maxColumns = kColumns;
    program.LayoutNetworks();
    program.RebuildRowGroups();
    std::vector<CompiledNetwork> kept;
    for (CompiledNetwork& network : program.compiledNetworks) {
        if (network.compileWordB)
            kept.push_back(std::move(network));
        else
            program.networkRanges.push_back(network.Range());
    }
    program.compiledNetworks = std::move(kept);
}

void CompileToCode(benchmark::State& state) {
    if (!HaveLibrary()) {
        state.SkipWithError("the conversion library is not built");
        return;
    }
    CLadderProgram source;
    BuildLadder(source);
    int32_t connectors = 0;
    for (const auto& row : source.rows)
        for (const auto& cell : row->cells)
            connectors += cell->kind == CellConnector;
    std::vector<uint8_t> code;
    // Copying the program and deleting the last one are not measured.
    auto program = std::make_unique<CLadderProgram>();
    for (auto _ : state) {
        state.PauseTiming();
        program = std::make_unique<CLadderProgram>();
        program->CopyFrom(source);
        code.clear();
        state.ResumeTiming();
        if (!CLadderCompiler::Compile(*program, &code)) {
            state.SkipWithError("the compile failed");
            return;
        }
        benchmark::DoNotOptimize(code.data());
    }
    state.counters["steps"] = double(code.size() / 2);
    state.counters["rows"] = double(source.rowCount);
    state.counters["networks"] = double(source.networkRanges.size());
    state.counters["connectors"] = double(connectors);
}

BENCHMARK(CompileToCode)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
