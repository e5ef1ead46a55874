/*
 * Measures tables by scanning the mark-up for tag starts, without building a tree. ScanTableSize
 * walks the rows with FindAtTableLevel, cuts each one out with FindRowEnd and walks its cells the
 * same way. The searches hop over a nested table by asking FindTableEnd for its end and going on 8
 * bytes later, past "</table>". No state is kept between calls.
 */
#include "controls/markup/MarkupTableText.h"

#include "controls/markup/MarkupScanner.h"

#include <algorithm>

namespace qv {
namespace {

constexpr std::string_view kTable = "<table";
constexpr std::string_view kTableClose = "</table";

// Callers pass the text length as none, so a missing tag compares as later than any tag found and
// the order tests need no npos case.
size_t FindOr(std::string_view text, std::string_view what, size_t from, size_t none) {
    if (from >= text.size()) return none;
    const size_t at = FindMarkupTag(text, what, from);
    return at == std::string_view::npos ? none : at;
}

} // namespace

size_t TagEnd(std::string_view text, size_t start) {
    const size_t gt = text.find('>', start);
    return gt == std::string_view::npos ? text.size() : gt + 1;
}

std::string_view TagAttributeText(std::string_view text, size_t start) {
    const size_t end = TagEnd(text, start);
    std::string_view body = text.substr(start + 1, end - start - 1);
    if (!body.empty() && body.back() == '>') body.remove_suffix(1);
    // Cutting at '=' as well serves a value written straight after the name: "<font=Arial>" gives
    // "=Arial", while "<td>" gives an empty text.
    const size_t cut = body.find_first_of(" =");
    if (cut == std::string_view::npos) return {};
    body.remove_prefix(cut);
    while (!body.empty() && body.front() == ' ')
        body.remove_prefix(1);
    return body;
}

size_t FindTableEnd(std::string_view text, size_t start, bool inDocument) {
    const size_t n = text.size();
    size_t openSearch = start + (inDocument ? 13 : 7);
    size_t closeSearch = openSearch;
    int level = 1;
    for (;;) {
        // Opening and closing tags are searched from separate positions, and the earlier one
        // changes the level. In "<table><table></table></table>" from 0, the open at 7 makes the
        // level 2, the close at 14 makes it 1 and the close at 22 ends the table.
        const size_t open = FindOr(text, kTable, openSearch, n);
        const size_t close = FindOr(text, kTableClose, closeSearch, n);
        if (open >= n && close >= n) {
            closeSearch = n;
            break;
        }
        if (open < close) {
            ++level;
            openSearch = open + kTable.size() + 1;
        } else {
            --level;
            closeSearch = close + kTableClose.size() + 1;
            if (level == 0) break;
        }
    }
    const size_t end = closeSearch >= 8 ? closeSearch - 8 : 0;
    // For an unclosed "<table>abc" the end would be 10 - 8 = 2, inside the opening tag; the lower
    // bound raises it to 7.
    return std::clamp(end, std::min(n, TagEnd(text, start)), n);
}

size_t FindRowEnd(std::string_view text, size_t start) {
    const size_t n = text.size();
    size_t pos = start + 4;
    int level = 1;
    while (pos < n) {
        const size_t row = FindOr(text, "<tr", pos, n);
        const size_t close = FindOr(text, "</tr", pos, n);
        const size_t table = FindOr(text, kTable, pos, n);
        if (table < row && table < close) {
            // An unclosed nested table puts pos at or past the end of the text, so the row ends
            // there too.
            pos = FindTableEnd(text, table, false) + kTableClose.size() + 1;
        } else if (row < close) {
            ++level;
            pos = row + 3;
        } else if (close < n) {
            if (--level == 0) return close;
            pos = close + 5;
        } else {
            break;
        }
    }
    return n;
}

size_t FindCellEnd(std::string_view text, size_t start) {
    const size_t n = text.size();
    size_t pos = start + 4;
    while (pos < n) {
        const size_t close = FindOr(text, "</td", pos, n);
        const size_t table = FindOr(text, kTable, pos, n);
        if (table >= close) return close;
        pos = FindTableEnd(text, table, false) + kTableClose.size() + 1;
    }
    return n;
}

size_t FindAtTableLevel(std::string_view text, std::string_view what, size_t from) {
    const size_t n = text.size();
    while (from < n) {
        const size_t at = FindOr(text, what, from, n);
        const size_t table = FindOr(text, kTable, from, n);
        if (at >= n) return std::string_view::npos;
        if (table >= at) return at;
        // The occurrence just found may lie inside the nested table, so it is searched for again
        // behind it.
        from = FindTableEnd(text, table, false) + kTableClose.size() + 1;
    }
    return std::string_view::npos;
}

MarkupTableSize ScanTableSize(std::string_view tableText,
                              const std::function<int32_t(std::string_view cellAttributes)>& colSpan) {
    MarkupTableSize size;
    // Starts behind the table's own tag, which FindAtTableLevel would otherwise take for a nested
    // table and skip whole.
    size_t pos = TagEnd(tableText, 0);
    for (;;) {
        const size_t row = FindAtTableLevel(tableText, "<tr", pos);
        if (row == std::string_view::npos) break;
        const size_t rowEnd = FindRowEnd(tableText, row);
        const std::string_view rowText = tableText.substr(row, rowEnd - row);
        ++size.rows;
        int32_t sum = 0;
        // Positions here count within rowText; 3 steps over its own "<tr".
        size_t cellPos = 3;
        for (;;) {
            const size_t cell = FindAtTableLevel(rowText, "<td", cellPos);
            if (cell == std::string_view::npos) break;
            sum += colSpan(TagAttributeText(rowText, cell));
            cellPos = std::max(FindCellEnd(rowText, cell), cell + 3);
        }
        size.columns = std::max(size.columns, sum);
        pos = rowEnd + 5;
    }
    return size;
}

} // namespace qv
