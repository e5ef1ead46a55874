#pragma once
// Print jobs on Qt: the printer the program prints to, a job's pages drawn on
// a printer (or any paint device standing for one), a view's print command
// with its printer dialog, its print preview, and the standard printer setup.
#include <QtCore/QSize>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace qv {

class PrintJobClient;
class PrintedPdfText;
struct PrintState;

// The printer every print goes to: the one chosen in the last printer
// dialog (the system's default printer, or a PDF file where there is none).
QPrinter& CurrentPrinter();
// The printable area of the current printer in millimetres.
QSize CurrentPrintableAreaMm();

// Draws the client's job with a painter already active on its first sheet;
// newPage turns to a fresh sheet (false: the device cannot, which ends the
// job). The painter's device gives the page size. firstPage and lastPage
// narrow the pages (0 for none). The texts drawn go to printed when given.
// Returns the pages drawn.
int PrintJobWithPainter(PrintJobClient& client, QPainter& painter, const std::function<bool()>& newPage,
                        bool preview = false, int firstPage = 0, int lastPage = 0,
                        PrintedPdfText* printed = nullptr);

// Draws the client's job on the device, one page of the device a page of the
// job (the range chosen in the printer dialog when it is a printer). The
// device's printable area is the page. A PDF file of a printer reads as the
// texts drawn (PrintedPdfText); a job that drew no page leaves no such file.
// Returns the pages drawn, -1 when the device could not be painted on.
int PrintJobOnDevice(PrintJobClient& client, QPagedPaintDevice& device, bool preview = false);

// A print run over several jobs (the print command's programs and lists):
// while one exists, the jobs printed go one after another onto one session
// of the current printer, each starting on a fresh sheet, so that a file
// holds them all and a printer gets them as one document. The session opens
// with the first job that prints (after its printer dialog) and closes with
// the run; a run that drew no page leaves no PDF file.
class PrintRunSession {
public:
    PrintRunSession();
    ~PrintRunSession();
    PrintRunSession(const PrintRunSession&) = delete;
    PrintRunSession& operator=(const PrintRunSession&) = delete;
};

// The printer dialog on the current printer; false when it was cancelled.
// Within a print run the run's first job then prints the pages chosen.
bool AskForPrinter(QWidget* parent);

// A view's print command (print-all and direct printing included): the
// printer dialog shows only while state.m_bFirstPrintJob is set, which it
// clears; m_bPrintCancelled is cleared and set again when that dialog is
// cancelled. m_bPrintJobActive is set while the job runs. False when
// nothing printed.
bool PrintViewJob(PrintJobClient& client, PrintState& state, QWidget* parent);

// A view's print preview. The list modes end with it.
void PreviewViewJob(PrintJobClient& client, PrintState& state, QWidget* parent);

// The standard printer setup (command 57606): paper, orientation and printer
// of the current printer.
void ShowPrinterSetup(QWidget* parent);

} // namespace qv
