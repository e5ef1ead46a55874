// The ladder view's painting on a program of 24,000 steps (the IL corpus,
// repeated and converted as a compile leaves it), offscreen on a QImage of a
// maximised view: one full repaint of the visible rows, a jump to a step
// anywhere in the program followed by the paint that shows it, and the
// repaint of the places those jumps reach. The view paints exactly this way:
// LadderViewPainter over a QtDrawContext.
#include "compile/CBooleanToLadder.h"
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/LadderCellPainter.h"
#include "editors/ladder/LadderGoto.h"
#include "editors/ladder/LadderViewPainter.h"
#include "platform/qt/QtDrawContext.h"
#include "support/IlCorpus.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace qv {
namespace {

constexpr int32_t kSteps = 24000;
constexpr int kWidth = 1000;
constexpr int kHeight = 700;

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "ladder_view_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

struct Rig {
    Rig() {
        EnsureApplication();
        program.m_steps = test::IlCorpusProgram(kSteps);
        std::vector<TextEntry> statements = program.m_steps;
        CBooleanToLadder converter;
        converter.statements = &statements;
        converter.program = &program;
        converter.Convert();
        program.LayoutNetworks();
        program.RebuildRowGroups();
        program.m_steps = statements;
        for (const TextEntry& entry : program.m_steps)
            if (entry.stepCount > 0) steps += entry.stepCount;
    }

    // One paint of the view scrolled to y, as the paint event does it.
    void PaintAt(int32_t y) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.translate(0, -y);
        QtDrawContext dc(painter);
        LadderPaintInput input;
        input.visible = {0, y, kWidth, y + kHeight};
        input.client = {kWidth, kHeight};
        painter_.Paint(dc, &program, input, 1.0);
    }

    // The scroll position the view takes to show the cursor: the layout
    // moves a cursor off a hidden comment row first, as the view's does.
    int32_t ScrollToCursor() {
        LadderViewGeometry& geometry = painter_.Geometry();
        geometry.LayoutRows(program);
        const Size document = painter_.DocumentSize();
        const Point most{std::max(0, document.cx - kWidth), std::max(0, document.cy - kHeight)};
        scroll = geometry.EnsureCursorVisible(program, scroll, {kWidth, kHeight}, most);
        return scroll.y;
    }

    CLadderProgram program;
    Point scroll{0, 0};
    SimpleLadderCellPainter cells{1.0};
    LadderViewPainter painter_{cells};
    QImage image{kWidth, kHeight, QImage::Format_RGB32};
    int32_t steps = 0;
};

Rig& TheRig() {
    static Rig rig;
    return rig;
}

void BM_LadderVisibleRepaint(benchmark::State& state) {
    Rig& rig = TheRig();
    rig.PaintAt(0);
    const int32_t middle = rig.program.rows[size_t(rig.program.rowCount / 2)]->yPosition;
    for (auto _ : state)
        rig.PaintAt(middle);
    state.counters["rows"] = rig.program.rowCount;
    state.counters["steps"] = rig.steps;
    state.counters["painted rows"] = rig.painter_.LastPaintedRow() - rig.painter_.FirstPaintedRow() + 1;
}
BENCHMARK(BM_LadderVisibleRepaint)->Unit(benchmark::kMillisecond);

// Jumps to steps spread over the whole program, as Go to step does: the
// cursor moves to the step's cell and the view scrolls to it.
struct JumpWalk {
    explicit JumpWalk(Rig& r) : rig(r) { rig.PaintAt(0); }

    // The next far step; false when no cell holds it. 'y' is where the view
    // scrolled.
    bool Next() {
        step = (step + 7919) % rig.steps;
        const auto place = LocateLadderStep(rig.program, step);
        if (!place) return false;
        rig.program.cursorRow = place->row;
        rig.program.cursorColumn = place->column;
        rig.program.cursorRowKind = place->rowKind;
        y = rig.ScrollToCursor();
        return true;
    }

    Rig& rig;
    int32_t step = 0;
    int32_t y = 0;
};

void BM_LadderJumpAndPaint(benchmark::State& state) {
    JumpWalk walk(TheRig());
    for (auto _ : state)
        if (walk.Next()) walk.rig.PaintAt(walk.y);
}
BENCHMARK(BM_LadderJumpAndPaint)->Unit(benchmark::kMillisecond);

// The jump's baseline: the same places, each reached and painted untimed,
// then repainted where the view stands. Rows around the middle of the
// program hold half the texts of the average place a jump reaches, so the
// repaint there alone would compare different paintings.
void BM_LadderRepaintAtJumpTargets(benchmark::State& state) {
    JumpWalk walk(TheRig());
    for (auto _ : state) {
        state.PauseTiming();
        const bool moved = walk.Next();
        if (moved) walk.rig.PaintAt(walk.y);
        state.ResumeTiming();
        if (moved) walk.rig.PaintAt(walk.y);
    }
}
BENCHMARK(BM_LadderRepaintAtJumpTargets)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
