// Synchronous scans of the simulator over programs of 24,000 statements (so
// at least 24,000 steps; the steps counter gives their number), one program
// per instruction mix, each statement executed once per scan; the scan's
// fixed part (special devices, display image, previous-scan copy) included.
// The run preparation that decodes each program. And single statements that
// work on large tables.
#include "core/controller/ControllerModel.h"
#include "core/services/CVorbixLib.h"
#include "simulator/SimClock.h"
#include "simulator/SimDisplayBoard.h"
#include "simulator/SimInterpreter.h"
#include "simulator/SimRunState.h"
#include "simulator/SimScanCycle.h"
#include "simulator/SimStatementList.h"
#include "support/SimBenchPrograms.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qv {
namespace {

void PrepareSimBench(SimRunState& state, const std::vector<std::string>& statements) {
    std::vector<TextEntry> steps;
    steps.reserve(statements.size());
    for (const std::string& text : statements)
        steps.push_back(TextEntry{1, TextEntryKind::Statement, text, 0});
    state.ranges = SimDeviceRanges::ForFamily(0, DeviceRanges{});
    PrepareSimulation(state, {steps}, {}, nullptr);
    state.runFlag = 1;
}

// The program's steps (code words) as the conversion library counts them;
// 0 when the library is not beside the program.
double SimBenchSteps(const std::vector<std::string>& program) {
    const CVorbixLib& lib = GetVorbixLib();
    if (!lib.IsLoaded()) return 0;
    double steps = 0;
    for (const std::string& text : program)
        steps += std::max(0, lib.GetStepCount(text));
    return steps;
}

void BM_SimScan(benchmark::State& bench) {
    const std::vector<std::string> program = test::SimBenchProgram(int32_t(bench.range(0)));
    SteadySimClock clock;
    SimRunState state;
    state.clock = &clock;
    PrepareSimBench(state, program);
    for (int32_t step = 0; step < 1000; ++step)
        state.image.s[size_t(step)] = 1;
    SimDisplayBoard board;
    for (auto _ : bench) {
        RunSimScan(state, &board);
        if (!state.runFlag) bench.SkipWithError("the run stopped");
    }
    bench.counters["statements"] = double(program.size());
    bench.counters["steps"] = SimBenchSteps(program);
    bench.counters["errors"] = double(state.image.m[8004]);
}
BENCHMARK(BM_SimScan)->ArgName("mix")->DenseRange(0, test::kSimBenchMixes - 1)->Unit(benchmark::kMillisecond);

void BM_SimDecode(benchmark::State& bench) {
    const std::vector<std::string> program = test::SimBenchProgram(int32_t(bench.range(0)));
    for (auto _ : bench) {
        SimRunState state;
        PrepareSimBench(state, program);
        benchmark::DoNotOptimize(state.decoded.data());
    }
}
BENCHMARK(BM_SimDecode)
    ->ArgName("mix")
    ->DenseRange(0, test::kSimBenchMixes - 1)
    ->Unit(benchmark::kMillisecond);

// One statement that works on a large table, timed alone (with the load of
// its drive condition): SORT of 50 rows of 10 columns with 49 bubble passes
// over a table in falling order, and CRC of 65,535 bytes from W0 (family 5,
// whose W registers reach W32767).
void RunSimBenchStatement(benchmark::State& bench, int32_t family, const std::string& statement,
                          const std::function<void(SimRunState&)>& before) {
    CControllerModel model;
    model.SetDeviceRanges(family);
    SimRunState state;
    std::vector<TextEntry> steps = {TextEntry{1, TextEntryKind::Statement, "LD M8000", 0},
                                    TextEntry{1, TextEntryKind::Statement, statement, 0}};
    state.ranges = SimDeviceRanges::ForFamily(family, model.Ranges());
    PrepareSimulation(state, {steps}, {}, nullptr);
    state.runFlag = 1;
    state.image.m[8000] = 1;
    for (size_t k = 0; k < 500; ++k)
        state.image.d[k] = uint16_t(1000 - k);
    for (auto _ : bench) {
        before(state);
        for (int32_t index = 0; index < 2; ++index)
            InterpretStatement(state, &index);
        if (state.image.m[8067]) bench.SkipWithError("the statement failed");
    }
}

void BM_SimSortStatement(benchmark::State& bench) {
    RunSimBenchStatement(bench, 0, "SORT D0 K50 K10 D1000 K1", [](SimRunState& state) {
        // The last scan of the sort, so that every pass runs.
        state.sortPass = 50;
        state.edges[1] = 1;
    });
}
BENCHMARK(BM_SimSortStatement)->Unit(benchmark::kMicrosecond);

void BM_SimCrcStatement(benchmark::State& bench) {
    RunSimBenchStatement(bench, 5, "CRC W0 D0 K65535", [](SimRunState&) {});
}
BENCHMARK(BM_SimCrcStatement)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qv
