// File > Print in the real main window over a project with a ladder program
// and an SFC program: each program alone and both in one run, to PDF files.
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "compile/InstallCompileHooks.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCProgram.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "editors/il/ui/CBooleanView.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/sfc/SfcZoom.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "editors/sfc/ui/CSFCFrame.h"
#include "platform/qt/UserInput.h"
#include "print/PrintState.h"
#include "print/ui/PrintJobRunner.h"
#include "support/LadderRowText.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/sfc/SfcChartText.h"
#include "support/ui/PrintedPages.h"
#include "support/ui/Screenshot.h"

#include "SfcMainFrame.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace qv::test {
namespace {

constexpr uint32_t kSfcFilePrintCommand = 57607;

class SfcPrintAll : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        RegisterLadderEditor();
        RegisterILEditor();
        RegisterSfcEditor();
        SetSfcZoomFactor(1.0f);
        window.resize(1000, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        ProjectDocument* doc = window.Frame().GetProjectDoc();
        ASSERT_NE(doc->GetActiveLadderProgram(), nullptr);
        BuildRows(*doc->GetActiveLadderProgram(), {". X:X0 - - (:Y0 .", ". END . . . .", ". . . . . ."});
        ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
        QApplication::processEvents();
        ASSERT_EQ(doc->programs.size(), 2u);
        CSFCChart& chart = *dynamic_cast<CSFCProgram*>(doc->activeSfc)->GetChart();
        ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: E0\n"));
        chart.SetConverter(&doc->GetLadderBuilder());
        for (int32_t row : {1, 2, 4, 5})
            BuildRows(*chart.GetLadderBlockAt(row, 1), {". X:X1 - - (:Y1 .", ". . . . . ."});
        window.findChild<CSFCFrame*>()->OnProgramActivated();
        window.Frame().GetPrintState().m_bPrintSetupDone = 1;
    }

    // File > Print over the programs, the printer dialog confirmed; the
    // pages of the PDF file written.
    int FilePrint(const std::vector<int32_t>& programs, const std::string& name) {
        const QString pdf = QString::fromStdString(dir.Path() + "/" + name);
        QPrinter& printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(pdf);
        PrintSettings& settings = window.Frame().GetPrintSettings();
        settings.aPrograms.clear();
        for (int32_t program : programs)
            settings.aPrograms.push_back({program, -1, -1});
        WhenModal<QPrintDialog>([](QPrintDialog* dialog) { dialog->accept(); });
        window.RunCommand(kSfcFilePrintCommand);
        QApplication::processEvents();
        return PrintedPdfPageCount(pdf);
    }

    ScriptedUiServices ui;
    TempDir dir;
    SfcMainFrame window{dir.Path()};
};

TEST_F(SfcPrintAll, FilePrintPrintsTheSfcProgramBesideTheLadderProgram) {
    std::map<int32_t, int> pagesOf;
    for (int32_t program : {0, 1}) {
        pagesOf[program] = FilePrint({program}, "program" + std::to_string(program) + ".pdf");
        EXPECT_GT(pagesOf[program], 0) << program;
    }
    // The chart's page and one page for each of its four ladder blocks.
    EXPECT_EQ(pagesOf[1], 5);
    EXPECT_EQ(FilePrint({0, 1}, "both.pdf"), pagesOf[0] + pagesOf[1]);
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
    EXPECT_EQ(window.Frame().GetPrintState().m_bPrintAll, 0);
}

// File > Print from a second SFC program, zoomed and scrolled, printing both
// SFC programs: the printer dialog stands over the screen as it was, and
// after the run the window shows the same chart where it stood.
TEST_F(SfcPrintAll, FilePrintLeavesTheScreenAsItWas) {
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    window.insertName = "sfc2";
    window.SetTreeCaretData(TreeData::FirstProgram + 1);
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    QApplication::processEvents();
    ASSERT_EQ(doc->programs.size(), 3u);
    CSFCChart& chart = *dynamic_cast<CSFCProgram*>(doc->activeSfc)->GetChart();
    std::string text = "1: I0\n2: T0\n3: |\n";
    for (int i = 0; i < 12; ++i) {
        const std::string row = std::to_string(4 + 3 * i);
        text += row + ": S" + std::to_string(20 + i) + "\n" + std::to_string(5 + 3 * i) + ": T" +
                std::to_string(i + 1) + "\n" + std::to_string(6 + 3 * i) + ": |\n";
    }
    text += "40: J0\n";
    ASSERT_TRUE(ChartFromText(chart, text));
    chart.SetConverter(&doc->GetLadderBuilder());
    auto* frame = window.findChild<CSFCFrame*>();
    ASSERT_NE(frame, nullptr);
    frame->OnProgramActivated();
    CQNPlcView& view = frame->ChartView();
    view.Editor().SetCursorCell(16, 1);
    for (int i = 0; i < 3; ++i)
        view.OnZoomIn();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view.setFocus();
    ASSERT_TRUE(view.hasFocus());
    // On screen, then scrolled: rows 10 on at the top, the row numbers whole.
    QApplication::processEvents();
    view.verticalScrollBar()->setValue(view.Layout().RowY(10));
    view.horizontalScrollBar()->setValue(0);
    const int scrolledX = view.horizontalScrollBar()->value();
    const int scrolledY = view.verticalScrollBar()->value();
    ASSERT_GT(scrolledY, 0);
    QApplication::processEvents();
    const QImage before = window.grab().toImage();
    SaveScreenshot(window, "sfc_print_before");

    QImage during;
    WhenModal<QPrintDialog>([this, &during](QPrintDialog* dialog) {
        during = window.grab().toImage();
        SaveScreenshot(window, "sfc_print_during");
        dialog->accept();
    });
    const QString pdf = QString::fromStdString(dir.Path() + "/sfc_programs.pdf");
    QPrinter& printer = CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(pdf);
    window.Frame().GetPrintSettings().aPrograms = {{1, -1, -1}, {2, -1, -1}};
    window.RunCommand(kSfcFilePrintCommand);
    QApplication::processEvents();
    EXPECT_EQ(during, before) << "the printer dialog stands over the screen as it was";
    EXPECT_EQ(window.grab().toImage(), before) << "the screen after printing";
    SaveScreenshot(window, "sfc_print_after");
    EXPECT_EQ(view.horizontalScrollBar()->value(), scrolledX);
    EXPECT_EQ(view.verticalScrollBar()->value(), scrolledY);
    // The chart takes the keys again once the window is active.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(view.hasFocus());
    EXPECT_EQ(window.Frame().CurrentProgram(), 2);
    // Both programs printed: the first's chart and its four blocks, then
    // the second's chart pages.
    EXPECT_GT(PrintedPdfPageCount(pdf), 5);
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
}

} // namespace
} // namespace qv::test
