/*
 * Gives a direct pointer into the D or W image when a whole run of 16-bit registers lies there in
 * sequence, otherwise null.
 */
#include "simulator/SimRegisterStrings.h"

#include "simulator/SimRunState.h"

namespace qv {

uint16_t* CSimCpu::RegisterRun(const SimOperand& first, std::string_view text, int32_t count) const {
    if (count <= 0 || first.kind != SimOperandKind::Cell || first.width != 16) return nullptr;
    if (first.letter != 'D' && first.letter != 'W') return nullptr;
    if (!SimSuccessorMovesNumber(text, first)) return nullptr;
    const SimDeviceRanges& r = m_state.ranges;
    const int64_t from = first.number, to = first.number + count - 1;
    if (first.letter == 'W') return r.IsW(from) && r.IsW(to) ? m_state.image.w.data() + from : nullptr;
    // The general and special D ranges make one run only where they meet.
    const bool oneRange = to <= r.dMax || from >= r.dSpecialMin || r.dMax + 1 == r.dSpecialMin;
    // Valid ends alone are not enough for D: a run from dMax to dSpecialMin could span a gap
    // between them.
    return r.IsD(from) && r.IsD(to) && oneRange ? m_state.image.d.data() + from : nullptr;
}

} // namespace qv
