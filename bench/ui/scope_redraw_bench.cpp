// The graph monitor's scope chart with eight traces of 10,000 samples each
// (a full window of four divisions), offscreen on a QImage of the chart's
// size:
//   - drawing the plot anew as after each sample (the grid and the eight
//     traces, cut to pixel columns and filled as one run of rows per
//     column), the one redraw a sample costs;
//   - the same with a 2-pixel line stroked through every sample, for
//     comparison;
//   - the whole chart with frame, arrows, markers and labels, as after a
//     change of scale.
#include "monitor/ScopeChart.h"
#include "monitor/ScopeGeometry.h"
#include "monitor/ScopePainter.h"
#include "platform/qt/QtDrawContext.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace qv {
namespace {

constexpr int kScopeBenchWidth = 620;
constexpr int kScopeBenchHeight = 300;
constexpr int kScopeBenchSamples = 10000;

void EnsureScopeBenchApplication() {
    static int argc = 1;
    static char name[] = "scope_redraw_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

struct ScopeBenchRig {
    ScopeBenchRig() {
        EnsureScopeBenchApplication();
        for (size_t t = 0; t < ScopeSamples::kTraces; ++t)
            chart.AddTrace(GraphChannelColour(t));
        for (size_t t = 0; t < ScopeSamples::kTraces; ++t)
            channels.push_back(MakeGraphChannel(GraphChannelColour(t), "D0", 16, 0, 400.0f, 0.0f, 100.0));
        // 10,000 samples 2 ms apart fill the 20 s of four 5 s divisions.
        for (int i = 0; i < kScopeBenchSamples; ++i) {
            ScopeSamples::Values values;
            for (size_t t = 0; t < values.size(); ++t)
                values[t] = 170.0 * std::sin(i * (0.002 + 0.0007 * double(t))) +
                            30.0 * std::sin(i * (1.3 + 0.1 * double(t)));
            chart.AddSamples(i * 0.002, values);
        }
    }
    ScopeChart chart;
    std::vector<GraphChannel> channels;
    ScopeGeometry geometry = LayoutScope({kScopeBenchWidth, kScopeBenchHeight});
    QImage image{kScopeBenchWidth, kScopeBenchHeight, QImage::Format_RGB32};
    ScopePainter painter;
};

void BM_ScopeRedrawTraces(benchmark::State& state) {
    ScopeBenchRig rig;
    rig.painter.drawing = state.range(0) ? ScopeTraceDrawing::EverySample : ScopeTraceDrawing::Columns;
    for (auto _ : state) {
        QPainter painter(&rig.image);
        QtDrawContext dc(painter);
        rig.painter.PaintPlot(dc, rig.chart, rig.geometry);
    }
    state.counters["samples"] = double(rig.chart.Samples().Size());
}
// 0: the traces cut to pixel columns, as the window draws them; 1: every sample.
BENCHMARK(BM_ScopeRedrawTraces)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScopeRedrawWhole(benchmark::State& state) {
    ScopeBenchRig rig;
    rig.chart.m_bShowTrigger = true;
    rig.chart.m_dTriggerTime = 10.0;
    rig.chart.m_dTriggerLevel = 0.5;
    for (auto _ : state) {
        QPainter painter(&rig.image);
        QtDrawContext dc(painter);
        rig.painter.Paint(dc, rig.chart, rig.geometry, &rig.channels);
    }
}
BENCHMARK(BM_ScopeRedrawWhole)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
