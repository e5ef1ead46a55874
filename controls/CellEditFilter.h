#pragma once
// The character filter of the grid list's cell editor.
#include <cstdint>
#include <string_view>

namespace qv {

// Filter 1 passes the digits and Backspace; filter 2 also a minus sign while
// the text has none and the selection starts at position 0; filter 0 passes
// every character.
bool CellEditFilterAccepts(int32_t filter, char ch, std::string_view text, int32_t selectionStart);

} // namespace qv
