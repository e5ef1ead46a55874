#pragma once
// The text the find-in-all-programs dialog opens with from the IL view: the
// first device of the selected statement.
#include <cstdint>
#include <optional>
#include <string>

namespace qv {

class ILFindGrid;

// nullopt when no item is selected (the dialog does not open); "" for a
// line-comment line, a line without a statement or a statement without a
// device; otherwise the first device-like token of the statement.
std::optional<std::string> ListFindText(const ILFindGrid& grid, int32_t selectedItem);

} // namespace qv
