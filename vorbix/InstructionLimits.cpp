#include "vorbix/InstructionLimits.h"

#include "vorbix/CharClass.h"
#include "vorbix/VorbixCatalogue.h"

#include <algorithm>
#include <array>

namespace qv::vorbix {

namespace {

using detail::kRangeLimits;
using detail::RangeLimit;

// The range limits of each code: first entry and count in kRangeLimits
// sorted by code.
struct LimitIndex {
    std::array<RangeLimit, std::size(kRangeLimits)> sorted{};
    std::array<int16_t, kCodeLimit> first{};
    std::array<int8_t, kCodeLimit> count{};
};

consteval LimitIndex BuildLimitIndex() {
    LimitIndex idx{};
    for (size_t i = 0; i < std::size(kRangeLimits); ++i)
        idx.sorted[i] = kRangeLimits[i];
    std::sort(idx.sorted.begin(), idx.sorted.end(), [](const RangeLimit& a, const RangeLimit& b) {
        return a.code < b.code || (a.code == b.code && a.operand < b.operand);
    });
    for (auto& f : idx.first)
        f = -1;
    for (size_t i = 0; i < idx.sorted.size(); ++i) {
        const int16_t c = idx.sorted[i].code;
        if (idx.first[c] < 0) idx.first[c] = int16_t(i);
        ++idx.count[c];
    }
    return idx;
}

constexpr LimitIndex kLimitIndex = BuildLimitIndex();

// The value of a K (decimal) or H (hexadecimal) constant; false for any
// other operand.
bool ConstantValue(std::string_view t, int64_t& v) {
    if (t.empty() || (t[0] != 'K' && t[0] != 'H')) return false;
    size_t pos = 1;
    if (t[0] == 'H') {
        v = ReadHex(t, pos);
        return true;
    }
    const bool negative = pos < t.size() && t[pos] == '-';
    if (negative) ++pos;
    v = ReadDecimal(t, pos);
    if (negative) v = -v;
    return true;
}

// The number of a device operand that begins with the letter.
bool DeviceNumber(std::string_view t, char letter, int64_t& n) {
    if (t.empty() || t[0] != letter) return false;
    size_t pos = 1;
    n = ReadDecimal(t, pos);
    return true;
}

// Operands 1 to 5 of a statement; a missing one reads as empty.
class Operands {
public:
    explicit Operands(const StatementFields& f) {
        for (int32_t n = 1; n <= kCount; ++n)
            if (!f.Field(n + 1, texts_[size_t(n)])) texts_[size_t(n)] = {};
    }
    explicit Operands(std::span<const std::string_view> operands) {
        for (size_t n = 1; n <= operands.size() && n <= size_t(kCount); ++n)
            texts_[n] = operands[n - 1];
    }
    std::string_view operator[](int32_t n) const {
        return n >= 1 && n <= kCount ? texts_[size_t(n)] : std::string_view();
    }
    bool Constant(int32_t n, int64_t& v) const { return ConstantValue((*this)[n], v); }
    bool Device(int32_t n, char letter, int64_t& v) const { return DeviceNumber((*this)[n], letter, v); }

private:
    static constexpr int32_t kCount = 5; // no limit looks past operand 5
    std::array<std::string_view, kCount + 1> texts_{};
};

bool CheckSpecialLimits(int32_t code, const Operands& op, int32_t mode) {
    int64_t a = 0, b = 0;
    switch (code) {
    case 210:
    case 211:
    case 212:
    case 213: // SFTR family: operand 4 <= operand 3 <= 1024
        return !(op.Constant(4, a) && op.Constant(3, b)) || (a <= b && b <= 1024);
    case 214:
    case 215:
    case 216:
    case 217: // WSFR family: operand 4 <= operand 3 <= 512
        return !(op.Constant(4, a) && op.Constant(3, b)) || (a <= b && b <= 512);
    case 222:
    case 223: { // ZRST: one device type
        std::string_view x = op[1], y = op[2];
        return !x.empty() && !y.empty() && x[0] == y[0];
    }
    case 240: // ANS
        if (mode < 3) return true;
        if (op.Device(1, 'T', a) && a > 199) return false;
        return !op.Device(3, 'S', b) || (b >= 900 && b <= 999);
    case 254:
    case 255: // DHSCS, DHSCR
        return mode < 3 || !op.Device(2, 'C', a) || a >= 235;
    case 256: // DHSZ
        return mode < 3 || !op.Device(3, 'C', a) || a >= 235;
    case 269:
    case 270: // ABSD, INCD
        if (!op.Device(2, 'C', a)) return true;
        return mode == 3 ? a <= 99 : mode >= 4 ? a <= 199 : true;
    case 368: // DABSD
        if (!op.Device(2, 'C', a)) return true;
        return mode == 3 ? a >= 220 : mode >= 4 ? a >= 200 : true;
    case 272: // STMR
        return mode < 3 || !op.Device(1, 'T', a) || a <= 199;
    case 276: // ROTC: operand 3 from 0 to operand 2
        return !(op.Constant(3, a) && op.Constant(2, b)) || (a >= 0 && a <= b);
    case 277: // SORT: operand 5 from 1 to operand 3
        return !(op.Constant(5, a) && op.Constant(3, b)) || (a >= 1 && a <= b);
    case 407: // DCLLM
        return !(mode == 4 || mode == 5) || !op.Device(1, 'C', a) || a >= 235;
    case 429: // SDOW: 1, 2 or 4 bytes; 4 takes its data from a register
        if (!op.Constant(4, a)) return true;
        if (a != 1 && a != 2 && a != 4) return false;
        return a != 4 || !op.Constant(5, b);
    default:
        return true;
    }
}

bool CheckLimits(int32_t code, const Operands& op, int32_t mode) {
    if (code < 0 || code >= kCodeLimit) return true;
    for (int32_t i = kLimitIndex.first[code]; i >= 0 && i < kLimitIndex.first[code] + kLimitIndex.count[code];
         ++i) {
        const RangeLimit& l = kLimitIndex.sorted[i];
        int64_t v = 0;
        if (op.Constant(l.operand, v) && (v < l.min || v > l.max)) return false;
    }
    return CheckSpecialLimits(code, op, mode);
}

} // namespace

bool CheckInstructionLimits(int32_t code, const StatementFields& fields, int32_t mode) {
    if (!HasInstructionLimits(code)) return true;
    return CheckLimits(code, Operands(fields), mode);
}

bool CheckInstructionLimits(int32_t code, std::span<const std::string_view> operands, int32_t mode) {
    return CheckLimits(code, Operands(operands), mode);
}

} // namespace qv::vorbix
