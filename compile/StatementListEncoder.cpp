#include "compile/StatementListEncoder.h"

#include "core/services/CVorbixLib.h"

#include <algorithm>

namespace qv {

int32_t EncodeStatementList(const std::vector<TextEntry>& steps, std::span<uint8_t> code,
                            int32_t capacityWords, int32_t& position, int32_t& failedIndex) {
    failedIndex = -1;
    const CVorbixLib& lib = GetVorbixLib();
    const int64_t limit = std::min<int64_t>(std::max(capacityWords, 0), int64_t(code.size() / 2));
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].kind != TextEntryKind::Statement) continue;
        const int64_t free = std::max<int64_t>(limit - position, 0);
        uint8_t* out = free > 0 ? code.data() + 2 * size_t(position) : code.data();
        const int32_t words = lib.EncodeStatement(steps[i].text, out, size_t(2 * free));
        if (words >= 1) {
            position += words;
            continue;
        }
        failedIndex = int32_t(i);
        // The library refuses a code that does not fit as it refuses a bad
        // statement; only the count tells them apart, and only here, where
        // a statement already failed, is it asked for.
        const int32_t needed = lib.GetStepCount(steps[i].text);
        return needed >= 1 && position + int64_t(needed) > limit ? EncodeStatus::Overflow
                                                                 : EncodeStatus::Refused;
    }
    return EncodeStatus::Encoded;
}

} // namespace qv
