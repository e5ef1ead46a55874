/*
 * Ends a replace over several programs: it counts the changed places per program for a message and
 * hands the noted changes on as undo steps. FinishReplaceAll builds the text, splits the record,
 * and shows the message once the steps are stored.
 */
#include "editors/ladder/ReplaceAllReport.h"

#include "document/MessageText.h"
#include "document/ProgramUndoSteps.h"
#include "editors/ladder/ProgramReplaceUndo.h"
#include "platform/UiServices.h"

namespace qv {

std::string ReplaceAllReportText(const std::vector<ProgramEntry>& programs, const void* shown,
                                 int32_t shownPlaces, const ProgramReplaceUndo* others) {
    std::string list;
    for (const ProgramEntry& entry : programs) {
        const void* program = entry.program.get();
        if (!program) continue;
        // The shown program can have both kinds: 3 places in the view and 2 noted in its other
        // blocks count as 5.
        const int32_t places =
            (program == shown ? shownPlaces : 0) + (others ? others->PlacesIn(program) : 0);
        if (places <= 0) continue;
        if (!list.empty()) list += ", ";
        list += FormatMessageArgs(ReplaceAllText::ProgramPlaces, {entry.name, places});
    }
    if (list.empty()) return FormatMessageText(ReplaceAllText::NothingChanged, {});
    return FormatMessageText(ReplaceAllText::Changed, list);
}

std::shared_ptr<ProgramReplaceUndo> FinishReplaceAll(const std::vector<ProgramEntry>& programs,
                                                     ProgramUndoSteps* pending, const void* shown,
                                                     int32_t shownPlaces,
                                                     const std::shared_ptr<ProgramReplaceUndo>& others) {
    const std::string report = ReplaceAllReportText(programs, shown, shownPlaces, others.get());
    std::shared_ptr<ProgramReplaceUndo> own;
    if (others)
        for (auto& [program, part] : others->SplitByProgram()) {
            // The shown program's part goes back to the caller instead of the pending list, so
            // that it joins the view's own step. Without a pending list the other parts are not
            // kept.
            if (program == shown)
                own = part;
            else if (program && pending)
                pending->Add(program, part);
        }
    Ui().MessageBox(report);
    return own;
}

} // namespace qv
