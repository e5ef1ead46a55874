// RAMP, which moves a register from a start to an end value over a number
// of scans, and SORT, which sorts a table by one column with one more bubble
// pass in every scan. Both take up again in the next scan where they left
// off: RAMP from its registers, SORT from the run's pass counter.
#include "simulator/CSimCpu.h"
#include "simulator/SimRegisterStrings.h"
#include "simulator/SimRunState.h"

#include <array>
#include <cmath>
#include <utility>

namespace qv {

namespace {

// The largest table SORT works on.
constexpr int32_t kSimSortRows = 50;
constexpr int32_t kSimSortColumns = 10;

} // namespace

int32_t CSimCpu::ExecRAMP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (drive != 1) return SimResult::Done;
    if (!s.HasNeeded()) return SimResult::MissingToken;
    const bool first = m_state.edges[size_t(*index)] == 0;
    // Start, end, current value, number of scans and the scan counter in
    // the register after the current value, all signed words.
    int32_t v[5] = {};
    for (size_t k = 0; k < 5; ++k) {
        if (!LoadResolved(s.operands[k], v[k])) return SimResult::OperandError;
        v[k] = SimSignedWord(v[k]);
    }
    const int32_t start = v[0], end = v[1], n = v[3];
    int32_t current = v[2], count = v[4];
    // A ramp of no scans has no step.
    if (n <= 0) return SimResult::OperandError;
    const SimOperand& currentOut = s.operands[5];
    const SimOperand& countOut = s.operands[6];
    const SimOperand& complete = s.operands[7];
    auto fail = [] { return SimResult::OperandError; };
    const bool overshoot =
        start <= end ? current + (end - start) / n > end : current - (start - end) / n < end;
    if (first || overshoot || count >= n) {
        if (!StoreResolved(countOut, 0) || !StoreResolved(currentOut, start) ||
            !StoreResolved(complete, !first))
            return fail();
        return SimResult::Done;
    }
    if (current < start && !StoreResolved(currentOut, start)) return fail();
    if (!StoreResolved(complete, 0)) return fail();
    if (!LoadResolved(s.operands[4], count) || !LoadResolved(s.operands[2], current)) return fail();
    count = SimSignedWord(count) + 1;
    if (count < n) {
        const int32_t step = start + int32_t(std::trunc(double(end - start) / n * count));
        return StoreResolved(currentOut, step) && StoreResolved(countOut, count) ? SimResult::Done : fail();
    }
    if (count > n) return SimResult::Done;
    if (end >= start) {
        if (!StoreResolved(currentOut, end) || !StoreResolved(countOut, count) || !StoreResolved(complete, 1))
            return fail();
        return SimResult::Done;
    }
    // The last scan of a falling ramp: the value back at the start and the
    // counter written, unless the hold mode relay M8026 is on; then neither
    // is written and the next scan finds the same last step again.
    int32_t hold = 0;
    if (!LoadResolved(s.Extra()[0], hold)) return fail();
    if (hold == 1) return SimResult::Done;
    return StoreResolved(currentOut, start) && StoreResolved(countOut, count) ? SimResult::Done : fail();
}

int32_t CSimCpu::ExecSORT(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (drive != 1) return SimResult::Done;
    int32_t& pass = m_state.sortPass;
    const SimOperand& complete = s.operands[5];
    if (m_state.edges[size_t(*index)] == 0) {
        pass = 1;
        if (!StoreResolved(complete, 0)) return SimResult::OperandError;
    }
    if (!s.HasNeeded()) return SimResult::MissingToken;
    // S, rows, columns, D and the key column; S and D only to check them.
    int32_t v[5] = {};
    for (size_t k = 0; k < 5; ++k)
        if (!LoadResolved(s.operands[k], v[k])) return SimResult::OperandError;
    const int32_t rows = SimSignedWord(v[1]), columns = SimSignedWord(v[2]), key = SimSignedWord(v[4]);
    if (pass > rows) return StoreResolved(complete, 1) ? SimResult::Done : SimResult::OperandError;
    if (key > columns || key <= 0) {
        m_state.image.m[8067] = 1;
        return SimResult::OperandError;
    }
    // A table larger than the work table is refused before anything is
    // written.
    if (rows > kSimSortRows || columns > kSimSortColumns) return SimResult::OperandError;

    // Column by column, as the registers follow each other; only the
    // entries read are used.
    std::array<int32_t, size_t(kSimSortRows * kSimSortColumns)> table;
    auto cell = [&](int32_t row, int32_t column) -> int32_t& { return table[size_t(column * rows + row)]; };
    int32_t k = 0;
    if (!ReadRegisters(s.operands[0], s.SourceText(), rows * columns,
                       [&](int32_t value) { table[size_t(k++)] = value; }))
        return SimResult::OperandError;

    const int32_t column = key - 1;
    for (int32_t p = 0; p < pass - 1; ++p) {
        for (int32_t row = 0; row <= rows - 2 - p; ++row) {
            if (SimSignedWord(cell(row, column)) <= SimSignedWord(cell(row + 1, column))) continue;
            for (int32_t c = 0; c < columns; ++c)
                std::swap(cell(row, c), cell(row + 1, c));
        }
    }

    if (!WriteRegisters(s.operands[6], s.DestinationText(), rows * columns,
                        [&](int32_t at) { return table[size_t(at)]; }))
        return SimResult::OperandError;
    ++pass;
    return SimResult::Done;
}

} // namespace qv
