#pragma once
// What the SDO dialogs hand the online worker: the checks they make before
// a request, and the request itself, as one value.
#include "canopen/SdoTransaction.h"

#include <cstdint>
#include <string>

namespace qv {

// One piece of work for the worker: the checks alone, or the checks and one
// transaction. modelRefusal 0: no model check.
struct SdoJob {
    enum class Kind { Check, Read, Write };
    Kind kind = Kind::Check;
    int32_t modelRefusal = 0;
    bool checkRunning = false;
    uint8_t node = 0;
    uint16_t index = 0;
    uint8_t subIndex = 0;
    int32_t length = 0;
    int32_t value = 0;
    // A write whose data come from a hexadecimal text (rightmost pair data
    // byte 0) instead of the value.
    bool fromText = false;
    std::string text;
};

// Carries the job out on the calling thread (the worker): the checks, then
// the transaction. A failed check gives CheckRefused with its message.
SdoResult RunSdoJob(OnlineState& online, const SdoJob& job, const SdoPause& pause = SdoSleep);

} // namespace qv
