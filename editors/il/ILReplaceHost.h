#pragma once
// What the IL view's device replace needs of the document and the main frame
// beyond the IL editor's host: the project's program list, to replace in
// every program, which entry of it the view shows, and where the other
// programs keep their undo steps.
#include "document/ProgramEntry.h"

#include <cstdint>
#include <vector>

namespace qv {

class ProgramUndoSteps;

class ILReplaceHost {
public:
    virtual ~ILReplaceHost() = default;
    // The document's program list; null without a document.
    virtual std::vector<ProgramEntry>* Programs() = 0;
    // The main frame's current-program index: the entry the view shows (for
    // the IL block of an SFC program, the SFC program's entry).
    virtual int32_t CurrentProgramIndex() = 0;
    // Where a replace in all programs leaves the undo steps of the other
    // programs; null when there is no document.
    virtual ProgramUndoSteps* PendingUndo() { return nullptr; }
};

} // namespace qv
