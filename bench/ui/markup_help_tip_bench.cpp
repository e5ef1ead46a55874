// Measuring and drawing a help tip as the instruction dialog shows one: the
// instruction's icon beside its description, a bold name, Chinese text and a
// second line, through the painter of an image with the real fonts; and the
// whole tooltip: placed, filled, shaped, drawn with its shadow.
#include "controls/markup/CMarkupRenderer.h"
#include "controls/markup/ImageHandles.h"
#include "controls/ui/CPPToolTip.h"
#include "platform/ByteString.h"
#include "platform/qt/QtDrawContext.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace qv {
namespace {

void EnsureApplication() {
    static std::unique_ptr<QApplication> app;
    if (app) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "markup_help_tip_bench";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
}

std::string HelpTipText(uint32_t icon) {
    // "传送数据" and "源" / "目标" in the system code page.
    const std::string text =
        "<b>MOV</b> \xB4\xAB\xCB\xCD\xCA\xFD\xBE\xDD<br>"
        "S: \xD4\xB4 &nbsp; D: \xC4\xBF\xB1\xEA<br><font color=#808080>MOV K100 D0</font>";
    return Format("<table><tr><td><icon handle=0x%X></td><td>", icon) + text + "</td></tr></table>";
}

void BM_MeasureAndDrawHelpTip(benchmark::State& state) {
    EnsureApplication();
    const uint32_t icon = RegisterImageHandle(Image(32, 32, 0xFF3070C0));
    const std::string text = HelpTipText(icon);
    CMarkupRenderer renderer;
    QImage image(400, 120, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QtDrawContext dc(painter);
        const Size size = renderer.MeasureText(dc, text);
        renderer.DrawMeasuredText(dc, {4, 4, 4 + size.cx, 4 + size.cy});
        benchmark::DoNotOptimize(size);
    }
    ReleaseImageHandle(icon);
}
BENCHMARK(BM_MeasureAndDrawHelpTip)->Unit(benchmark::kMicrosecond);

void BM_ShowAndPaintHelpTooltip(benchmark::State& state) {
    EnsureApplication();
    const uint32_t icon = RegisterImageHandle(Image(32, 32, 0xFF3070C0));
    const std::string text =
        "<b>MOV</b> \xB4\xAB\xCB\xCD\xCA\xFD\xBE\xDD<br>S: \xD4\xB4 &nbsp; D: \xC4\xBF\xB1\xEA";
    CPPToolTip tip;
    tip.Create(nullptr, true);
    tip.SetSize(ToolTipSize::MarginX, 4);
    tip.SetSize(ToolTipSize::MarginY, 4);
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        tip.ShowHelpTooltip(QPoint(300, 300), text, icon);
        image.fill(Qt::white);
        QPainter painter(&image);
        tip.render(&painter);
    }
    tip.DestroyTooltip();
    ReleaseImageHandle(icon);
}
BENCHMARK(BM_ShowAndPaintHelpTooltip)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qv
