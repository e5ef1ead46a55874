#pragma once
// One synchronous scan of the simulated controller: the RUN specials, the
// statement list with the watchdog, the error summary and the previous-scan
// copy of the bit areas.
#include <cstdint>

namespace qv {

struct SimRunState;

// Status of the error summary: 0 normal, 1 error, 2 warning, with its code.
struct SimScanStatus {
    int32_t kind = 0;
    int32_t code = 0;
};

SimScanStatus RunSimScan(SimRunState& state);

} // namespace qv
