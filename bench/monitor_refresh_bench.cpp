// The online monitor on a ladder program of 24,000 steps (the IL corpus,
// converted as a compile leaves it), over a pseudo-terminal at 115200 baud
// against the fake controller, at every scroll position of a 1000x700 view:
// - the UI thread's share of a refresh: collecting the visible devices,
//   filing them in the engine, planning the reads, and taking a cycle's
//   values into the view's lists;
// - one whole monitor cycle on the line: frames, bytes and time per refresh,
//   set against the frames the one-request-per-block plan would send.
#include "compile/CBooleanToLadder.h"
#include "core/catalogue/InstrQueries.h"
#include "core/ladder/CLadderProgram.h"
#include "editors/ladder/LadderViewGeometry.h"
#include "editors/ladder/LadderWatchLists.h"
#include "editors/ladder/MonitorValueLists.h"
#include "monitor/CMonitorEngine.h"
#include "monitor/MonitorCycle.h"
#include "support/FakeLinkRig.h"
#include "support/FakeModelAddresses.h"
#include "support/IlCorpus.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <set>

namespace qv {
namespace {

constexpr int32_t kMonitorBenchSteps = 24000;
constexpr int32_t kMonitorViewHeight = 700;

struct MonitorBenchRig {
    MonitorBenchRig() {
        program.m_steps = test::IlCorpusProgram(kMonitorBenchSteps);
        std::vector<TextEntry> statements = program.m_steps;
        CBooleanToLadder converter;
        converter.statements = &statements;
        converter.program = &program;
        converter.Convert();
        program.LayoutNetworks();
        program.RebuildRowGroups();
        program.m_steps = statements;
        geometry.SetRowSpanFrom(program);
        geometry.LayoutRows(program);
        bottom = geometry.GetRowsBottom(program);
        for (int32_t y = 0; y < bottom; y += kMonitorViewHeight)
            positions.push_back(y);
        model = MonitorModelOfFamily(0);
        context = MakeMonitorCycleContext(model, 1);
    }

    LadderWatchLists Collect(int32_t top) {
        return CollectLadderWatchLists(program, geometry, std::max(0, top - 1), top + kMonitorViewHeight);
    }

    CLadderProgram program;
    LadderViewGeometry geometry;
    int32_t bottom = 0;
    std::vector<int32_t> positions;
    MonitorModel model;
    MonitorCycleContext context;
};

MonitorBenchRig& TheMonitorRig() {
    static MonitorBenchRig rig;
    return rig;
}

// The frames of the plan of blocks of 8 (merged only with their neighbour),
// one request per counter value, V, Z, 32-bit text and composite text, and
// the status reads and run-state query around each cycle.
int32_t BlockPlanFrames(const MonitorWatchSet& watch, const MonitorModel& model) {
    int32_t frames = 3; // run state, scan word, status coils
    auto merged = [](std::vector<int32_t> starts, int32_t limit) {
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        int32_t count = 0, blockStart = -1, blockEnd = -1;
        for (int32_t s : starts) {
            if (s == blockEnd && blockEnd + 8 - blockStart <= limit) {
                blockEnd += 8;
                continue;
            }
            ++count;
            blockStart = s;
            blockEnd = s + 8;
        }
        return count;
    };
    const std::pair<WatchArea, char> bitAreas[] = {{WatchArea::X, 'X'}, {WatchArea::Y, 'Y'},
                                                   {WatchArea::M, 'M'}, {WatchArea::S, 'S'},
                                                   {WatchArea::T, 'T'}, {WatchArea::C, 'C'}};
    for (const auto& [area, letter] : bitAreas) {
        std::vector<int32_t> starts;
        for (int32_t n : watch.Area(area)) {
            DeviceRef device;
            int32_t address = 0;
            if (ParseDeviceText(std::string(1, letter) + std::to_string(n), device) &&
                CoilAddress(AddressMapUse::Cycle, model, device, address))
                starts.push_back(address & ~7);
        }
        frames += merged(starts, 2000);
    }
    std::vector<int32_t> timers, words;
    for (int32_t n : watch.timerValues)
        timers.push_back((16384 + n) & ~7);
    for (int32_t n : watch.Area(WatchArea::D))
        words.push_back((17208 + n) & ~7);
    for (int32_t n : watch.Area(WatchArea::W))
        words.push_back((32768 + n) & ~7);
    frames += merged(timers, 125) + merged(words, 125);
    frames += int32_t(watch.counterValues.size() + watch.Area(WatchArea::V).size() +
                      watch.Area(WatchArea::Z).size());
    frames += int32_t(watch.doubleWords.size() + watch.watchTexts.size());
    return frames;
}

void BM_MonitorRefreshUiThread(benchmark::State& state) {
    MonitorBenchRig& rig = TheMonitorRig();
    CMonitorEngine engine;
    MonitorValueLists shown;
    std::vector<MonitorValueRecord> values(200, MakeMonitorValueRecord("D100", 1));
    size_t at = 0;
    for (auto _ : state) {
        const int32_t top = rig.positions[at++ % rig.positions.size()];
        LadderWatchLists lists = rig.Collect(top);
        engine.SetWatchList(std::move(lists.watch));
        engine.SetWatchTexts(std::move(lists.composite));
        const MonitorWatchSet watch = engine.Snapshot();
        const std::vector<ReadWindow> plan =
            PlanFirstPass(CollectMonitorNeeds(watch, rig.context), rig.context);
        benchmark::DoNotOptimize(plan.data());
        shown.TakeUpdate(values);
    }
    state.counters["positions"] = double(rig.positions.size());
    state.counters["rows"] = rig.program.rowCount;
}
BENCHMARK(BM_MonitorRefreshUiThread)->Unit(benchmark::kMicrosecond);

void BM_MonitorRefreshOverPty(benchmark::State& state) {
    MonitorBenchRig& rig = TheMonitorRig();
    test::FakeLinkRig link;
    if (!link.Connect(test::Transport::Pty, false, 0, 1000, 115200)) {
        state.SkipWithError("no link");
        return;
    }
    link.Fake().SetLineRate(115200);
    test::GiveFakeModelAddresses(link.Fake(), rig.model);
    CPlcLink& plc = link.Link();
    const MonitorExchange exchange = [&plc](const uint8_t* request, uint32_t length, uint8_t* reply,
                                            uint32_t replyLength) {
        return int32_t(plc.CommandSend(request, length, reply, replyLength));
    };
    int64_t frames = 0, bytes = 0, blockFrames = 0, refreshes = 0, failures = 0;
    int32_t mostFrames = 0;
    std::chrono::steady_clock::duration lineTime{};
    for (auto _ : state) {
        for (int32_t top : rig.positions) {
            CMonitorEngine engine;
            LadderWatchLists lists = rig.Collect(top);
            engine.SetWatchList(std::move(lists.watch));
            engine.SetWatchTexts(std::move(lists.composite));
            const MonitorWatchSet watch = engine.Snapshot();
            const auto start = std::chrono::steady_clock::now();
            const MonitorCycleResult result = RunMonitorCycle(watch, rig.context, exchange);
            lineTime += std::chrono::steady_clock::now() - start;
            if (result.Failed()) ++failures;
            frames += result.frames;
            bytes += result.bytes;
            mostFrames = std::max(mostFrames, result.frames);
            blockFrames += BlockPlanFrames(watch, rig.model);
            ++refreshes;
        }
    }
    const double n = double(std::max<int64_t>(1, refreshes));
    state.counters["positions"] = double(rig.positions.size());
    state.counters["frames/refresh"] = double(frames) / n;
    state.counters["most frames"] = mostFrames;
    state.counters["block plan frames/refresh"] = double(blockFrames) / n;
    state.counters["bytes/refresh"] = double(bytes) / n;
    // In microseconds: the counters print large values with k and M.
    state.counters["us/refresh"] = std::chrono::duration<double, std::micro>(lineTime).count() / n;
    state.counters["failures"] = double(failures);
}
BENCHMARK(BM_MonitorRefreshOverPty)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace qv
