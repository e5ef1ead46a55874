// The shell's print commands on the ladder editor in the real main window:
// the print preview of a program whose devices carry comments, printing from
// the preview window, and File > Print over the ticked programs, printed to
// PDF files.
#include "app/ui/CPrintPreviewChoiceDlg.h"
#include "document/CDeviceCommentStore.h"
#include "document/PrintSettings.h"
#include "editors/ladder/LadderPrintJob.h"
#include "editors/ladder/LadderZoom.h"
#include "editors/ladder/ui/LadderViewFixture.h"
#include "platform/qt/QtCommandActions.h"
#include "print/PrintState.h"
#include "print/ui/PrintJobRunner.h"
#include "support/ui/PrintedPages.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>

#include <map>

namespace qv::test {
namespace {

constexpr uint32_t kFilePrintCommand = 57607;
constexpr uint32_t kPrintPreviewCommand = 32965;

class LadderPrintCommands : public LadderViewWindow {
protected:
    void SetUp() override {
        LadderViewWindow::SetUp();
        // The frame's hot keys (F4) work in the active window.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The print setup of the first print is done: the settings below hold.
        window.Frame().GetPrintState().m_bPrintSetupDone = 1;
    }

    PrintSettings& Settings() { return window.Frame().GetPrintSettings(); }

    // F4 on the view: the program shown compiles.
    void Compile() {
        if (!window.isActiveWindow()) {
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        }
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F4);
        QApplication::processEvents();
        EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
    }

    // The current printer writes the PDF file of the name into the test's
    // folder, which holds none yet.
    QString PrintToPdf(const char* name) { return PointPrinterAtNewPdf(dir.Path(), name); }

    // File > Print preview, the program chosen in the choice dialog; then
    // look() runs on the preview window once it shows.
    void Preview(const std::function<void(QPrintPreviewDialog&)>& look) {
        bool chosen = false;
        bool shown = false;
        WhenModal<CPrintPreviewChoiceDlg>(
            [](CPrintPreviewChoiceDlg& dialog) {
                QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
            },
            &chosen);
        WhenModal<QPrintPreviewDialog>(
            [look](QPrintPreviewDialog& preview) {
                preview.resize(900, 1000);
                DeliverPostedEvents();
                look(preview);
                if (preview.isVisible()) preview.reject();
            },
            &shown);
        window.Actions().Action(kPrintPreviewCommand)->trigger();
        EXPECT_TRUE(chosen);
        EXPECT_TRUE(shown);
    }

    // File > Print with the printer dialog confirmed.
    void FilePrint() {
        WhenModal<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });
        window.Actions().Action(kFilePrintCommand)->trigger();
        QApplication::processEvents();
    }
};

// The page the preview shows first, as the user sees it in the window.
QImage PreviewedPage(QPrintPreviewDialog& preview) {
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    if (pages == nullptr) return {};
    pages->setCurrentPage(1);
    QApplication::processEvents();
    return pages->grab().toImage();
}

TEST_F(LadderPrintCommands, ThePreviewOfAProgramWithDeviceCommentsShowsItsPages) {
    Fill({"LD X000", "OUT Y000", "LD X001", "OUT Y001", "END"});
    window.Frame().GetProjectDoc()->GetDeviceComments().SetComment("X0", std::string("启动按钮"));
    ASSERT_TRUE(window.RunCommand(FrameCommand::ShowComments));
    Compile();
    Settings().bElementComments = 1;

    int pageCount = 0;
    int dark = 0;
    Preview([&](QPrintPreviewDialog& preview) {
        pageCount = preview.findChild<QPrintPreviewWidget*>()->pageCount();
        dark = DarkPixelCount(PreviewedPage(preview));
        SaveScreenshot(preview, QStringLiteral("ladder_print_preview_comments"));
    });
    EXPECT_EQ(pageCount, 1);
    // The rails, the rungs and the texts of the page.
    EXPECT_GT(dark, 200);
    EXPECT_EQ(window.Frame().GetPrintState().m_bPrinting, 0);
    EXPECT_FALSE(view->PrintJobRunning());
}

TEST_F(LadderPrintCommands, PrintingFromThePreviewPrintsThePagesShown) {
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) {
        lines.push_back("LD X" + std::to_string(i % 8));
        lines.push_back("OUT Y" + std::to_string(i % 8));
    }
    lines.push_back("END");
    Fill(lines);
    Compile();
    const QString pdf = PrintToPdf("from_preview.pdf");

    int pageCount = 0;
    Preview([&](QPrintPreviewDialog& preview) {
        pageCount = preview.findChild<QPrintPreviewWidget*>()->pageCount();
        QAction* print = nullptr;
        for (QAction* action : preview.findChildren<QAction*>())
            if (action->text() == QStringLiteral("Print")) print = action;
        ASSERT_NE(print, nullptr);
        WhenModal<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });
        print->trigger();
    });
    EXPECT_GT(pageCount, 1);
    EXPECT_EQ(PrintedPdfPageCount(pdf), pageCount);
    EXPECT_TRUE(PrintedPdfHasText(pdf));
}

TEST_F(LadderPrintCommands, FilePrintPrintsEveryTickedProgram) {
    // Program 0 fits on one page, program 1 needs more; the END is program
    // 1's, so that both run and their compiles say nothing.
    Fill({"LD X000", "OUT Y000"});
    Compile();
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    window.Frame().ActivateProgram(1);
    view = window.findChild<CLadderView*>();
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) {
        lines.push_back("LD X" + std::to_string(i % 8));
        lines.push_back("OUT Y" + std::to_string(i % 8));
    }
    lines.push_back("END");
    Fill(lines);
    Compile();
    window.Frame().ActivateProgram(0);
    QApplication::processEvents();

    const struct {
        std::vector<int32_t> ticked;
        int32_t shown;
    } cases[] = {{{0}, 0}, {{1}, 0}, {{0}, 1}, {{0, 1}, 0}, {{0, 1}, 1}};
    std::map<int32_t, int> pagesOf;
    for (const auto& c : cases) {
        window.Frame().ActivateProgram(c.shown);
        QApplication::processEvents();
        Settings().aPrograms.clear();
        for (int32_t program : c.ticked)
            Settings().aPrograms.push_back({program, -1, -1});
        const QString pdf = PrintToPdf("ticked.pdf");
        FilePrint();
        const int pages = PrintedPdfPageCount(pdf);
        if (c.ticked.size() == 1) {
            EXPECT_GT(pages, 0) << "program " << c.ticked[0] << " shown " << c.shown;
            pagesOf[c.ticked[0]] = pages;
        } else {
            // One document holds every ticked program.
            EXPECT_EQ(pages, pagesOf[0] + pagesOf[1]) << "shown " << c.shown;
        }
        EXPECT_TRUE(PrintedPdfHasText(pdf));
        // The program shown before the run is shown again.
        EXPECT_EQ(window.Frame().CurrentProgram(), c.shown);
    }
    EXPECT_EQ(pagesOf[0], 1);
    EXPECT_GT(pagesOf[1], 1);
}

TEST_F(LadderPrintCommands, ADeviceCommentPrintsUnderItsDevice) {
    Fill({"LD X000", "OUT Y000", "END"});
    Compile();
    CDeviceCommentStore none;
    CDeviceCommentStore comments;
    comments.SetComment("X0", std::string("启动按钮"));
    PrintSettings settings;
    settings.Reset();
    settings.bElementComments = 1;
    LadderPrintRequest request{&Program(), &settings};
    LadderPrintJob job;

    // The same page without and with the comment of X000: what differs is
    // the comment.
    std::vector<QImage> pages[2];
    for (int with : {0, 1}) {
        request.projectComments = with ? &comments : &none;
        ASSERT_TRUE(job.Prepare(request));
        pages[with] = PrintJobPageImages(job);
        ASSERT_EQ(pages[with].size(), 1u);
        EXPECT_GT(DarkPixelCount(pages[with][0]), 200);
    }
    pages[1][0].save(QStringLiteral(QORVEN_SCREENSHOT_DIR "/ladder_print_comment_page1.png"));
    const QImage& without = pages[0][0];
    const QImage& with = pages[1][0];
    QRect changed;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if ((qGray(with.pixel(x, y)) < 128) != (qGray(without.pixel(x, y)) < 128))
                changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty());

    // It starts at the left edge of the X000 cell (the first cell right of
    // the left rail), below the top of the device's name and within its row.
    const LadderPrintGeometry& g = job.Geometry();
    const LadderMetrics m = LadderMetricsAt(1.0f);
    const int cellLeft = g.origin.x + int(m.leftMargin * g.scaleX);
    const int cellWidth = int(m.cellWidth * g.scaleX);
    const QRect cell(cellLeft + cellWidth / 4, 0, cellWidth / 2, without.height());
    int nameTop = -1;
    for (int y = cell.top(); y <= cell.bottom() && nameTop < 0; ++y)
        if (DarkPixelCount(without, QRect(cell.left(), y, cell.width(), 1)) > 0) nameTop = y;
    ASSERT_GE(nameTop, 0);
    EXPECT_GE(changed.left(), cellLeft - 2);
    EXPECT_LT(changed.left(), cellLeft + cellWidth / 2);
    EXPECT_GT(changed.top(), nameTop);
    EXPECT_LT(changed.bottom(), nameTop + int(2 * m.rowPitch * g.scaleY));
}

} // namespace
} // namespace qv::test
