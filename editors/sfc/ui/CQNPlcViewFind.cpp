// The chart view's find and replace requests: the chart from its cursor,
// then the other programs of the project; replace at the cursor, in the
// chart or in every program.
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/SfcChartSearch.h"
#include "core/statement/OperandText.h"
#include "document/CDeviceCommentStore.h"
#include "document/FindAllSearch.h"
#include "document/ProjectDocument.h"
#include "editors/ladder/LadderFind.h"
#include "editors/ladder/LadderReplace.h"
#include "editors/ladder/ProgramReplaceUndo.h"
#include "editors/ladder/ReplaceAllReport.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "platform/ByteString.h"

#include <QApplication>
#include <QTimer>

#include <memory>

namespace qv {

namespace {

constexpr int32_t kSfcReplaceDone = 63035;

} // namespace

void CQNPlcView::ShowFoundElement(int32_t row, int32_t column) {
    m_editor.SetCursorCell(row, column);
    Repaint();
}

void CQNPlcView::SendFind(const FindRequest& request) {
    CSFCChart* chart = GetChart();
    if (!chart) return;
    FindTarget target;
    int32_t direction = 1;
    const int32_t refused = ParseFindRequest(request, target, direction);
    if (refused != LadderFindMessage::None) {
        ShowMessage(refused, false);
        return;
    }
    if (direction != 2) {
        const auto hit = FindInSfcChart(*chart, m_editor.cursorRow, m_editor.cursorColumn, target.text,
                                        target.instruction, direction == 1);
        if (hit) {
            ShowFoundElement(hit->row, hit->column);
            return;
        }
    }
    ProjectDocument* doc = m_host.GetProjectDoc();
    const int32_t active = doc ? doc->activeProgramIndex : -1;
    LadderFindResult place;
    const bool found =
        doc && (direction == 2 ? SearchFromFirstProgram(doc->programs, target, place)
                               : SearchOtherPrograms(doc->programs, active, target, direction == 1, place));
    if (!found) {
        ShowMessage(LadderFindMessage::ReachedEnd, false);
        return;
    }
    if (place.program == active) {
        // From the first program, a hit in this chart.
        ShowFoundElement(place.row, place.column);
        return;
    }
    // Another program replaces what this frame shows: after this call.
    EditorHost* frame = &m_host;
    const FindHit shown = MakeProgramHit(place.kind, place.program, place.row, place.column);
    QTimer::singleShot(0, qApp, [frame, shown] { frame->ShowFindHit(shown); });
}

void CQNPlcView::SendReplace(const ReplaceRequest& request, int32_t param) {
    CSFCChart* chart = GetChart();
    if (!chart || IsMonitoring() || IsSimulating()) return;
    const bool moveComment = (param & ReplaceParam::KeepComments) != 0;
    ProjectDocument* doc = m_host.GetProjectDoc();
    if ((param & (ReplaceParam::All | ReplaceParam::InProgram)) && doc) {
        if (!CheckDeviceText(ToUpper(request.oldDevice)) || !CheckDeviceText(ToUpper(request.newDevice))) {
            ShowMessage(SfcReplace::InvalidDevice, false);
            return;
        }
        TakeSnapshot();
        const std::string oldDevice = NormalizeOperandText(request.oldDevice, 0);
        const std::string newDevice = NormalizeOperandText(request.newDevice, 0);
        LadderReplace replace(doc->GetDeviceComments());
        const int32_t rule = moveComment ? LadderReplace::MoveComment : LadderReplace::LeaveComment;
        int32_t replaced = 0;
        if (param & ReplaceParam::All) {
            // The chart's own program is in the snapshot; each other program
            // keeps its part as an undo step of its own.
            auto others = std::make_shared<ProgramReplaceUndo>(doc->programs, &doc->GetDeviceComments());
            int32_t own = 0;
            for (ProgramEntry& entry : doc->programs) {
                const bool isOwn = entry.program.get() == GetSFCProgram();
                replace.NoteChangesIn(isOwn ? nullptr : others.get());
                const int32_t count = replace.ReplaceInProgram(entry, oldDevice, newDevice, rule);
                replaced += count;
                if (isOwn) own += count;
            }
            replace.NoteChangesIn(nullptr);
            // A chart that kept everything has no undo step of the replace.
            if (own == 0) m_history.DiscardSnapshot();
            if (replaced > 0) MarkModified();
            m_editor.NotifyFrame();
            Repaint();
            FinishReplaceAll(doc->programs, &doc->pendingUndo, GetSFCProgram(), own, others);
            return;
        } else if (doc->IsValidProgramIndex(doc->activeProgramIndex)) {
            // Every ladder block of this program, in the order of its blocks.
            replaced = replace.ReplaceInProgram(doc->programs[size_t(doc->activeProgramIndex)], oldDevice,
                                                newDevice, rule);
        }
        if (replaced > 0) MarkModified();
        // The block pane takes up the changed block.
        m_editor.NotifyFrame();
        Repaint();
        ShowMessage(kSfcReplaceDone, false);
        return;
    }
    TakeSnapshot();
    const int32_t result = ReplaceDeviceAtSfcCursor(*chart, m_editor.cursorRow, m_editor.cursorColumn,
                                                    request.oldDevice, request.newDevice, moveComment, doc);
    if (result != SfcReplace::Done) {
        ShowMessage(result, false);
        return;
    }
    MarkModified();
    m_editor.NotifyFrame();
    Repaint();
}

} // namespace qv
