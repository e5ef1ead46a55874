#include "params/LatchRangeTable.h"

#include <algorithm>

namespace qv {

namespace {

// A latch text as a number: -1 when it holds anything but digits or a
// number beyond any device; 0 when empty.
int32_t LatchNumber(const std::string& text) {
    int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        if (value > 999999) value = 1000000; // beyond every bound, however many digits follow
    }
    return value;
}

} // namespace

bool CheckLatchTexts(int32_t family, const LatchRanges& texts) {
    if (std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return LatchNumber(t) < 0; }))
        return false;
    for (const LatchRow& row : LatchRowsOfFamily(family)) {
        if (row.textIndex < 0) continue;
        const int32_t start = LatchNumber(texts[size_t(row.textIndex)]);
        const int32_t end = LatchNumber(texts[size_t(row.textIndex) + 1]);
        if (start < row.latchLow || end > row.latchHigh || end < start) return false;
    }
    return true;
}

} // namespace qv
