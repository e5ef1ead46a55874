/*
 * Turns the frame's print commands into dialogs and print runs. A dialog's result is written here
 * into the host's print state and settings only after it was accepted; a cancel returns first. The
 * print run gets the print setup and the printer question as callbacks, and the setup dialog
 * reaches the printer setup the same way.
 */
#include "app/ui/PrintCommands.h"

#include "app/ui/CPrintPreviewChoiceDlg.h"
#include "app/ui/CPrintSetupDlg.h"
#include "print/HeaderFooterText.h"
#include "print/PrintCommand.h"
#include "print/PrintHost.h"
#include "print/PrintJobClient.h"
#include "print/PrintState.h"
#include "print/ui/PrintJobRunner.h"

namespace qv {

void PrintCommands::OnFilePrint() {
    // The programs and lists of the run print as one document.
    const PrintRunSession run;
    RunFilePrint(
        m_host, [this] { OnPrintSetup(); }, [this] { return AskForPrinter(m_frame); });
}

void PrintCommands::OnPrintPreview() {
    CPrintPreviewChoiceDlg dialog(m_host.GetPrintSettings(), m_frame);
    if (dialog.exec() != QDialog::Accepted) return;
    // A choice that is refused here ends the command before the active view is asked to preview.
    if (!ApplyPreviewChoice(m_host.GetPrintState(), dialog.m_nChoice)) return;
    if (PrintableView* view = m_host.GetActivePrintableView()) view->PrintPreview();
}

void PrintCommands::OnPrintSetup() {
    CPrintSetupDlg dialog(
        m_host, [this] { OnFilePrintSetup(); }, m_frame);
    if (dialog.exec() != QDialog::Accepted) return;
    m_host.GetPrintState().m_PageSetupState = dialog.PageSetupState();
    m_host.GetPrintState().m_bPrintChoiceMade = 1;
    ApplyPrintSetup(m_host.GetPrintSettings(), dialog.Result(),
                    TodaysHeaderFooterSources(m_host.GetModelCode(), m_host.GetProjectPath()));
}

void PrintCommands::OnFilePrintSetup() {
    ShowPrinterSetup(m_frame);
}

} // namespace qv
