/*
 * The slow path of an operand walk: forms each successor's text in turn and resolves only the last
 * one.
 */
#include "simulator/SimOperandWalk.h"

#include "simulator/CSimCpu.h"

namespace qv {

namespace {

SimOperand ResolveForAccess(std::string_view text, SimAccess access, int32_t width) {
    return access == SimAccess::Write ? ResolveWriteOperand(text, width) : ResolveReadOperand(text, width);
}

} // namespace

void SimOperandWalk::AdvanceByText(int64_t steps) {
    // Zero steps keep the operand as already resolved.
    if (steps <= 0) return;
    for (int64_t k = 0; k < steps; ++k)
        m_text = CSimCpu::NextDevice(m_text);
    m_op = ResolveForAccess(m_text, m_access, m_width);
}

} // namespace qv
