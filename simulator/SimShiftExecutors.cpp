// Rotations (through the carry or not), bit and word shifts of a string of
// devices, and the first-in-first-out table.
#include "simulator/CSimCpu.h"
#include "simulator/SimOperandWalk.h"
#include "simulator/SimRunState.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace qv {

namespace {

constexpr size_t kSimShiftCarryRelay = 8022;
constexpr int32_t kSimBitStringLimit = 1024;
constexpr int32_t kSimWordStringLimit = 512;
constexpr int32_t kSimFifoLimit = 512;

// Moves a string of length cells count places toward its first cell (right)
// or away from it, and puts the count source cells in the places left free;
// the source may lie within the string.
template <typename Cell>
void ShiftCellsInPlace(const Cell* source, Cell* string, int32_t length, int32_t count, bool right) {
    // A source within the string is copied before the string moves.
    Cell entering[kSimBitStringLimit];
    const std::less<const Cell*> before;
    if (before(source, string + length) && before(string, source + count)) {
        std::copy_n(source, count, entering);
        source = entering;
    }
    if (right) {
        std::copy(string + count, string + length, string);
        std::copy_n(source, count, string + length - count);
    } else {
        std::copy_backward(string, string + length - count, string + length);
        std::copy_n(source, count, string);
    }
}

} // namespace

#define QV_SIM_APPLIED_START(s, drive, index)                                                                \
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard

// Operands: 0 D read, 1 n, 2 D written.
int32_t CSimCpu::RotateWord(const SimInstruction& s, bool right, bool throughCarry) {
    int32_t d = 0, n = 0;
    if (!LoadResolved(s.operands[0], d) || !LoadResolved(s.operands[1], n)) return SimResult::OperandError;
    int32_t& carry = m_state.image.m[kSimShiftCarryRelay];
    const int32_t w = s.is32 ? 32 : 16;
    if (n < 1 || n > w) return SimResult::OperandError;
    const uint64_t mask = s.is32 ? 0xFFFFFFFFu : 0xFFFFu;
    const uint64_t value = uint64_t(uint32_t(d)) & mask;
    // The bit that leaves last: bit n-1 going right, bit w-n going left.
    const int32_t out = right ? n - 1 : w - n;
    uint64_t result = right ? (value >> n) | (value << (w - n)) : (value << n) | (value >> (w - n));
    result &= mask;
    if (throughCarry) {
        // The old carry takes the place of the bit that went out.
        const int32_t in = right ? w - n : n - 1;
        result = (result & ~(uint64_t(1) << in)) | (uint64_t(carry == 1) << in);
    }
    carry = int32_t((value >> out) & 1);
    return StoreResolved(s.operands[2], int32_t(uint32_t(result))) ? SimResult::Done
                                                                   : SimResult::OperandError;
}

int32_t CSimCpu::ExecROR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    return RotateWord(s, true, false);
}

int32_t CSimCpu::ExecROL(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    return RotateWord(s, false, false);
}

int32_t CSimCpu::ExecRCR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    return RotateWord(s, true, true);
}

int32_t CSimCpu::ExecRCL(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    return RotateWord(s, false, true);
}

// Operands: 0 L, 1 N, 2 S read, 3 D read, 4 D written; the items are bits,
// or words for the word shifts.
int32_t CSimCpu::ShiftString(const SimInstruction& s, bool right) {
    const bool words = s.op == SimOp::WSFR || s.op == SimOp::WSFL;
    const int32_t width = words ? 16 : 0;
    int32_t length = 0, count = 0;
    if (!LoadResolved(s.operands[0], length) || !LoadResolved(s.operands[1], count))
        return SimResult::OperandError;
    // A negative count would move the string the other way and write the
    // source in front of it.
    if (count < 0 || length < count || length > (words ? kSimWordStringLimit : kSimBitStringLimit))
        return SimResult::OperandError;
    // Runs that are all in range move in the image itself: no device can
    // refuse, so the result is that of reading both and writing the string.
    // The string is read and written by the same resolved operand as a rule,
    // and then by the same cells.
    if (s.operands[3] == s.operands[4]) {
        if (words) {
            const uint16_t* source = WordRunCells(s.operands[2], count);
            if (uint16_t* cells = source ? WordRunCells(s.operands[3], length) : nullptr)
                return ShiftCellsInPlace(source, cells, length, count, right), SimResult::Done;
        } else {
            const int32_t* source = BitRunCells(s.operands[2], count);
            if (int32_t* cells = source ? BitRunCells(s.operands[3], length) : nullptr)
                return ShiftCellsInPlace(source, cells, length, count, right), SimResult::Done;
        }
    }
    const SimOperandWalk from(s.SourceText(), s.operands[2], SimAccess::Read, width);
    const SimOperandWalk at(s.DestinationText(), s.operands[3], SimAccess::Read, width);
    int32_t source[kSimBitStringLimit];
    int32_t string[kSimBitStringLimit];
    if (LoadRun(from, count, 1, source) < count || LoadRun(at, length, 1, string) < length)
        return SimResult::OperandError;
    // Right: the string moves toward D and the source enters at the far
    // end. Left: it moves away from D and the source enters at D. The
    // positions the source fills need no copy.
    if (count > 0 && right) {
        std::copy(string + count, string + length, string);
        std::copy_n(source, count, string + length - count);
    } else if (count > 0) {
        std::copy_backward(string, string + length - count, string + length);
        std::copy_n(source, count, string);
    }
    const SimOperandWalk to(s.DestinationText(), s.operands[4], SimAccess::Write, width);
    return StoreRun(to, length, 1, string) == length ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecSFTR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    return ShiftString(s, true);
}

int32_t CSimCpu::ExecSFTL(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    return ShiftString(s, false);
}

int32_t CSimCpu::ExecWSFR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    return ShiftString(s, true);
}

int32_t CSimCpu::ExecWSFL(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    return ShiftString(s, false);
}

// Operands: 0 the pointer D, 1 n, 2 S, 3 D written (the pointer, and the
// first of the table that follows it). A full table sets the carry.
int32_t CSimCpu::ExecSFWR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t pointer = 0, n = 0, value = 0;
    if (!LoadResolved(s.operands[0], pointer) || !LoadResolved(s.operands[1], n) ||
        !LoadResolved(s.operands[2], value))
        return SimResult::OperandError;
    if (n < 2 || n > kSimFifoLimit) return SimResult::OperandError;
    int32_t& carry = m_state.image.m[kSimShiftCarryRelay];
    if (pointer >= n - 1) {
        carry = 1;
        return SimResult::Done;
    }
    SimOperandWalk entry(s.DestinationText(), s.operands[3], SimAccess::Write, 16);
    entry.Advance(pointer + 1);
    if (!StoreResolved(entry.Current(), value) || !StoreResolved(s.operands[3], pointer + 1))
        return SimResult::OperandError;
    if (carry == 1) carry = 0;
    return SimResult::Done;
}

// Operands: 0 the pointer S, 1 n, 2 D, 3 S written (the pointer, and the
// first of the table that follows it). An empty table sets the carry.
int32_t CSimCpu::ExecSFRD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t pointer = 0, n = 0;
    if (!LoadResolved(s.operands[0], pointer) || !LoadResolved(s.operands[1], n))
        return SimResult::OperandError;
    if (n < 2 || n > kSimFifoLimit) return SimResult::OperandError;
    if (pointer == 0) {
        m_state.image.m[kSimShiftCarryRelay] = 1;
        return SimResult::Done;
    }
    SimOperandWalk from(s.SourceText(), s.operands[0], SimAccess::Read, 16);
    from.Advance();
    int32_t value = 0;
    if (!LoadResolved(from.Current(), value) || !StoreResolved(s.operands[2], value) ||
        !StoreResolved(s.operands[3], pointer - 1))
        return SimResult::OperandError;
    // The entries move down by one; the last keeps its value.
    SimOperandWalk to(s.SourceText(), s.operands[3], SimAccess::Write, 16);
    to.Advance();
    from.Advance();
    const SimOperandKind kind = from.Current().kind;
    if (kind == SimOperandKind::Cell || kind == SimOperandKind::Group) {
        // No index register moves the entries read, so reading them all
        // before writing any moves the same values and stops at the same
        // refused device. With both runs in range that is a move within
        // the image.
        const uint16_t* moved = WordRunCells(from.Current(), n - 2);
        if (uint16_t* cells = moved ? WordRunCells(to.Current(), n - 2) : nullptr) {
            std::memmove(cells, moved, size_t(n - 2) * sizeof(uint16_t));
            return SimResult::Done;
        }
        int32_t entries[kSimFifoLimit];
        const int32_t read = LoadRun(from, n - 2, 1, entries);
        return StoreRun(to, read, 1, entries) == n - 2 ? SimResult::Done : SimResult::OperandError;
    }
    for (int32_t k = 0; k <= n - 3; ++k, to.Advance(), from.Advance())
        if (!LoadResolved(from.Current(), value) || !StoreResolved(to.Current(), value))
            return SimResult::OperandError;
    return SimResult::Done;
}

#undef QV_SIM_APPLIED_START

} // namespace qv
