/*
 * Turns grid rows into lines of text and back, leaving the check of each pasted value to the
 * grid's CommitValue.
 */
#include "document/DeviceValueClipboard.h"

namespace qv {

std::string CopyValueTexts(const DeviceValueGrid& grid, const std::vector<int32_t>& rows) {
    std::string text;
    for (int32_t row : rows) {
        if (row < 0 || size_t(row) >= grid.RowCount()) continue;
        text += grid.RowText(size_t(row));
        text += "\r\n";
    }
    return text;
}

size_t PasteValueTexts(DeviceValueGrid& grid, size_t row, std::string_view text) {
    size_t written = 0;
    size_t start = 0;
    while (start < text.size() && row < grid.RowCount()) {
        const size_t lf = text.find('\n', start);
        size_t end = lf == std::string_view::npos ? text.size() : lf;
        const size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
        // A CR is dropped only before an LF; one at the very end of the text goes to the grid with
        // its line.
        if (end > start && text[end - 1] == '\r' && lf != std::string_view::npos) --end;
        const std::string_view line = text.substr(start, end - start);
        // Rows written before a refused line keep their new values.
        if (!grid.CommitValue(row, line.empty() ? std::string_view("0") : line)) break;
        ++written;
        ++row;
        start = next;
    }
    return written;
}

} // namespace qv
