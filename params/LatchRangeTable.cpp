#include "params/LatchRangeTable.h"

#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"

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

std::optional<LatchRow> RefusedLatchRow(int32_t family, const LatchRanges& texts) {
    for (const LatchRow& row : LatchRowsOfFamily(family)) {
        if (row.textIndex < 0) continue;
        const int32_t start = LatchNumber(texts[size_t(row.textIndex)]);
        const int32_t end = LatchNumber(texts[size_t(row.textIndex) + 1]);
        if (start < 0 || end < 0 || start < row.latchLow || end > row.latchHigh || end < start) return row;
    }
    return std::nullopt;
}

std::string LatchRefusalText(const LatchRow& row) {
    return ResourceString(kMsgLatchRangeError) + "\n" +
           FormatMessageArgs(kMsgLatchRowRange, {ResourceString(row.nameId), std::string(1, row.letter),
                                                 row.latchLow, row.latchHigh});
}

} // namespace qv
