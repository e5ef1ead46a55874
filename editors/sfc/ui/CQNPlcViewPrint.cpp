// The chart view's printing: command 32881 with its optional question, the
// print preview (57609) and the print cycle the print runner drives.
#include "core/services/ResourceStrings.h"
#include "document/ProjectRecords.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "platform/UiServices.h"
#include "print/PrintHost.h"
#include "print/PrintState.h"
#include "print/ui/PrintJobRunner.h"

namespace qv {

namespace {

// "Print the SFC program?"
constexpr int32_t kSfcPrintQuestion = 62855;

} // namespace

SfcPrintSource CQNPlcView::PrintSource() {
    SfcPrintSource source;
    source.chart = [this] { return GetChart(); };
    source.cursor = [this] {
        return SfcPrintCursor{m_editor.cursorRow, m_editor.cursorColumn, m_editor.cursorHasElement != 0,
                              !m_editor.selection.empty()};
    };
    source.locked = [this] {
        const ProjectRecords& records = m_host.Records();
        return !m_host.ProgramEditable() || records.projectPassword.state == LockState::Locked ||
               records.identificationCode.state == LockState::Locked;
    };
    return source;
}

void CQNPlcView::OnPrintChart() {
    if (m_printConfirm == 1 && Ui().MessageBox(ResourceString(kSfcPrintQuestion), {},
                                               MsgBox::YesNo | MsgBox::IconQuestion) != MsgBox::IdYes)
        return;
    RunPrint(false);
}

void CQNPlcView::PrintPreview() {
    RunPrint(true);
}

bool CQNPlcView::RunPrint(bool preview) {
    PrintState& state = m_host.Printing().GetPrintState();
    bool printed = true;
    if (preview)
        PreviewViewJob(m_printJob, state, this);
    else
        printed = PrintViewJob(m_printJob, state, this);
    // The print laid the rows out at zoom 1: the screen takes its own again.
    UpdateScrollBars();
    viewport()->update();
    return printed;
}

} // namespace qv
