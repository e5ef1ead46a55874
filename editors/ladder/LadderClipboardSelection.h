#pragma once
// The view's selection list as the clipboard reads it: the same items in the
// same order, a comment row's text without its "* " or "<" lead.
#include "editors/ladder/LadderSelectionItem.h"
#include "editors/ladder/SelectionRecord.h"

#include <vector>

namespace qv {

LadderSelectionItems ClipboardItemsOf(const std::vector<SelectionRecord>& records);

} // namespace qv
