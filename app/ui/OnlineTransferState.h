#pragma once
// What the Read, Write and controller password commands keep between
// commands: the read flags and the write selection the dialogs start from,
// the controller password a family 2-5 program write gives the controller,
// the controller's versions as last read, and whether the program write runs.
#include "link/PlcPasswordCommands.h"
#include "link/ReadSelection.h"
#include "link/WriteSelection.h"

#include <atomic>
#include <cstdint>

namespace qv {

struct OnlineTransferState {
    ReadSelection read;
    WriteSelection write;
    DeferredPlcPassword plcPassword;
    int32_t controllerVersion = -1;
    int32_t firmwareVersion = -1;
    std::atomic<bool> writing{false};
};

} // namespace qv
