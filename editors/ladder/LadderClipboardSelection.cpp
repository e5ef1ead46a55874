/*
 * Turns the view's selection records into clipboard items one for one, so an item's index is also
 * its record's index.
 */
#include "editors/ladder/LadderClipboardSelection.h"

#include "platform/ByteString.h"

#include <string_view>

namespace qv {

LadderSelectionItems ClipboardItemsOf(const std::vector<SelectionRecord>& records) {
    LadderSelectionItems items;
    items.reserve(records.size());
    for (const SelectionRecord& record : records) {
        std::string text;
        // An empty text stays empty, since substr(1) would throw on it.
        if (record.kind != RowNormal && !record.text.empty())
            text = Trim(std::string_view(record.text).substr(1));
        items.push_back({record.row, record.column, record.cell, record.kind, std::move(text)});
    }
    return items;
}

} // namespace qv
