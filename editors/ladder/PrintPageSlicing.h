#pragma once
// How a ladder print job lays its print row list onto pages: row slots per
// page, the rows of each page and the number of pages. The printable height
// in logical units holds the slots; an element row takes one slot, and
// comment rows share slots by their printed lines (3 lines a slot, 6 when
// element comments print and element rows take two slots' height).
#include "core/ladder/LadderTypes.h"

#include <cstdint>
#include <vector>

namespace qv {

// The logical page of a ladder print: 950 units across the width between the
// margins (1004 for the ladder block of an SFC program).
inline constexpr int32_t kPrintPageWidth = 950;
inline constexpr int32_t kPrintPageWidthSfcBlock = 1004;
// The height of one comment line.
inline constexpr int32_t kPrintCommentLineHeight = 18;

// One row of the print row list as the slicing sees it.
struct PrintRowLines {
    LadderRowKind kind = RowNormal;
    // Printed lines of a block comment (an output comment always takes one).
    int32_t commentLines = 0;
};

// The height of a row slot at zoom 1.0: 58, or 116 with element comments.
int32_t PrintSlotPitch(bool elementComments);
// Row slots per page for a printable height in logical units. Slots per
// page with element comments are half of this.
int32_t PrintLinesPerPage(int32_t printableHeight);
// The row slots a page holds: linesPerPage, or half of it with element
// comments. Below 1 the margins leave no room and nothing can print.
int32_t PrintSlotsPerPage(int32_t linesPerPage, bool elementComments);

// Where page 'page' (from 1) of the print list begins and ends.
struct PrintPageSlice {
    int32_t pageFirstOffset = 0;       // first row - printFirstRow
    int32_t pageLastOffset = 0;        // last row - printFirstRow
    int32_t pageCommentRowsBefore = 0; // comment rows between printFirstRow and the first row
    int32_t pageScanCommentRows = 0;   // comment rows counted up to the last row
    int32_t yOffset = 0;               // the first row's y in a layout of the whole list

    bool operator==(const PrintPageSlice&) const = default;
};

PrintPageSlice SlicePrintPage(const std::vector<PrintRowLines>& rows, int32_t printFirstRow,
                              int32_t linesPerPage, int32_t page, bool elementComments);

// The pages the rows first to last take; 0 when there is nothing to print or
// the page holds no slot.
int32_t CountPrintPages(const std::vector<PrintRowLines>& rows, int32_t first, int32_t last,
                        int32_t linesPerPage, bool elementComments);

} // namespace qv
