// MOV, and the common start of the applied executors.
#include "simulator/CSimCpu.h"
#include "simulator/SimRunState.h"

namespace qv {

// Gives a final result code when the instruction ends here and -1 when the executor should go on.
// A pulse instruction whose edge cell is nonzero is Done before its operands are even checked.
int32_t CSimCpu::AppliedGuard(const SimInstruction& s, int32_t drive, const int32_t* index) const {
    if (s.pulse && m_state.edges[size_t(*index)] != 0) return SimResult::Done;
    if (drive != 1) return SimResult::Done;
    if (!s.HasNeeded()) return SimResult::MissingToken;
    return -1;
}

int32_t CSimCpu::ExecMOV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t result = AppliedGuard(s, drive, index); result >= 0) return result;
    int32_t value = 0;
    // The load runs first, so a refused source leaves the destination unwritten.
    if (!LoadResolved(s.operands[0], value) || !StoreResolved(s.operands[1], value))
        return SimResult::OperandError;
    return SimResult::Done;
}

} // namespace qv
