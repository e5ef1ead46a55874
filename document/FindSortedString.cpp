#include "document/FindSortedString.h"

#include <algorithm>

namespace qv {

int32_t FindSortedString(const std::vector<std::string>& list, const std::string& text) {
    // std::string compares bytes as unsigned characters, as the lists are sorted.
    const auto it = std::lower_bound(list.begin(), list.end(), text);
    if (it != list.end() && *it == text) return -1;
    return int32_t(it - list.begin());
}

} // namespace qv
