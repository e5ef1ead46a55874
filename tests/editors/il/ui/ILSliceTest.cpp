// The IL editor end to end in the real main window: statements typed through
// the keys and the entry dialog, rows copied and pasted with the desktop
// clipboard, undo and redo, a device replaced in the program, and values
// from the monitor shown under their statements.
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "document/ReplaceSeries.h"
#include "editors/il/ILViewCommands.h"
#include "editors/il/ui/ILViewFixture.h"
#include "monitor/MonitorValueRecord.h"
#include "print/ui/PrintJobRunner.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
#include <QFile>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class ILSlice : public ILViewWindow {
protected:
    void SetUp() override {
        ILViewWindow::SetUp();
        // The menu shortcuts (Ctrl+C, Ctrl+V) work in the active window.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        FillIL({});
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        window.activateWindow();
        List().setFocus();
        QTest::keyClick(&List(), key, modifiers);
        QApplication::processEvents();
    }

    void SelectItem(int32_t item) {
        IL()->Editor().SelectItemAfterEdit(item, 0);
        QApplication::processEvents();
    }

    std::vector<std::string> Statements() {
        std::vector<std::string> texts;
        for (const TextEntry& row : ILProgram().Rows())
            texts.push_back(row.text);
        return texts;
    }
};

TEST_F(ILSlice, TypedStatementsPastedRowsUndoAndReplace) {
    Doc().GetDeviceComments().SetComment("X000", "START");

    // A letter on the end item opens the entry dialog with that letter.
    SelectItem(0);
    AnswerEntry(QStringLiteral("LD X000"));
    Key(Qt::Key_L);
    ASSERT_EQ(entryTexts.size(), 1);
    EXPECT_EQ(entryTexts[0], QStringLiteral("L"));
    // The selection moved to the item after the edited one: the statement's
    // device comment. Enter on the end item appends.
    EXPECT_EQ(IL()->Editor().FirstSelected(), 1);
    SelectItem(IL()->Editor().ItemCount() - 1);
    // A click beside the rows keeps that selection.
    const int32_t last = IL()->Editor().ItemCount() - 1;
    const QPoint beside(300, List().rowViewportPosition(last) + 3 * List().rowHeight(last));
    ASSERT_LT(beside.y(), List().viewport()->height());
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, beside);
    AnswerEntry(QStringLiteral("OUT Y000"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Statements(), (std::vector<std::string>{"LD X000", ";X000=START", "OUT Y000"}));
    EXPECT_EQ(ItemTexts(1)[2], ";X000=START");
    EXPECT_EQ(ItemTexts(2)[1], "OUT");
    EXPECT_EQ(ItemTexts(3)[0], "2") << "the end item shows the next step";

    // Ctrl+Z takes back the last statement, redo brings it again.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Statements(), (std::vector<std::string>{"LD X000", ";X000=START"}));
    EXPECT_TRUE(IL()->RunCommand(IlCmdRedo));
    EXPECT_EQ(Statements(), (std::vector<std::string>{"LD X000", ";X000=START", "OUT Y000"}));

    // The statement unit goes to the desktop clipboard without its comment.
    SelectItem(0);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ui.clipboard, "LD X000\r\n");
    // Three lines from another application are pasted before the end item
    // as one undoable action.
    ui.clipboard = "LD X001\r\nAND X002\r\nOUT Y001\r\n";
    SelectItem(IL()->Editor().ItemCount() - 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Statements(), (std::vector<std::string>{"LD X000", ";X000=START", "OUT Y000", "LD X001",
                                                      "AND X002", "OUT Y001"}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Statements().size(), 3u);
    EXPECT_TRUE(IL()->RunCommand(IlCmdRedo));
    EXPECT_EQ(Statements().size(), 6u);

    // X001 becomes X010 throughout the program; its undo restores it.
    ui.shown.clear();
    IL()->SendReplace(ReplaceRequest{1, "X1", "X10"}, 0x200);
    EXPECT_EQ(ILProgram().Rows()[3].text, "LD X010");
    EXPECT_EQ(ui.shown.size(), 1u) << "the closing message";
    EXPECT_TRUE(IL()->RunCommand(IlCmdUndo));
    EXPECT_EQ(ILProgram().Rows()[3].text, "LD X001");
    SaveScreenshot(window, QStringLiteral("il_slice"));
}

TEST_F(ILSlice, MonitoredValuesAppearUnderTheirStatements) {
    FillIL({"LD X000", "MOV D0 D1", "END"});
    window.Frame().Online().monitoring = true;
    IL()->RebuildList();
    // Value rows: X000 under LD, D0 and D1 under MOV.
    ASSERT_EQ(IL()->Editor().ItemCount(), 7);
    std::vector<MonitorValueRecord> values = {MakeMonitorValueRecord("X000", 1),
                                              MakeMonitorValueRecord("D0", 42),
                                              MakeMonitorValueRecord("D1", -1)};
    IL()->OnMonitorValues(values);
    auto trimmed = [](std::string text) { return text.substr(0, text.find(' ')); };
    EXPECT_EQ(trimmed(ItemTexts(1)[2]), ResourceString(61628)) << "X000 is ON";
    EXPECT_EQ(trimmed(ItemTexts(3)[2]), "42");
    EXPECT_EQ(trimmed(ItemTexts(4)[2]), "-1");
    SaveScreenshot(window, QStringLiteral("il_slice_monitor"));
    window.Frame().Online().monitoring = false;
    IL()->Features().values.UpdateMonitorCells(0);
    EXPECT_EQ(IL()->Editor().ItemCount(), 4);
}

TEST_F(ILSlice, TheFramePrintsTheProgramThroughTheView) {
    FillIL({"*conveyor", "LD X000", "OUT Y000", "<motor", "END"});
    ASSERT_EQ(window.Frame().GetActivePrintableView(), static_cast<PrintableView*>(IL()));
    QPrinter& printer = CurrentPrinter();
    const QPrinter::OutputFormat format = printer.outputFormat();
    const QString file = printer.outputFileName();
    const QString pdf = QString::fromStdString(dir.Path() + "/il_view.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    window.Frame().GetPrintState().m_bFirstPrintJob = 0; // no printer dialog
    ui.shown.clear();
    // Print without the question, as the frame's print-all run does.
    EXPECT_TRUE(IL()->RunCommand(CBooleanView::kPrintDirectCommand));
    printer.setOutputFormat(format);
    printer.setOutputFileName(file);
    EXPECT_TRUE(ui.shown.empty());
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(5).startsWith("%PDF"));
    EXPECT_EQ(IL()->Features().printJob.PageCount(), 1);
    // The grid shows what it showed before the job.
    EXPECT_EQ(ItemTexts(0)[0], "*conveyor");
}

} // namespace
} // namespace qv::test
