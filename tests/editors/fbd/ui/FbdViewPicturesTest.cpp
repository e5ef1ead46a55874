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
    const FBDExtent extent = view.Extent();
    const int width = std::max(400, extent.maxWidth + 20);
    QImage image(width, toY - fromY, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.translate(0, -fromY);
    QtDrawContext dc(painter);
    FBDPaintArea area;
    area.visible = {0, fromY, width, toY};
    area.maxNetworkWidth = extent.maxWidth;
    PaintFBDView(dc, view.Program(), view.Style(), area, {}, {});
    return image;
}

TEST_F(FbdViewWindow, ShowsEveryBlockLayoutOfTheCorpus) {
    Fill(IlCorpusLines());
    ASSERT_FALSE(Program().m_networks.empty());
    const int32_t bottom = view->Extent().maxBottom;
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
