// The value rows of a monitored IL program of 24,000 steps: putting them in
// and taking them out again with comments hidden and shown, and the watch
// lists of one page of the grid.
#include "core/il/CBooleanProgram.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILMonitorHost.h"
#include "editors/il/ILValueDisplay.h"
#include "tests/editors/il/FakeILEditorHost.h"

#include <benchmark/benchmark.h>

#include <string>

namespace qv {
namespace {

constexpr int kSteps = 24000;

class BenchMonitorHost : public ILMonitorHost {
public:
    explicit BenchMonitorHost(test::FakeILEditorHost& view) : m_view(view) {}
    void SetWatchList(std::vector<std::string> texts) override { watched = texts.size(); }
    void SetWatchTexts(std::vector<std::string>) override {}
    void SetMonitoring(bool on) override { m_view.monitoring = on; }
    size_t watched = 0;

private:
    test::FakeILEditorHost& m_view;
};

// Rungs of a contact, a timer coil and a word move, each device with its
// comment: 24,000 steps.
void Build(CBooleanProgram& program) {
    std::vector<TextEntry>& rows = program.Rows();
    for (int n = 0, steps = 0; steps < kSteps; ++n, steps += 10) {
        const std::string d = "D" + std::to_string(n % 7000);
        rows.push_back({1, BoolRowStatement, "LD M" + std::to_string(n % 3000), 0});
        rows.push_back({-1, BoolRowDeviceComment, ";M" + std::to_string(n % 3000) + "=ready", 0});
        rows.push_back({4, BoolRowStatement, "OUT T" + std::to_string(n % 200) + " K10", 0});
        rows.push_back({5, BoolRowStatement, "MOV " + d + " D7000", 0});
        rows.push_back({-1, BoolRowDeviceComment, ";" + d + "=speed", 0});
    }
}

void ValueRows(benchmark::State& state) {
    test::FakeILEditorHost view;
    Build(view.program);
    view.program.commentsShown = int32_t(state.range(0));
    BenchMonitorHost frame(view);
    ILEditor editor(view);
    ILValueDisplay values(editor, frame);
    editor.ShowProgram(false);
    view.monitoring = true;
    for (auto _ : state) {
        values.UpdateMonitorCells(1);
        values.UpdateMonitorCells(0);
    }
    benchmark::DoNotOptimize(editor.ItemCount());
}
BENCHMARK(ValueRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void PageWatchLists(benchmark::State& state) {
    test::FakeILEditorHost view;
    Build(view.program);
    BenchMonitorHost frame(view);
    ILEditor editor(view);
    ILValueDisplay values(editor, frame);
    editor.ShowProgram(false);
    view.monitoring = true;
    values.UpdateMonitorCells(1);
    view.topItem = editor.ItemCount() / 2;
    view.visibleItems = 40;
    for (auto _ : state)
        values.RefreshMonitorValues();
    benchmark::DoNotOptimize(frame.watched);
}
BENCHMARK(PageWatchLists)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qv
