#pragma once
// What the measure pass of the mark-up renderer leaves for the draw pass and
// for the events between passes: line records, table records, hyperlink
// areas and animation records.
#include "platform/DrawContext.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// One laid-out line, across all stretches and table cells of a text, in the
// order the lines are laid out.
struct MarkupLine {
    int32_t width = 0;       // content width, without the share of percentage rules
    int32_t height = 0;      // largest ascent (or image height) plus largest descent
    int32_t descent = 0;     // largest descent of the line's text runs
    int32_t rulePercent = 0; // sum of the percentage widths of the line's rules
    int32_t align = 0;       // 0 left, 1 centre, 2 right, 3 justify
    int32_t spaces = 0;      // spaces in the line's text runs
    bool wrapped = false;    // ended because the next piece did not fit; only such lines are justified
};

struct MarkupCell {
    int32_t colSpan = 0; // -1 and -1: covered by a spanning cell
    int32_t rowSpan = 0;
    int32_t contentWidth = 0;
    int32_t contentHeight = 0;
    int32_t outerWidth = 0; // content plus twice padding and border
    int32_t outerHeight = 0;
    bool fixedWidth = false; // the cell has a width attribute above 0

    bool IsCovered() const { return colSpan == -1 && rowSpan == -1; }
};

// One table of the text, in the order the tables start (a nested table after
// the one that holds it).
struct MarkupTable {
    MarkupTable() = default;
    MarkupTable(int32_t rowCount, int32_t columnCount)
        : cells(size_t(rowCount), std::vector<MarkupCell>(size_t(columnCount))),
          columnWidths(size_t(columnCount)), rowHeights(size_t(rowCount)), fixedColumns(size_t(columnCount)) {
    }

    int32_t Rows() const { return int32_t(rowHeights.size()); }
    int32_t Columns() const { return int32_t(columnWidths.size()); }

    std::vector<std::vector<MarkupCell>> cells; // rows x columns
    std::vector<int32_t> columnWidths;
    std::vector<int32_t> rowHeights;
    std::vector<bool> fixedColumns; // holds a cell with a width attribute; never widened
};

// Where a drawn piece of a hyperlink lies; edges included.
struct MarkupLinkArea {
    Rect rect;
    int32_t kind = 0;   // 1 address, 2 message
    int32_t number = 0; // 0 for the text's first "a" tag
    std::string target; // UTF-8
};

struct MarkupAnimation {
    int32_t frame = 0;
    int32_t frameCount = 0;
    int32_t tick = 0;
    int32_t ticksPerFrame = 0;
};

} // namespace qv
