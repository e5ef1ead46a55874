#pragma once
// Which items of the IL grid go on paper: the comment lines the print
// settings ask for, never the device-comment lines, always the statements;
// and the items a step range of the print settings covers.
#include "editors/il/ILGridModel.h"

#include <cstdint>

namespace qv {

// The comment choices of the print settings.
struct ILPrintFilter {
    bool lineComments = false;
    bool outputComments = false;
};

// Whether the item prints, judged by its cell texts (leading blanks
// removed): the lines of a line comment (the first begins with "*" in column
// 0; a further one has text in column 0 and none in column 1, as has the end
// item; an empty one has no text at all) only with line comments, an output
// comment ("<" in column 1) only with output comments, a device-comment line
// (";" in column 2) never, anything else always.
bool PrintsGridItem(const ILGridItem& item, const ILPrintFilter& filter);

// Grid items a job prints, both inclusive; first -1: nothing.
struct ILPrintRange {
    int32_t first = 0;
    int32_t last = -1;

    bool Empty() const { return first < 0 || last < first; }
    bool operator==(const ILPrintRange&) const = default;
};

// The items of the step range firstStep..lastStep (-1 in either: the whole
// grid). The range starts at the first statement whose step is at least
// firstStep, together with the lines of the line comments directly above it,
// and ends at the first statement (or the end item) whose step is at least
// lastStep, or at the grid's last item when none is. Nothing when no
// statement reaches firstStep.
ILPrintRange GetILPrintRange(const ILGridModel& grid, int32_t firstStep, int32_t lastStep);

} // namespace qv
