// The main frame's other commands: the compile command, the jumps to a step
// of the project and to the controller's error step, and the help files.
#include "app/MainFrame.h"
#include "compile/CompileCommand.h"
#include "compile/LadderToolReset.h"
#include "core/fbd/CFBDProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "document/ProjectErrorPlaces.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "simulator/ControllerErrorStep.h"

namespace qv {

namespace {

enum : int32_t {
    kHelpMissing = 62717,   // "无法找到Help.chm"
    kManualMissing = 62885, // the programming manual was not found
};

} // namespace

void MainFrame::GotoProjectStep(int32_t step) {
    if (!m_doc) return;
    const ProjectRowPlace place = LocateProjectRow(*m_doc, step);
    if (place.program >= 0) ShowProgramEntry(place.program, place.position);
}

void MainFrame::GotoControllerErrorStep(int32_t errorStep) {
    if (!m_doc) return;
    const ControllerErrorTarget target = LocateControllerErrorStep(*m_doc, errorStep);
    if (target.program >= 0) ShowProgramEntry(target.program, target.position);
}

void MainFrame::ShowProgramEntry(int32_t program, int32_t position) {
    ActivateProgram(program);
    m_curProgram = program;
    SelectActiveProgramItem();
    // The position counts the entries of the step list: the ladder view
    // finds the cell of the statement, the IL view selects its row, the SFC
    // frame puts the chart cursor on the element whose block holds it.
    if (EditorView* view = m_window.ActiveView()) view->GotoError(position);
}

void MainFrame::OnCompile() {
    m_window.FocusFrame();
    RequestLadderToolReset();
    if (!m_doc) return;
    if (m_viewKind == ViewKind::Ladder) {
        CLadderProgram* ladder = m_doc->GetActiveLadderProgram();
        if (!ladder) return;
        // The cursor goes to a failed compile's error only in a view
        // without a selection.
        if (EditorView* view = m_window.ActiveView()) view->DeselectAll();
        CompileCommandContext context;
        ProjectDocument* doc = m_doc.get();
        context.compile = [doc](std::string& errorText) {
            const int32_t ok = doc->CompileActiveProgram();
            if (!ok) errorText = doc->compileErrorText;
            return ok;
        };
        context.programCapacity = m_doc->programCapacity;
        // The column count saved by the maximum-columns command (or read
        // with the program) becomes the program's column count.
        context.requestedColumns = ladder->pendingColumns;
        // While synchronous update is on, the rows changed since the last
        // compile go to the controller as one online edit.
        context.syncUpdate = m_doc->syncUpdate;
        context.changedRows = ladder->networkRanges;
        context.programPosition = m_doc->activeProgramIndex;
        context.controller = {m_doc->plcProgramSizes, m_doc->plcEndPresent ? 1 : 0};
        const CompileCommandResult result = RunLadderCompile(*ladder, context);
        ladder->pendingColumns = context.requestedColumns;
        if (result.endSyncUpdate) m_doc->syncUpdate = 0;
        if (EditorView* view = m_window.ActiveView()) view->Refresh();
        if (result.ok) m_doc->WarnIfActiveProgramNeverRuns();
        if (!result.ok) {
            std::string text = result.messageId != CompileMessage::None ? ResourceString(result.messageId)
                                                                        : result.errorText;
            if (result.messageId == CompileMessage::Unavailable) {
                const size_t at = text.find("%s");
                if (at != std::string::npos) text.replace(at, 2, result.refusedStatement);
            }
            Ui().MessageBox(text);
        } else if (result.sendUpdate) {
            if (m_onlineUpdateSender)
                m_onlineUpdateSender(result.plan);
            else
                m_doc->syncUpdate = 0;
        }
    } else if (m_viewKind == ViewKind::FBD) {
        CFBDProgram* fbd = m_doc->GetActiveFbdProgram();
        if (!fbd) return;
        const int32_t ok = fbd->Compile();
        fbd->LayoutNetworks();
        EditorView* view = m_window.ActiveView();
        if (!ok) {
            if (view) view->ShowCompileError();
            Ui().MessageBox(fbd->m_errorText);
        }
        if (view) view->Refresh();
        if (ok) m_doc->WarnIfActiveProgramNeverRuns();
    }
}

void MainFrame::LeaveSyncUpdate() {
    if (!m_doc || !m_doc->syncUpdate) return;
    if (m_syncUpdateLeaver)
        m_syncUpdateLeaver();
    else
        m_doc->syncUpdate = 0;
}

void MainFrame::OnHelpContents() {
    if (!m_window.OpenDocumentFile(JoinPath(m_programDir, "help.chm"))) ShowMessage(kHelpMissing);
}

void MainFrame::OnProgrammingManual() {
    if (!m_window.OpenDocumentFile(JoinPath(m_programDir, "ProgrammingManual.chm")))
        ShowMessage(kManualMissing);
}

} // namespace qv
