/*
 * Builds a new row list in a single pass, merging the sorted rewrites into the existing rows, and
 * swaps it in at the end.
 */
#include "editors/il/ILRowRewrite.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/ProjectModified.h"

#include <utility>

namespace qv {

void RewriteRowsWithDeviceComments(CBooleanProgram& program, const std::vector<ILRowRewrite>& rewrites) {
    if (rewrites.empty()) return;
    NotifyProjectModified();
    std::vector<TextEntry>& rows = program.Rows();
    const int32_t count = program.RowCount();
    std::vector<TextEntry> result;
    result.reserve(rows.size() + rewrites.size());
    size_t next = 0;
    for (int32_t row = 0; row < count; ++row) {
        // Passes over rewrites for rows already behind the cursor, so of two rewrites for one row
        // the first wins.
        while (next < rewrites.size() && rewrites[next].row < row)
            ++next;
        if (next == rewrites.size() || rewrites[next].row != row) {
            result.push_back(std::move(rows[size_t(row)]));
            continue;
        }
        const TextEntry& entry = rewrites[next].entry;
        result.push_back(entry);
        // Skips the old device comments; an output comment stops the skip and is kept.
        while (row + 1 < count && rows[size_t(row + 1)].kind == BoolRowDeviceComment)
            ++row;
        for (std::string& text : program.DeviceCommentTexts(entry.text))
            result.push_back(TextEntry{-1, BoolRowDeviceComment, std::move(text), 0});
    }
    rows = std::move(result);
}

} // namespace qv
