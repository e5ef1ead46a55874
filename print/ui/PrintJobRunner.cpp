#include "print/ui/PrintJobRunner.h"

#include "platform/qt/QtDrawContext.h"
#include "print/PrintJobClient.h"
#include "print/PrintJobInfo.h"
#include "print/PrintJobPages.h"
#include "print/PrintState.h"
#include "print/ui/PrintedPdfText.h"

#include <QtCore/QFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <algorithm>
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
    return QSize(int(area.width()), int(area.height()));
}

namespace {

// Starts a job that follows others on the same sheets: its first page goes
// onto a fresh sheet.
class JobOnFreshSheet : public PrintJobClient {
public:
    JobOnFreshSheet(PrintJobClient& job, QPagedPaintDevice& device) : m_job(job), m_device(device) {}
    void BeginPrinting(DrawContext& dc, PrintJobInfo& info) override { m_job.BeginPrinting(dc, info); }
    void PrintPage(DrawContext& dc, PrintJobInfo& info) override {
        if (m_turn) {
            m_turn = false;
            m_device.newPage();
        }
        m_job.PrintPage(dc, info);
    }
    void EndPrinting(DrawContext& dc, PrintJobInfo& info) override { m_job.EndPrinting(dc, info); }

private:
    PrintJobClient& m_job;
    QPagedPaintDevice& m_device;
    bool m_turn = true;
};

// The painter of the print run in progress (PrintRunSession) and the pages
// it has drawn; null outside a run.
struct PrintRunSheets {
    QPainter painter;
    PrintedPdfText printed;
    int pages = 0;
    // The run asked for the printer before its first job: that job prints
    // the pages chosen there, as a job that asks itself does.
    bool printerChosen = false;
};
PrintRunSheets* g_printRun = nullptr;

// The job on the device the painter is active on, in the range chosen in the
// printer dialog when it is a printer.
int PrintJobOnActiveDevice(PrintJobClient& client, QPainter& painter, QPagedPaintDevice& device, bool preview,
                           PrintedPdfText& printed) {
    int from = 0, to = 0;
    if (auto* printer = dynamic_cast<QPrinter*>(&device);
        printer && printer->printRange() == QPrinter::PageRange) {
        from = printer->fromPage();
        to = printer->toPage();
    }
    return PrintJobWithPainter(
        client, painter, [&device] { return device.newPage(); }, preview, from, to, &printed);
}

// Ends the painter of a job or a run; on a PDF file of a printer a print
// that drew no page leaves no file behind (the file was begun with the
// painter).
void EndPainterOfPages(QPainter& painter, const PrintedPdfText& printed, int pagesDrawn) {
    QString empty;
    auto* printer = dynamic_cast<QPrinter*>(painter.device());
    if (pagesDrawn <= 0 && printer && painter.paintEngine() &&
        painter.paintEngine()->type() == QPaintEngine::Pdf && printer->outputFormat() == QPrinter::PdfFormat)
        empty = printer->outputFileName();
    EndPrintPainter(painter, printed);
    if (!empty.isEmpty()) QFile::remove(empty);
}

} // namespace

PrintRunSession::PrintRunSession() {
    if (!g_printRun) g_printRun = new PrintRunSheets;
}

PrintRunSession::~PrintRunSession() {
    if (!g_printRun) return;
    if (g_printRun->painter.isActive())
        EndPainterOfPages(g_printRun->painter, g_printRun->printed, g_printRun->pages);
    delete g_printRun;
    g_printRun = nullptr;
}

int PrintJobWithPainter(PrintJobClient& client, QPainter& painter, const std::function<bool()>& newPage,
                        bool preview, int firstPage, int lastPage, PrintedPdfText* printed) {
    QtDrawContext dc(painter);
    if (printed)
        dc.SetTextObserver([printed](const QString& text, const QFont& font) { printed->Note(text, font); });
    PrintJobInfo info;
    info.pageWidthMm = painter.device()->widthMM();
    info.pageHeightMm = painter.device()->heightMM();
    info.bPreview = preview;
    return RunPrintJobPages(client, dc, info, newPage, firstPage, lastPage);
}

int PrintJobOnDevice(PrintJobClient& client, QPagedPaintDevice& device, bool preview) {
    QPainter painter;
    if (!painter.begin(&device)) return -1;
    PrintedPdfText printed;
    const int drawn = PrintJobOnActiveDevice(client, painter, device, preview, printed);
    EndPainterOfPages(painter, printed, drawn);
    return drawn;
}

bool AskForPrinter(QWidget* parent) {
    QPrintDialog dialog(&CurrentPrinter(), parent);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    if (g_printRun) g_printRun->printerChosen = chosen;
    return chosen;
}

bool PrintViewJob(PrintJobClient& client, PrintState& state, QWidget* parent) {
    const bool ask = state.m_bFirstPrintJob != 0;
    state.m_bFirstPrintJob = 0;
    state.m_bPrintCancelled = 0;
    QPrinter& printer = CurrentPrinter();
    if (ask) {
        if (!AskForPrinter(parent)) {
            state.m_bPrintCancelled = 1;
            return false;
        }
    } else if (!g_printRun || !g_printRun->printerChosen || g_printRun->pages > 0) {
        // Direct printing prints every page.
        printer.setPrintRange(QPrinter::AllPages);
    }
    ActiveFlag active(state.m_bPrintJobActive);
    if (!g_printRun) return PrintJobOnDevice(client, printer) > 0;
    QPainter& painter = g_printRun->painter;
    if (!painter.isActive() && !painter.begin(&printer)) return false;
    int drawn = 0;
    if (g_printRun->pages > 0) {
        JobOnFreshSheet next(client, printer);
        drawn = PrintJobOnActiveDevice(next, painter, printer, false, g_printRun->printed);
    } else {
        drawn = PrintJobOnActiveDevice(client, painter, printer, false, g_printRun->printed);
    }
    g_printRun->pages += std::max(drawn, 0);
    return drawn > 0;
}

void PreviewViewJob(PrintJobClient& client, PrintState& state, QWidget* parent) {
    {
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
