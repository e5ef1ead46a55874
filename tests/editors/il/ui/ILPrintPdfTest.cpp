// An IL program printed to a PDF file through the view's print path, with
// its first page rasterised to look at.
#include "core/il/CBooleanProgram.h"
#include "document/PrintSettings.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILPrintJob.h"
#include "print/PrintState.h"
#include "print/ui/PrintJobRunner.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "tests/editors/il/FakeILEditorHost.h"
#include "tests/print/PrintTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// mkpath creates missing parent folders and succeeds when the folder is already there, so repeated
// calls do no harm.
QString OutputPath(const QString& name) {
    const QString folder = QStringLiteral(QORVEN_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// Comments, a long output comment that needs two lines, device comments that
// never print and enough statements for a second page.
void BuildSample(CBooleanProgram& program) {
    // A statement carries its step count, 1 unless given, while the comment rows built below carry
    // -1 in the same field.
    auto statement = [](std::string text, int32_t steps = 1) {
        return TextEntry{steps, BoolRowStatement, std::move(text), 0};
    };
    auto comment = [](int32_t kind, std::string text) { return TextEntry{-1, kind, std::move(text), 0}; };
    program.Rows() = {
        comment(BoolRowBlockComment, "*" + std::string("启动电机") + "\r\n" + std::string("第二行说明")),
        statement("LD X000"),
        comment(BoolRowDeviceComment, ";X000=" + std::string("启动按钮")),
        statement("OR Y000"),
        statement("ANI X001"),
        statement("OUT Y000"),
        comment(BoolRowOutputComment, "<" + std::string("运行指示灯输出")),
        statement("LD M8000"),
        statement("MOV K100 D0", 5),
        statement("DMOV K-2147483648 D10", 9),
        comment(BoolRowOutputComment, "<" + std::string("一条很长的输出注释,") + std::string(70, '-') +
                                          std::string("在下一行继续。")),
        comment(BoolRowBlockComment, "*" + std::string("计数")),
    };
    // Adds 120 rows. The remainder keeps device numbers between 10 and 17: i = 7 gives X17 and i =
    // 8 starts again at X10. With the 12 rows above and END, the program holds 133 rows.
    for (int i = 0; i < 60; ++i) {
        program.Rows().push_back(statement("LD X" + std::to_string(10 + i % 8)));
        program.Rows().push_back(statement("OUT Y" + std::to_string(10 + i % 8)));
    }
    program.Rows().push_back(statement("END"));
}

TEST(ILPrintPdf, ProgramToPdfThroughThePrintPath) {
    UseResourceLibrary();
    ScriptedUiServices ui;
    FakeILEditorHost host;
    BuildSample(host.program);
    ILEditor editor(host);
    editor.RefreshList(0, 0); // comments hidden on screen
    FakePrintHost frame;
    frame.settings.bBlockComments = 1;
    frame.settings.bOutputComments = 1;
    frame.settings.szHeader = {std::string("页码#"), "KVX-QORVEN", "2026/12/13"};
    frame.settings.szFooter = {"LINE 3.zrc", std::string("页码#"), std::string("电机控制")};
    int32_t toggles = 0;
    // The callback flips the flag with XOR, so an even number of calls leaves it as it was. It
    // captures locals by reference, so host, editor and toggles must outlive the job; they are
    // declared before it.
    ILPrintJob job(editor, frame,
                   {[&] {
                        host.program.commentsShown ^= 1;
                        editor.RefreshList(0, 0);
                        ++toggles;
                    },
                    nullptr});

    // The printer is held by reference, so its format and file name are saved before being changed
    // and put back after the job.
    QPrinter& printer = CurrentPrinter();
    const QPrinter::OutputFormat format = printer.outputFormat();
    const QString file = printer.outputFileName();
    const QString pdf = OutputPath(QStringLiteral("il_program.pdf"));
    // A PDF left by an earlier run would satisfy the existence check below even if this run wrote
    // nothing.
    QFile::remove(pdf);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    frame.state.m_bFirstPrintJob = 0; // no printer dialog
    // An EXPECT rather than an ASSERT: a failed print must still reach the two lines that restore
    // the printer.
    EXPECT_TRUE(PrintViewJob(job, frame.state, nullptr));
    printer.setOutputFormat(format);
    printer.setOutputFileName(file);

    EXPECT_TRUE(QFile::exists(pdf));
    // One call turns the comments on and the second turns them off again, 0 to 1 to 0, which is
    // why the grid ends with them hidden.
    EXPECT_EQ(toggles, 2);
    EXPECT_EQ(editor.Grid().CommentsShown(), 0);
    EXPECT_EQ(frame.state.m_bPrintJobActive, 0);
    EXPECT_TRUE(ui.shown.empty());
    // About 130 printed rows: three pages on A4.
    const int32_t pages = job.PageCount();
    EXPECT_EQ(pages, 3);

    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The skip returns from the test here, after the checks on the print job itself have run.
    if (tool.isEmpty()) GTEST_SKIP() << "no PDF rasteriser to look at the pages";
    const QString prefix = OutputPath(QStringLiteral("il_program_pdf"));
    // Old page images must go first, since a leftover page 4 would fail the last check.
    for (int page = 1; page <= 9; ++page)
        QFile::remove(prefix + QStringLiteral("-%1.png").arg(page));
    // execute waits for the tool to finish and returns its exit code, or a negative value if it
    // cannot start or crashes.
    EXPECT_EQ(QProcess::execute(
                  tool, {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), pdf, prefix}),
              0);
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(QFile::exists(prefix + QStringLiteral("-%1.png").arg(page))) << page;
    // With three pages this looks for page 4, so the PDF may not hold more pages than the job
    // counted.
    EXPECT_FALSE(QFile::exists(prefix + QStringLiteral("-%1.png").arg(pages + 1)));
}

} // namespace
} // namespace qv::test
