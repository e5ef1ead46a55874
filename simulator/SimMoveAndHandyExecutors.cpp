// MOV and the handy instructions that keep state across scans: ten-key
// input, special timer, teaching timer, incremental and absolute drums.
#include "simulator/CSimCpu.h"
#include "simulator/SimRunState.h"

namespace qv {

// AppliedGuard returns a result of 0 or more when the statement is finished already and a negative
// value when the move should go ahead. The load comes first, so a source that cannot be read
// leaves the destination unwritten.
int32_t CSimCpu::ExecMOV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t result = AppliedGuard(s, drive, index); result >= 0) return result;
    int32_t value = 0;
    if (!LoadResolved(s.operands[0], value) || !StoreResolved(s.operands[1], value))
        return SimResult::OperandError;
    return SimResult::Done;
}

// Stores the bits through consecutive operand slots from first on; the caller must have as many
// slots there as bits. It stops at the first refused store, and bits stored before that stay
// written.
bool CSimCpu::StoreBits(const SimOperand* first, std::initializer_list<int32_t> bits) {
    for (int32_t bit : bits)
        if (!StoreResolved(*first++, bit)) return false;
    return true;
}

// Enters decimal digits from ten key inputs, shifting each new digit in from the right. Flags 0 to
// 9 show the accepted key and flag 10 shows that a key is down.
int32_t CSimCpu::ExecTKY(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    const size_t at = size_t(*index);
    const int32_t edge = m_state.edges[at];
    int32_t& memory = m_state.tenKeyMemory[at];
    // The drive was off at the previous execution, so no key counts as held and the first one
    // pressed is taken as new.
    if (edge == 0) memory = -1;
    const SimOperand* keys = s.Extra().data();
    const SimOperand* flags = s.Extra().data() + 10;
    if (drive != 1) {
        // Clearing the flags needs only token 3, so the other tokens are not demanded while the
        // drive is off. The number entered so far is kept.
        if (!s.Has(3)) return SimResult::MissingToken;
        for (int32_t k = 0; k < 11; ++k)
            if (!StoreResolved(flags[k], 0)) return SimResult::OperandError;
        return SimResult::Done;
    }
    if (!s.HasNeeded()) return SimResult::MissingToken;
    int32_t pressed = -1, count = 0;
    for (int32_t k = 0; k < 10; ++k) {
        int32_t v = 0;
        if (!LoadResolved(keys[k], v)) return SimResult::OperandError;
        if (v == 1) pressed = k, ++count;
    }
    if (count == 0) return StoreResolved(flags[10], 0) ? SimResult::Done : SimResult::OperandError;
    // With several keys down nothing changes: number, flags and remembered key stay as they were.
    if (count > 1) return SimResult::Done;
    if (!StoreResolved(flags[10], 1)) return SimResult::OperandError;
    int32_t number = 0;
    if (!LoadResolved(s.operands[0], number)) return SimResult::OperandError;
    // Clears the ten key flags so that only the accepted key's flag is on afterwards.
    for (int32_t k = 0; k < 10; ++k)
        if (!StoreResolved(flags[k], 0)) return SimResult::OperandError;
    // A key held over several scans adds its digit once, because it equals the remembered key from
    // the second scan on. The product is formed in 64 bits, so a large register value cannot
    // overflow a signed int.
    if (pressed != memory) number = int32_t(int64_t(number) * 10 + pressed);
    memory = pressed;
    if (!StoreResolved(flags[pressed], 1)) return SimResult::OperandError;
    // Keeps the last 4 or 8 digits: 1234 followed by key 5 gives 12345, stored as 2345 in the
    // 16-bit form.
    number %= s.is32 ? 100000000 : 10000;
    return StoreResolved(s.operands[1], number) ? SimResult::Done : SimResult::OperandError;
}

// Drives four outputs from one timer, in slots 1 to 4: on until the delay after the fall ends, on
// during that delay, on during the delay after the rise, and on from the end of the rise delay, or
// from the fall, until the fall delay ends. Time runs in tenths of a second.
int32_t CSimCpu::ExecSTMR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (!s.HasNeeded()) return SimResult::MissingToken;
    // A timer the model does not have is an operand error.
    if (!m_state.ranges.IsT(s.number) || s.number >= SimDeviceImage::kTimerCells)
        return SimResult::OperandError;
    SimDeviceImage& im = m_state.image;
    const size_t n = size_t(s.number);
    const int32_t edge = m_state.edges[size_t(*index)];
    const uint32_t now = m_state.Milliseconds() / 100;
    const SimOperand* out = &s.operands[1];
    auto fail = [] { return SimResult::OperandError; };
    int32_t m = 0;
    if (drive == 1 && edge == 0) {
        if (!StoreBits(out, {1, 0, 1, 0})) return fail();
        im.tStamp[n] = now, im.tValue[n] = 0;
        return SimResult::Done;
    }
    if (drive == 0 && edge == 1) {
        if (!StoreBits(out, {1, 1, 0, 1})) return fail();
        im.tStamp[n] = now, im.tValue[n] = 0;
        return SimResult::Done;
    }
    // A stamp of 0 marks that no delay is running.
    const bool timing = im.tStamp[n] != 0;
    if (drive == 0 && !timing) return SimResult::Done;
    if (!LoadResolved(s.operands[0], m)) return fail();
    // Adds the time since the last stamp to the value so far: 7 with stamp 500 and now 503 gives
    // 10. Value and stamp are then stored together, so no interval is counted twice.
    const uint16_t v = uint16_t(im.tValue[n] + now - im.tStamp[n]);
    if (drive == 1) {
        if (timing && v < m) {
            if (!StoreBits(out, {1, 0, 1, 0})) return fail();
            im.tValue[n] = v, im.tStamp[n] = now;
        } else {
            if (!StoreBits(out, {1, 0, 0, 1})) return fail();
            // Holds the value at the preset; with the stamp cleared, later scans come back to this
            // branch while the drive stays on.
            im.tValue[n] = uint16_t(m);
            if (timing) im.tStamp[n] = 0;
        }
        return SimResult::Done;
    }
    if (v < m) {
        if (!StoreBits(out, {1, 1, 0, 1})) return fail();
        im.tValue[n] = v, im.tStamp[n] = now;
    } else {
        if (!StoreBits(out, {0, 0, 0, 0})) return fail();
        im.tValue[n] = v, im.tStamp[n] = 0;
    }
    return SimResult::Done;
}

// Measures how long the drive stays on and writes the scaled time to slot 0. A rise clears both
// the measured time and the result; a fall clears only the measured time, so the taught result
// remains.
int32_t CSimCpu::ExecTTMR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (!s.HasNeeded()) return SimResult::MissingToken;
    const int32_t edge = m_state.edges[size_t(*index)];
    if (drive == 1 && edge == 0)
        return StoreResolved(s.operands[2], 0) && StoreResolved(s.operands[0], 0) ? SimResult::Done
                                                                                  : SimResult::OperandError;
    if (drive == 0 && edge == 1)
        return StoreResolved(s.operands[2], 0) ? SimResult::Done : SimResult::OperandError;
    if (drive == 0) return SimResult::Done;
    int32_t mode = 0, onTime = 0;
    if (!LoadResolved(s.operands[3], mode) || mode < 0 || mode > 2) return SimResult::OperandError;
    if (!LoadResolved(s.operands[1], onTime)) return SimResult::OperandError;
    onTime = int32_t(uint16_t(onTime + m_state.tenthSecondDelta));
    if (!StoreResolved(s.operands[2], onTime)) return SimResult::OperandError;
    // A measured time of 37 gives 3, 37 or 370 for mode 0, 1 or 2.
    const int32_t taught = mode == 0 ? onTime / 10 : mode == 1 ? onTime : onTime * 10;
    return StoreResolved(s.operands[0], taught) ? SimResult::Done : SimResult::OperandError;
}

// Steps through n outputs, moving on when the counter equals the set value of the current step.
// Counter and step are each read and written through separate slots: 1 and 2, 3 and 4.
int32_t CSimCpu::ExecINCD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    // Cleared at each execution, whatever the drive, so the completion flag set below lasts only
    // until the statement runs again.
    if (!StoreResolved(s.operands[5], 0)) return SimResult::OperandError;
    if (!s.HasNeeded()) return SimResult::MissingToken;
    int32_t n = 0;
    if (!LoadResolved(s.operands[0], n)) return SimResult::OperandError;
    const int32_t edge = m_state.edges[size_t(*index)];
    if (drive == 0 && edge == 0) return SimResult::Done;
    auto fail = [] { return SimResult::OperandError; };
    if (drive != edge) {
        // Rising: the first output on; falling: all off. Both restart the
        // counter and the step.
        if (!StoreResolved(s.operands[2], 0) || !StoreResolved(s.operands[4], 0)) return fail();
        std::string output = s.DestinationText();
        for (int32_t j = 0; j < n; ++j, output = NextDevice(output))
            if (!WriteOperand(output, drive == 1 && j == 0 ? 1 : 0, 0)) return fail();
        return SimResult::Done;
    }
    int32_t count = 0, step = 0;
    if (!LoadResolved(s.operands[1], count) || !LoadResolved(s.operands[3], step)) return fail();
    std::string setValue = s.SourceText(), output = s.DestinationText();
    for (int32_t j = 0; j < n; ++j, setValue = NextDevice(setValue), output = NextDevice(output)) {
        int32_t target = 0;
        // Each output is switched off as it is passed, and only the one of the current step is
        // switched on again.
        if (!ReadOperand(setValue, target, 16) || !WriteOperand(output, 0, 0)) return fail();
        if (j != step) continue;
        if (count != target) {
            if (!WriteOperand(output, 1, 0)) return fail();
            continue;
        }
        // After the last step the drum starts over: first output on, counter and step 0,
        // completion flag on.
        if (j == n - 1) {
            if (!StoreResolved(s.operands[2], 0) || !StoreResolved(s.operands[4], 0) ||
                !WriteOperand(s.DestinationText(), 1, 0) || !StoreResolved(s.operands[5], 1))
                return fail();
        } else {
            if (!StoreResolved(s.operands[2], 0) || !StoreResolved(s.operands[4], step + 1) ||
                !WriteOperand(NextDevice(output), 1, 0))
                return fail();
        }
        // Needed because the next pass would switch off the output just turned on for step + 1.
        break;
    }
    return SimResult::Done;
}

// Compares one counter with n pairs of limits, each pair controlling one output. An unreadable n
// is reported even with the drive off, when the outputs otherwise keep their state.
int32_t CSimCpu::ExecABSD(const SimInstruction& s, int32_t drive, int32_t*, int32_t, int32_t) {
    if (!s.HasNeeded()) return SimResult::MissingToken;
    int32_t n = 0;
    if (!LoadResolved(s.operands[0], n)) return SimResult::OperandError;
    if (drive != 1) return SimResult::Done;
    const int32_t width = s.is32 ? 32 : 16;
    auto value = [&](int32_t v) { return s.is32 ? v : SimSignedWord(v); };
    std::string table = s.SourceText(), output = s.DestinationText();
    for (int32_t i = 0; i < n; ++i, output = NextDevice(output)) {
        int32_t low = 0, high = 0, count = 0;
        if (!ReadOperand(table, low, width)) return SimResult::OperandError;
        table = NextFillPosition(table, s.is32);
        if (!ReadOperand(table, high, width)) return SimResult::OperandError;
        table = NextFillPosition(table, s.is32);
        if (!LoadResolved(s.operands[1], count)) return SimResult::OperandError;
        low = value(low), high = value(high), count = value(count);
        // Equal limits leave the output untouched; the table has already moved past the pair, so
        // later outputs stay matched to theirs.
        if (low == high) continue;
        // The lower limit is included and the upper is not: 40 and 140 switch on at 40 and off at
        // 140. With low above high the range wraps: 160 and 60 are on from 160 up and below 60.
        const bool on = low < high ? low <= count && count < high : count < high || count >= low;
        if (!WriteOperand(output, on ? 1 : 0, 0)) return SimResult::OperandError;
    }
    return SimResult::Done;
}

} // namespace qv
