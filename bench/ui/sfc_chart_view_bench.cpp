// The SFC chart view on a chart of 300 rows by 10 columns whose steps and
// transitions carry blocks of 24,000 program steps in all, offscreen on a
// QImage of a maximised view:
//   - one full repaint of the visible rows and cells, as the view's paint
//     does it (CMemDC over the exposed rectangle with the view's kept text
//     layouts, the chart drawing);
//   - taking the undo state before an edit of one block, and the undo and
//     redo of that edit.
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCProgram.h"
#include "editors/sfc/CSFCPainter.h"
#include "editors/sfc/SfcChartDrawing.h"
#include "editors/sfc/SfcUndoHistory.h"
#include "platform/qt/CMemDC.h"
#include "platform/qt/KeptTextLayouts.h"
#include "support/LadderRowText.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace qv {
namespace {

constexpr int32_t kSfcViewColumns = 10;
constexpr int32_t kSfcViewRows = 300;
constexpr int kSfcViewWidth = 1000;
constexpr int kSfcViewHeight = 700;

void EnsureSfcBenchApplication() {
    static int argc = 1;
    static char name[] = "sfc_chart_view_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// A block of three networks of three contacts and a coil: 12 steps.
std::vector<std::string> SfcBenchBlockRows(int32_t n) {
    std::vector<std::string> rows;
    for (int32_t k = 0; k < 3; ++k) {
        const std::string m = "M" + std::to_string((n * 3 + k) % 7000);
        rows.push_back(". X:" + m + " X:X1 /:X3 - (:Y" + std::to_string(k) + " .");
    }
    rows.push_back(". . . . . . .");
    return rows;
}

struct SfcViewRig {
    SfcViewRig() {
        EnsureSfcBenchApplication();
        CSFCChart& chart = *program.GetChart();
        int32_t number = 10;
        int32_t transition = 0;
        chart.PlaceElementRaw(0, 2, "0", "", 1, 1);
        for (int32_t column = 1; column <= kSfcViewColumns; ++column) {
            chart.PlaceElementRaw(column == 1 ? 19 : (column == kSfcViewColumns ? 21 : 17), 2, "", "", 3,
                                  column);
            for (int32_t row = 4; row + 2 <= kSfcViewRows; row += 3) {
                chart.PlaceElementRaw(1, 2, std::to_string(number++), "", row, column);
                chart.PlaceElementRaw(2, 2, std::to_string(transition++), "", row + 1, column);
                chart.PlaceElementRaw(9, 2, "", "", row + 2, column);
            }
        }
        int32_t n = 0;
        for (const CSFCRow* row : chart.Rows())
            for (const auto& element : row->Elements())
                if (CLadderProgram* block = element->GetLadderBlock()) {
                    test::BuildRows(*block, SfcBenchBlockRows(n++));
                    steps += 12;
                }
        painter.ApplyZoomFonts();
    }

    void PaintAt(int32_t y) {
        QPainter qp(&image);
        const QRect exposed(0, 0, kSfcViewWidth, kSfcViewHeight);
        CMemDC memDc(qp, exposed, QPoint(0, y), &kept);
        SfcChartPaint paint;
        paint.exposed = memDc.ClipBox();
        paint.client = {0, y, kSfcViewWidth, y + kSfcViewHeight};
        paint.cursorRow = 150;
        layout = DrawSfcChart(memDc.Dc(), *program.GetChart(), painter, paint);
    }

    CSFCProgram program;
    CSFCPainter painter;
    KeptTextLayouts kept;
    SfcChartLayout layout;
    QImage image{kSfcViewWidth, kSfcViewHeight, QImage::Format_RGB32};
    int32_t steps = 0;
};

SfcViewRig& TheSfcViewRig() {
    static SfcViewRig rig;
    return rig;
}

void BM_SfcVisibleRepaint(benchmark::State& state) {
    SfcViewRig& rig = TheSfcViewRig();
    rig.PaintAt(0);
    const int32_t middle = rig.layout.RowY(150);
    for (auto _ : state)
        rig.PaintAt(middle);
    state.counters["rows"] = double(rig.program.GetChart()->Rows().size());
    state.counters["steps"] = rig.steps;
}
BENCHMARK(BM_SfcVisibleRepaint)->Unit(benchmark::kMillisecond);

// The edit: one block rebuilt, as the block pane's edits change it.
void SfcBenchEdit(SfcViewRig& rig, int32_t round) {
    CLadderProgram* block = rig.program.GetChart()->GetLadderBlockAt(4 + 3 * (round % 90), 1 + round % 10);
    test::BuildRows(*block, SfcBenchBlockRows(round + 5000));
}

void BM_SfcSnapshotBeforeEdit(benchmark::State& state) {
    SfcViewRig& rig = TheSfcViewRig();
    SfcUndoHistory history;
    history.TakeSnapshot(rig.program);
    int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SfcBenchEdit(rig, round++);
        state.ResumeTiming();
        history.TakeSnapshot(rig.program);
    }
}
BENCHMARK(BM_SfcSnapshotBeforeEdit)->Unit(benchmark::kMicrosecond);

void BM_SfcUndoRedo(benchmark::State& state) {
    SfcViewRig& rig = TheSfcViewRig();
    SfcUndoHistory history;
    history.TakeSnapshot(rig.program);
    SfcBenchEdit(rig, 1);
    bool undo = true;
    for (auto _ : state) {
        if (undo)
            benchmark::DoNotOptimize(history.Undo(rig.program));
        else
            benchmark::DoNotOptimize(history.Redo(rig.program));
        undo = !undo;
    }
}
BENCHMARK(BM_SfcUndoRedo)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qv
