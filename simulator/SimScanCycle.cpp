#include "simulator/SimScanCycle.h"

#include "simulator/SimInterpreter.h"
#include "simulator/SimRunState.h"

namespace qv {

namespace {

void InterpretSimList(SimRunState& state) {
    state.scanStartMs = state.Milliseconds();
    state.scanStatements = 0;
    state.watchdogFired = 0;
    const int32_t count = int32_t(state.statements.size());
    for (int32_t index = 0; index < count; ++index) {
        if (InterpretStatement(state, &index) == 1) break;
        // A FOR loop counts its body's statements itself and may have fired
        // the watchdog already.
        if (state.watchdogFired || state.CountStatementForWatchdog()) break;
    }
}

SimScanStatus SummariseSimErrors(SimDeviceImage& im) {
    SimScanStatus status;
    int32_t errorRelay = 0;
    for (int32_t relay : {8060, 8061, 8064, 8065, 8066, 8067})
        if (im.m[size_t(relay)] == 1) errorRelay = relay;
    if (errorRelay) {
        status.kind = 1;
        im.m[8004] = 1;
        im.d[8004] = im.d[size_t(errorRelay)];
        status.code = im.d[8004];
    } else {
        im.m[8004] = 0, im.d[8004] = 0;
    }
    if (im.m[8063] == 1 || im.m[8069] == 1) {
        status.kind = 2;
        im.m[8005] = 1;
        im.d[8005] = im.m[8069] == 1 ? im.d[8069] : im.d[8063];
        status.code = im.d[8005];
    } else {
        im.m[8005] = 0, im.d[8005] = 0;
    }
    return status;
}

} // namespace

SimScanStatus RunSimScan(SimRunState& state) {
    SimDeviceImage& im = state.image;
    const int32_t run = state.runFlag;
    im.m[8000] = run;
    im.m[8001] = !run;
    const bool firstRunScan = run && !state.previousRunFlag;
    im.m[8002] = firstRunScan;
    im.m[8003] = !firstRunScan;
    if (run) InterpretSimList(state);
    state.previousRunFlag = state.runFlag;
    const SimScanStatus status = SummariseSimErrors(im);
    im.CopyBitsToPrevious();
    return status;
}

} // namespace qv
