// Contacts, block combination, the logic stack and INV: they change only
// the accumulator and the logic stack.
#include "simulator/CSimCpu.h"
#include "simulator/SimRunState.h"

namespace qv {

namespace SimContactKind {
// The accumulator is a byte used as a small stack of logic results: bit 0 is the current one and
// older ones lie above it. A load shifts a new result in, series and parallel contacts change bit
// 0 alone, and the block instructions fold the two lowest bits into one, so each needs an earlier
// load to have left a second result. The logic stack saves and restores the whole byte. The kinds
// here choose how ContactTest judges a bit.
enum : int32_t { Plain = 0, Rising = 1, Falling = 2, Inverted = 3 };
}

// Sets result to 0 or 1 and returns Done; on a refused operand result is not set. Callers treat a
// nonzero code as failure, so Done has to be 0.
int32_t CSimCpu::ContactTest(const SimOperand& op, int32_t kind, int32_t& result) const {
    int32_t v = 0;
    if (!LoadResolved(op, v)) return SimResult::OperandError;
    switch (kind) {
    case SimContactKind::Plain:
        result = v == 1;
        break;
    case SimContactKind::Rising:
        // The previous value is read only when the current one does not decide.
        result = v == 1 && PreviousBitOf(op) == 0;
        break;
    case SimContactKind::Falling:
        // Needs both a current 0 and a previous 1; a bit that stays at 0 gives no pulse.
        result = v == 0 && PreviousBitOf(op) == 1;
        break;
    default:
        result = v != 1;
        break;
    }
    return SimResult::Done;
}

int32_t CSimCpu::ExecLD(const SimInstruction& s, int32_t*, int32_t kind) {
    if (!s.Has(1)) return SimResult::MissingToken;
    int32_t result = 0;
    if (const int32_t code = ContactTest(s.operands[0], kind, result)) return code;
    SimLogicState& logic = m_state.logic;
    // The old result moves up to bit 1 and waits for a block instruction. Eight results fit; a
    // ninth load pushes the oldest out.
    logic.accumulator = uint8_t((logic.accumulator << 1) | result);
    return SimResult::Done;
}

int32_t CSimCpu::SeriesContact(const SimInstruction& s, int32_t kind) {
    if (!s.Has(1)) return SimResult::MissingToken;
    int32_t result = 0;
    if (const int32_t code = ContactTest(s.operands[0], kind, result)) return code;
    // A closed contact leaves the result as it is; an open one clears bit 0 and keeps the waiting
    // results above.
    if (!result) m_state.logic.accumulator &= uint8_t(0xFE);
    return SimResult::Done;
}

int32_t CSimCpu::ParallelContact(const SimInstruction& s, int32_t kind) {
    if (!s.Has(1)) return SimResult::MissingToken;
    int32_t result = 0;
    if (const int32_t code = ContactTest(s.operands[0], kind, result)) return code;
    if (result) m_state.logic.accumulator |= uint8_t(1);
    return SimResult::Done;
}

int32_t CSimCpu::ExecAND(const SimInstruction& s, int32_t*) {
    return SeriesContact(s, SimContactKind::Plain);
}
int32_t CSimCpu::ExecANI(const SimInstruction& s, int32_t*) {
    return SeriesContact(s, SimContactKind::Inverted);
}
int32_t CSimCpu::ExecANDP(const SimInstruction& s, int32_t*) {
    return SeriesContact(s, SimContactKind::Rising);
}
int32_t CSimCpu::ExecANDF(const SimInstruction& s, int32_t*) {
    return SeriesContact(s, SimContactKind::Falling);
}
int32_t CSimCpu::ExecOR(const SimInstruction& s, int32_t*) {
    return ParallelContact(s, SimContactKind::Plain);
}
int32_t CSimCpu::ExecORI(const SimInstruction& s, int32_t*) {
    return ParallelContact(s, SimContactKind::Inverted);
}
int32_t CSimCpu::ExecORP(const SimInstruction& s, int32_t*) {
    return ParallelContact(s, SimContactKind::Rising);
}
int32_t CSimCpu::ExecORF(const SimInstruction& s, int32_t*) {
    return ParallelContact(s, SimContactKind::Falling);
}

int32_t CSimCpu::ExecANB(const SimInstruction&, int32_t*) {
    uint8_t& acc = m_state.logic.accumulator;
    // Bit 0 is kept before the shift drops it. With 0b10 the shift leaves 1, and the low 0 then
    // clears it: 1 AND 0 is 0.
    const bool low = acc & 1;
    acc = uint8_t(acc >> 1);
    if (!low) acc &= uint8_t(0xFE);
    return SimResult::Done;
}

int32_t CSimCpu::ExecORB(const SimInstruction&, int32_t*) {
    uint8_t& acc = m_state.logic.accumulator;
    const uint8_t low = acc & 1;
    // After the shift the older result is in bit 0 and the newer is ORed in: 0b01 becomes 1.
    acc = uint8_t((acc >> 1) | low);
    return SimResult::Done;
}

int32_t CSimCpu::ExecMPS(const SimInstruction&, int32_t*) {
    SimLogicState& logic = m_state.logic;
    // Checked before the push, so a full stack is left unchanged.
    if (logic.stack.size() >= SimLogicState::kStackDepth) return SimResult::StackFull;
    logic.stack.push_back(logic.accumulator);
    return SimResult::Done;
}

int32_t CSimCpu::ExecMRD(const SimInstruction&, int32_t*) {
    SimLogicState& logic = m_state.logic;
    if (logic.stack.empty()) return SimResult::StackEmpty;
    // Reads the top without removing it, so several branches can start from one saved state.
    logic.accumulator = logic.stack.back();
    return SimResult::Done;
}

int32_t CSimCpu::ExecMPP(const SimInstruction&, int32_t*) {
    SimLogicState& logic = m_state.logic;
    if (logic.stack.empty()) return SimResult::StackEmpty;
    logic.accumulator = logic.stack.back();
    // The last branch also drops the entry, making room for another MPS.
    logic.stack.pop_back();
    return SimResult::Done;
}

int32_t CSimCpu::ExecINV(const SimInstruction&, int32_t drive, int32_t*) {
    uint8_t& acc = m_state.logic.accumulator;
    // The new bit 0 comes from the drive passed in: 1 gives 0, another value gives 1. The results
    // above it are kept.
    acc = uint8_t((acc & 0xFE) | (drive == 1 ? 0 : 1));
    return SimResult::Done;
}

} // namespace qv
