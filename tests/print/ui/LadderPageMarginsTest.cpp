// A ladder program printed to PDF files with margins of every side: what the
// page prints (rows, coils, box operands, header and footer slots) lies
// between the left and the right margin, so nothing is cut at the paper's
// edge, and a wider margin narrows the rows.
#include "document/PrintSettings.h"
#include "editors/ladder/LadderPrintJob.h"
#include "print/ui/PrintJobRunner.h"
#include "support/LadderRowText.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/PdfText.h"

#include <QtCore/QFile>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

constexpr double kPointsPerCm = 72 / 2.54;

// Rows as wide as a row gets: contacts over every cell to the coil, a box of
// four operands, an output comment and a block comment.
void BuildWideRows(CLadderProgram& program) {
    BuildRows(program, {
                           "*block comment",
                           ". X:X0 /:X1 X:X2 - - - - - - - (:Y17",
                           "<output comment",
                           ". X:X5 - - - - B:PID#5 b:D0 b:D1 b:D100 E:D150",
                           ". END . . . . . . . . . .",
                           ". . . . . . . . . . . .",
                       });
}

TEST(LadderPageMargins, EverythingPrintedLiesBetweenTheMargins) {
    ScriptedUiServices ui;
    TempDir dir;
    CLadderProgram program;
    BuildWideRows(program);
    PrintSettings settings;
    settings.Reset();
    settings.bBlockComments = 1;
    settings.bOutputComments = 1;
    settings.szHeader = {"HEADLEFT", "HEADCENTRE", "HEADRIGHT"};
    settings.szFooter = {"FOOTLEFT", "FOOTCENTRE", "FOOTRIGHT"};
    const struct {
        float left;
        float right;
    } cases[] = {{1.5f, 1.5f}, {5, 1.5f}, {1.5f, 5}, {0, 0}, {6.9f, 1.5f}};
    double defaultWidth = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "left " << c.left << " right " << c.right);
        settings.fLeftMargin = c.left;
        settings.fRightMargin = c.right;
        LadderPrintRequest request{&program, &settings};
        LadderPrintJob job;
        ASSERT_TRUE(job.Prepare(request));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        printer.setOutputFileName(QString::fromStdString(dir.Path() + "/margins.pdf"));
        ASSERT_EQ(PrintJobOnDevice(job, printer), 1);
        const std::vector<PdfWord> words = PdfWords(printer.outputFileName());
        ASSERT_FALSE(words.empty());
        const double left = c.left * kPointsPerCm;
        const double right = words[0].pageWidth - c.right * kPointsPerCm;
        for (const PdfWord& word : words) {
            EXPECT_GE(word.xMin, left - 1) << word.text.toStdString();
            EXPECT_LE(word.xMax, right + 1) << word.text.toStdString();
        }
        // The coil, the box's last operand and the right slots are printed.
        for (const char* shown : {"Y17", "D150", "HEADRIGHT", "FOOTRIGHT", "HEADLEFT"})
            EXPECT_EQ(PdfWordsSpelling(words, 1, QString::fromLatin1(shown)).size(), 1u) << shown;
        // The rows narrow with the room: the coil stands as far into the
        // room between the margins whatever the margins.
        const std::vector<PdfWord> coil = PdfWordsSpelling(words, 1, QStringLiteral("Y17"));
        ASSERT_EQ(coil.size(), 1u);
        const double share = (coil[0].xMax - left) / (right - left);
        if (defaultWidth == 0) defaultWidth = share;
        EXPECT_NEAR(share, defaultWidth, 0.02);
    }
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
} // namespace qv::test
