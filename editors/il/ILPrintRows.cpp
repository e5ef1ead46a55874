#include "editors/il/ILPrintRows.h"

#include "platform/ByteString.h"

namespace qv {
namespace {

std::string Cell(const ILGridItem& item, int32_t column) {
    return TrimLeft(item[size_t(column)].text);
}

bool AllCellsEmpty(const ILGridItem& item) {
    for (const ILGridCell& cell : item)
        if (!Trim(cell.text).empty()) return false;
    return true;
}

// A display line of a line comment: the first begins with "*", a further
// one has text in column 0 only, or no text at all. The end item (the grid's
// last) looks like a further line but carries the next step.
bool IsCommentLine(const ILGridModel& grid, int32_t index) {
    const ILGridItem& item = grid.Item(index);
    const std::string c0 = Cell(item, 0);
    if (StartsWith(c0, "*")) return true;
    if (AllCellsEmpty(item)) return true;
    return !c0.empty() && Cell(item, 1).empty() && index + 1 < grid.ItemCount();
}

} // namespace

bool PrintsGridItem(const ILGridItem& item, const ILPrintFilter& filter) {
    const std::string c0 = Cell(item, 0);
    const std::string c1 = Cell(item, 1);
    if (StartsWith(c0, "*")) return filter.lineComments;
    if (!c0.empty() && c1.empty()) return filter.lineComments;
    if (StartsWith(c1, "<")) return filter.outputComments;
    if (StartsWith(Cell(item, 2), ";")) return false;
    // Only an empty line of a line comment shows nothing at all; printed
    // without its comment it would be a stray blank line.
    if (AllCellsEmpty(item)) return filter.lineComments;
    return true;
}

ILPrintRange GetILPrintRange(const ILGridModel& grid, int32_t firstStep, int32_t lastStep) {
    const int32_t count = grid.ItemCount();
    if (firstStep == -1 || lastStep == -1) return {0, count - 1};
    // Only statements and the end item carry step numbers: a comment line
    // that happens to begin with digits is no step.
    ILPrintRange range{-1, count - 1};
    int32_t commentLines = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (IsCommentLine(grid, i)) {
            ++commentLines;
            continue;
        }
        const std::string c0 = Cell(grid.Item(i), 0);
        if (c0.empty()) continue; // device and output comments, value rows
        if (AtoI(c0) >= firstStep) {
            range.first = i - commentLines;
            break;
        }
        commentLines = 0;
    }
    if (range.first < 0) return {-1, -1};
    for (int32_t i = range.first; i < count; ++i) {
        if (IsCommentLine(grid, i)) continue;
        const std::string c0 = Cell(grid.Item(i), 0);
        if (!c0.empty() && AtoI(c0) >= lastStep) {
            range.last = i;
            break;
        }
    }
    return range;
}

} // namespace qv
