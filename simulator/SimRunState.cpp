#include "simulator/SimRunState.h"

#include "simulator/SimClock.h"

namespace qv {

const SimInstruction& SimRunState::InstructionAt(int32_t index, SimInstruction& scratch) const {
    if (decodeMode == SimDecodeMode::Once) return decoded[size_t(index)];
    scratch = DecodeSimStatement(statements[size_t(index)].text, ranges);
    return scratch;
}

uint32_t SimRunState::Milliseconds() const {
    return clock ? clock->Milliseconds() : 0;
}

} // namespace qv
