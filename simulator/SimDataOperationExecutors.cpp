// Zone reset, bit count, bit test, mean, square root, data search,
// integer-to-float conversion and bit alternation.
#include "simulator/CSimCpu.h"
#include "simulator/SimOperandWalk.h"
#include "simulator/SimRunState.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace qv {

namespace {

constexpr size_t kSimDataZeroRelay = 8020;
constexpr size_t kSimDataBorrowRelay = 8021;
constexpr size_t kSimMeanErrorRelay = 8057;
// The mean takes at most 64 items; reading one more tells a count above.
constexpr int32_t kSimMeanItems = 64;
constexpr int32_t kSimSearchItems = 256;

// The value of a table item as the 16-bit forms compare it: its low 16 bits
// as a signed number.
int32_t SimItemValue(int32_t value, int32_t is32) {
    return is32 ? value : SimSignedWord(value);
}

// The number of bits set. Inline: the base target has no population count
// instruction, so std::popcount calls the library.
constexpr int32_t SimOnes(uint32_t v) {
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return int32_t((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}
static_assert(SimOnes(0) == 0 && SimOnes(0xFFFFFFFFu) == 32 && SimOnes(0x80000001u) == 2);

// The matches of key among n items (at most 256) and where they stand, as
// ExecSER stores them; Words: the items are 16-bit values.
template <bool Words> void SimSearchItems(const int32_t* items, int32_t n, int32_t key, int32_t* results) {
    // An item and its position in one number, the item above the 8 bits of
    // the position: the largest such number is the largest item at its last
    // position, and with the position's bits inverted the smallest is the
    // smallest item at its last position. Without items both give position
    // 0.
    int64_t highest = std::numeric_limits<int64_t>::min();
    int64_t lowest = std::numeric_limits<int64_t>::max();
    int32_t matches = 0, last = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t v = Words ? SimSignedWord(items[i]) : items[i];
        const int64_t placed = int64_t(v) * 256 + i;
        highest = std::max(highest, placed);
        lowest = std::min(lowest, placed ^ 255);
        matches += v == key;
        last = v == key ? i : last;
    }
    int32_t first = -1;
    if (matches > 0)
        for (first = 0; (Words ? SimSignedWord(items[first]) : items[first]) != key;)
            ++first;
    results[0] = matches, results[1] = first, results[2] = last;
    results[3] = int32_t(lowest & 255) ^ 255, results[4] = int32_t(highest & 255);
}

// The largest integer whose square is at most v.
int64_t SimIntegerRoot(int64_t v) {
    int64_t root = int64_t(std::sqrt(double(v)));
    while (root * root > v)
        --root;
    while ((root + 1) * (root + 1) <= v)
        ++root;
    return root;
}

} // namespace

#define QV_SIM_APPLIED_START(s, drive, index)                                                                \
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard

// Operands: 0 D1 as a value (a bit for bit devices), 1 D1 as a contact, 2 D2.
// The zone runs by device number from D1 up to D2, so D2 may be spelt in
// any form (X17 or X017); D1 at or after D2 resets D1 alone.
int32_t CSimCpu::ExecZRST(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    if (!s.special) return SimResult::Done; // different device letters
    const SimOperand& first = s.operands[0];
    const SimOperand& last = s.operands[2];
    if (first.kind == SimOperandKind::Refused || last.kind == SimOperandKind::Refused)
        return SimResult::OperandError;
    const bool group = first.kind == SimOperandKind::Group || first.kind == SimOperandKind::IndexedGroup;
    const int64_t stride = group ? first.groupBits : 1;
    const int64_t count =
        stride > 0 && first.number < last.number ? (last.number - first.number) / stride + 1 : 1;
    const char letter = s.SourceText()[0];
    SimOperandWalk values(s.SourceText(), first, SimAccess::Write, first.width);
    SimOperandWalk contacts(s.SourceText(), s.operands[1], SimAccess::Write, 0);
    for (int64_t k = 0; k < count; ++k, values.Advance(), contacts.Advance()) {
        SimOperand value = values.Current();
        // A counter below 200 holds 16 bits, one from 200 on 32 bits.
        if (letter == 'C' && value.kind != SimOperandKind::Refused)
            value.width = value.number < 200 ? 16 : 32, value.cell = SimCell::None;
        if (!StoreResolved(value, 0)) return SimResult::OperandError;
        if ((letter == 'T' || letter == 'C') && !StoreResolved(contacts.Current(), 0))
            return SimResult::OperandError;
    }
    return SimResult::Done;
}

// Operands: 0 S, 1 D.
int32_t CSimCpu::ExecSUM(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t v = 0;
    if (!LoadResolved(s.operands[0], v)) return SimResult::OperandError;
    const int32_t ones = SimOnes(s.is32 ? uint32_t(v) : uint32_t(v) & 0xFFFFu);
    if (!StoreResolved(s.operands[1], ones)) return SimResult::OperandError;
    if (ones == 0) m_state.image.m[kSimDataZeroRelay] = 1;
    return SimResult::Done;
}

// Operands: 0 S, 1 n, 2 the bit D.
int32_t CSimCpu::ExecBON(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t v = 0, n = 0;
    if (!LoadResolved(s.operands[0], v) || !LoadResolved(s.operands[1], n)) return SimResult::OperandError;
    // A bit the width does not have is an operation error, not a shift
    // past the word.
    if (n < 0 || n >= (s.is32 ? 32 : 16)) return SimResult::OperandError;
    return StoreResolved(s.operands[2], int32_t((uint32_t(v) >> n) & 1)) ? SimResult::Done
                                                                         : SimResult::OperandError;
}

// Operands: 0 n, 1 the first item S, 2 D. A refused read ends the table.
int32_t CSimCpu::ExecMEAN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t n = 0;
    if (!LoadResolved(s.operands[0], n)) return SimResult::OperandError;
    int64_t sum = 0;
    int32_t count = 0;
    if (n > 0) {
        int32_t items[kSimMeanItems + 1];
        const SimOperandWalk first(s.SourceText(), s.operands[1], SimAccess::Read, s.is32 ? 32 : 16);
        count = LoadRun(first, n < kSimMeanItems + 1 ? n : kSimMeanItems + 1,
                        s.special & SimDoubleStep::Source ? 2 : 1, items);
        if (s.is32) {
            for (int32_t k = 0; k < count; ++k)
                sum += items[k];
        } else {
            // At most 65 16-bit items sum within 32 bits.
            int32_t words = 0;
            for (int32_t k = 0; k < count; ++k)
                words += SimSignedWord(items[k]);
            sum = words;
        }
    }
    if (n <= 0 || count == 0 || count > kSimMeanItems) {
        m_state.image.m[kSimMeanErrorRelay] = 1;
        return SimResult::OperandError;
    }
    // A 32-bit division where the sum allows it: it takes a fraction of the
    // time of a 64-bit one and truncates alike.
    const bool narrow =
        sum >= std::numeric_limits<int32_t>::min() && sum <= std::numeric_limits<int32_t>::max();
    const int32_t mean = narrow ? int32_t(sum) / count : int32_t(sum / count);
    return StoreResolved(s.operands[2], mean) ? SimResult::Done : SimResult::OperandError;
}

// Operands: 0 S, 1 D.
int32_t CSimCpu::ExecSQR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t v = 0;
    if (!LoadResolved(s.operands[0], v)) return SimResult::OperandError;
    // The 16-bit forms take the low 16 bits, so a constant beyond them
    // never reaches a negative root.
    if (s.is32 ? v < 0 : (v & 0x8000) != 0) return SimResult::OperandError;
    const int64_t value = s.is32 ? int64_t(v) : int64_t(uint32_t(v) & 0xFFFFu);
    const int64_t root = SimIntegerRoot(value);
    SimDeviceImage& im = m_state.image;
    im.m[kSimDataBorrowRelay] = root * root != value;
    im.m[kSimDataZeroRelay] = root == 0;
    return StoreResolved(s.operands[1], int32_t(root)) ? SimResult::Done : SimResult::OperandError;
}

// Operands: 0 the first item S1, 1 S2 searched for, 2 n, 3 the first result
// D. Results: matches, first and last match (-1 and 0 without one), and the
// positions of the smallest and the largest item (their last occurrence).
int32_t CSimCpu::ExecSER(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t probe = 0, key = 0, n = 0;
    if (!LoadResolved(s.operands[0], probe) || !LoadResolved(s.operands[1], key) ||
        !LoadResolved(s.operands[2], n))
        return SimResult::OperandError;
    if (n > kSimSearchItems) return SimResult::OperandError;
    const int32_t width = s.is32 ? 32 : 16;
    key = SimItemValue(key, s.is32);
    int32_t items[kSimSearchItems];
    const SimOperandWalk table(s.SourceText(), s.operands[0], SimAccess::Read, width);
    if (n > 0 && LoadRun(table, n, s.special & SimDoubleStep::Source ? 2 : 1, items) < n)
        return SimResult::OperandError;
    int32_t results[5];
    if (s.is32)
        SimSearchItems<false>(items, n, key, results);
    else
        SimSearchItems<true>(items, n, key, results);
    const SimOperandWalk result(s.DestinationText(), s.operands[3], SimAccess::Write, width);
    return StoreRun(result, 5, s.special & SimDoubleStep::Destination ? 2 : 1, results) == 5
               ? SimResult::Done
               : SimResult::OperandError;
}

// Operands: 0 S, 1 D (a double word in both forms).
int32_t CSimCpu::ExecFLT(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t v = 0;
    if (!LoadResolved(s.operands[0], v)) return SimResult::OperandError;
    const float f = float(SimItemValue(v, s.is32));
    return StoreResolved(s.operands[1], std::bit_cast<int32_t>(f)) ? SimResult::Done
                                                                   : SimResult::OperandError;
}

// Operands: 0 the bit D read, 1 written.
int32_t CSimCpu::ExecALT(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t v = 0;
    if (!LoadResolved(s.operands[0], v)) return SimResult::OperandError;
    return StoreResolved(s.operands[1], v == 1 ? 0 : 1) ? SimResult::Done : SimResult::OperandError;
}

#undef QV_SIM_APPLIED_START

} // namespace qv
