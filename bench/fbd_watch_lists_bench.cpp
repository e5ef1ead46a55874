// The monitor's watch lists of an FBD program of at least 24,000 steps,
// rebuilt from every network as on each 100 ms monitor tick.
#include "FbdBenchNetworks.h"
#include "core/fbd/CFBDProgram.h"
#include "core/program/TextEntry.h"
#include "editors/fbd/FBDWatchLists.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "instructions/data/CInstrMOV.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace qv {
namespace {

// One network: X AND X to a coil, which enables a MOV of a grouped and an
// indexed operand and drives Y.
void AddWatchBenchNetwork(CFBDProgram& program, int n) {
    // The new network is appended first and then filled through a reference to it. That reference
    // holds only for this call, because a later append may move the stored networks.
    program.m_networks.emplace_back();
    CFBDNetwork& net = program.m_networks.back();
    // The remainder keeps the leading digit between 0 and 7, since X and Y numbers are octal. With
    // n = 13 the two contacts become X500 and X501.
    const std::string x = "X" + std::to_string(n % 8);
    auto* a = bench::AddFbdBenchElement<CInstrX>(net, x + "00");
    auto* b = bench::AddFbdBenchElement<CInstrX>(net, x + "01");
    auto* both = bench::AddFbdBenchElement<CInstrAND>(net, "AND", 1);
    auto* coil = bench::AddFbdBenchElement<CInstrM>(net, "M" + std::to_string(n % 8000));
    auto* move = bench::AddFbdBenchElement<CInstrMOV>(net, "");
    // Odd networks read a bit group and even ones a constant: n = 1001 gives K4M1, n = 1002 gives
    // K1002.
    move->m_input1 = n % 2 ? "K4M" + std::to_string(n % 1000) : "K" + std::to_string(n);
    // Every third network indexes its destination: n = 6 gives D6V1, n = 7 gives D7. As this cycle
    // is independent of the odd and even one above, n = 3 has a grouped source and an indexed
    // destination together.
    move->m_output1 = "D" + std::to_string(n % 7000) + (n % 3 ? "" : "V1");
    // Must follow both assignments, so that the check sees the final operand texts.
    move->CheckAllOperands();
    auto* out = bench::AddFbdBenchElement<CInstrY>(net, "Y" + std::to_string(n % 8) + "00");
    bench::LinkFbdBenchElements(net, a, both);
    bench::LinkFbdBenchElements(net, b, both, 1);
    bench::LinkFbdBenchElements(net, both, coil);
    bench::LinkFbdBenchElements(net, coil, move);
    bench::LinkFbdBenchElements(net, coil, out);
}

CFBDProgram& WatchBenchProgram(int64_t& steps) {
    static CFBDProgram program;
    // Being the initializer of a static, the growth runs once, on the first call. The benchmark
    // functions share this program and may be entered repeatedly, so growing it outside the
    // initializer would enlarge it with each entry.
    static const int64_t counted = bench::GrowFbdBenchProgram(program, 24000, AddWatchBenchNetwork);
    steps = counted;
    return program;
}

void BM_FbdWatchListsOfAWholeProgram(benchmark::State& state) {
    int64_t steps = 0;
    CFBDProgram& program = WatchBenchProgram(steps);
    size_t entries = 0;
    for (auto _ : state) {
        // The lists are created and destroyed within the pass, so their allocation and release are
        // part of the measured time.
        const FBDWatchLists lists = FBDProgramWatchLists(program);
        entries = lists.addresses.size() + lists.operandTexts.size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["steps"] = double(steps);
    state.counters["networks"] = double(program.m_networks.size());
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_FbdWatchListsOfAWholeProgram)->Unit(benchmark::kMillisecond);

// The two halves of a tick: collecting the device uses and building the lists.
void BM_FbdCollectMonitorDevices(benchmark::State& state) {
    int64_t steps = 0;
    CFBDProgram& program = WatchBenchProgram(steps);
    std::vector<MonitorDeviceEntry> uses;
    for (auto _ : state) {
        // The last argument is the index of the last network, not a count: three networks give 0
        // and 2.
        CollectFBDMonitorDevices(program, uses, 0, int32_t(program.m_networks.size()) - 1);
        benchmark::DoNotOptimize(uses.data());
    }
    state.counters["uses"] = double(uses.size());
}
BENCHMARK(BM_FbdCollectMonitorDevices)->Unit(benchmark::kMillisecond);

void BM_FbdBuildWatchLists(benchmark::State& state) {
    int64_t steps = 0;
    CFBDProgram& program = WatchBenchProgram(steps);
    std::vector<MonitorDeviceEntry> uses;
    // Collected once before the loop, so that only the building of the lists is timed.
    CollectFBDMonitorDevices(program, uses, 0, int32_t(program.m_networks.size()) - 1);
    for (auto _ : state) {
        // Fresh lists in each pass keep the entries of one pass from reaching the next.
        FBDWatchLists lists;
        BuildFBDWatchLists(uses, lists);
        benchmark::DoNotOptimize(lists.addresses.data());
    }
}
BENCHMARK(BM_FbdBuildWatchLists)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
