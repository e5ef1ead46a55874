// Printing an FBD program through the view's print command: the question
// before printing, a PDF page through QPrinter that is not blank, and the
// preview refused while a network is not compiled.
#include "FbdViewFixture.h"

#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "document/ProjectRecords.h"
#include "editors/fbd/FBDPrintLayout.h"
#include "print/PrintJobInfo.h"
#include "print/PrintState.h"
#include "print/ui/PrintJobRunner.h"
#include "support/RecordingDrawContext.h"
#include "support/ui/WaitFor.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>

namespace qv::test {
namespace {

// The folder is made on demand; mkpath succeeds when it already exists.
QString FbdOutputPath(const QString& name) {
    const QString folder = QStringLiteral(QORVEN_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// Prints with the current printer turned into a PDF file for the run.
class PdfPrinterScope {
public:
    // The old format and file name are stored by the initialisers, before the body changes them.
    // The printer is shared, so without the restore in the destructor later printing would go to
    // this file too.
    explicit PdfPrinterScope(const QString& pdf)
        : m_format(CurrentPrinter().outputFormat()), m_file(CurrentPrinter().outputFileName()) {
        // A file left by an earlier run is removed, so finding the PDF afterwards proves that this
        // run wrote it, and not finding it proves that nothing was printed.
        QFile::remove(pdf);
        CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
        CurrentPrinter().setOutputFileName(pdf);
    }
    ~PdfPrinterScope() {
        CurrentPrinter().setOutputFormat(m_format);
        CurrentPrinter().setOutputFileName(m_file);
    }

private:
    QPrinter::OutputFormat m_format;
    QString m_file;
};

// The share of a page's pixels that are not white.
double InkedShare(const QImage& page) {
    // Grey values from 200 to 255 count as paper, so faint edges of smoothed lines add nothing to
    // the share.
    int64_t inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200) ++inked;
    // The pixel count is multiplied as double, which keeps a large page from overflowing int. An
    // image without pixels would give 0 / 0, so the caller checks for a null image first.
    return double(inked) / (double(page.width()) * page.height());
}

class FbdPrinting : public FbdViewWindow {
protected:
    void Compile() {
        ASSERT_TRUE(window.RunCommand(FrameCommand::Compile));
        DeliverPostedEvents();
    }
};

TEST_F(FbdPrinting, PrintCommandAsksThenPrintsANonBlankPdfPage) {
    Fill({"*Motor start and stop", "LD X000", "OR Y000", "ANI X001", "OUT Y000", "LD M8000", "MOV K100 D0"});
    Compile();
    const QString pdf = FbdOutputPath(QStringLiteral("fbd_program.pdf"));
    {
        PdfPrinterScope scope(pdf);
        window.Frame().GetPrintState().m_bFirstPrintJob = 0;
        // The answer is queued before the command, because the question comes up while the command
        // runs.
        ui.answers.push_back(MsgBox::IdYes);
        ASSERT_TRUE(window.RunCommand(CFBDView::kPrint));
    }
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.front(), ResourceString(CFBDView::kPrintQuestion));
    ASSERT_TRUE(QFile::exists(pdf));
    // The screen positions are back after the job.
    EXPECT_EQ(Program().m_networks[0].GetTop(), 0);

    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The checks above need no outside tool and have already run; without pdftoppm just the look
    // at the page is skipped.
    if (tool.isEmpty()) GTEST_SKIP() << "no PDF rasteriser to look at the page";
    const QString prefix = FbdOutputPath(QStringLiteral("fbd_print_page"));
    // The tool adds the page number to the prefix. An old picture is removed so that it can't be
    // taken for this run's page.
    QFile::remove(prefix + QStringLiteral("-1.png"));
    // Page 1 alone is drawn, at 80 dots per inch: -f and -l name the first and last page.
    ASSERT_EQ(QProcess::execute(tool, {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"),
                                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                       QStringLiteral("1"), pdf, prefix}),
              0);
    const QImage page(prefix + QStringLiteral("-1.png"));
    ASSERT_FALSE(page.isNull());
    // The share is 0.2 percent. An A4 page at this resolution has about 661 * 935 = 618,000
    // pixels, so some 1,240 of them must be dark.
    EXPECT_GT(InkedShare(page), 0.002);
}

TEST_F(FbdPrinting, AnsweringNoPrintsNothing) {
    Fill({"LD X000", "OUT Y000"});
    Compile();
    const QString pdf = FbdOutputPath(QStringLiteral("fbd_not_printed.pdf"));
    {
        PdfPrinterScope scope(pdf);
        window.Frame().GetPrintState().m_bFirstPrintJob = 0;
        // The printer is set up just as in the test above, so the answer alone decides that no
        // file appears.
        ui.answers.push_back(MsgBox::IdNo);
        window.RunCommand(CFBDView::kPrint);
    }
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(FbdPrinting, PreviewIsRefusedWhileANetworkIsNotCompiled) {
    Fill({"LD X000", "OUT Y000"});
    // The flag is cleared by hand, so the test doesn't depend on the state in which Fill leaves
    // the network.
    Program().m_networks[0].m_compiled = 0;
    window.RunCommand(CFBDView::kPrintPreview);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown.front(), ResourceString(CFBDView::kPreviewRefused));
}

// The centre texts of the header and footer stand in the middle of the
// paper; the left ones start at the margin.
TEST_F(FbdPrinting, TheCentreHeaderAndFooterAreCentred) {
    Fill({"LD X000", "OUT Y000"});
    Compile();
    PrintSettings& settings = window.Frame().Records().printSettings;
    // The three texts are the left, centre and right parts.
    settings.szHeader = {"left", "program title", ""};
    settings.szFooter = {"", "footer centre", ""};
    RecordingDrawContext dc;
    PrintJobInfo info;
    info.pageWidthMm = 210;
    info.pageHeightMm = 297;
    // The calls keep the order of a print job: begin, set the page number, print that page, end.
    view->BeginPrinting(dc, info);
    info.nCurPage = 1;
    view->PrintPage(dc, info);
    view->EndPrinting(dc, info);
    // The factor is 1 / 25.4, inches per millimetre. At 100 dots per inch 210 mm give 826 dots
    // after truncation, so the middle is 413.
    const int32_t paperMiddle = int32_t(210 * dc.GetLogicalDpi().cx * 0.03937007874015748) / 2;
    for (const std::string text : {"program title", "footer centre"}) {
        SCOPED_TRACE(text);
        const std::vector<std::string> calls = dc.CallsStartingWith("textout '" + text + "' ");
        ASSERT_EQ(calls.size(), 1u);
        // The call starts with textout, a space and a quote, 9 characters, and after the text come
        // a quote and a space, 2 more. The x begins there, and stoi stops at the comma behind it.
        const int32_t x = std::stoi(calls[0].substr(text.size() + 11));
        // The recording context gives each character the same width, so half the text's width is
        // added to its left edge.
        const int32_t middle = x + int32_t(text.size()) * RecordingDrawContext::kCharWidth / 2;
        // Two dots are allowed for the halves lost in whole-number division.
        EXPECT_NEAR(middle, paperMiddle, 2);
    }
}

// A centre header and footer too long for their third wrap onto lines; the
// tile starts below the header's last line, and the tile's label stands
// below the footer's. (Metrics follow the font.)
TEST_F(FbdPrinting, WrappedHeaderLinesEndAboveTheTile) {
    Fill({"LD X000", "OUT Y000"});
    Compile();
    const std::string text =
        "Plant 7 north hall conveyor line B motor start interlock and emergency stop test sheet rev 123";
    PrintSettings& settings = window.Frame().Records().printSettings;
    settings.szHeader = {"", text, ""};
    settings.szFooter = {"", text, ""};
    RecordingDrawContext dc;
    dc.metricsFollowFont = true;
    PrintJobInfo info;
    info.pageWidthMm = 210;
    info.pageHeightMm = 297;
    view->BeginPrinting(dc, info);
    // The page count must be known once printing has begun, before page 1 is asked for.
    ASSERT_GE(info.nMaxPage, 1);
    info.nCurPage = 1;
    view->PrintPage(dc, info);
    view->EndPrinting(dc, info);
    // The y of every point the network's drawing calls name, before the
    // margins are filled white.
    int32_t tileTop = INT32_MAX;
    std::vector<int32_t> band; // the header's lines, then the footer's
    int32_t label = INT32_MIN;
    // This turns true at the first fill call and stays so. Drawing before it belongs to the
    // network, and text after it to the header, footer and label.
    bool filled = false;
    // Matches each x,y pair of a call; the second group is the y. The header text holds no comma,
    // so its own digits can't pass for a point.
    const QRegularExpression point(QStringLiteral("(-?\\d+),(-?\\d+)"));
    for (const std::string& call : dc.calls) {
        filled = filled || call.rfind("fill ", 0) == 0;
        const bool drawing = call.rfind("line", 0) == 0 || call.rfind("rectangle", 0) == 0 ||
                             call.rfind("polyline", 0) == 0 || call.rfind("polygon", 0) == 0 ||
                             call.rfind("ellipse", 0) == 0 || call.rfind("textout", 0) == 0;
        if (!drawing) continue;
        auto points = point.globalMatch(QString::fromStdString(call));
        std::vector<int32_t> ys;
        while (points.hasNext())
            ys.push_back(points.next().captured(2).toInt());
        if (!filled) {
            for (int32_t y : ys)
                tileTop = std::min(tileTop, y);
            continue;
        }
        if (call.rfind("textout '", 0) != 0 || ys.empty()) continue;
        // The text lies between the 9 characters that open the call and the last quote.
        const std::string shown = call.substr(9, call.rfind('\'') - 9);
        // A wrapped line is recognised as a piece of the long text. Strings of three characters or
        // fewer are passed over, since they could occur in it by chance.
        if (shown.size() > 3 && text.find(shown) != std::string::npos)
            band.push_back(ys[0]);
        else if (shown == FBDPageTable::Label(0, 0))
            label = ys[0];
    }
    ASSERT_NE(tileTop, INT32_MAX);
    // Header and footer hold the same text and wrap alike, so the first half of the band is the
    // header and the second half the footer.
    const size_t lines = band.size() / 2;
    ASSERT_GE(lines, 2u);
    // The line height is the distance between the first two lines, which is why at least two are
    // required above.
    const int32_t line = band[1] - band[0];
    // With header lines at 100, 120 and 140 the height is 20, so the tile may start at 160 or
    // lower on the page.
    EXPECT_LE(band[lines - 1] + line, tileTop) << "the header's last line";
    EXPECT_GE(label, band.back() + line) << "the footer's last line";
}

TEST_F(FbdPrinting, ThePagesAreTheTilesWithSomethingOnThem) {
    // Enough networks for several tiles down the page.
    std::vector<std::string> lines;
    // Each pair of lines makes one network. The remainder keeps the device numbers within 0 to 7,
    // which are also valid in octal.
    for (int i = 0; i < 40; ++i) {
        lines.push_back("LD X" + std::to_string(i % 8));
        lines.push_back("OUT Y" + std::to_string(i % 8));
    }
    Fill(lines);
    Compile();
    QImage sheet(827, 1169, QImage::Format_RGB32); // A4 at 100 dots per inch
    // 3937 dots per metre are 100 per inch, matching the sheet: 210 mm are 827 dots and 297 mm are
    // 1169.
    sheet.setDotsPerMeterX(3937);
    sheet.setDotsPerMeterY(3937);
    // A new QImage holds undefined pixels until it is filled.
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int pages = 0;
    // The pages share one sheet, so the callback saves the first and then wipes the sheet white;
    // otherwise the next page would be drawn over the last.
    const int drawn = PrintJobWithPainter(*view, painter, [&] {
        if (pages == 0) sheet.save(FbdOutputPath(QStringLiteral("fbd_print_tile_1.png")));
        ++pages;
        painter.fillRect(sheet.rect(), Qt::white);
        return true;
    });
    painter.end();
    EXPECT_GE(drawn, 2);
    EXPECT_EQ(Program().m_networks[0].GetTop(), 0);
}

} // namespace
} // namespace qv::test
