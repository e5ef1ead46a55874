#include "wizards/PidParameterBlock.h"

#include "document/ModelChangeTarget.h"
#include "wizards/PidOperandRules.h"

#include <algorithm>

namespace qv::wizards {

namespace {

constexpr int kPidSearchStart = 100;

bool InSortedList(const std::vector<std::string>& list, const std::string& device) {
    return std::binary_search(list.begin(), list.end(), device);
}

// The first number of a free run of kPidBlockWords registers of the letter
// from kPidSearchStart below end, or -1.
int FindFreeRun(char letter, int end, const std::vector<std::string>& used,
                const std::vector<std::string>* covered) {
    int runStart = kPidSearchStart;
    for (int n = kPidSearchStart; n < end; ++n) {
        const std::string device = letter + std::to_string(n);
        if (InSortedList(used, device) || (covered && InSortedList(*covered, device))) {
            runStart = n + 1;
            continue;
        }
        if (n - runStart + 1 == kPidBlockWords) return runStart;
    }
    return -1;
}

} // namespace

std::string FindFreeParameterBlock(const std::vector<std::string>& used,
                                   const std::vector<std::string>& covered, const DeviceRanges& ranges) {
    const int d = FindFreeRun('D', ranges.dFirstMax, used, &covered);
    if (d >= 0) return "D" + std::to_string(d);
    if (ranges.wMax > kPidSearchStart) {
        const int w = FindFreeRun('W', ranges.wMax, used, nullptr);
        if (w >= 0) return "W" + std::to_string(w);
    }
    return {};
}

std::string FindFreeParameterBlock(ModelChangeTarget& document, const DeviceRanges& ranges) {
    std::vector<std::string> used, covered;
    document.CollectUsedDevices(used, covered);
    // The lists are kept sorted as they are collected; sort anyway so that a
    // merged or hand-made list cannot make the search miss a device.
    std::sort(used.begin(), used.end());
    std::sort(covered.begin(), covered.end());
    return FindFreeParameterBlock(used, covered, ranges);
}

} // namespace qv::wizards
