// Coils, timers, counters, SET, RST and the pulse coils: where the run keeps
// time (timers read the clock whenever their driven OUT runs) and counts
// (counters count rising edges of their drive condition).
#include "simulator/CSimCpu.h"
#include "simulator/SimRunState.h"
#include "simulator/SimTimerKind.h"

namespace qv {

namespace {

// The handlers turn the drive condition, 0 or 1, into writes to the device image. OUT splits into
// timer, counter, step transfer and plain bit, and the step forms of OUT and SET both end in
// ResetActiveSteps. The edges entry of an instruction holds the drive of its earlier execution; it
// is read here and not written, so it must still be the old value when a handler runs. Operand
// failures come back as result codes, mostly before anything is stored.
constexpr int32_t kStepTransferOff = 8040;

} // namespace

int32_t CSimCpu::OutTimer(const SimInstruction& s, int32_t drive, int32_t edge) {
    if (!s.Has(2)) return SimResult::MissingToken;
    int32_t setValue = 0;
    if (!LoadResolved(s.operands[1], setValue)) return SimResult::OperandError;
    SimDeviceImage& im = m_state.image;
    const size_t n = size_t(s.number);
    const SimTimerKind kind = TimerKindOf(s.number);
    // Stored before the drive is looked at, so an undriven timer also shows its current set value,
    // cut to 16 bits.
    im.tSet[n] = uint16_t(setValue);
    // One clock reading per execution of the timer, driven or not.
    const uint32_t now = m_state.Milliseconds() / kind.unitMs;
    if (drive == 1) {
        if (edge == 0) {
            // The rising edge only takes the time stamp, so the time spent undriven is not
            // counted. A retentive timer goes on from the value it had.
            im.tStamp[n] = now;
            if (!kind.retentive) im.tValue[n] = 0, im.tContact[n] = 0;
            return SimResult::Done;
        }
        // Adds the units elapsed since the last execution: value 30, stamp 100 and now 105 give
        // 35. With a set value of 35 the contact closes, and the value then stays at 35.
        const uint16_t v = uint16_t(im.tValue[n] + now - im.tStamp[n]);
        im.tStamp[n] = now;
        if (v >= im.tSet[n])
            im.tValue[n] = im.tSet[n], im.tContact[n] = 1;
        else
            im.tValue[n] = v, im.tContact[n] = 0;
        return SimResult::Done;
    }
    if (!kind.retentive) im.tValue[n] = 0, im.tContact[n] = 0;
    return SimResult::Done;
}

int32_t CSimCpu::OutCounter(const SimInstruction& s, int32_t drive, int32_t edge) {
    SimDeviceImage& im = m_state.image;
    const size_t n = size_t(s.number);
    int32_t setValue = 0;
    // Without drive only the set value is refreshed; count and contact stay until something else
    // resets them.
    if (drive != 1) {
        if (!s.Has(2)) return SimResult::MissingToken;
        if (!LoadResolved(s.operands[1], setValue)) return SimResult::OperandError;
        im.cSet[n] = setValue;
        return SimResult::Done;
    }
    if (s.number > 234) return SimResult::Done;
    if (s.number < 200) {
        // The drive was already on, so this is no new edge; a held drive counts once.
        if (edge == 1) return SimResult::Done;
        if (!s.Has(2)) return SimResult::MissingToken;
        if (!LoadResolved(s.operands[1], setValue)) return SimResult::OperandError;
        im.cSet[n] = setValue;
        // Counts up to the set value and stops there. With a set value of 3, a count of 2 becomes
        // 3 and closes the contact, and later edges leave it at 3. If the set value has dropped
        // below the count, the count is pulled down to it.
        if (uint32_t(im.cValue[n]) < uint32_t(setValue)) im.cValue[n] = int32_t(uint32_t(im.cValue[n]) + 1);
        if (uint32_t(im.cValue[n]) >= uint32_t(setValue))
            im.cValue[n] = setValue, im.cContact[n] = 1;
        else
            im.cContact[n] = 0;
        return SimResult::Done;
    }
    // Counters 200 to 234 take their direction from operand 2: 1 counts down, another value up.
    int32_t down = 0;
    if (!LoadResolved(s.operands[2], down)) return SimResult::OperandError;
    if (edge == 1) return SimResult::Done;
    if (!s.Has(2)) return SimResult::MissingToken;
    if (!LoadResolved(s.operands[1], setValue)) return SimResult::OperandError;
    im.cSet[n] = setValue;
    // A 32-bit counter passes its set value; only its contact follows it.
    if (down == 1) {
        // The step is done unsigned, so passing the end of the range wraps instead of being
        // undefined overflow.
        im.cValue[n] = int32_t(uint32_t(im.cValue[n]) - 1);
        if (uint32_t(im.cValue[n]) <= uint32_t(setValue)) im.cContact[n] = 0;
    } else {
        im.cValue[n] = int32_t(uint32_t(im.cValue[n]) + 1);
        if (uint32_t(im.cValue[n]) >= uint32_t(setValue)) im.cContact[n] = 1;
    }
    return SimResult::Done;
}

// Walks back from the active STL instruction and clears the step of each neighbour marked
// resetsStep, stopping at the first without the mark. A negative activeStl clears nothing.
void CSimCpu::ResetActiveSteps() {
    SimInstruction scratch;
    for (int32_t i = m_state.logic.activeStl; i >= 0; --i) {
        const SimInstruction& step = m_state.InstructionAt(i, scratch);
        if (!step.resetsStep) break;
        StoreResolved(step.operands[0], 0);
    }
}

int32_t CSimCpu::ExecOUT(const SimInstruction& s, int32_t drive, int32_t* index) {
    if (!s.Has(1)) return SimResult::MissingToken;
    const int32_t edge = m_state.edges[size_t(*index)];
    if (s.coil != SimCoilTarget::Bit) {
        // A timer or counter the model does not have is an operand error
        // rather than a write past the image's entries.
        if (!s.numberInRange) return SimResult::OperandError;
        return s.coil == SimCoilTarget::Timer ? OutTimer(s, drive, edge) : OutCounter(s, drive, edge);
    }
    if (m_state.logic.stlMode && s.stepDevice) {
        // In STL mode an OUT to a step works like SET: without drive it writes no 0.
        if (drive != 1 || m_state.image.m[kStepTransferOff] == 1) return SimResult::Done;
        // The new step is set first; if that write is refused, the active steps stay on.
        if (!StoreResolved(s.operands[0], 1)) return SimResult::OperandError;
        ResetActiveSteps();
        return SimResult::Done;
    }
    return StoreResolved(s.operands[0], drive) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecOUTI(const SimInstruction& s, int32_t drive, int32_t*) {
    if (!s.Has(1)) return SimResult::OperandError;
    return StoreResolved(s.operands[0], drive == 1 ? 0 : 1) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecSET(const SimInstruction& s, int32_t drive, int32_t*) {
    if (drive != 1) return SimResult::Done;
    if (!s.Has(1)) return SimResult::MissingToken;
    if (m_state.logic.stlMode && s.stepDevice) {
        // With the step transfer disabled the active step stays as it is:
        // neither is the new step set nor the active one reset.
        if (m_state.image.m[kStepTransferOff] == 1) return SimResult::Done;
        if (!StoreResolved(s.operands[0], 1)) return SimResult::OperandError;
        ResetActiveSteps();
        return SimResult::Done;
    }
    return StoreResolved(s.operands[0], 1) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecRST(const SimInstruction& s, int32_t drive, int32_t*) {
    if (drive != 1) return SimResult::Done;
    if (!s.Has(1)) return SimResult::MissingToken;
    switch (s.firstLetter) {
    case 'X':
    case 'Y':
    case 'M':
    case 'S':
    case 'D':
    case 'V':
    case 'Z':
        return StoreResolved(s.operands[0], 0) ? SimResult::Done : SimResult::OperandError;
    case 'T':
    case 'C':
        if (!StoreResolved(s.operands[0], 0) || !StoreResolved(s.operands[1], 0))
            return SimResult::OperandError;
        return SimResult::Done;
    default:
        return SimResult::Done;
    }
}

int32_t CSimCpu::ExecPLS(const SimInstruction& s, int32_t drive, int32_t* index) {
    if (!s.Has(1)) return SimResult::MissingToken;
    // The bit is written at each execution, so it is 1 for the execution that sees the rising edge
    // and 0 again at the next.
    const int32_t on = drive == 1 && m_state.edges[size_t(*index)] == 0;
    return StoreResolved(s.operands[0], on) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecPLF(const SimInstruction& s, int32_t drive, int32_t* index) {
    if (!s.Has(1)) return SimResult::MissingToken;
    const int32_t on = drive == 0 && m_state.edges[size_t(*index)] == 1;
    return StoreResolved(s.operands[0], on) ? SimResult::Done : SimResult::OperandError;
}

} // namespace qv
