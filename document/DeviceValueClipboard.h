#pragma once
// Copy and paste of a device value table's value texts as clipboard text:
// one text a line, each line ended by CR LF.
#include "document/DeviceValueGrid.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The texts of the rows, in the order given, each followed by CR LF. Rows
// outside the grid are left out.
std::string CopyValueTexts(const DeviceValueGrid& grid, const std::vector<int32_t>& rows);

// Writes the lines of text into the rows from row on, one line a row. Lines
// end at CR LF or at a lone LF (as other programs put text on the
// clipboard); a line break at the very end ends the text, while an empty
// line before it stands for "0". The paste stops at the first line the
// table refuses (IsValueValid) and after the last row. Returns the number of
// rows written.
size_t PasteValueTexts(DeviceValueGrid& grid, size_t row, std::string_view text);

} // namespace qv
