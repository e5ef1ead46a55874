// A custom monitor list of 100 rows (data registers, relays, inputs,
// outputs, timer and counter values) refreshed against the fake controller
// over a pseudo-terminal at 115200 baud: the frames of one refresh, set
// against the read planner's windows (the fewest that cover the rows) and
// the one request per row of reading each row on its own.
#include "monitor/CustomMonitorRefresh.h"
#include "support/FakeLinkRig.h"
#include "support/FakeModelAddresses.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace qv {
namespace {

CCustomMonitorList HundredRows() {
    CCustomMonitorList list;
    for (int32_t i = 0; i < 40; ++i)
        list.AddRow("D" + std::to_string(5 * i), i % 4 == 0 ? 2 : 1, 2);
    for (int32_t i = 0; i < 20; ++i)
        list.AddRow("M" + std::to_string(3 * i), 0, 0);
    for (const char letter : {'X', 'Y'})
        for (int32_t i = 0; i < 10; ++i)
            list.AddRow(DeviceText({letter, 3 * i}), 0, 0);
    for (const char* letter : {"T", "C"})
        for (int32_t i = 0; i < 10; ++i)
            list.AddRow(letter + std::to_string(2 * i), 1, 1);
    return list;
}

void BM_CustomMonitorRefreshOverPty(benchmark::State& state) {
    test::FakeLinkRig rig;
    if (!rig.Connect(test::Transport::Pty, false, 0, 1000, 115200)) {
        state.SkipWithError("no link");
        return;
    }
    rig.Fake().SetLineRate(115200);
    const MonitorModel model = MonitorModelOfFamily(0);
    test::GiveFakeModelAddresses(rig.Fake(), model);
    CCustomMonitorList list = HundredRows();
    const ModelAddressSpace space = ModelAddressSpaceOf(model);
    int64_t frames = 0, refreshes = 0, failures = 0;
    size_t windows = 0;
    std::chrono::steady_clock::duration lineTime{};
    for (auto _ : state) {
        const CustomMonitorPlan plan = PlanCustomMonitorRefresh(list.Rows(), model, space);
        windows = plan.windows.size();
        rig.Fake().ClearFrames();
        const auto start = std::chrono::steady_clock::now();
        const CustomMonitorRefreshResult result = ReadCustomMonitorPlan(rig.state, plan);
        lineTime += std::chrono::steady_clock::now() - start;
        if (result.stopMessage != 0 || result.registerMessage != 0) ++failures;
        ApplyCustomMonitorReadings(list, result.rows);
        frames += int64_t(rig.Fake().Frames().size());
        ++refreshes;
    }
    const double n = double(std::max<int64_t>(1, refreshes));
    state.counters["rows"] = list.Count();
    state.counters["frames/refresh"] = double(frames) / n;
    state.counters["planner windows"] = double(windows);
    state.counters["one request per row"] = list.Count();
    state.counters["ms/refresh"] = std::chrono::duration<double, std::milli>(lineTime).count() / n;
    state.counters["failures"] = double(failures);
}
BENCHMARK(BM_CustomMonitorRefreshOverPty)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace qv
