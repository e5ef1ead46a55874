// File > Print of the real main window over a ladder program that cannot
// print as it is (not compiled, or empty) beside an IL program: the print
// says so before anything is written, Yes prints the rest into the PDF file,
// No prints nothing, and a print of nothing leaves no file.
#include "document/MessageText.h"
#include "document/PrintSettings.h"
#include "editors/il/ui/ILViewFixture.h"
#include "platform/qt/QtCommandActions.h"
#include "print/PrintState.h"
#include "print/UnprintablePrograms.h"
#include "print/ui/PrintJobRunner.h"
#include "support/ui/PdfText.h"
#include "support/ui/PrintedPages.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

namespace qv::test {
namespace {

constexpr uint32_t kFilePrintCommand = 57607;

class PrintRun : public ILViewWindow {
protected:
    void SetUp() override {
        ILViewWindow::SetUp();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.Frame().GetPrintState().m_bPrintSetupDone = 1;
        Activate(firstIL);
        FillIL({"LD X000", "OUT Y007", "END"});
        Activate(0);
        view = window.findChild<CLadderView*>();
        ASSERT_NE(view, nullptr);
    }

    PrintSettings& Settings() { return window.Frame().GetPrintSettings(); }
    std::string Name(int32_t program) { return Doc().programs[size_t(program)].name; }
    int32_t IndexOf(const std::string& name) {
        for (size_t i = 0; i < Doc().programs.size(); ++i)
            if (Doc().programs[i].name == name) return int32_t(i);
        return -1;
    }

    // The ladder program compiled, then a contact entered after it with the
    // entry dialog: its network waits for a compile.
    void LeaveLadderNotCompiled() {
        Fill({"LD X000", "OUT Y000", "END"});
        Program().cursorRow = 2;
        Program().cursorColumn = 0;
        view->Refresh();
        AnswerEntry(QStringLiteral("LD X002"));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_FALSE(Program().networkRanges.empty());
    }

    // The current printer writes a PDF file of the name into the test's
    // folder, which holds none yet.
    QString PrintToPdf(const char* name) { return PointPrinterAtNewPdf(dir.Path(), name); }

    // File > Print; the printer dialog, when it shows, is confirmed.
    bool FilePrint() {
        bool asked = false;
        WhenModal<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); }, &asked);
        window.Actions().Action(kFilePrintCommand)->trigger();
        QApplication::processEvents();
        return asked;
    }
};

// The ladder program not compiled, or a new ladder program still empty,
// beside an IL program: the question names it and why before the printer is
// asked for; Yes prints the IL program alone into the file, without the
// ladder's refusal; No prints nothing and leaves no file. Chosen alone,
// nothing prints and the notice says why.
TEST_F(PrintRun, AProgramThatCannotPrintIsNamedBeforeAnythingPrints) {
    LeaveLadderNotCompiled();
    const std::string main = Name(0);
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    QApplication::processEvents();
    const int32_t empty = IndexOf("second");
    const int32_t il = IndexOf("il1");
    ASSERT_GE(empty, 0);
    ASSERT_GE(il, 0);
    ASSERT_LT(dynamic_cast<CLadderProgram&>(*Doc().programs[size_t(empty)].program).rows.size(), 2u);
    const struct {
        const char* name;
        int32_t ladder;
        std::vector<int32_t> chosen;
        MsgBox::Result answer;
        int32_t asked;
        bool printed; // the printer dialog showed and the file holds the IL page
    } cases[] = {
        {"not compiled, Yes", 0, {0, il}, MsgBox::IdYes, kPrintTheRestText, true},
        {"not compiled, No", 0, {0, il}, MsgBox::IdNo, kPrintTheRestText, false},
        {"not compiled alone", 0, {0}, MsgBox::IdOk, kNothingPrintsText, false},
        {"empty, Yes", empty, {empty, il}, MsgBox::IdYes, kPrintTheRestText, true},
        {"empty alone", empty, {empty}, MsgBox::IdOk, kNothingPrintsText, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().aPrograms.clear();
        for (int32_t chosen : c.chosen)
            Settings().aPrograms.push_back({chosen, -1, -1});
        const QString pdf = PrintToPdf("run.pdf");
        ui.shown.clear();
        ui.answers = {c.answer};
        EXPECT_EQ(FilePrint(), c.printed);
        const std::string why =
            FormatMessageText(c.ladder == 0 ? kLadderNotCompiledText : kLadderEmptyText, Name(c.ladder));
        EXPECT_EQ(ui.shown, std::vector<std::string>{FormatMessageText(c.asked, why)});
        EXPECT_EQ(QFile::exists(pdf), c.printed);
        if (!c.printed) continue;
        EXPECT_EQ(PrintedPdfPageCount(pdf), 1);
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Y007"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("X002"))) << text.toStdString();
    }
}

// A print whose only job draws no page (the margins leave the ladder no row)
// leaves no file behind.
TEST_F(PrintRun, APrintThatDrawsNoPageLeavesNoFile) {
    Fill({"LD X000", "OUT Y000", "END"});
    Settings().aPrograms = {{0, -1, -1}};
    Settings().fTopMargin = 28;
    const QString pdf = PrintToPdf("nothing.pdf");
    ui.answers = {MsgBox::IdOk};
    EXPECT_TRUE(FilePrint());
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
} // namespace qv::test
