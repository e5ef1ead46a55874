/*
 * Resets a cell or fills it with another cell's element; either way the column, owner and vertical
 * link stay, and the owning row, if set, is touched.
 */
#include "core/ladder/CLadderCell.h"

#include "core/ladder/CLadderRow.h"

namespace qv {

void CLadderCell::Clear() {
    kind = CellEmpty;
    text.clear();
    commentText.clear();
    span = 1;
    isLast = 0;
    selected = 0;
    if (ownerRow) ownerRow->Touch();
}

void CLadderCell::CopyElementFrom(const CLadderCell& other) {
    kind = other.kind;
    text = other.text;
    fullText = other.fullText;
    commentText = other.commentText;
    span = other.span;
    isLast = other.isLast;
    if (ownerRow) ownerRow->Touch();
}

} // namespace qv
