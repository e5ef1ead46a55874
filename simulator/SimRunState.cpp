/*
 * Picks the stored or freshly decoded statement for the interpreter and reads the clock that ends
 * an overlong or aborted scan.
 */
#include "simulator/SimRunState.h"

#include "simulator/SimClock.h"

namespace qv {

const SimInstruction& SimRunState::InstructionAt(int32_t index, SimInstruction& scratch) const {
    if (decodeMode == SimDecodeMode::Once) return decoded[size_t(index)];
    scratch = DecodeSimStatement(statements[size_t(index)].text, ranges);
    return scratch;
}

void SimRunState::ReadWatchdogClock() {
    // The unsigned difference stays correct when the millisecond counter wraps.
    if (Milliseconds() - scanStartMs > kSimWatchdogMs) {
        runFlag = 0;
        watchdogFired = 1;
    } else if (abortScan.load(std::memory_order_relaxed)) {
        // An abort leaves runFlag unchanged, unlike a timeout.
        watchdogFired = 1;
    }
}

uint32_t SimRunState::Milliseconds() const {
    return clock ? clock->Milliseconds() : 0;
}

} // namespace qv
