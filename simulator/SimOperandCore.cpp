/*
 * Reads and writes resolved operands in the device image of the run state. A single access is
 * sorted by operand kind, adds the index register where there is one, tries a direct path for D
 * registers and whole bit groups, and falls back to LoadCell and StoreCell, which hold the rules
 * for each letter and width. Runs of devices are range-checked once and copied directly, or else
 * walked one operand at a time. The entry points that take text resolve it first and then join the
 * same path. A refusal shows as false, 0 or a short count, and a store made device by device may
 * already have changed earlier cells.
 */
#include "simulator/CSimCpu.h"

#include "platform/ByteString.h"
#include "simulator/SimOperandWalk.h"
#include "simulator/SimRunState.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qv {

namespace {

// The bit area of a letter in the current or previous-scan image.
const std::vector<int32_t>* PreviousBitArea(const SimDeviceImage& image, char letter) {
    switch (letter) {
    case 'X':
        return &image.prevX;
    case 'Y':
        return &image.prevY;
    case 'M':
        return &image.prevM;
    case 'S':
        return &image.prevS;
    case 'T':
        return &image.prevT;
    case 'C':
        return &image.prevC;
    // Letters without a previous-scan area give null, which PreviousBitOf turns into 0.
    default:
        return nullptr;
    }
}

// Cells first to last are all bit devices of the letter within the ranges;
// a group that passes reads and writes its cells directly.
[[gnu::always_inline]] inline bool GroupCellsInRange(const SimDeviceRanges& r, char letter, int64_t first,
                                                     int64_t last) {
    // Only the two ends are tested, so a pass must also rule out a gap between them. That is why
    // the letters with two blocks name the blocks here.
    switch (letter) {
    case 'X':
    case 'Y':
        return r.IsX(first) && r.IsX(last);
    case 'M':
        // Both ends must lie in the same block. A group that starts in the ordinary relays and
        // ends in the special ones fails, even though each end is a valid M.
        return (first >= 0 && last <= r.mMax) || (first >= r.mSpecialMin && last <= r.mSpecialMax);
    case 'S':
        return r.IsS(first) && r.IsS(last);
    case 'T':
        return (first >= 0 && last <= r.tFirstMax) || (first >= r.tSecondMin && last <= r.tSecondMax);
    case 'C':
        // A group may cross from the 16-bit to the 32-bit counters only when the two blocks
        // adjoin, so that no cell between them is invalid.
        return (r.IsCounter16(first) && r.IsCounter16(last)) ||
               (r.IsCounter32(first) && r.IsCounter32(last)) ||
               (r.IsC(first) && r.IsC(last) && r.c16Max + 1 == r.c32Min);
    default:
        return false;
    }
}

// The bit cells of the letter when cells first to last pass
// GroupCellsInRange, else null.
template <typename Image>
[[gnu::always_inline]] inline auto GroupArea(Image& im, const SimDeviceRanges& r, char letter, int64_t first,
                                             int64_t last) -> decltype(im.x.data()) {
    // The pointer is to cell 0 of the area, not to first; callers add the offset. BitArea is
    // dereferenced only after the range check has limited the letter to the six bit devices. A
    // const image yields a const pointer.
    return GroupCellsInRange(r, letter, first, last) ? im.BitArea(letter)->data() : nullptr;
}

// The value of a group's bit cells: the sum of cell k shifted left by k,
// modulo 2^32 (a bit cell may hold any number). Four cells at a time from the
// highest, so no shift depends on the loop.
[[gnu::always_inline]] inline uint32_t PackGroupBits(const int32_t* cells, int32_t bits) {
    uint32_t sum = 0;
    int32_t k = bits;
    // Cells above the last multiple of four go first. With 6 bits this takes cells 5 and 4, and
    // the loop below then shifts them up by four for cells 3 to 0.
    while (k % 4 != 0)
        --k, sum = (sum << 1) + uint32_t(cells[k]);
    for (k -= 4; k >= 0; k -= 4) {
        const int32_t* c = cells + k;
        // The cells are added, not combined with OR, so that a cell holding a number above 1
        // carries just as in LoadGroupByDevice. Cells 1, 0, 1, 1 give 1 + 4 + 8 = 13; if the
        // nibble above gave 1, the sum becomes 16 + 13 = 29.
        const uint32_t nibble =
            uint32_t(c[0]) + (uint32_t(c[1]) << 1) + (uint32_t(c[2]) << 2) + (uint32_t(c[3]) << 3);
        sum = (sum << 4) + nibble;
    }
    return sum;
}

// The four bit cells of each nibble value, lowest bit first.
constexpr auto kNibbleCells = [] {
    // Entry 13 is 1, 0, 1, 1, the reverse of the packing above.
    std::array<std::array<int32_t, 4>, 16> cells{};
    for (size_t v = 0; v < cells.size(); ++v)
        for (size_t k = 0; k < 4; ++k)
            cells[v][k] = int32_t((v >> k) & 1);
    return cells;
}();

// Writes bit k of value to cell k, four cells at a time.
[[gnu::always_inline]] inline void UnpackGroupBits(int32_t* cells, int32_t bits, uint32_t value) {
    int32_t k = 0;
    // Each cell gets exactly 0 or 1, and bits of value beyond the group's size are dropped.
    for (; k + 4 <= bits; k += 4, value >>= 4)
        std::memcpy(cells + k, kNibbleCells[value & 15].data(), sizeof(kNibbleCells[0]));
    for (; k < bits; ++k, value >>= 1)
        cells[k] = int32_t(value & 1);
}

// A group from bit device first on whose cells all pass GroupCellsInRange
// reads and writes them directly; false for any other (nothing changes).
[[gnu::always_inline]] inline bool LoadGroupCells(const SimDeviceImage& im, const SimDeviceRanges& r,
                                                  const SimOperand& op, int64_t first, int32_t& value) {
    // An empty group (K0M0) has no last cell to test, so it is left to LoadGroupByDevice, whose
    // loop makes no turn and gives 0.
    const int32_t* area =
        op.groupBits > 0 ? GroupArea(im, r, op.letter, first, first + op.groupBits - 1) : nullptr;
    if (!area) return false;
    value = int32_t(PackGroupBits(area + first, op.groupBits));
    return true;
}

[[gnu::always_inline]] inline bool StoreGroupCells(SimDeviceImage& im, const SimDeviceRanges& r,
                                                   const SimOperand& op, int64_t first, int32_t value) {
    int32_t* area = op.groupBits > 0 ? GroupArea(im, r, op.letter, first, first + op.groupBits - 1) : nullptr;
    // The whole group is checked before the first write, so a refusal here leaves every cell as it
    // was for the device-by-device attempt.
    if (!area) return false;
    UnpackGroupBits(area + first, op.groupBits, uint32_t(value));
    return true;
}

// Low word 4464 and high word 1 give 70000; two words of 0xFFFF give -1.
int32_t WordPair(uint16_t low, uint16_t high) {
    return int32_t(uint32_t(low) | (uint32_t(high) << 16));
}

// The index register of an indexed operand when it is a V or Z register in
// range, read as LoadCell reads it; false for any other (nothing changes).
[[gnu::always_inline]] inline bool LoadIndexRegister(const SimDeviceImage& im, const SimDeviceRanges& r,
                                                     const SimOperand& op, int32_t& value) {
    const int64_t n = op.indexNumber;
    if (op.indexLetter == 'Z' && op.indexWidth == 32) {
        // The pair is Zn as the low word and Vn as the high word, both with the same number.
        // Register n + 1 must be in range as well although it is not read, because LoadCell asks
        // the same.
        if (!r.IsIndex(n) || !r.IsIndex(n + 1)) return false;
        return value = WordPair(im.z[size_t(n)], im.v[size_t(n)]), true;
    }
    if ((op.indexLetter != 'Z' && op.indexLetter != 'V') || !r.IsIndex(n)) return false;
    return value = (op.indexLetter == 'Z' ? im.z : im.v)[size_t(n)], true;
}

// A D register at 16 or 32 bits in range, as LoadCell and StoreCell take
// it; false for any other cell (nothing changes). Indexed operands and the
// registers after a bound one that executors step to mostly name D.
[[gnu::always_inline]] inline bool LoadDataRegister(const SimDeviceImage& im, const SimDeviceRanges& r,
                                                    char letter, int64_t n, int32_t& value, int32_t width) {
    if (letter != 'D' || !r.IsD(n)) return false;
    // The unsigned 16-bit cell is widened without its sign: 0xFFFF loads as 65535, not -1.
    if (width == 16) return value = im.d[size_t(n)], true;
    if (width != 32 || !r.IsD(n + 1)) return false;
    return value = WordPair(im.d[size_t(n)], im.d[size_t(n + 1)]), true;
}

[[gnu::always_inline]] inline bool StoreDataRegister(SimDeviceImage& im, const SimDeviceRanges& r,
                                                     char letter, int64_t n, int32_t value, int32_t width) {
    if (letter != 'D' || !r.IsD(n)) return false;
    // Only the low 16 bits are kept, so 70000 is stored as 4464 and -1 as 65535.
    if (width == 16) return im.d[size_t(n)] = uint16_t(uint32_t(value)), true;
    if (width != 32 || !r.IsD(n + 1)) return false;
    // Both cells have passed their range check by now, so a pair is not left half written. 70000
    // puts 4464 in the first cell and 1 in the next.
    im.d[size_t(n)] = uint16_t(uint32_t(value));
    im.d[size_t(n + 1)] = uint16_t(uint32_t(value) >> 16);
    return true;
}

// Words first to last of D or W all within one range of the model family.
bool WordCellsInRange(const SimDeviceRanges& r, char letter, int64_t first, int64_t last) {
    if (letter == 'W') return first >= 0 && last <= r.wMax;
    if (letter == 'D')
        return (first >= 0 && last <= r.dMax) || (first >= r.dSpecialMin && last <= r.dSpecialMax);
    return false;
}

// The cells of a run of plain devices when every one of them is in range,
// so that the run reads and writes them directly; null otherwise. A bit run
// gives bit cells, a word run of D or W word cells (a 32-bit item takes its
// cell and the next).
struct SimRunCells {
    // At most one of the two is set. Both point to cell 0 of their area, so the user adds the
    // operand's number.
    int32_t* bits = nullptr;
    uint16_t* words = nullptr;
};

// op: the walk's current operand, whose successorByNumber says whether the
// walk moves its number.
[[gnu::always_inline]] inline SimRunCells RunCellsOf(SimDeviceImage& im, const SimDeviceRanges& r,
                                                     const SimOperand& op, int32_t count, int32_t step) {
    // The run can be computed only if the walk would merely raise the number. A positive step
    // makes the first cell the lowest, which the range tests rely on.
    if (!op.successorByNumber || op.kind != SimOperandKind::Cell || count <= 0 || step <= 0) return {};
    const int64_t first = op.number;
    // Three items from D10 with step 2 end at D14. At 32 bits the last item also takes D15, hence
    // the last + 1 in the word check. The product is 64-bit so that a large count cannot overflow.
    const int64_t last = first + int64_t(count - 1) * step;
    if (op.width == 0) {
        return {GroupArea(im, r, op.letter, first, last), nullptr};
    }
    if (op.width != 16 && op.width != 32) return {};
    if (!WordCellsInRange(r, op.letter, first, op.width == 32 ? last + 1 : last)) return {};
    return {nullptr, (op.letter == 'D' ? im.d : im.w).data()};
}

} // namespace

int32_t CSimCpu::SplitOperands(std::string_view text, std::string& token, int32_t n) const {
    return SimSplitOperands(text, token, n);
}

// The reference rules for reading one cell, which the direct paths above must match. Width 0 reads
// a bit or contact, 16 and 32 a value. On false, value is left unchanged.
bool CSimCpu::LoadCell(char letter, int64_t n, int32_t& value, int32_t width) const {
    const SimDeviceImage& im = m_state.image;
    const SimDeviceRanges& r = m_state.ranges;
    switch (letter) {
    case 'D':
    case 'W': {
        const auto& area = letter == 'D' ? im.d : im.w;
        auto in = [&](int64_t k) { return letter == 'D' ? r.IsD(k) : r.IsW(k); };
        if (width == 32 && in(n) && in(n + 1)) return value = WordPair(area[n], area[n + 1]), true;
        if (width == 16 && in(n)) return value = area[n], true;
        return false;
    }
    case 'T':
        if (width == 32 && r.IsT(n) && r.IsT(n + 1))
            return value = WordPair(im.tValue[n], im.tValue[n + 1]), true;
        if (width == 16 && r.IsT(n)) return value = im.tValue[n], true;
        if (width == 0 && r.IsT(n)) return value = im.tContact[n], true;
        return false;
    case 'C':
        if (width == 0) return r.IsC(n) ? (value = im.cContact[n], true) : false;
        // A 16-bit counter read at 32 bits is joined with the next counter as the high part. A
        // pair edge is excluded and handled below as a single 32-bit value. The 64-bit product
        // avoids overflow before the cast keeps the low 32 bits.
        if (r.IsCounter16(n) && !(width == 32 && r.IsCounterPairEdge(n))) {
            if (width == 32 && r.IsC(n + 1))
                return value = int32_t(int64_t(im.cValue[n + 1]) * 65536 + im.cValue[n]), true;
            if (width == 16) return value = im.cValue[n], true;
            return false;
        }
        // Here one cell holds the full 32 bits, so a 16-bit read takes the low half: 70000 reads
        // as 4464.
        if (r.IsCounter32(n) || r.IsCounterPairEdge(n)) {
            if (width == 32) return value = im.cValue[n], true;
            if (width == 16) return value = im.cValue[n] & 0xFFFF, true;
        }
        return false;
    case 'Z':
        if (width == 32 && r.IsIndex(n) && r.IsIndex(n + 1)) return value = WordPair(im.z[n], im.v[n]), true;
        if (width == 16 && r.IsIndex(n)) return value = im.z[n], true;
        return false;
    // V has no 32-bit form of its own; it is reached as the high word of the pair through Z.
    case 'V':
        if (width == 16 && r.IsIndex(n)) return value = im.v[n], true;
        return false;
    case 'X':
    case 'Y':
        if (width == 0 && r.IsX(n)) return value = (letter == 'X' ? im.x : im.y)[n], true;
        return false;
    case 'M':
        if (width == 0 && r.IsM(n)) return value = im.m[n], true;
        return false;
    case 'S':
        if (width == 0 && r.IsS(n)) return value = im.s[n], true;
        return false;
    case 'K':
    case 'H':
        // The number is the value and is not cut to 16 bits at width 16. For an indexed constant n
        // already contains the index, so K10Z1 with 5 in Z1 reads 15.
        if (width == 32 || width == 16) return value = int32_t(n), true;
        return false;
    case 'E':
        // The number is the bit pattern of a float, not an integer value.
        if (width == 32) return value = int32_t(n), true;
        return false;
    case 'P':
        if (width == 16 && r.IsPointer(n)) return value = int32_t(n), true;
        return false;
    default:
        return false;
    }
}

// Mirrors LoadCell, so a change to a range or width rule there usually belongs here too. Constants
// have no case and are refused, and nothing is written when the result is false.
bool CSimCpu::StoreCell(char letter, int64_t n, int32_t value, int32_t width) {
    SimDeviceImage& im = m_state.image;
    const SimDeviceRanges& r = m_state.ranges;
    const uint16_t low = uint16_t(uint32_t(value));
    const uint16_t high = uint16_t(uint32_t(value) >> 16);
    switch (letter) {
    case 'D':
    case 'W': {
        auto& area = letter == 'D' ? im.d : im.w;
        auto in = [&](int64_t k) { return letter == 'D' ? r.IsD(k) : r.IsW(k); };
        // Both registers are tested before either is written, so a pair at the end of the range is
        // refused whole.
        if (width == 32 && in(n) && in(n + 1)) return area[n] = low, area[n + 1] = high, true;
        if (width == 16 && in(n)) return area[n] = low, true;
        return false;
    }
    case 'T':
        if (width == 32 && r.IsT(n) && r.IsT(n + 1)) return im.tValue[n] = low, im.tValue[n + 1] = high, true;
        if (width == 16 && r.IsT(n)) return im.tValue[n] = low, true;
        if (width == 0 && r.IsT(n)) return im.tContact[n] = value, true;
        return false;
    case 'C':
        if (width == 0) return r.IsC(n) ? (im.cContact[n] = value, true) : false;
        // At 32 bits the value is split over two counters by signed division, and LoadCell's sum
        // restores it: -70000 becomes -4464 and -1, and -65536 - 4464 is -70000 again.
        if (r.IsCounter16(n) && !(width == 32 && r.IsCounterPairEdge(n))) {
            if (width == 32 && r.IsC(n + 1))
                return im.cValue[n] = value % 65536, im.cValue[n + 1] = value / 65536, true;
            if (width == 16) return im.cValue[n] = value & 0xFFFF, true;
            return false;
        }
        if (r.IsCounter32(n) || r.IsCounterPairEdge(n)) {
            if (width == 32) return im.cValue[n] = value, true;
            // Only the families with range limits write a 32-bit counter
            // at 16 bits.
            if (width == 16 && r.family >= 4) return im.cValue[n] = value & 0xFFFF, true;
        }
        return false;
    case 'Z':
        if (width == 32 && r.IsIndex(n) && r.IsIndex(n + 1)) return im.z[n] = low, im.v[n] = high, true;
        if (width == 16 && r.IsIndex(n)) return im.z[n] = low, true;
        return false;
    case 'V':
        if (width == 16 && r.IsIndex(n)) return im.v[n] = low, true;
        return false;
    case 'X':
    case 'Y':
        // Bit cells keep the value as given, not reduced to 0 or 1, which is why group reads add
        // the cells.
        if (width == 0 && r.IsX(n)) return (letter == 'X' ? im.x : im.y)[n] = value, true;
        return false;
    case 'M':
        if (width == 0 && r.IsM(n)) return im.m[n] = value, true;
        return false;
    case 'S':
        if (width == 0 && r.IsS(n)) return im.s[n] = value, true;
        return false;
    case 'P':
        // A label is accepted as a destination and keeps nothing.
        return width == 16 && r.IsPointer(n);
    default:
        return false;
    }
}

// The slow way for groups the direct path declines. Each cell is judged by LoadCell, so a group
// without cells succeeds with 0, and one refused cell fails the whole read without changing value.
bool CSimCpu::LoadGroupByDevice(const SimOperand& op, int64_t offset, int32_t& value) const {
    uint32_t sum = 0;
    for (int32_t i = 0; i < op.groupBits; ++i) {
        int32_t bit = 0;
        if (!LoadCell(op.letter, op.number + offset + i, bit, 0)) return false;
        sum += uint32_t(bit) << i;
    }
    value = int32_t(sum);
    return true;
}

bool CSimCpu::StoreGroupByDevice(const SimOperand& op, int64_t offset, int32_t value) {
    uint32_t rest = uint32_t(value);
    for (int32_t i = 0; i < op.groupBits; ++i) {
        // Bits go out from the lowest, and a refused cell ends the store with the earlier ones
        // already written. A 4-bit group whose third cell is out of range changes two cells and
        // returns false.
        if (!StoreCell(op.letter, op.number + offset + i, int32_t(rest & 1), 0)) return false;
        rest >>= 1;
    }
    return true;
}

inline bool CSimCpu::LoadGroup(const SimOperand& op, int64_t offset, int32_t& value) const {
    // The direct path changes nothing when it declines, so the second attempt starts from the same
    // state.
    return LoadGroupCells(m_state.image, m_state.ranges, op, op.number + offset, value) ||
           LoadGroupByDevice(op, offset, value);
}

inline bool CSimCpu::StoreGroup(const SimOperand& op, int64_t offset, int32_t value) {
    return StoreGroupCells(m_state.image, m_state.ranges, op, op.number + offset, value) ||
           StoreGroupByDevice(op, offset, value);
}

inline bool CSimCpu::IndexValue(const SimOperand& op, int32_t& value) const {
    if (LoadIndexRegister(m_state.image, m_state.ranges, op, value)) return true;
    // Only Z can name a pair, so a V register is read at 16 bits whatever indexWidth says.
    const int32_t width = op.indexWidth == 32 && op.indexLetter == 'Z' ? 32 : 16;
    return LoadCell(op.indexLetter, op.indexNumber, value, width);
}

bool CSimCpu::LoadUnbound(const SimOperand& op, int32_t& value) const {
    const SimDeviceImage& im = m_state.image;
    const SimDeviceRanges& r = m_state.ranges;
    int32_t index = 0;
    switch (op.kind) {
    case SimOperandKind::Cell:
        return LoadDataRegister(im, r, op.letter, op.number, value, op.width) ||
               LoadCell(op.letter, op.number, value, op.width);
    case SimOperandKind::Indexed:
        // The index has to load before it is used; if its register is out of range the operand
        // fails instead of falling back to the base device. With 5 in Z1, D10Z1 reads D15, and a
        // sum outside the ranges is refused by the cell checks.
        return IndexValue(op, index) &&
               (LoadDataRegister(im, r, op.letter, op.number + index, value, op.width) ||
                LoadCell(op.letter, op.number + index, value, op.width));
    case SimOperandKind::Group:
        return LoadGroup(op, 0, value);
    case SimOperandKind::IndexedGroup:
        return IndexValue(op, index) && LoadGroup(op, index, value);
    default:
        return false;
    }
}

// Takes the same route as LoadUnbound in the other direction. The index register is read before
// the store, so the target is fixed by the index as it was on entry.
bool CSimCpu::StoreUnbound(const SimOperand& op, int32_t value) {
    SimDeviceImage& im = m_state.image;
    const SimDeviceRanges& r = m_state.ranges;
    int32_t index = 0;
    switch (op.kind) {
    case SimOperandKind::Cell:
        return StoreDataRegister(im, r, op.letter, op.number, value, op.width) ||
               StoreCell(op.letter, op.number, value, op.width);
    case SimOperandKind::Indexed:
        return IndexValue(op, index) &&
               (StoreDataRegister(im, r, op.letter, op.number + index, value, op.width) ||
                StoreCell(op.letter, op.number + index, value, op.width));
    case SimOperandKind::Group:
        return StoreGroup(op, 0, value);
    case SimOperandKind::IndexedGroup:
        return IndexValue(op, index) && StoreGroup(op, index, value);
    default:
        return false;
    }
}

int32_t* CSimCpu::BitRunCells(const SimOperand& first, int32_t count) {
    const SimRunCells cells = RunCellsOf(m_state.image, m_state.ranges, first, count, 1);
    // Null means the run cannot be addressed directly, because the operand is not a plain bit
    // device moved by number or some cell is out of range. Otherwise count cells from the returned
    // pointer may be used.
    return cells.bits ? cells.bits + first.number : nullptr;
}

uint16_t* CSimCpu::WordRunCells(const SimOperand& first, int32_t count) {
    const SimRunCells cells = RunCellsOf(m_state.image, m_state.ranges, first, count, 1);
    // A 32-bit run is refused here, because its items take two words each while the caller gets
    // one word per item.
    return cells.words && first.width == 16 ? cells.words + first.number : nullptr;
}

// Returns how many values were loaded: count if all were, otherwise the position of the first
// refused item. A run that passes the range check is read without further tests; any other is
// walked item by item, so its first part is still delivered.
int32_t CSimCpu::LoadRun(const SimOperandWalk& from, int32_t count, int32_t step, int32_t* values) const {
    const SimRunCells cells = RunCellsOf(m_state.image, m_state.ranges, from.Current(), count, step);
    // The cells in locals: a store to values could otherwise be taken to
    // change the operand and make every turn read it again.
    const int64_t first = from.Current().number;
    if (cells.bits) {
        const int32_t* at = cells.bits + first;
        if (step == 1) {
            std::copy_n(at, count, values);
        } else {
            for (int32_t k = 0; k < count; ++k)
                values[k] = at[int64_t(k) * step];
        }
        return count;
    }
    if (cells.words) {
        const uint16_t* at = cells.words + first;
        if (from.Current().width == 32) {
            for (int32_t k = 0; k < count; ++k) {
                // Item k starts k * step words on and takes the next word as its high half. From
                // D10 with step 2 the items are D10 and D11, then D12 and D13.
                const uint16_t* pair = at + int64_t(k) * step;
                values[k] = WordPair(pair[0], pair[1]);
            }
        } else if (step == 1) {
            std::copy_n(at, count, values);
        } else {
            for (int32_t k = 0; k < count; ++k)
                values[k] = at[int64_t(k) * step];
        }
        return count;
    }
    // The walk is advanced on a copy, so the caller's walk stays at its first operand.
    SimOperandWalk walk = from;
    for (int32_t k = 0; k < count; ++k, walk.Advance(step))
        if (!LoadResolved(walk.Current(), values[k])) return k;
    // A zero or negative count makes no turn of the loop and has to report 0, not the count
    // itself.
    return count > 0 ? count : 0;
}

// The counterpart of LoadRun with the same return value. When the run is walked, items stored
// before a refused one stay written.
int32_t CSimCpu::StoreRun(const SimOperandWalk& from, int32_t count, int32_t step, const int32_t* values) {
    const SimRunCells cells = RunCellsOf(m_state.image, m_state.ranges, from.Current(), count, step);
    const int64_t first = from.Current().number;
    if (cells.bits) {
        int32_t* at = cells.bits + first;
        if (step == 1) {
            std::copy_n(values, count, at);
        } else {
            for (int32_t k = 0; k < count; ++k)
                at[int64_t(k) * step] = values[k];
        }
        return count;
    }
    if (cells.words) {
        uint16_t* at = cells.words + first;
        if (from.Current().width == 32) {
            // The items are written in rising order, which matters for step 1 at 32 bits: each
            // item's low word then replaces the high word of the one before.
            for (int32_t k = 0; k < count; ++k) {
                uint16_t* pair = at + int64_t(k) * step;
                pair[0] = uint16_t(uint32_t(values[k]));
                pair[1] = uint16_t(uint32_t(values[k]) >> 16);
            }
        } else {
            for (int32_t k = 0; k < count; ++k)
                at[int64_t(k) * step] = uint16_t(uint32_t(values[k]));
        }
        return count;
    }
    SimOperandWalk walk = from;
    for (int32_t k = 0; k < count; ++k, walk.Advance(step))
        if (!StoreResolved(walk.Current(), values[k])) return k;
    return count > 0 ? count : 0;
}

// The text is resolved again on each call; code that reads the same operand repeatedly can keep
// the resolved form and use LoadResolved.
int32_t CSimCpu::ReadOperand(std::string_view operand, int32_t& value, int32_t width) const {
    return LoadResolved(ResolveReadOperand(operand, width), value) ? 1 : 0;
}

int32_t CSimCpu::WriteOperand(std::string_view operand, int32_t value, int32_t width) {
    return StoreResolved(ResolveWriteOperand(operand, width), value) ? 1 : 0;
}

int32_t CSimCpu::LoadDeviceValue(std::string_view device, int32_t number, int32_t& value,
                                 int32_t width) const {
    // Width 1 stands for a bit group: device is the group's text and number an offset to its first
    // bit. K1M10 with number 4 reads M14 to M17. At other widths only the first letter of device
    // counts and number is the cell itself.
    if (width == 1) {
        const SimOperand group = ResolveBitGroup(device);
        return group.kind == SimOperandKind::Group && LoadGroup(group, number, value) ? 1 : 0;
    }
    if (device.empty()) return 0;
    return LoadCell(device[0], number, value, width) ? 1 : 0;
}

int32_t CSimCpu::StoreDeviceValue(std::string_view device, int32_t number, int32_t value, int32_t width) {
    if (width == 1) {
        const SimOperand group = ResolveBitGroup(device);
        // An offset that runs past the range can leave the first bits of the group written
        // although the result is 0.
        return group.kind == SimOperandKind::Group && StoreGroup(group, number, value) ? 1 : 0;
    }
    if (device.empty()) return 0;
    return StoreCell(device[0], number, value, width) ? 1 : 0;
}

int32_t CSimCpu::PreviousBitOf(const SimOperand& op) const {
    if (op.kind != SimOperandKind::Cell && op.kind != SimOperandKind::Indexed) return 0;
    const std::vector<int32_t>* area = PreviousBitArea(m_state.image, op.letter);
    // The bound is the size of the stored area, not the model's ranges. A number outside it reads
    // as 0, so callers cannot tell it from a bit that was off.
    if (!area || op.number < 0 || op.number >= int64_t(area->size())) return 0;
    return (*area)[size_t(op.number)];
}

// Builds a plain cell from the first letter and the number after it, with X and Y in octal: X10
// looks up entry 8 of the previous X area. Empty text gives 0.
int32_t CSimCpu::GetPreviousBit(std::string_view operand) const {
    const std::string text = ToUpper(Trim(operand));
    if (text.empty()) return 0;
    SimOperand op;
    op.kind = SimOperandKind::Cell;
    op.letter = text[0];
    op.number =
        SimParseNumber(std::string_view(text).substr(1), op.letter == 'X' || op.letter == 'Y' ? 8 : 10);
    return PreviousBitOf(op);
}

} // namespace qv
