// Repainting one screen of a grid list of 32,768 rows (the largest list the
// dialogs fill), as the window system asks for it after a scroll: the list's
// own painting of the visible rows and the boxes of the display mode over
// them. Offscreen, so that only the drawing is measured.
#include "controls/ui/CGridListCtrl.h"
#include "platform/ByteString.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace qv {
namespace {

constexpr int32_t kRows = 32768;

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "grid_repaint_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made once and kept for the life of the process.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// A shown grid list of kRows rows, scrolled to its middle.
class Grid {
public:
    explicit Grid(int32_t mode) {
        list.InsertColumn(0, "No.", 60);
        list.InsertColumn(1, "Device", 80);
        list.InsertColumn(2, "Value", 120);
        list.InsertColumn(3, "Comment", 200);
        for (int32_t r = 0; r < kRows; ++r) {
            list.InsertItem(r, Format("%d", r));
            list.SetItemText(r, 1, Format("D%d", r));
            list.SetItemText(r, 2, Format("%d", r * 7 % 65536));
            list.SetItemText(r, 3, Format("comment of row %d", r));
        }
        list.Grid().displayMode = mode;
        list.Grid().rangeStart = kRows / 2;
        list.Grid().rangeEnd = kRows / 2 + 40;
        list.resize(640, 480);
        list.show();
        QApplication::processEvents();
        list.EnsureVisible(kRows / 2 + 10);
        QApplication::processEvents();
    }
    CGridListCtrl list;
};

void BM_GridScreenRepaint(benchmark::State& state) {
    EnsureApplication();
    Grid grid(int32_t(state.range(0)));
    for (auto _ : state)
        grid.list.viewport()->repaint();
    state.counters["rows"] = grid.list.Geometry().LastVisibleRow() - grid.list.TopIndex() + 1;
}
// Modes 0 (the list's own painting), 2 (column 2 boxed on every row) and
// 3 (a boxed range).
BENCHMARK(BM_GridScreenRepaint)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
