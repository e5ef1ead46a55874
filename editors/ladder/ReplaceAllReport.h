#pragma once
// The end of a replace in all programs, whichever editor ran it: the part of
// every other program becomes an undo step of that program (kept in the
// project until its editor shows it), and one message says how many places
// the replace changed in which programs.
#include "document/ProgramEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class ProgramReplaceUndo;
class ProgramUndoSteps;

// Message texts of the report.
namespace ReplaceAllText {
enum : int32_t { Changed = 70551, ProgramPlaces = 70552, NothingChanged = 70553 };
}

// The report's text: the programs of the list in their order, each with the
// places changed in it (shown: the program object of the entry the view
// shows, with shownPlaces besides its noted places; the others from their
// notes).
std::string ReplaceAllReportText(const std::vector<ProgramEntry>& programs, const void* shown,
                                 int32_t shownPlaces, const ProgramReplaceUndo* others);

// Leaves each other program's part in 'pending' (the project's list) and
// shows the report. Returns the noted part of the shown entry's program (the
// other blocks of the SFC program whose block the view shows), for the
// view's own undo step; null when there is none.
std::shared_ptr<ProgramReplaceUndo> FinishReplaceAll(const std::vector<ProgramEntry>& programs,
                                                     ProgramUndoSteps* pending, const void* shown,
                                                     int32_t shownPlaces,
                                                     const std::shared_ptr<ProgramReplaceUndo>& others);

} // namespace qv
