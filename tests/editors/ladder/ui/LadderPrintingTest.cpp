// A ladder program printed to a PDF file and one of its pages drawn as an
// image to look at, and the desktop's manual viewer on a missing manual.
#include "core/devices/DeviceCommentSource.h"
#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "editors/ladder/CLadderCellPainter.h"
#include "editors/ladder/LadderPrintJob.h"
#include "editors/ladder/LadderPrintPage.h"
#include "editors/ladder/LadderViewPainter.h"
#include "editors/ladder/LadderZoom.h"
#include "editors/ladder/ui/DesktopManualViewer.h"
#include "platform/CodePage.h"
#include "platform/qt/QtDrawContext.h"
#include "print/PageBandText.h"
#include "print/PrintJobInfo.h"
#include "print/ui/PrintJobRunner.h"
#include "support/LadderRowText.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/PdfText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

QString OutputPath(const QString& name) {
    const QString folder = QStringLiteral(QORVEN_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ") +
               bytes.count("/Type /Page/") + bytes.count("/Type /Page>"));
}

// Networks with contacts, a comparison, a box, links, comments and a row
// wider than the page, then enough rows for a second page.
void BuildSample(CLadderProgram& program) {
    std::vector<std::string> rows = {
        "* " + std::string("启动电机"),
        ". X:X0| /:X1 - - - - - - - - (:Y0",
        ". X:Y0 . . . . . . . . . .",
        "<" + std::string("输出说明"),
        ". ^:X2 =:D>=#3 c:D0 C:K100 - B:MOV#3 b:K10 E:D10 X:X3 v:X4 I (:M0",
        ". X:X5 - - - - B:ADD#4 b:D0 b:D2 E:D4",
        "* " + std::string("计数"),
    };
    for (int i = 0; i < 20; ++i)
        rows.push_back(". X:X" + std::to_string(10 + i) + " - - - - - - - - (:Y" + std::to_string(10 + i));
    rows.push_back(". END . . . . . . . . . .");
    rows.push_back(". . . . . . . . . . . .");
    BuildRows(program, rows);
    program.compiledNetworks = {{0, 2, 0, 3}, {3, 4, 4, 20}, {5, 5, 21, 28}};
    for (int i = 0; i < 20; ++i)
        program.compiledNetworks.push_back({7 + i, 7 + i, 29 + 2 * i, 30 + 2 * i});
    program.compiledNetworks.push_back({7 + 20, 7 + 20, 69, 69});
}

PrintSettings SampleSettings() {
    PrintSettings settings;
    settings.Reset();
    settings.bBlockComments = 1;
    settings.bOutputComments = 1;
    settings.szHeader[1] = "KVX-QORVEN";
    settings.szFooter[2] = std::string("电机控制");
    return settings;
}

// Page n of a prepared job drawn on a white A4 image of 120 dots per inch,
// as the printer draws it, saved beside the screenshots.
void SavePageImage(LadderPrintJob& job, int page, const QString& name) {
    constexpr int kDpi = 120;
    QImage image(210 * kDpi * 10 / 254, 297 * kDpi * 10 / 254, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(kDpi / 0.0254));
    image.setDotsPerMeterY(int(kDpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    QtDrawContext dc(painter);
    PrintJobInfo info;
    info.pageWidthMm = image.widthMM();
    info.pageHeightMm = image.heightMM();
    job.BeginPrinting(dc, info);
    info.nCurPage = page;
    job.PrintPage(dc, info);
    job.EndPrinting(dc, info);
    painter.end();
    EXPECT_TRUE(image.save(OutputPath(name + QStringLiteral(".png"))));
}

// The same rows as the ladder view paints them on screen at 100 %, to set
// beside the printed pages.
void SaveScreenImage(const QString& name) {
    CLadderProgram program;
    BuildSample(program);
    program.commentDisplayFlags = {0, 1, 1, 0}; // the comments the print shows
    const float zoom = LadderZoomFactor();
    SetLadderZoomFactor(1.0f);
    QImage image(1000, 1400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtDrawContext dc(painter);
    CLadderCellPainter cells;
    cells.pen = Pen{PenStyle::Solid, 1, Rgb(0, 0, 0)};
    cells.cellFont = LadderCellFont(1.0f, 96, 400);
    LadderViewPainter view(cells);
    LadderPaintInput input;
    input.visible = {0, 0, image.width(), image.height()};
    input.client = {image.width(), image.height()};
    view.Paint(dc, &program, input, 1.0);
    painter.end();
    SetLadderZoomFactor(zoom);
    EXPECT_TRUE(image.save(OutputPath(name + QStringLiteral(".png"))));
}

// Points the printer at a new A4 PDF file of that name in the output folder.
void PrintToNewPdf(QPrinter& printer, const QString& name) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(OutputPath(name));
    QFile::remove(printer.outputFileName());
}

// The printed file rasterised as a reader shows it, when a rasteriser is
// installed.
void SavePdfPages(const QString& pdf, const QString& name) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) return;
    EXPECT_EQ(QProcess::execute(tool, {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                       pdf, OutputPath(name)}),
              0);
    EXPECT_TRUE(QFile::exists(OutputPath(name + QStringLiteral("-1.png"))));
}

TEST(LadderPrinting, ProgramToPdfWithAPageImage) {
    ScriptedUiServices ui;
    CLadderProgram program;
    BuildSample(program);
    const std::vector<std::string> before = DescribeRows(program);
    const PrintSettings settings = SampleSettings();
    LadderPrintRequest request;
    request.program = &program;
    request.settings = &settings;

    LadderPrintJob job;
    ASSERT_TRUE(job.Prepare(request));
    QPrinter printer(QPrinter::HighResolution);
    PrintToNewPdf(printer, QStringLiteral("ladder_program.pdf"));
    EXPECT_EQ(PrintJobOnDevice(job, printer), 2);
    EXPECT_EQ(PdfPageCount(printer.outputFileName()), 2);
    EXPECT_FALSE(job.Active());
    EXPECT_EQ(DescribeRows(program), before);
    EXPECT_TRUE(ui.shown.empty());
    SavePdfPages(printer.outputFileName(), QStringLiteral("ladder_program_pdf"));
    SaveScreenImage(QStringLiteral("ladder_program_screen"));

    for (int page : {1, 2}) {
        ASSERT_TRUE(job.Prepare(request));
        SavePageImage(job, page, QStringLiteral("ladder_program_page%1").arg(page));
    }
    EXPECT_EQ(DescribeRows(program), before);
}

// The printed file holds the text its pages show: a reader finds every
// device and the page number, digits included.
TEST(LadderPrinting, ThePdfTextHoldsTheDevicesAndThePageNumber) {
    ScriptedUiServices ui;
    InterfaceLanguageScope scope(GlossiaEnglish);
    CLadderProgram program;
    BuildSample(program);
    PrintSettings settings = SampleSettings();
    settings.szFooter[1] = ResourceString(61682); // the page number
    LadderPrintRequest request;
    request.program = &program;
    request.settings = &settings;
    LadderPrintJob job;
    ASSERT_TRUE(job.Prepare(request));
    QPrinter printer(QPrinter::HighResolution);
    PrintToNewPdf(printer, QStringLiteral("ladder_program_text.pdf"));
    ASSERT_EQ(PrintJobOnDevice(job, printer), 2);
    const QString text = PdfText(printer.outputFileName());
    for (const char* shown : {"X0", "X29", "Y29", "D10", "K100", "Page 1", "Page 2", "KVX-QORVEN"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\nfound:\n" << text.toStdString();
}

// A centre header too long for its third of the band is printed whole on
// several lines, at a readable size, within the middle third of the page and
// above the rows, which start lower; a short one keeps its line and font.
TEST(LadderPrinting, ALongCentreHeaderFitsTheMiddleThirdOfThePage) {
    ScriptedUiServices ui;
    CLadderProgram program;
    BuildSample(program);
    const QString header = QStringLiteral(
        "Plant 7 north hall conveyor line B motor start interlock and emergency stop test sheet rev 123");
    ASSERT_EQ(header.size(), 94);
    PrintSettings settings = SampleSettings();
    LadderPrintRequest request;
    request.program = &program;
    request.settings = &settings;
    LadderPrintJob job;
    // The band's font, as a header of a short text alone prints it.
    settings.szHeader = {"left", "", ""};
    ASSERT_TRUE(job.Prepare(request));
    QPrinter printer(QPrinter::HighResolution);
    PrintToNewPdf(printer, QStringLiteral("ladder_short_header.pdf"));
    ASSERT_EQ(PrintJobOnDevice(job, printer), 2);
    const std::vector<PdfWord> headerOnly =
        PdfWordsSpelling(PdfWords(printer.outputFileName()), 1, QStringLiteral("left"));
    ASSERT_EQ(headerOnly.size(), 1u);

    // A long centre footer as well.
    const QString footerText = QStringLiteral(
        "Sheet 4 of 9 north hall conveyor line B motor start interlock and emergency stop test records");
    settings.szHeader = {"left", header.toStdString(), ""};
    settings.szFooter[1] = footerText.toStdString();
    ASSERT_TRUE(job.Prepare(request));
    PrintToNewPdf(printer, QStringLiteral("ladder_long_header.pdf"));
    const double paperHeight = printer.pageLayout().fullRect(QPageLayout::Point).height();
    ASSERT_EQ(PrintJobOnDevice(job, printer), 2);
    const std::vector<PdfWord> words = PdfWords(printer.outputFileName());
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        // The left slot's short text keeps the band's font and one line; the
        // long one takes several, in a font not below the readable size, and
        // the rows start below the header's last line.
        ExpectCentreHeaderWrappedInTheMiddleThird(words, page, header, QStringLiteral("left"),
                                                  headerOnly[0].yMax - headerOnly[0].yMin,
                                                  kPageBandReadablePercent);
        // The footer's lines start below the rows and end on the paper.
        std::vector<PdfWord> footer = PdfWordsSpelling(words, page, footerText);
        ASSERT_EQ(footer.size(), 17u);
        EXPECT_GE(PdfLineTops(footer).size(), 2u);
        const std::vector<PdfWord> right = PdfWordsSpelling(words, page, QString::fromUtf8("电机控制"));
        ASSERT_EQ(right.size(), 1u);
        footer.push_back(right[0]);
        std::vector<PdfWord> bands = footer;
        for (const QString& text : {header, QStringLiteral("left")}) {
            const std::vector<PdfWord> band = PdfWordsSpelling(words, page, text);
            bands.insert(bands.end(), band.begin(), band.end());
        }
        EXPECT_GT(PdfTopOf(footer), PdfBottomOf(PdfOtherWords(words, page, bands)));
        EXPECT_LT(PdfBottomOf(footer), paperHeight);
    }
    SavePdfPages(printer.outputFileName(), QStringLiteral("ladder_long_header_pdf"));
}

// A search of the printed file finds the characters printed: the CJK face
// draws 馬 with the glyph of the radical ⾺ (and 頁 with ⾴, and so on), yet
// the file reads 馬達, 頁碼 and the rest as they were printed.
TEST(LadderPrinting, ThePdfTextReadsAsTheCharactersPrinted) {
    ScriptedUiServices ui;
    InterfaceLanguageScope scope(GlossiaTraditionalChinese);
    CLadderProgram program;
    BuildSample(program);
    program.rows[0]->blockCommentText = "* " + std::string("馬達停止 輸入顯示 一大小用行");
    PrintSettings settings = SampleSettings();
    settings.szHeader = {ResourceString(61682), std::string("台北廠 輸送帶馬達控制"), ""};
    settings.szFooter = {"", ResourceString(61682), ""};
    LadderPrintRequest request;
    request.program = &program;
    request.settings = &settings;
    LadderPrintJob job;
    ASSERT_TRUE(job.Prepare(request));
    QPrinter printer(QPrinter::HighResolution);
    PrintToNewPdf(printer, QStringLiteral("ladder_program_traditional.pdf"));
    ASSERT_EQ(PrintJobOnDevice(job, printer), 2);
    const QString text = PdfText(printer.outputFileName());
    for (const char* printed :
         {"馬達停止", "輸入顯示", "一大小用行", "台北廠 輸送帶馬達控制", "頁碼 1", "頁碼 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(printed))) << printed << "\nfound:\n"
                                                               << text.toStdString();
    SavePdfPages(printer.outputFileName(), QStringLiteral("ladder_program_traditional_pdf"));
}

// Device comments as the project's comment store gives them.
class SampleComments : public DeviceCommentSource {
public:
    std::string GetComment(const std::string& device) const override {
        if (device == "X0") return std::string("启动按钮");
        if (device == "X1") return std::string("停止按钮常闭触点");
        if (device == "Y0") return std::string("运行指示灯输出");
        if (device == "D0") return "set value";
        return "";
    }
};

TEST(LadderPrinting, ElementCommentsPrintUnderTheirCells) {
    ScriptedUiServices ui;
    CLadderProgram program;
    BuildSample(program);
    PrintSettings settings = SampleSettings();
    settings.bElementComments = 1;
    const SampleComments comments;
    LadderPrintRequest request{&program, &settings};
    request.projectComments = &comments;
    LadderPrintJob job;
    ASSERT_TRUE(job.Prepare(request));
    SavePageImage(job, 1, QStringLiteral("ladder_program_comments_page1"));
}

TEST(LadderPrinting, LadderBlockPageShowsItsOwner) {
    ScriptedUiServices ui;
    CLadderProgram program(ProgramSfcBlock);
    BuildRows(program,
              {". X:X0| X:X1 - - (:Y0", ". X:M0 . . . . .", ". X:X2 X:X3 X:X4 X:X5 (:S21", ". . . . . . ."});
    const PrintSettings settings = SampleSettings();
    LadderPrintRequest request{&program, &settings};
    request.title = {1, "20"};
    LadderPrintJob job;
    ASSERT_TRUE(job.Prepare(request));
    SavePageImage(job, 1, QStringLiteral("ladder_block_page1"));
}

// A page as a print preview shows it: on a grey desk larger than the paper.
// Printed in each language from a project saved in English, the footer
// carries that language's page number and nothing is drawn beyond the
// paper's right and bottom edges.
TEST(LadderPrinting, APreviewPageStaysOnItsPaperInEveryLanguage) {
    ScriptedUiServices ui;
    CLadderProgram program;
    BuildSample(program);
    PrintSettings settings = SampleSettings();
    settings.szHeader = {"Page #", "", ""};
    settings.szFooter = {"", "Page #", ""};
    constexpr int kDpi = 120;
    constexpr int kDesk = 60;
    const QColor desk(128, 128, 128);
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        InterfaceLanguageScope scope(language.language);
        LadderPrintRequest request{&program, &settings};
        LadderPrintJob job;
        ASSERT_TRUE(job.Prepare(request));
        const int paperWidth = 210 * kDpi * 10 / 254, paperHeight = 297 * kDpi * 10 / 254;
        QImage image(paperWidth + kDesk, paperHeight + kDesk, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(kDpi / 0.0254));
        image.setDotsPerMeterY(int(kDpi / 0.0254));
        image.fill(desk);
        QPainter painter(&image);
        painter.fillRect(0, 0, paperWidth, paperHeight, Qt::white);
        QtDrawContext dc(painter);
        PrintJobInfo info;
        info.pageWidthMm = 210;
        info.pageHeightMm = 297;
        job.BeginPrinting(dc, info);
        info.nCurPage = 1;
        job.PrintPage(dc, info);
        job.EndPrinting(dc, info);
        painter.end();
        int paintedDesk = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = y < paperHeight ? paperWidth : 0; x < image.width(); ++x)
                paintedDesk += image.pixelColor(x, y) != desk;
        EXPECT_EQ(paintedDesk, 0);
        EXPECT_TRUE(image.save(
            OutputPath(QStringLiteral("ladder_preview_page_%1.png").arg(QLatin1String(language.name)))));
        const std::string printed = PrintSlotTextForPage(settings.szFooter[1], 1);
        EXPECT_NE(printed, settings.szFooter[1]);
        EXPECT_EQ(printed.back(), '1') << printed;
    }
}

TEST(LadderPrinting, MissingManualIsNotOpened) {
    DesktopManualViewer viewer;
    EXPECT_FALSE(viewer.OpenManual("/nonexistent/ProgrammingManual.chm"));
    EXPECT_FALSE(viewer.ShowTopic("/nonexistent/ProgrammingManual.chm", "F10-F19/F12.htm"));
}

} // namespace
} // namespace qv::test
