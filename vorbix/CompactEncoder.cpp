#include "vorbix/CompactEncoder.h"

#include "vorbix/CharClass.h"

namespace qv::vorbix {

namespace {

// A plain operand of the compact forms: a K or H constant, or a T, C or D
// register without index.
struct CompactOperand {
    bool device = false;
    bool hex = false;
    uint32_t value = 0; // constant bits or word address
    char letter = 0;
    int64_t number = 0;
};

enum class Plain { No, Yes, OutOfRange };

Plain ReadCompactOperand(std::string_view t, bool is32, const EncodeContext& ctx, CompactOperand& op) {
    if (t.size() < 2) return Plain::No;
    size_t pos = 1;
    switch (t[0]) {
    case 'K': {
        const bool negative = t[1] == '-';
        if (negative) ++pos;
        const size_t start = pos;
        int64_t v = ReadDecimal(t, pos);
        if (pos == start || pos != t.size()) return Plain::No;
        op.value = uint32_t(int32_t(negative ? -v : v));
        if (!is32) op.value &= 0xFFFF;
        return Plain::Yes;
    }
    case 'H': {
        int64_t v = ReadHex(t, pos);
        if (pos != t.size()) return Plain::No;
        op.hex = true;
        op.value = uint32_t(v);
        return Plain::Yes;
    }
    case 'T':
    case 'C':
    case 'D': {
        int64_t n = ReadDecimal(t, pos);
        if (pos != t.size()) return Plain::No;
        int32_t addr = GetWordValue(t[0], n, ctx.ranges);
        if (addr < 0) return Plain::OutOfRange;
        op.device = true;
        op.value = uint32_t(addr);
        op.letter = t[0];
        op.number = n;
        return Plain::Yes;
    }
    default:
        return Plain::No;
    }
}

// The 16-bit half of an operand: a device's high half is the register two
// word addresses on; a constant's high half is its upper 16 bits.
uint16_t Half(const CompactOperand& op, bool high) {
    if (op.device) return uint16_t(op.value + (high ? 2 : 0));
    return uint16_t(high ? op.value >> 16 : op.value);
}

// Prefix word (with the value's top four bits) and value word (low twelve).
bool AddValuePair(uint16_t prefix, uint16_t value, bool hex, CodeWords& out) {
    return out.Add(uint16_t(prefix + (value >> 12))) &&
           out.Add(uint16_t((hex ? 0xE000 : 0xC000) + (value & 0x0FFF)));
}

} // namespace

CompactResult EncodeCompare(int32_t code, std::string_view op1, std::string_view op2,
                            const EncodeContext& ctx, CodeWords& out) {
    const bool is32 = (code - 60) & 1;
    CompactOperand a, b;
    Plain pa = ReadCompactOperand(op1, is32, ctx, a), pb = ReadCompactOperand(op2, is32, ctx, b);
    if (pa == Plain::No || pb == Plain::No) return CompactResult::NotApplicable;
    if (pa == Plain::OutOfRange || pb == Plain::OutOfRange) return CompactResult::Failed;
    const CompactOperand* ops[2] = {&a, &b};
    for (int i = 0; i < 2; ++i)
        for (int h = 0; h < (is32 ? 2 : 1); ++h) {
            const CompactOperand& op = *ops[i];
            uint16_t prefix = uint16_t(0x9200 + (op.device ? 0x10 : 0) + (h ? 0x20 : 0) + (i ? 0x40 : 0));
            if (!AddValuePair(prefix, Half(op, h), op.hex, out)) return CompactResult::Failed;
        }
    // Relation word: 0x10 equal, 0x20 greater, 0x40 less; A load, C and,
    // E or; plus 1 for the negated relation (<>, <=, >=).
    const int32_t pair = (code - 60) >> 1;
    static constexpr uint16_t kRelation[3] = {0x10, 0x20, 0x40};
    const uint16_t relation = uint16_t(0x0C00 | kRelation[pair / 6] | (0xA + pair % 6));
    return out.Add(relation) ? CompactResult::Encoded : CompactResult::Failed;
}

CompactResult EncodeMove(int32_t code, std::string_view src, std::string_view dst, const EncodeContext& ctx,
                         CodeWords& out) {
    const bool is32 = code == 97 || code == 99;
    const bool pulse = code == 98 || code == 99;
    CompactOperand s, d;
    Plain ps = ReadCompactOperand(src, is32, ctx, s), pd = ReadCompactOperand(dst, is32, ctx, d);
    if (ps == Plain::No || pd == Plain::No || !d.device) return CompactResult::NotApplicable;
    if (ps == Plain::OutOfRange || pd == Plain::OutOfRange) return CompactResult::Failed;
    // Counters from C235 on are read through the function form.
    if (s.device && s.letter == 'C' && s.number > 234) return CompactResult::NotApplicable;
    const int32_t following = is32 ? 8 : 4;
    if (!out.Add(uint16_t(0x0EC0 + following + (pulse ? 0x100 : 0)))) return CompactResult::Failed;
    for (int h = 0; h < (is32 ? 2 : 1); ++h) {
        const uint16_t load = Half(s, h), store = Half(d, h);
        const bool lastStore = h == (is32 ? 1 : 0);
        if (!AddValuePair(s.device ? 0x9210 : 0x9200, load, s.hex, out) ||
            !AddValuePair(lastStore ? 0x9380 : 0x9300, store, false, out))
            return CompactResult::Failed;
    }
    return CompactResult::Encoded;
}

} // namespace qv::vorbix
