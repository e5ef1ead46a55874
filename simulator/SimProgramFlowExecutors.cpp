// Program flow: END and FEND end the scan's pass through the list.
#include "simulator/CSimCpu.h"
#include "simulator/SimRunState.h"

namespace qv {

int32_t CSimCpu::ExecFEND(const SimInstruction&, int32_t* index) {
    *index = int32_t(m_state.statements.size()) - 1;
    return SimResult::Done;
}

} // namespace qv
