/*
 * Joins two device lists in first-seen order; a hash set screens the additions, while repeats
 * already in used stay.
 */
#include "document/UsedDevices.h"

#include <unordered_set>

namespace qv {

std::vector<std::string> MergeUsedDevices(std::vector<std::string> used,
                                          const std::vector<std::string>& covered) {
    std::unordered_set<std::string> held(used.begin(), used.end());
    for (const std::string& device : covered)
        if (held.insert(device).second) used.push_back(device);
    return used;
}

} // namespace qv
