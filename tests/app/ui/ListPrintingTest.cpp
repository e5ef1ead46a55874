// The project lists on real paint devices: the comment and parameter lists
// of a small project printed to PDF files and drawn as page images to look
// at, the printer dialog of a view's print, the print preview and the
// preview choice.
#include "PrintUiSupport.h"
#include "app/ui/CPrintPreviewChoiceDlg.h"
#include "app/ui/PrintCommands.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDrawContext.h"
#include "platform/qt/UserInput.h"
#include "print/ListPrintJob.h"
#include "print/ui/PrintJobRunner.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace qv::test {
namespace {

QString OutputPath(const QString& name) {
    const QString folder = QStringLiteral(QORVEN_SCREENSHOT_DIR);
    // Creates the folder with its parents when needed; one that already exists is left as it is.
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// A PDF printer of A4 sheets writing into the screenshot folder.
void MakePdfPrinter(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(OutputPath(file));
    // A file left by an earlier run would otherwise satisfy the page counts, or the check that a
    // cancelled print wrote nothing.
    QFile::remove(printer.outputFileName());
}

// The number of pages a PDF file says it has.
int PdfPageCount(const QString& path) {
    QFile file(path);
    // -1 tells a file that cannot be opened from one without pages.
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    // Counts page objects by their type entry in the raw bytes. The character after the name
    // matters: without it "/Type /Pages", the node that holds the pages, would be counted too and
    // a one-page file would give 2. This needs page objects that are stored uncompressed.
    return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ") +
               bytes.count("/Type /Page/") + bytes.count("/Type /Page>"));
}

// Page n of a job drawn on a white A4 image of 120 dots per inch, as the
// printer draws it, saved beside the screenshots.
void SavePageImage(PrintJobClient& client, int32_t page, const QString& name) {
    constexpr int kDpi = 120;
    // Millimetres to dots at 25.4 mm per inch, written as 10 / 254 to stay in integers: 210 mm
    // gives 992 dots and 297 mm gives 1403.
    QImage image(210 * kDpi * 10 / 254, 297 * kDpi * 10 / 254, QImage::Format_RGB32);
    // 120 dots per inch are 4724 per metre. This must be set before the painter starts and before
    // the size in millimetres is read, since both depend on it.
    image.setDotsPerMeterX(int(kDpi / 0.0254));
    image.setDotsPerMeterY(int(kDpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    QtDrawContext dc(painter);
    PrintJobInfo info;
    info.pageWidthMm = image.widthMM();
    info.pageHeightMm = image.heightMM();
    // The job prepares itself for this device and page size first; only then is a page chosen,
    // counted from 1, and drawn.
    client.BeginPrinting(dc, info);
    info.nCurPage = page;
    client.PrintPage(dc, info);
    // Ends the drawing before the image is written to its file.
    painter.end();
    ASSERT_TRUE(image.save(OutputPath(name + QStringLiteral(".png"))));
}

class ListPrinting : public ::testing::Test {
protected:
    ListPrinting() { FillSmallProject(host); }

    ScriptedUiServices ui;
    FakePrintHost host;
    // Built on the host, so it must be declared after it. The tests choose what the job prints by
    // setting flags in the host's state.
    ListPrintJob job{host};
};

TEST_F(ListPrinting, TheCommentListOfASmallProjectToPdf) {
    host.state.m_bPrintComments = 1;
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, QStringLiteral("comment_list.pdf"));
    // The job's own page count is compared with what the PDF holds, so a page that was counted but
    // not written would be noticed.
    EXPECT_EQ(PrintJobOnDevice(job, printer), 1);
    // This number is not the number of sheets: 16 entries are kept although the list fits on one.
    EXPECT_EQ(host.state.m_aCommentPages.size(), 16u);
    EXPECT_EQ(PdfPageCount(printer.outputFileName()), 1);
    // The A4 sheet less the printer's own margins.
    EXPECT_GT(job.PrintableWidth(), 1500);
    EXPECT_GT(job.LinesPerPage(), 20);
    // The same job is used again, now on an image, where BeginPrinting sets it up anew.
    SavePageImage(job, 1, QStringLiteral("comment_list_page1"));
}

TEST_F(ListPrinting, TheParameterListToPdf) {
    host.state.m_bPrintParameters = 1;
    host.doc->programCapacity = 16000;
    host.doc->commentCapacity = 2000;
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, QStringLiteral("parameter_list.pdf"));
    EXPECT_EQ(PrintJobOnDevice(job, printer), 2);
    EXPECT_EQ(PdfPageCount(printer.outputFileName()), 2);
    SavePageImage(job, 1, QStringLiteral("parameter_list_page1"));
    SavePageImage(job, 2, QStringLiteral("parameter_list_page2"));
}

TEST_F(ListPrinting, TheFirstJobOfARunAsksForThePrinter) {
    host.state.m_bPrintComments = 1;
    // CurrentPrinter gives a reference to the printer that PrintViewJob uses, so the output file
    // set here applies to every print in this test.
    MakePdfPrinter(CurrentPrinter(), QStringLiteral("comment_list_from_view.pdf"));

    // Cancelled: nothing printed, the run ends.
    host.state.m_bFirstPrintJob = 1;
    WhenModal<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(PrintViewJob(job, host.state, nullptr));
    EXPECT_EQ(host.state.m_bPrintCancelled, 1);
    // The flag is cleared even when the user cancels, so the test sets it again by hand for the
    // next run.
    EXPECT_EQ(host.state.m_bFirstPrintJob, 0);
    EXPECT_FALSE(QFile::exists(CurrentPrinter().outputFileName()));

    // Confirmed: printed; the next job prints without asking.
    host.state.m_bFirstPrintJob = 1;
    WhenModal<QPrintDialog>([](QPrintDialog* dialog) { dialog->accept(); });
    EXPECT_TRUE(PrintViewJob(job, host.state, nullptr));
    EXPECT_EQ(host.state.m_bPrintCancelled, 0);
    EXPECT_EQ(PdfPageCount(CurrentPrinter().outputFileName()), 1);
    // Removed so that the count below can only come from the second job. No dialog handler is
    // registered for that job, as none should open.
    QFile::remove(CurrentPrinter().outputFileName());
    EXPECT_TRUE(PrintViewJob(job, host.state, nullptr));
    EXPECT_EQ(PdfPageCount(CurrentPrinter().outputFileName()), 1);
    EXPECT_EQ(host.state.m_bPrintJobActive, 0);
}

TEST_F(ListPrinting, ThePreviewShowsTheListAndEndsItsMode) {
    host.state.m_bPrintComments = 1;
    // Set inside the handler, because the checks on the state alone would not show that a preview
    // had opened.
    bool shown = false;
    WhenModal<QPrintPreviewDialog>([&shown](QPrintPreviewDialog* preview) {
        shown = true;
        preview->resize(900, 1000);
        // Lets the preview lay itself out at its new size before the picture is taken.
        DeliverPostedEvents();
        SaveScreenshot(*preview, QStringLiteral("print_preview_comment_list"));
        preview->reject();
    });
    PreviewViewJob(job, host.state, nullptr);
    EXPECT_TRUE(shown);
    // Ending the preview clears the flag that selected the comment list, so a later print does not
    // inherit it.
    EXPECT_EQ(host.state.m_bPrintComments, 0);
    EXPECT_EQ(host.state.m_bPrintJobActive, 0);
}

TEST_F(ListPrinting, ThePreviewChoiceOffersTheListsThatPrint) {
    // Each case gives two settings, the button to choose, the two modes expected afterwards and
    // the logged call. A choice of 0 stands for Cancel.
    const struct {
        int32_t deviceList, parameters;
        int choose;
        int32_t comments, parameterMode;
        const char* log;
    } cases[] = {
        {0, 0, CPrintPreviewChoiceDlg::kIdProgram, 0, 0, "preview"},
        {1, 1, CPrintPreviewChoiceDlg::kIdCommentList, 1, 0, "preview"},
        {0, 1, CPrintPreviewChoiceDlg::kIdParameterList, 0, 1, "preview"},
        {1, 0, 0, 1, 1, nullptr}, // cancelled: nothing changes
    };
    for (const auto& c : cases) {
        host.settings.bDeviceList = c.deviceList;
        host.settings.bParameters = c.parameters;
        // Both modes start at 1, so a confirmed choice has to clear the ones not chosen: the
        // comment list leaves 1 and 0, the program 0 and 0. Cancel leaves both at 1.
        host.state.m_bPrintComments = host.state.m_bPrintParameters = 1;
        host.log.clear();
        // The case is captured by reference, which holds because OnPrintPreview runs the dialog to
        // its end within this pass of the loop.
        WhenModal<CPrintPreviewChoiceDlg>([&c](CPrintPreviewChoiceDlg* dialog) {
            EXPECT_EQ(FindControl<QRadioButton>(*dialog, CPrintPreviewChoiceDlg::kIdCommentList)->isEnabled(),
                      c.deviceList != 0);
            EXPECT_EQ(
                FindControl<QRadioButton>(*dialog, CPrintPreviewChoiceDlg::kIdParameterList)->isEnabled(),
                c.parameters != 0);
            // The program is preselected in every case, even though both list modes are on.
            EXPECT_TRUE(FindControl<QRadioButton>(*dialog, CPrintPreviewChoiceDlg::kIdProgram)->isChecked());
            if (c.deviceList && c.parameters) SaveScreenshot(*dialog, QStringLiteral("print_preview_choice"));
            if (!c.choose) {
                QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdCancel), Qt::LeftButton);
                return;
            }
            // On the button's circle: the row beyond its text is no part of it.
            QRadioButton* radio = FindControl<QRadioButton>(*dialog, c.choose);
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
            QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
        });
        PrintCommands(host, nullptr).OnPrintPreview();
        EXPECT_EQ(host.state.m_bPrintComments, c.comments) << c.choose;
        EXPECT_EQ(host.state.m_bPrintParameters, c.parameterMode) << c.choose;
        // A null log means no call is expected. It is turned into an empty list because a
        // std::string must not be made from a null pointer.
        EXPECT_EQ(host.log, c.log ? std::vector<std::string>{c.log} : std::vector<std::string>{}) << c.choose;
    }
}

} // namespace
} // namespace qv::test
