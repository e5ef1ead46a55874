#pragma once
// Where a text belongs in a byte-wise sorted list of texts.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// -1 when the list holds the text; otherwise the position at which
// inserting it keeps the list sorted (the list length when every element is
// less).
int32_t FindSortedString(const std::vector<std::string>& list, const std::string& text);

} // namespace qv
