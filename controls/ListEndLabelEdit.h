#pragma once
// What a list does with the end of an in-place edit that its editor reports:
// a text that came back is stored in the cell; a cell that is then empty is
// reported to the list's owner (its "cell emptied" message).
#include "controls/ListContent.h"

#include <optional>
#include <string>

namespace qv {

// Returns true when the owner is to be told that the cell is empty. An
// edit that was cancelled brings no text and changes nothing.
bool ListEndLabelEdit(ListContent& list, int32_t row, int32_t column, const std::optional<std::string>& text);

} // namespace qv
