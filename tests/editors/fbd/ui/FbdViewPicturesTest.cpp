// What the FBD view shows: every block layout of the IL corpus converted,
// line comments, a selection, the locked program.
#include "FbdViewFixture.h"

#include "editors/fbd/FBDViewPainter.h"
#include "platform/qt/QtDrawContext.h"
#include "support/IlCorpus.h"

#include <QImage>
#include <QPainter>

namespace qv::test {
namespace {

// The whole diagram as the view paints it, on one image.
QImage DiagramImage(CFBDView& view, int32_t fromY, int32_t toY) {
    const int32_t widest = view.Controller().GetMaxNetworkWidth();
    const int width = std::max(400, widest + 20);
    QImage image(width, toY - fromY, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.translate(0, -fromY);
    QtDrawContext dc(painter);
    FBDPaintArea area;
    area.visible = {0, fromY, width, toY};
    area.maxNetworkWidth = widest;
    PaintFBDView(dc, view.Program(), view.Style(), area, FBDTransientMarks{}, {});
    return image;
}

TEST_F(FbdViewWindow, ShowsEveryBlockLayoutOfTheCorpus) {
    // The cases the converter takes (the MATH family has no blocks).
    std::vector<std::string> lines;
    for (const IlCorpusCase& c : IlCorpus()) {
        CFBDProgram probe;
        const std::vector<TextEntry> rows = IlRows(c.lines);
        CBooleanToFBD converter;
        converter.m_program = &probe;
        converter.m_rows = &rows;
        if (converter.Convert() == 1) lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    }
    Fill(lines);
    ASSERT_FALSE(Program().m_networks.empty());
    const int32_t bottom = view->Controller().ScrollTotal().cy - 150;
    // The corpus in pages of 3000 pixels.
    int page = 0;
    for (int32_t y = 0; y < bottom; y += 3000, ++page) {
        const QImage image = DiagramImage(*view, y, std::min(bottom, y + 3000));
        image.save(QStringLiteral(QORVEN_SCREENSHOT_DIR "/fbd_corpus_%1.png").arg(page));
    }
    SaveScreenshot(window, QStringLiteral("fbd_view_corpus"));
}

} // namespace
} // namespace qv::test
