// An SFC program of 24,000 steps: one chart of about 300 rows whose initial
// step diverges into ten parallel branches of 97 steps each, which converge
// into a last step (the tests pin what the conversion makes of it).
// Measured against a ladder program drawn from the same STL statements:
//   - the SFC compile against the ladder compile plus the rebuild of its
//     networks from the statements (what the SFC compile does per block);
//   - the conversion from STL against the IL to ladder conversion;
//   - writing and reading the SFC program block against the ladder block.
#include "compile/CBooleanToLadder.h"
#include "compile/CSTLToSFCConverter.h"
#include "compile/InstallCompileHooks.h"
#include "compile/SFCProgramCompile.h"
#include "core/file/CScrambledFile.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/CVorbixLib.h"
#include "core/sfc/CSFCProgram.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "tests/support/sfc/SfcLargeChart.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace qv {
namespace {

// Checks only that the library file lies beside the executable, not that it loads. Each benchmark
// asks this first, so a missing file ends in an error entry instead of a time measured without the
// library.
bool HaveSfcBenchLibrary() {
    return std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName));
}

// Hands out a shared constant list. The converters take a pointer to a list they may change, so
// callers copy it first.
const std::vector<TextEntry>& SfcBenchProgram() {
    return test::LargeChartStatements();
}

int32_t SfcBenchWords(const std::vector<TextEntry>& lines) {
    return test::StepsOf(lines);
}

// Both programs made from the same statements, built before the timed loop starts. The converter
// is declared first because the SFC program is constructed with its address; members are destroyed
// in reverse order, so it also outlives that program.
struct SfcBenchSubjects {
    SfcBenchSubjects() {
        InstallCompileHooks();
        std::vector<TextEntry> statements = SfcBenchProgram();
        CSTLToSFCConverter stl;
        stl.statements = &statements;
        stl.program = &sfc;
        stl.ladderConverter = &converter;
        stl.Convert();
        // The chart is rebuilt from what the conversion put into the program, so this has to
        // follow Convert.
        sfc.RebuildChart();
        // A fresh copy, so that the ladder conversion starts from the original statements whatever
        // the STL conversion did to its list.
        statements = SfcBenchProgram();
        converter.statements = &statements;
        converter.program = &ladder;
        converter.Convert();
        // The statement list is local to this constructor while the converter lives on. Clearing
        // the pointers keeps it from holding a dangling address; a later user must set both before
        // calling Convert.
        converter.statements = nullptr;
        converter.program = nullptr;
    }
    CBooleanToLadder converter;
    CSFCProgram sfc{nullptr, &converter};
    CLadderProgram ladder{ProgramStandalone};
};

// Callbacks for a compile without a user interface: the running query answers 1, and messages and
// chart errors are dropped.
SFCCompileReport SilentSfcBenchReport() {
    SFCCompileReport report;
    report.compileAllRunning = [] { return int32_t(1); };
    report.showMessage = [](int32_t) {};
    report.showChartError = [](const CSFCChart&, int32_t) {};
    return report;
}

void SfcCompile(benchmark::State& state) {
    if (!HaveSfcBenchLibrary()) return state.SkipWithError("the conversion library is not built");
    SfcBenchSubjects s;
    const SFCCompileReport report = SilentSfcBenchReport();
    int32_t ok = 0;
    // The same program is compiled again in every iteration, so all but the first start from an
    // already compiled one. The counter shows the result of the last.
    for (auto _ : state)
        benchmark::DoNotOptimize(ok = CompileSFCProgram(s.sfc, report));
    state.counters["compiled"] = ok;
    state.counters["words"] = SfcBenchWords(s.sfc.m_steps);
    state.counters["rows"] = s.sfc.GetChart()->GetLastRowNumber();
}

void LadderCompileAndRebuild(benchmark::State& state) {
    if (!HaveSfcBenchLibrary()) return state.SkipWithError("the conversion library is not built");
    SfcBenchSubjects s;
    int32_t ok = 0;
    for (auto _ : state) {
        // The compile comes first, so the rebuild reads the statements it leaves in m_steps and
        // puts the networks back into the same program.
        ok = s.ladder.Compile();
        s.converter.statements = &s.ladder.m_steps;
        s.converter.program = &s.ladder;
        // Combines both results bit by bit: 1 and 1 stay 1, while 1 and 0 give 0. The assignment
        // from Compile starts the value afresh in each iteration.
        benchmark::DoNotOptimize(ok &= s.converter.Convert());
    }
    state.counters["compiled"] = ok;
    state.counters["words"] = SfcBenchWords(s.ladder.m_steps);
}

void ConvertStlToSfc(benchmark::State& state) {
    if (!HaveSfcBenchLibrary()) return state.SkipWithError("the conversion library is not built");
    InstallCompileHooks();
    std::vector<TextEntry> statements = SfcBenchProgram();
    CBooleanToLadder converter;
    CSTLToSFCConverter stl;
    size_t charts = 0;
    for (auto _ : state) {
        // A new program for every iteration, so its construction and destruction are timed too.
        // Its address is valid only within the iteration, which is why the converter's pointers
        // are set again each time.
        CSFCProgram program(nullptr, &converter);
        stl.statements = &statements;
        stl.program = &program;
        stl.ladderConverter = &converter;
        stl.Convert();
        program.RebuildChart();
        charts = program.Blocks().size();
    }
    state.counters["blocks"] = double(charts);
    state.counters["words"] = SfcBenchWords(statements);
}

void ConvertIlToLadder(benchmark::State& state) {
    if (!HaveSfcBenchLibrary()) return state.SkipWithError("the conversion library is not built");
    std::vector<TextEntry> statements = SfcBenchProgram();
    CBooleanToLadder converter;
    for (auto _ : state) {
        // Built and destroyed inside the timing, as in ConvertStlToSfc, so that the two
        // conversions compare like with like.
        CLadderProgram ladder(ProgramStandalone);
        converter.statements = &statements;
        converter.program = &ladder;
        benchmark::DoNotOptimize(converter.Convert());
    }
}

// Works for either program type, as both write themselves to a CScrambledFile. The bytes are
// returned by value and so outlive the memory file.
template <typename Program> std::string SfcBenchBytes(Program& program) {
    CMemFile memory;
    CScrambledFile file(memory);
    program.Write(file);
    return memory.Data();
}

void WriteSfcBlock(benchmark::State& state) {
    if (!HaveSfcBenchLibrary()) return state.SkipWithError("the conversion library is not built");
    SfcBenchSubjects s;
    size_t bytes = 0;
    for (auto _ : state)
        bytes = SfcBenchBytes(s.sfc).size();
    state.counters["bytes"] = double(bytes);
}

void WriteLadderBlock(benchmark::State& state) {
    if (!HaveSfcBenchLibrary()) return state.SkipWithError("the conversion library is not built");
    SfcBenchSubjects s;
    size_t bytes = 0;
    for (auto _ : state)
        bytes = SfcBenchBytes(s.ladder).size();
    state.counters["bytes"] = double(bytes);
}

// Reading the block alone, and as the document does: the block, then the
// master chart rebuilt.
void ReadSfcBlock(benchmark::State& state, bool rebuild) {
    if (!HaveSfcBenchLibrary()) return state.SkipWithError("the conversion library is not built");
    SfcBenchSubjects s;
    // Written once, outside the timing, by the same code the write benchmarks measure.
    const std::string bytes = SfcBenchBytes(s.sfc);
    int32_t ok = 0;
    for (auto _ : state) {
        // A new file and an empty program each time, so no iteration depends on where the previous
        // one stopped reading.
        CMemFile memory(bytes);
        CScrambledFile file(memory);
        CSFCProgram program(nullptr, &s.converter);
        ok = program.Read(file) ? 1 : 0;
        if (rebuild) program.RebuildChart();
    }
    state.counters["read"] = ok;
}

void ReadLadderBlock(benchmark::State& state) {
    if (!HaveSfcBenchLibrary()) return state.SkipWithError("the conversion library is not built");
    SfcBenchSubjects s;
    const std::string bytes = SfcBenchBytes(s.ladder);
    int32_t ok = 0;
    for (auto _ : state) {
        CMemFile memory(bytes);
        CScrambledFile file(memory);
        CLadderProgram program(ProgramStandalone);
        ok = program.Read(file) ? 1 : 0;
    }
    state.counters["read"] = ok;
}

BENCHMARK(SfcCompile)->Unit(benchmark::kMillisecond);
BENCHMARK(LadderCompileAndRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertStlToSfc)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertIlToLadder)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteSfcBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteLadderBlock)->Unit(benchmark::kMillisecond);
// The two captures differ only in the flag, so the gap between their times is the cost of
// rebuilding the chart.
BENCHMARK_CAPTURE(ReadSfcBlock, Alone, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadSfcBlock, ThenRebuild, true)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLadderBlock)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
