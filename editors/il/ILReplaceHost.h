#pragma once
// What the IL view's device replace needs of the document and the main frame
// beyond the IL editor's host: the project's program list, to replace in
// every program, and which entry of it the view shows.
#include "document/ProgramEntry.h"

#include <cstdint>
#include <vector>

namespace qv {

class ILReplaceHost {
public:
    virtual ~ILReplaceHost() = default;
    // The document's program list; null without a document.
    virtual std::vector<ProgramEntry>* Programs() = 0;
    // The main frame's current-program index: the entry the view shows (for
    // the IL block of an SFC program, the SFC program's entry).
    virtual int32_t CurrentProgramIndex() = 0;
};

} // namespace qv
