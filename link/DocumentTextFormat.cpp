/*
 * Converts between document texts and their fixed 20-byte fields, reads the dialog's number list
 * and decides at which password levels a document transfer asks. These are plain functions without
 * shared state; the transfers call them around their register reads and writes. Lengths are
 * counted in encoded bytes, because a double-byte character fills two places of a field.
 */
#include "link/DocumentTextFormat.h"

#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdlib>

namespace qv {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Decimal value of a run of digits, saturated far above any document number.
int32_t DecimalValue(std::string_view digits) {
    int64_t value = 0;
    for (char c : digits) {
        // For "1~2~3" the part after the first tilde is "2~3"; stopping here makes it 2, so the
        // item means 1 to 2.
        if (c < '0' || c > '9') break;
        // Saturating at each step keeps a digit run of any length from overflowing, and the result
        // is still far out of range for the callers.
        value = std::min<int64_t>(value * 10 + (c - '0'), 1'000'000);
    }
    return int32_t(value);
}

bool StoredLevelWithLowByte(int32_t level, int32_t unlocked, int32_t low1, int32_t low2) {
    // 1024-1279 is 0x400-0x4FF, so the low byte is the level that was stored: 1027 gives 3. Once
    // unlocked, such a level no longer asks.
    if (unlocked != 0 || level < 1024 || level > 1279) return false;
    const int32_t low = level & 0xFF;
    return low == low1 || low == low2;
}

} // namespace

DocumentField DocumentTextField(std::string_view text, CodePage cp) {
    DocumentField field;
    field.fill(' ');
    // Must be alive while FitToByteLength runs, so that the cut is measured in 'cp' and keeps
    // double-byte characters whole.
    const CodePageBytesScope bytes(cp);
    const size_t length = FitToByteLength(text, kDocumentBytes);
    std::copy_n(text.begin(), length, field.begin());
    return field;
}

std::string DocumentTextOfField(const uint8_t* bytes) {
    // Blanks are not trimmed here: "AB" written through DocumentTextField comes back with its 18
    // filling blanks.
    const uint8_t* end = std::find(bytes, bytes + kDocumentBytes, uint8_t(0));
    return std::string(bytes, end);
}

int32_t ParseDocumentNumbers(std::string_view text, std::vector<int32_t>& numbers) {
    numbers.clear();
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == ',' || c == '~')) return kOutOfRangeText;
    // Collected apart and handed over only at the end, so an error in a late item leaves 'numbers'
    // empty. Order and duplicates stay as typed: "5,1~3,5" gives 5, 1, 2, 3, 5.
    std::vector<int32_t> parsed;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view item =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const size_t tilde = item.find('~');
        if (tilde != std::string_view::npos) {
            const int32_t a = DecimalValue(item.substr(0, tilde));
            const int32_t b = DecimalValue(item.substr(tilde + 1));
            // The range check inside the loop ends "5~1000000" at 131, so a huge upper end costs
            // little. "~5" starts at 0 and is refused, while "5~" ends at 0 and adds nothing.
            for (int32_t n = a; n <= b; ++n) {
                if (n < 1 || n > kDocumentCount) return kOutOfRangeText;
                parsed.push_back(n);
            }
        } else {
            const int32_t n = DecimalValue(item);
            if (n < 1 || n > kDocumentCount) return kOutOfRangeText;
            parsed.push_back(n);
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    numbers = std::move(parsed);
    return 0;
}

std::string AlignDocumentText(std::string_view text, DocumentAlignment alignment) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    std::string s(text.substr(first, last - first));
    const size_t length = EncodedLength(s, SystemCodePage());
    // Returning at 20 or more also keeps the unsigned subtractions below from wrapping around.
    if (s.empty() || length >= kDocumentBytes) return s;
    switch (alignment) {
    case DocumentAlignment::Left:
        s.append(kDocumentBytes - length, ' ');
        break;
    case DocumentAlignment::Right:
        s.insert(0, kDocumentBytes - length, ' ');
        break;
    case DocumentAlignment::Center: {
        // One blank either side while 18 bytes or fewer, then one more
        // before when still short of 20.
        const size_t pairs = length <= kDocumentBytes - 2 ? (kDocumentBytes - 2 - length) / 2 + 1 : 0;
        // A 5-byte text gets 7 pairs, which makes 19, so 8 blanks go before and 7 after. A 6-byte
        // text gets 7 on each side, and a 19-byte text has no pair and one blank before.
        const size_t before = pairs + (length + 2 * pairs < kDocumentBytes ? 1 : 0);
        s.insert(0, before, ' ');
        s.append(pairs, ' ');
        break;
    }
    }
    return s;
}

bool DocumentWriteLevelAsks(int32_t level, int32_t passwordUnlocked) {
    return level == 1 || level == 3 || StoredLevelWithLowByte(level, passwordUnlocked, 1, 3);
}

bool DocumentReadLevelAsks(int32_t level, int32_t passwordUnlocked) {
    return level == 1 || StoredLevelWithLowByte(level, passwordUnlocked, 1, 1);
}

} // namespace qv
