// File > Print of the real main window over a project of a ladder and an IL
// program with the device comment list and the parameter list: one PDF file
// holds every ticked program and list, and each job's pages, drawn on
// images through the printer's page loop, are not blank.
#include "app/ui/CPrintPreviewChoiceDlg.h"
#include "document/PrintSettings.h"
#include "editors/il/ui/ILViewFixture.h"
#include "platform/qt/QtCommandActions.h"
#include "print/ListPrintJob.h"
#include "print/PrintState.h"
#include "print/ui/PrintJobRunner.h"
#include "support/ui/PrintedPages.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

namespace qv::test {
namespace {

constexpr uint32_t kShellFilePrintCommand = 57607;
constexpr uint32_t kShellPrintPreviewCommand = 32965;

class ShellPrinting : public ILViewWindow {
protected:
    void SetUp() override {
        ILViewWindow::SetUp();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.Frame().GetPrintState().m_bPrintSetupDone = 1;
        Doc().GetDeviceComments().SetComment("X0", std::string("启动按钮"));
        Doc().GetDeviceComments().SetComment("Y0", std::string("运行指示灯"));

        // The ladder program, compiled with F4.
        Activate(0);
        view = window.findChild<CLadderView*>();
        ASSERT_NE(view, nullptr);
        Fill({"LD X000", "OUT Y000", "LD X001", "OUT Y001", "END"});
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F4);
        QApplication::processEvents();
        ASSERT_TRUE(ui.shown.empty()) << ui.shown.front();

        Activate(firstIL);
        FillIL({"*" + std::string("启动电机"), "LD X000", "OR Y000", "OUT Y000", "END"});
    }

    PrintSettings& Settings() { return window.Frame().GetPrintSettings(); }

    // The current printer writes a PDF file of the name into the test's
    // folder, which holds none yet.
    QString PrintToPdf(const char* name) { return PointPrinterAtNewPdf(dir.Path(), name); }

    // File > Print into a PDF file, the printer dialog confirmed; the pages
    // of the file.
    int FilePrintPages(const char* name) {
        const QString pdf = PrintToPdf(name);
        WhenModal<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });
        window.Actions().Action(kShellFilePrintCommand)->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(PrintedPdfHasText(pdf)) << name;
        return PrintedPdfPageCount(pdf);
    }

    // The job's pages on images: each one has something on it. Saved beside
    // the screenshots to look at.
    int PagesDrawn(PrintJobClient& job, const QString& name) {
        const std::vector<QImage> pages = PrintJobPageImages(job);
        const QString folder = QStringLiteral(QORVEN_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_GT(DarkPixelCount(pages[i]), 200) << name.toStdString() << " page " << i + 1;
            pages[i].save(folder + QStringLiteral("/%1_page%2.png").arg(name).arg(i + 1));
        }
        return int(pages.size());
    }
};

TEST_F(ShellPrinting, EveryTickedProgramAndListIsInTheOneDocument) {
    Settings().aPrograms = {{0, -1, -1}};
    const int ladderPages = FilePrintPages("ladder.pdf");
    Settings().aPrograms = {{firstIL, -1, -1}};
    const int ilPages = FilePrintPages("il.pdf");
    EXPECT_EQ(ladderPages, 1);
    EXPECT_EQ(ilPages, 1);

    PrintState& state = window.Frame().GetPrintState();
    ListPrintJob lists(window.Frame());
    state.m_bPrintComments = 1;
    const int commentPages = PagesDrawn(lists, QStringLiteral("shell_comment_list"));
    state.m_bPrintComments = 0;
    state.m_bPrintParameters = 1;
    const int parameterPages = PagesDrawn(lists, QStringLiteral("shell_parameter_list"));
    state.m_bPrintParameters = 0;
    EXPECT_EQ(commentPages, 1);
    EXPECT_EQ(parameterPages, 2);
    EXPECT_EQ(PagesDrawn(*IL(), QStringLiteral("shell_il_program")), ilPages);

    // Everything at once, the IL program shown: its view prints the lists.
    Settings().aPrograms = {{0, -1, -1}, {firstIL, -1, -1}};
    Settings().bDeviceList = 1;
    Settings().bParameters = 1;
    EXPECT_EQ(FilePrintPages("everything.pdf"), ladderPages + ilPages + commentPages + parameterPages);
    EXPECT_EQ(window.Frame().CurrentProgram(), firstIL);
    EXPECT_EQ(state.m_bPrintComments, 0);
    EXPECT_EQ(state.m_bPrintParameters, 0);
}

// File > Print preview of the IL program and of both lists, printed from the
// preview window: the file holds the pages the preview showed.
TEST_F(ShellPrinting, EachPreviewPrintsFromItsWindow) {
    Settings().bDeviceList = 1;
    Settings().bParameters = 1;
    const struct {
        int choice;
        const char* file;
    } cases[] = {{CPrintPreviewChoiceDlg::kIdProgram, "il_preview.pdf"},
                 {CPrintPreviewChoiceDlg::kIdCommentList, "comment_list_preview.pdf"},
                 {CPrintPreviewChoiceDlg::kIdParameterList, "parameter_list_preview.pdf"}};
    for (const auto& c : cases) {
        const QString pdf = PrintToPdf(c.file);
        WhenModal<CPrintPreviewChoiceDlg>([&c](CPrintPreviewChoiceDlg& dialog) {
            QRadioButton* radio = FindControl<QRadioButton>(dialog, c.choice);
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
            QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        });
        int shown = 0;
        WhenModal<QPrintPreviewDialog>([this, &shown](QPrintPreviewDialog& preview) {
            shown = preview.findChild<QPrintPreviewWidget*>()->pageCount();
            for (QAction* action : preview.findChildren<QAction*>())
                if (action->text() == QStringLiteral("Print")) {
                    WhenModal<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });
                    action->trigger();
                }
            if (preview.isVisible()) preview.reject();
        });
        window.Actions().Action(kShellPrintPreviewCommand)->trigger();
        EXPECT_GT(shown, 0) << c.file;
        EXPECT_EQ(PrintedPdfPageCount(pdf), shown) << c.file;
        EXPECT_TRUE(PrintedPdfHasText(pdf)) << c.file;
    }
}

} // namespace
} // namespace qv::test
