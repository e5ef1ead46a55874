// Comparison contacts: compare two values and combine the outcome with the
// accumulator as a load, series or parallel contact would.
#include "simulator/CSimCpu.h"
#include "simulator/SimRunState.h"

namespace qv {

int32_t CSimCpu::CompareContact(const SimInstruction& s, int32_t combining) {
    if (!s.HasNeeded()) return SimResult::MissingToken;
    int32_t a = 0, b = 0;
    if (!LoadResolved(s.operands[0], a) || !LoadResolved(s.operands[1], b)) return SimResult::OperandError;
    if (!s.is32) a = SimSignedWord(a), b = SimSignedWord(b);
    bool r = false;
    switch (s.kind) {
    case SimCompare::EQ:
        r = a == b;
        break;
    case SimCompare::GT:
        r = a > b;
        break;
    case SimCompare::LT:
        r = a < b;
        break;
    case SimCompare::NE:
        r = a != b;
        break;
    case SimCompare::LE:
        r = a <= b;
        break;
    default:
        r = a >= b;
        break;
    }
    uint8_t& acc = m_state.logic.accumulator;
    if (combining == 0)
        acc = uint8_t((acc << 1) | (r ? 1 : 0));
    else if (combining == 1 && !r)
        acc &= uint8_t(0xFE);
    else if (combining == 2 && r)
        acc |= uint8_t(1);
    return SimResult::Done;
}

// The drive condition and the pulse flag do not matter to a comparison
// contact; the comparison is the instruction's own (s.kind).
#define QV_SIM_COMPARE_CONTACT(name, combining)                                                              \
    int32_t CSimCpu::name(const SimInstruction& s, int32_t, int32_t*, int32_t, int32_t) {                    \
        return CompareContact(s, combining);                                                                 \
    }
QV_SIM_COMPARE_CONTACT(ExecLDEQ, 0)
QV_SIM_COMPARE_CONTACT(ExecLDGT, 0)
QV_SIM_COMPARE_CONTACT(ExecLDLT, 0)
QV_SIM_COMPARE_CONTACT(ExecLDNE, 0)
QV_SIM_COMPARE_CONTACT(ExecLDLE, 0)
QV_SIM_COMPARE_CONTACT(ExecLDGE, 0)
QV_SIM_COMPARE_CONTACT(ExecANDEQ, 1)
QV_SIM_COMPARE_CONTACT(ExecANDGT, 1)
QV_SIM_COMPARE_CONTACT(ExecANDLT, 1)
QV_SIM_COMPARE_CONTACT(ExecANDNE, 1)
QV_SIM_COMPARE_CONTACT(ExecANDLE, 1)
QV_SIM_COMPARE_CONTACT(ExecANDGE, 1)
QV_SIM_COMPARE_CONTACT(ExecOREQ, 2)
QV_SIM_COMPARE_CONTACT(ExecORGT, 2)
QV_SIM_COMPARE_CONTACT(ExecORLT, 2)
QV_SIM_COMPARE_CONTACT(ExecORNE, 2)
QV_SIM_COMPARE_CONTACT(ExecORLE, 2)
QV_SIM_COMPARE_CONTACT(ExecORGE, 2)
#undef QV_SIM_COMPARE_CONTACT

} // namespace qv
