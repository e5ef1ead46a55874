#pragma once
// One synchronous scan of the simulated controller: the RUN specials and
// clock relays, the statement list with the watchdog, the error summary, the
// model code, the clock registers, RUN control by M8035 to M8037, the step
// and annunciator monitors, the display image, the input rules and the
// previous-scan copy of the bit areas. The caller holds the image for the
// whole scan.
#include <cstdint>

namespace qv {

struct SimRunState;
class SimDisplayBoard;

// Status of the error summary: 0 normal, 1 error, 2 warning, with its code.
struct SimScanStatus {
    int32_t kind = 0;
    int32_t code = 0;
};

// display: where the scan publishes the display image (none when null).
SimScanStatus RunSimScan(SimRunState& state, SimDisplayBoard* display = nullptr);

} // namespace qv
