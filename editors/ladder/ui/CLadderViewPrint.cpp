// The ladder view's printing: the print command (32882), the titled print
// of an SFC ladder block, the preview (57609) and the print cycle the
// frame's print runner drives. A list mode of the frame prints its list
// instead of the program.
#include "editors/ladder/ui/CLadderView.h"

#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "editors/ladder/ui/LadderPrintRunner.h"
#include "print/LadderPrintRange.h"
#include "print/PrintHost.h"
#include "print/ui/PrintJobRunner.h"

namespace qv {

namespace {

// The owner's number text holds at most 19 bytes.
constexpr size_t kLadderTitleNumberBytes = 19;

} // namespace

void CLadderView::OnPrintProgram() {
    RunPrint(false, LadderPrintStart::Print);
}

void CLadderView::PrintNow() {
    // The print-all run: the compile check without the question.
    const int32_t confirm = m_printConfirm;
    m_printConfirm = 0;
    RunPrint(false, LadderPrintStart::Print);
    m_printConfirm = confirm;
}

void CLadderView::OnPrintTitled(int32_t kind, const std::string& number) {
    // A block without rows (a step with no action yet) has nothing to print;
    // the run over the chart's blocks passes it by without a message.
    const CLadderProgram* program = GetCurrentProgram();
    if (!program || program->rows.size() < 2) return;
    m_printTitle = {kind, number.substr(0, kLadderTitleNumberBytes)};
    RunPrint(false, LadderPrintStart::Titled);
    m_printTitle = {};
}

void CLadderView::PrintPreview() {
    RunPrint(true, LadderPrintStart::Preview);
}

bool CLadderView::RunPrint(bool preview, LadderPrintStart start) {
    PrintState& state = m_host.Printing().GetPrintState();
    if (ListPrintJob::Active(state)) {
        if (preview) {
            PreviewViewJob(m_listJob, state, this);
            return true;
        }
        return PrintViewJob(m_listJob, state, this);
    }
    CLadderProgram* program = GetCurrentProgram();
    if (!program || !ConfirmLadderPrint(*program, start, m_printConfirm)) return false;
    ProjectDocument* doc = m_host.GetProjectDoc();
    const PrintSettings& settings = m_host.Printing().GetPrintSettings();
    LadderPrintRequest request;
    request.program = program;
    request.settings = &settings;
    int32_t firstStep = -1;
    int32_t lastStep = -1;
    m_host.LookupProgramPosition(firstStep, lastStep);
    request.rows = CalcLadderPrintRows(*program, firstStep, lastStep, settings.bOutputComments != 0,
                                       settings.bBlockComments != 0);
    request.projectComments = doc ? &doc->GetDeviceComments() : nullptr;
    request.specialComments = doc ? doc->specialNotes.get() : nullptr;
    request.title = m_printTitle;
    request.painter = &m_cellPainter;
    request.locked = !m_host.ProgramEditable();
    m_printRunning = true;
    const bool printed = RunLadderPrint(m_printJob, request, state, this, preview);
    m_printRunning = false;
    viewport()->update();
    return printed;
}

// The print runner drives the job itself (RunLadderPrint); these forward a
// cycle started from outside to the list job or the ladder job.
void CLadderView::BeginPrinting(DrawContext& dc, PrintJobInfo& info) {
    if (ListPrintJob::Active(m_host.Printing().GetPrintState()))
        m_listJob.BeginPrinting(dc, info);
    else
        m_printJob.BeginPrinting(dc, info);
}

void CLadderView::PrintPage(DrawContext& dc, PrintJobInfo& info) {
    if (ListPrintJob::Active(m_host.Printing().GetPrintState()))
        m_listJob.PrintPage(dc, info);
    else
        m_printJob.PrintPage(dc, info);
}

void CLadderView::EndPrinting(DrawContext& dc, PrintJobInfo& info) {
    if (ListPrintJob::Active(m_host.Printing().GetPrintState()))
        m_listJob.EndPrinting(dc, info);
    else
        m_printJob.EndPrinting(dc, info);
}

} // namespace qv
