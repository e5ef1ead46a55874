#include "simulator/SimScanCycle.h"

#include "simulator/SimClock.h"
#include "simulator/SimDisplayBoard.h"
#include "simulator/SimInterpreter.h"
#include "simulator/SimRunState.h"

namespace qv {

namespace {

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

void WriteSimClockRegisters(SimDeviceImage& im, const SimLocalTime& t) {
    const int32_t values[] = {t.second, t.minute, t.hour, t.day, t.month, t.year, t.weekday};
    for (size_t k = 0; k < 7; ++k)
        im.d[8013 + k] = uint16_t(values[k]);
}

// M8035 with D8035 naming an input (its decimal digits read as octal, at
// most 377): the RUN flag follows that input; then M8036 forces RUN and
// M8037 forces STOP.
void ApplySimRunRelays(SimRunState& state) {
    SimDeviceImage& im = state.image;
    if (im.m[8035] == 1) {
        const uint32_t digits = im.d[8035];
        const uint32_t hundreds = digits / 100, tens = digits / 10 % 10, ones = digits % 10;
        if (digits <= 377 && hundreds < 4 && tens < 8 && ones < 8)
            state.runFlag = im.x[hundreds * 64 + tens * 8 + ones] == 1 ? 1 : 0;
    }
    if (im.m[8036] == 1) state.runFlag = 1;
    if (im.m[8037] == 1) state.runFlag = 0;
}

// D8040 to D8047: the lowest active steps of S0 to S899, ascending, 0 for
// the registers left over; M8046 tells whether any step is active.
void MonitorSimSteps(SimDeviceImage& im) {
    size_t filled = 0;
    for (int32_t step = 0; step < 900 && filled < 8; ++step) {
        if (im.s[size_t(step)] != 1) continue;
        im.d[8040 + filled++] = uint16_t(step);
    }
    im.m[8046] = filled > 0;
    for (; filled < 8; ++filled)
        im.d[8040 + filled] = 0;
}

// M8048 and D8049: the first active annunciator of S900 to S999.
void MonitorSimAnnunciators(SimDeviceImage& im) {
    im.d[8049] = 0;
    im.m[8048] = 0;
    for (int32_t step = 900; step <= 999; ++step) {
        if (im.s[size_t(step)] != 1) continue;
        im.m[8048] = 1;
        im.d[8049] = uint16_t(step);
        break;
    }
}

} // namespace

SimScanStatus RunSimScan(SimRunState& state, SimDisplayBoard* display) {
    SimDeviceImage& im = state.image;
    const int32_t run = state.runFlag;
    im.m[8000] = run;
    im.m[8001] = !run;
    const bool firstRunScan = run && !state.previousRunFlag;
    im.m[8002] = firstRunScan;
    im.m[8003] = !firstRunScan;
    state.clockRelays.CopyTo(im);
    if (run) InterpretStatementList(state);
    state.previousRunFlag = state.runFlag;
    const SimScanStatus status = SummariseSimErrors(im);
    im.d[8001] = uint16_t(uint32_t(state.modelCode));
    WriteSimClockRegisters(im, state.clock ? state.clock->LocalTime() : SystemSimLocalTime());
    ApplySimRunRelays(state);
    if (im.m[8047] == 1) MonitorSimSteps(im);
    if (im.m[8049] == 1) MonitorSimAnnunciators(im);
    if (display) display->Publish(im, state.ranges);
    EvaluateSimInputRules(state);
    im.CopyBitsToPrevious();
    state.clockRelays.running.store(state.runFlag, std::memory_order_relaxed);
    return status;
}

} // namespace qv
