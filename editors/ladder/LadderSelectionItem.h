#pragma once
// What the clipboard needs of one entry of the view's selection list: the
// selected row or cell, in the order of the list.
#include "core/ladder/LadderTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CLadderCell;

struct LadderSelectionItem {
    int32_t row = 0;
    int32_t column = 0;          // the cell's column; for a comment row its selection column
    CLadderCell* cell = nullptr; // the selected cell of a normal row (not owned); null for comment rows
    LadderRowKind rowKind = RowNormal;
    std::string text; // comment text of a comment row, without its "* " or "<"
};

using LadderSelectionItems = std::vector<LadderSelectionItem>;

} // namespace qv
