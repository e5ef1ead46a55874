// What the FBD view shows: every block layout of the IL corpus converted,
// line comments, a selection, the locked program.
#include "FbdViewFixture.h"

#include "editors/fbd/FBDViewPainter.h"
#include "platform/qt/QtDrawContext.h"
#include "support/IlCorpus.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/WaitFor.h"

#include <QImage>
#include <QPainter>

namespace qv::test {
namespace {

// The whole diagram as the view paints it, on one image.
QImage DiagramImage(CFBDView& view, int32_t fromY, int32_t toY) {
    // The image is 20 pixels wider than the widest network but never narrower than 400: a widest
    // network of 300 gives max(400, 320) = 400, one of 900 gives 920.
    const int32_t widest = view.Controller().GetMaxNetworkWidth();
    const int width = std::max(400, widest + 20);
    QImage image(width, toY - fromY, QImage::Format_RGB32);
    QPainter painter(&image);
    // Moves logical row fromY to image row 0. The visible area below stays in logical coordinates,
    // so the page at 3000 asks for rows from 3000 on and still lands at the top of its image.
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
    // Each case is first converted alone into a throwaway program, because Fill() expects the
    // conversion of all lines together to return 1 and a single refused case would spoil the whole
    // picture.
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
    // The last page is cut at the bottom: a diagram 7000 high gives pages 0-3000, 3000-6000 and
    // 6000-7000, the last only 1000 pixels high.
    for (int32_t y = 0; y < bottom; y += 3000, ++page) {
        const QImage image = DiagramImage(*view, y, std::min(bottom, y + 3000));
        image.save(QStringLiteral(QORVEN_SCREENSHOT_DIR "/fbd_corpus_%1.png").arg(page));
    }
    SaveScreenshot(window, QStringLiteral("fbd_view_corpus"));
}

TEST_F(FbdViewWindow, ShowsLineCommentsAndElementComments) {
    Fill({"*Start the conveyor when the guard is closed", "*Second line of the comment", "LD X000",
          "<Guard closed", "OUT Y000", "*Count the parts", "LD X001", "OUT C0 K10"});
    // The command's posted events are delivered and the viewport repainted before the band height
    // is read, so the checks see the layout with comments on.
    ASSERT_TRUE(window.RunCommand(CFBDView::kShowComments));
    DeliverPostedEvents();
    view->viewport()->repaint();
    EXPECT_EQ(Program().m_commentsShown, 1);
    ASSERT_FALSE(Program().m_networks.empty());
    EXPECT_GT(Program().m_networks[0].m_bandHeight, 0);
    SaveScreenshot(window, QStringLiteral("fbd_view_comments"));
}

TEST_F(FbdViewWindow, ALockedProgramShowsOnlyTheMessage) {
    Fill({"LD X000", "OUT Y000"});
    window.Frame().SetProgramEditable(false);
    view->viewport()->repaint();
    QImage shown(view->viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&shown);
    view->PaintInto(painter, shown.rect());
    // Ends painting on the image before its pixels are read back.
    painter.end();
    // Red text from the centre and no block outline (black) anywhere.
    bool red = false;
    bool black = false;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // Both flags stay set once raised. A single strongly red pixel is enough, since
            // smoothed letter edges may be paler, while a single pixel with all three channels
            // below 40 fails the test.
            red = red || (c.red() > 200 && c.green() < 80 && c.blue() < 80);
            black = black || (c.red() < 40 && c.green() < 40 && c.blue() < 40);
        }
    EXPECT_TRUE(red);
    EXPECT_FALSE(black);
    SaveScreenshot(window, QStringLiteral("fbd_view_locked"));
    window.Frame().SetProgramEditable(true);
}

TEST_F(FbdViewWindow, ContextMenuInEveryLanguage) {
    Fill({"LD X000", "OUT Y000"});
    for (const auto& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        bool seen = false;
        // The watcher has to be armed before the right click, because the menu may block inside
        // that click until the watcher closes it. It writes to this round's 'seen', which the wait
        // below keeps alive.
        WhenPopup(
            [&](QMenu& menu) {
                for (QAction* action : menu.actions()) {
                    if (!action->isSeparator()) {
                        EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
                    }
                }
                SaveScreenshot(menu,
                               QStringLiteral("fbd_context_menu_%1").arg(QString::fromUtf8(language.name)));
                ExpectTextsFitWithoutOverlap(menu);
                // Closing the menu lets the click return and leaves no popup open for the next
                // language's watcher to find.
                menu.close();
            },
            &seen);
        QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(400, 300));
        EXPECT_TRUE(WaitFor([&] { return seen; })) << language.name;
    }
}

} // namespace
} // namespace qv::test
