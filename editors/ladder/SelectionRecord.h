#pragma once
// One entry of the ladder view's selection list: a selected cell, or a
// selected comment row with its text.
#include "core/ladder/LadderTypes.h"

#include <cstdint>
#include <string>

namespace qv {

class CLadderCell;

struct SelectionRecord {
    int32_t row = 0;
    int32_t column = 0;             // -1 for a block-comment row
    CLadderCell* cell = nullptr;    // the selected cell; null for comment rows
    LadderRowKind kind = RowNormal; // RowNormal for a cell
    std::string text;               // comment text of a comment-row item, whole
};

} // namespace qv
