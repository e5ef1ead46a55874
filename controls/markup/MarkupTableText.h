#pragma once
// Finding the parts of a table in the prepared mark-up: the end of a table,
// of a row and of a cell, the next row or cell at the table's own level
// (nested tables are skipped whole), and the size scan. Positions are byte
// offsets into the text searched; every search moves forward, so malformed
// nesting ends at the end of the text rather than looping.
#include <cstdint>
#include <functional>
#include <string_view>

namespace qv {

// Position of the "</table" that closes the table whose "<table" is at start;
// the search for nested tables starts 13 characters on for a table of the
// document and 7 for one inside a cell. A table never closed ends 8
// characters before the end of the text, but never before its opening tag
// ends.
size_t FindTableEnd(std::string_view text, size_t start, bool inDocument);

// Position of the "</tr" that ends the row whose "<tr" is at start (rows
// opened inside it raise the level); the end of the text when it is not
// closed.
size_t FindRowEnd(std::string_view text, size_t start);

// Position of the "</td" that ends the cell whose "<td" is at start; the end
// of the text without one.
size_t FindCellEnd(std::string_view text, size_t start);

// The next occurrence of what ("<tr" or "<td") at or after from, skipping
// nested tables that come first; npos when there is none.
size_t FindAtTableLevel(std::string_view text, std::string_view what, size_t from);

// Where the tag that starts at start ends: one past its '>', or the end of
// the text.
size_t TagEnd(std::string_view text, size_t start);

// The attribute text of the tag at start ("<td colspan=2>" gives "colspan=2").
std::string_view TagAttributeText(std::string_view text, size_t start);

struct MarkupTableSize {
    int32_t rows = 0;
    int32_t columns = 0;
};

// Rows and columns of a table text (from its "<table" up to its "</table"):
// each row at the table's level counts, and the column count is the largest
// sum of column spans of a row, each span read from its cell's attribute text.
MarkupTableSize ScanTableSize(std::string_view tableText,
                              const std::function<int32_t(std::string_view cellAttributes)>& colSpan);

} // namespace qv
