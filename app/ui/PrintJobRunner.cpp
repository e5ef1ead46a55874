/*
 * Runs a view's print job on a Qt paged device. Printing and preview both go through
 * PrintJobOnDevice, which wraps the device in a draw context and lets RunPrintJobPages draw the
 * pages. They share one printer that lives as long as the process, so what a dialog sets on it
 * still holds for the next job.
 */
#include "app/ui/PrintJobRunner.h"

#include "app/print/PrintJobClient.h"
#include "app/print/PrintJobInfo.h"
#include "app/print/PrintJobPages.h"
#include "app/print/PrintState.h"
#include "platform/qt/QtDrawContext.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <memory>

namespace qv {
namespace {

// Holds a flag at 1 while a job runs.
class ActiveFlag {
public:
    explicit ActiveFlag(int32_t& flag) : m_flag(flag) { m_flag = 1; }
    ~ActiveFlag() { m_flag = 0; }
    ActiveFlag(const ActiveFlag&) = delete;
    ActiveFlag& operator=(const ActiveFlag&) = delete;

private:
    int32_t& m_flag;
};

} // namespace

// Built on the first call, which needs the Qt application to exist already. Without a default
// printer the output goes to a PDF file in the working directory.
QPrinter& CurrentPrinter() {
    static std::unique_ptr<QPrinter> printer = [] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setPageSize(QPageSize(QPageSize::A4));
        if (QPrinterInfo::defaultPrinter().isNull()) {
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(QStringLiteral("print.pdf"));
        }
        return p;
    }();
    return *printer;
}

QSize CurrentPrintableAreaMm() {
    const QRectF area = CurrentPrinter().pageLayout().paintRect(QPageLayout::Millimeter);
    // The casts drop the fraction, so 189.9 mm becomes 189 and the result does not exceed the
    // printable area.
    return QSize(int(area.width()), int(area.height()));
}

int PrintJobOnDevice(PrintJobClient& client, QPagedPaintDevice& device, bool preview) {
    QPainter painter;
    // A device that can't be opened gives -1; PrintViewJob counts that, like 0, as not printed.
    if (!painter.begin(&device)) return -1;
    QtDrawContext dc(painter);
    PrintJobInfo info;
    info.pageWidthMm = device.widthMM();
    info.pageHeightMm = device.heightMM();
    info.bPreview = preview;
    // Both stay 0 unless the device is a printer on which a page range was chosen.
    int from = 0, to = 0;
    if (auto* printer = dynamic_cast<QPrinter*>(&device);
        printer && printer->printRange() == QPrinter::PageRange) {
        from = printer->fromPage();
        to = printer->toPage();
    }
    const int drawn = RunPrintJobPages(
        client, dc, info, [&device] { return device.newPage(); }, from, to);
    painter.end();
    return drawn;
}

bool PrintViewJob(PrintJobClient& client, PrintState& state, QWidget* parent) {
    const bool ask = state.m_bFirstPrintJob != 0;
    // Cleared before the dialog opens, so a cancelled first job uses the flag up too, and the next
    // job prints without asking unless it is set again.
    state.m_bFirstPrintJob = 0;
    state.m_bPrintCancelled = 0;
    QPrinter& printer = CurrentPrinter();
    if (ask) {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) {
            state.m_bPrintCancelled = 1;
            return false;
        }
    } else {
        // Direct printing prints every page.
        printer.setPrintRange(QPrinter::AllPages);
    }
    ActiveFlag active(state.m_bPrintJobActive);
    return PrintJobOnDevice(client, printer) > 0;
}

void PreviewViewJob(PrintJobClient& client, PrintState& state, QWidget* parent) {
    {
        // The dialog can request painting many times; this scope keeps the flag at 1 until it has
        // closed.
        ActiveFlag active(state.m_bPrintJobActive);
        QPrintPreviewDialog preview(&CurrentPrinter(), parent);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                         [&client](QPrinter* printer) { PrintJobOnDevice(client, *printer, true); });
        preview.exec();
    }
    // A list previewed is no longer wanted: the next print prints programs.
    state.m_bPrintComments = 0;
    state.m_bPrintParameters = 0;
}

void ShowPrinterSetup(QWidget* parent) {
    QPageSetupDialog dialog(&CurrentPrinter(), parent);
    dialog.exec();
}

} // namespace qv
