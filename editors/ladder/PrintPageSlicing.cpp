/*
 * Assigns print rows to pages by counting used slots: one per element row, plus the running total
 * of comment lines divided by the lines per slot and rounded up. SlicePrintPage walks the list
 * from the first printed row to find one page's bounds, while CountPrintPages applies the same
 * slot rule to a range to get the number of pages. A change to the rule has to be made in both.
 */
#include "editors/ladder/PrintPageSlicing.h"
#include <algorithm>

namespace qv {
namespace {

// The cell width at zoom 1.0, doubled for rows that show element comments.
int32_t PitchUnit(bool elementComments) {
    return elementComments ? 146 : 73;
}

int32_t LinesPerSlot(bool elementComments) {
    return elementComments ? 6 : 3;
}

uint32_t CeilDiv(uint32_t a, uint32_t b) {
    return (a + b - 1) / b;
}

int32_t LinesOf(const PrintRowLines& row) {
    if (row.kind == RowBlockComment) return row.commentLines;
    return row.kind == RowOutputComment ? 1 : 0;
}

} // namespace

int32_t PrintSlotPitch(bool elementComments) {
    // Integer division drops the fraction: 292 / 5 gives 58 and 584 / 5 gives 116, exactly twice
    // as much.
    return 4 * PitchUnit(elementComments) / 5;
}

int32_t PrintLinesPerPage(int32_t printableHeight) {
    // Measured with the plain pitch even when element comments print; PrintSlotsPerPage does the
    // halving, so halving here too would count it twice.
    return printableHeight > 0 ? printableHeight / PrintSlotPitch(false) : 0;
}

int32_t PrintSlotsPerPage(int32_t linesPerPage, bool elementComments) {
    return elementComments ? linesPerPage / 2 : linesPerPage;
}

PrintPageSlice SlicePrintPage(const std::vector<PrintRowLines>& rows, int32_t printFirstRow,
                              int32_t linesPerPage, int32_t page, bool elementComments) {
    PrintPageSlice slice;
    const auto size = int32_t(rows.size());
    printFirstRow = std::max(0, std::min(printFirstRow, size));
    int32_t commentRowsBefore = 0;
    int32_t linesBefore = 0;
    for (int32_t j = 0; j < printFirstRow; ++j) {
        if (rows[size_t(j)].kind == RowNormal) continue;
        ++commentRowsBefore;
        linesBefore += LinesOf(rows[size_t(j)]);
    }
    const auto perSlot = uint32_t(LinesPerSlot(elementComments));
    const auto slots = uint32_t(PrintSlotsPerPage(linesPerPage, elementComments));
    // Pages count from 1; page 0 would wrap in this unsigned arithmetic. With 2 slots, page 2
    // starts at 2 used slots and has pageEnd 3.
    const uint32_t pageStart = uint32_t(page - 1) * slots;
    const uint32_t pageEnd = uint32_t(page) * slots - 1;
    int32_t first = -1;
    int32_t pageLines = 0;
    uint32_t c = 0;
    uint32_t n = 0;
    int32_t j = printFirstRow;
    for (; j < size; ++j) {
        // Slots filled before row j; its own lines are added further down.
        const uint32_t used = CeilDiv(n, perSlot) + uint32_t(j - printFirstRow) - c;
        if (first < 0 && used >= pageStart) {
            first = j;
            slice.pageCommentRowsBefore = int32_t(c);
            pageLines = int32_t(n);
        }
        if (rows[size_t(j)].kind != RowNormal) {
            n += uint32_t(LinesOf(rows[size_t(j)]));
            ++c;
        }
        // Row j is now counted in n and c, so this is the filled slots less one, for element and
        // comment rows alike. If the list ends first, j stops at size, one past the final row.
        if (first >= 0 && CeilDiv(n, perSlot) + uint32_t(j - printFirstRow) - c >= pageEnd) break;
    }
    if (first < 0) {
        first = printFirstRow;
        pageLines = 0;
        slice.pageCommentRowsBefore = 0;
    }
    slice.pageScanCommentRows = int32_t(c);
    slice.pageFirstOffset = first - printFirstRow;
    slice.pageLastOffset = j - printFirstRow;
    // Element rows above count by pitch and comment lines by their real height, not rounded to
    // slots: 3 element rows and 3 lines give 58 * 3 + 18 * 3 = 228.
    slice.yOffset =
        PrintSlotPitch(elementComments) * (first - slice.pageCommentRowsBefore - commentRowsBefore) +
        kPrintCommentLineHeight * (linesBefore + pageLines);
    return slice;
}

int32_t CountPrintPages(const std::vector<PrintRowLines>& rows, int32_t first, int32_t last,
                        int32_t linesPerPage, bool elementComments) {
    const int32_t slots = PrintSlotsPerPage(linesPerPage, elementComments);
    if (slots < 1 || rows.empty()) return 0;
    last = std::min(last, int32_t(rows.size()) - 1);
    int32_t elementRows = 0;
    int32_t lines = 0;
    for (int32_t j = std::max(first, 0); j <= last; ++j) {
        if (rows[size_t(j)].kind == RowNormal)
            ++elementRows;
        else
            lines += LinesOf(rows[size_t(j)]);
    }
    const int32_t perSlot = LinesPerSlot(elementComments);
    // With 3 lines a slot, 4 lines and 3 element rows use 2 + 3 = 5 slots, which is 3 pages of 2
    // slots.
    const int32_t used = (lines + perSlot - 1) / perSlot + elementRows;
    return (used + slots - 1) / slots;
}

} // namespace qv
