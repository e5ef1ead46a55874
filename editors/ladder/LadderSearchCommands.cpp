/*
 * Carries out the ladder view's find, replace and list-find commands through the host, which
 * supplies the programs and does the drawing. Find and replace return at once when no program is
 * shown, and work with an empty list and index -1 when the host has no program list. A find ends
 * in either a message or a hit on screen, while a replace may show a message and still go on to
 * redraw and record undo.
 */
#include "editors/ladder/LadderSearchCommands.h"

#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "editors/ladder/LadderReplace.h"
#include "editors/ladder/ReplaceAllReport.h"
#include "platform/UiServices.h"

#include <utility>

namespace qv {

void LadderSearchCommands::OnFind(const FindRequest& request) {
    CLadderProgram* shown = m_host.ShownProgram();
    if (!shown) return;
    std::vector<ProgramEntry> none;
    std::vector<ProgramEntry>* programs = m_host.Programs();
    const int32_t active = programs ? m_host.ShownProgramIndex() : -1;
    const LadderFindResult result = RunLadderFind(programs ? *programs : none, active, *shown, request);
    // The shown program was searched to its end: its view is brought up to
    // date before the search goes on or gives up.
    if (result.shownSearchedThrough) m_host.RedrawShownProgram();
    if (!result.Found()) {
        Ui().MessageBox(ResourceString(result.message));
        return;
    }
    // The switch comes first because ShowHit works in the program that is current by then. A
    // negative result.program leaves the current program as it is.
    if (result.program != active && result.program >= 0) m_host.ActivateProgram(result.program);
    m_host.ShowHit(result);
}

void LadderSearchCommands::OnReplace(const ReplaceRequest& request, int32_t scope) {
    CLadderProgram* shown = m_host.ShownProgram();
    if (!shown) return;
    std::vector<ProgramEntry> none;
    std::vector<ProgramEntry>* programs = m_host.Programs();
    LadderReplace replace(programs ? *programs : none, programs ? m_host.ShownProgramIndex() : -1, *shown,
                          m_host.DeviceComments(), m_isValidStatement);
    LadderReplaceResult result = replace.Run(request, scope);
    if (result.message != LadderReplaceMessage::None) Ui().MessageBox(ResourceString(result.message));
    if (result.replaced > 0) m_host.RedrawShownProgram();
    std::shared_ptr<ProgramReplaceUndo> own;
    if (result.allPrograms && programs) {
        // The current index is taken rather than the shown one: for a block of an SFC program the
        // shown index can be -1 while the current one names the SFC entry. An index out of range
        // gives a null entry.
        const int32_t index = m_host.CurrentProgramIndex();
        const void* entry = index >= 0 && size_t(index) < programs->size()
                                ? (*programs)[size_t(index)].program.get()
                                : nullptr;
        own = FinishReplaceAll(*programs, m_host.PendingUndo(), entry, result.replacedInShown,
                               result.otherPrograms);
    }
    if (result.takeSnapshot || own) m_host.TakeUndoSnapshot(std::move(result.commentChanges), std::move(own));
}

void LadderSearchCommands::OnListFindAtCursor() {
    const CLadderProgram* shown = m_host.ShownProgram();
    std::string preset;
    if (shown && m_host.Programs() && ListFindPreset(*shown, preset)) m_host.OpenFindAllWindow(preset);
}

} // namespace qv
