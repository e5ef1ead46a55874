// The monitor's watch lists of an FBD program of at least 24,000 steps,
// rebuilt from every network as on each 100 ms monitor tick.
#include "core/program/TextEntry.h"
#include "editors/fbd/CFBDProgram.h"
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

template <typename T> T* AddWatchBenchElement(CFBDNetwork& net, const std::string& device, int32_t pins = 0) {
    auto owned = std::make_unique<T>();
    T* e = owned.get();
    if (!device.empty()) e->m_mnemonic = device;
    if (pins > 0) e->SetInputPinCount(pins);
    net.m_elements.push_back(std::move(owned));
    return e;
}

void LinkWatchBenchElements(CFBDNetwork& net, CElement* from, CElement* to, int32_t pin = 0) {
    if (pin == 0)
        to->m_input = from;
    else
        to->m_pinInputs[size_t(pin - 1)] = from;
    from->m_outputs.push_back(to);
    CFBDLink link;
    link.SetOutputElement(from);
    link.SetInputElement(to);
    link.m_pin = pin;
    net.m_links.push_back(link);
}

// One network: X AND X to a coil, which enables a MOV of a grouped and an
// indexed operand and drives Y.
void AddWatchBenchNetwork(CFBDProgram& program, int n) {
    program.m_networks.emplace_back();
    CFBDNetwork& net = program.m_networks.back();
    const std::string x = "X" + std::to_string(n % 8);
    auto* a = AddWatchBenchElement<CInstrX>(net, x + "00");
    auto* b = AddWatchBenchElement<CInstrX>(net, x + "01");
    auto* both = AddWatchBenchElement<CInstrAND>(net, "AND", 1);
    auto* coil = AddWatchBenchElement<CInstrM>(net, "M" + std::to_string(n % 8000));
    auto* move = AddWatchBenchElement<CInstrMOV>(net, "");
    move->m_input1 = n % 2 ? "K4M" + std::to_string(n % 1000) : "K" + std::to_string(n);
    move->m_output1 = "D" + std::to_string(n % 7000) + (n % 3 ? "" : "V1");
    move->CheckAllOperands();
    auto* out = AddWatchBenchElement<CInstrY>(net, "Y" + std::to_string(n % 8) + "00");
    LinkWatchBenchElements(net, a, both);
    LinkWatchBenchElements(net, b, both, 1);
    LinkWatchBenchElements(net, both, coil);
    LinkWatchBenchElements(net, coil, move);
    LinkWatchBenchElements(net, coil, out);
}

int64_t WatchBenchSteps(CFBDProgram& program) {
    program.Compile();
    int64_t steps = 0;
    for (const TextEntry& entry : program.m_steps)
        if (entry.stepCount > 0) steps += entry.stepCount;
    return steps;
}

CFBDProgram& WatchBenchProgram(int64_t& steps) {
    static CFBDProgram program;
    static int64_t counted = 0;
    if (program.m_networks.empty()) {
        int n = 0;
        for (int batch = 1000; counted < 24000; batch = 200) {
            for (int i = 0; i < batch; ++i)
                AddWatchBenchNetwork(program, n++);
            counted = WatchBenchSteps(program);
        }
        program.LayoutNetworks();
    }
    steps = counted;
    return program;
}

void BM_FbdWatchListsOfAWholeProgram(benchmark::State& state) {
    int64_t steps = 0;
    CFBDProgram& program = WatchBenchProgram(steps);
    size_t entries = 0;
    for (auto _ : state) {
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
    CollectFBDMonitorDevices(program, uses, 0, int32_t(program.m_networks.size()) - 1);
    for (auto _ : state) {
        FBDWatchLists lists;
        BuildFBDWatchLists(uses, lists);
        benchmark::DoNotOptimize(lists.addresses.data());
    }
}
BENCHMARK(BM_FbdBuildWatchLists)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
