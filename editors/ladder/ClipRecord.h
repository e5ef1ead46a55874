#pragma once
// One item of the ladder editor's copy buffer: an element cell copied with
// its vertical link, or a block or output comment row copied with its text.
#include "core/ladder/CLadderCell.h"
#include "core/ladder/LadderTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

// The kinds of a copied item, as the clipboard file stores them.
enum class ClipItemKind : int32_t {
    Cell = 0,
    BlockComment = 1,
    OutputComment = 2,
};

struct ClipRecord {
    int32_t row = 0;
    // Cell column (-1 the label column); for a comment -1 (block) or 0
    // (output) when copied at the cursor, else the selection's column.
    int32_t column = 0;
    // Detached copy of the element (no owner row); null for comments.
    std::unique_ptr<CLadderCell> cell;
    // 1 when a vertical link runs down at the copied cell's left edge.
    int32_t link = 0;
    ClipItemKind kind = ClipItemKind::Cell;
    std::string text; // comment text without its "* " or "<" prefix handling
};

using ClipRecordList = std::vector<ClipRecord>;

// A copy of the element a cell shows (kind, texts, span, last-cell flag),
// without owner, column, link, selection mark or device comment.
std::unique_ptr<CLadderCell> MakeClipCell(const CLadderCell& source);

} // namespace qv
