#include "simulator/SimRunState.h"

#include "simulator/SimClock.h"

#include <limits>

namespace qv {

const SimInstruction& SimRunState::InstructionAt(int32_t index, SimInstruction& scratch) const {
    if (decodeMode == SimDecodeMode::Once) return decoded[size_t(index)];
    scratch = DecodeSimStatement(statements[size_t(index)].text, ranges);
    return scratch;
}

bool SimRunState::CountStatementForWatchdog() {
    if (scanStatements < std::numeric_limits<int32_t>::max()) ++scanStatements;
    // Past the first statements the clock is read once every few
    // statements only: a reading costs more than most statements.
    if (scanStatements > kSimWatchdogStatements && scanStatements % kSimWatchdogReadEvery == 0) {
        if (Milliseconds() - scanStartMs > kSimWatchdogMs) {
            runFlag = 0;
            watchdogFired = 1;
        } else if (abortScan.load(std::memory_order_relaxed)) {
            watchdogFired = 1;
        }
    }
    return watchdogFired != 0;
}

uint32_t SimRunState::Milliseconds() const {
    return clock ? clock->Milliseconds() : 0;
}

} // namespace qv
