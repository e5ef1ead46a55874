/*
 * Runs one request and reply with the controller per call, and reports a link failure before the
 * reply's own bytes are judged.
 */
#include "link/ControllerClock.h"

#include "link/RoadSteps.h"

namespace qv {

ClockReading ReadControllerClock(OnlineState& online) {
    const auto request = BuildClockReadFrame(online.station);
    uint8_t reply[kClockReadReplyLength] = {};
    ClockReading reading;
    reading.message = RoadExchange(online, request.data(), kClockReadFrameLength, reply, sizeof reply);
    // After a link failure the reply bytes prove nothing, so time keeps its default and the caller
    // must check message first.
    if (reading.message != 0) return reading;
    const auto time = ClockFromReadReply(reply);
    if (!time) {
        reading.message = kMsgClockReadFailed;
        return reading;
    }
    reading.time = *time;
    return reading;
}

int32_t SendControllerClock(OnlineState& online, const ClockTime& time) {
    const auto request = BuildClockSetFrame(online.station, time);
    uint8_t reply[kClockSetReplyLength] = {};
    const int32_t message = RoadExchange(online, request.data(), kClockSetFrameLength, reply, sizeof reply);
    if (message != 0) return message;
    return IsClockSetReply(reply) ? 0 : kMsgClockSetFailed;
}

} // namespace qv
