// An SFC program of 24,000 steps: one chart of about 300 rows whose initial
// step diverges into ten parallel branches of 97 steps each, which converge
// into a last step. Measured against a ladder program drawn from the same
// STL statements:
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

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr int32_t kSfcBenchSteps = 24000;
constexpr int32_t kSfcBenchBranches = 10;
// Step rows 4, 7, ..., 292 in every branch.
constexpr int32_t kSfcBenchLevels = 97;

bool HaveSfcBenchLibrary() {
    return std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName));
}

void AddSfcBenchLine(std::vector<TextEntry>& lines, const std::string& text) {
    lines.push_back({GetVorbixLib().GetStepCount(text), TextEntryKind::Statement, text, 0});
}

int32_t SfcBenchWords(const std::vector<TextEntry>& lines) {
    int32_t words = 0;
    for (const TextEntry& line : lines)
        words += line.stepCount;
    return words;
}

// The statements the compile writes for the chart; percent / 100 moves in
// each action on average, so that the program reaches the step count.
std::vector<TextEntry> SfcBenchStatements(int32_t percent) {
    std::vector<TextEntry> lines;
    auto action = [&](int32_t step) {
        AddSfcBenchLine(lines, "OUT M" + std::to_string(step));
        for (int32_t share = step * 37 % 100; share < percent; share += 100)
            AddSfcBenchLine(lines, "MOV K" + std::to_string(share) + " D" + std::to_string(step % 7000));
    };
    auto condition = [&](int32_t step) {
        AddSfcBenchLine(lines, "LD M" + std::to_string(2000 + step));
        AddSfcBenchLine(lines, "AND M" + std::to_string(4000 + step));
    };
    auto stepOf = [](int32_t level, int32_t branch) { return 10 + level * kSfcBenchBranches + branch; };
    const int32_t last = stepOf(kSfcBenchLevels, 0);

    AddSfcBenchLine(lines, "STL S0");
    action(0);
    condition(0);
    for (int32_t b = 0; b < kSfcBenchBranches; ++b)
        AddSfcBenchLine(lines, "SET S" + std::to_string(stepOf(0, b)));
    for (int32_t level = 0; level + 1 < kSfcBenchLevels; ++level)
        for (int32_t b = 0; b < kSfcBenchBranches; ++b) {
            AddSfcBenchLine(lines, "STL S" + std::to_string(stepOf(level, b)));
            action(stepOf(level, b));
            condition(stepOf(level, b));
            AddSfcBenchLine(lines, "SET S" + std::to_string(stepOf(level + 1, b)));
        }
    const int32_t end = kSfcBenchLevels - 1;
    for (int32_t b = 0; b < kSfcBenchBranches; ++b) {
        AddSfcBenchLine(lines, "STL S" + std::to_string(stepOf(end, b)));
        action(stepOf(end, b));
    }
    for (int32_t b = 0; b < kSfcBenchBranches; ++b)
        AddSfcBenchLine(lines, "STL S" + std::to_string(stepOf(end, b)));
    condition(last);
    AddSfcBenchLine(lines, "SET S" + std::to_string(last));
    AddSfcBenchLine(lines, "STL S" + std::to_string(last));
    action(last);
    condition(last + 1);
    AddSfcBenchLine(lines, "OUT S0");
    AddSfcBenchLine(lines, "RET");
    return lines;
}

const std::vector<TextEntry>& SfcBenchProgram() {
    static const std::vector<TextEntry> lines = [] {
        int32_t percent = 0;
        std::vector<TextEntry> list = SfcBenchStatements(percent);
        while (SfcBenchWords(list) < kSfcBenchSteps && percent < 1000)
            list = SfcBenchStatements(++percent);
        return list;
    }();
    return lines;
}

struct SfcBenchSubjects {
    SfcBenchSubjects() {
        InstallCompileHooks();
        std::vector<TextEntry> statements = SfcBenchProgram();
        CSTLToSFCConverter stl;
        stl.statements = &statements;
        stl.program = &sfc;
        stl.ladderConverter = &converter;
        stl.Convert();
        sfc.RebuildChart();
        statements = SfcBenchProgram();
        converter.statements = &statements;
        converter.program = &ladder;
        converter.Convert();
        converter.statements = nullptr;
        converter.program = nullptr;
    }
    CBooleanToLadder converter;
    CSFCProgram sfc{nullptr, &converter};
    CLadderProgram ladder{ProgramStandalone};
};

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
        ok = s.ladder.Compile();
        s.converter.statements = &s.ladder.m_steps;
        s.converter.program = &s.ladder;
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
        CLadderProgram ladder(ProgramStandalone);
        converter.statements = &statements;
        converter.program = &ladder;
        benchmark::DoNotOptimize(converter.Convert());
    }
}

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
    const std::string bytes = SfcBenchBytes(s.sfc);
    int32_t ok = 0;
    for (auto _ : state) {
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
BENCHMARK_CAPTURE(ReadSfcBlock, Alone, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadSfcBlock, ThenRebuild, true)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLadderBlock)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
