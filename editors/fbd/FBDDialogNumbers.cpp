/*
 * Checks and reads decimal digits in dialog texts, stopping at the first other character.
 */
#include "editors/fbd/FBDDialogNumbers.h"

namespace qv {

namespace {
constexpr int64_t kDialogNumberCap = 1'000'000'000;
}

bool AllDecimalDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

int64_t DecimalNumberOf(const std::string& text) {
    int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        // Capping inside the loop keeps n from overflowing on a digit run of any length.
        if (n > kDialogNumberCap) return kDialogNumberCap;
    }
    return n;
}

int64_t DecimalNumberAfterLetter(const std::string& text) {
    return text.size() < 2 ? 0 : DecimalNumberOf(text.substr(1));
}

} // namespace qv
