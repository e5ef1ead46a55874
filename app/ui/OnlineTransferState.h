#pragma once
// What the Read, Write and controller password commands keep between
// commands: the read flags and the write selection the dialogs start from,
// the controller password a family 2-5 program write gives the controller,
// the controller's versions as last read, and whether the program write runs.
#include "link/ConnectionFirmware.h"
#include "link/PlcPasswordCommands.h"
#include "link/ReadSelection.h"
#include "link/WriteSelection.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace qv {

struct OnlineTransferState {
    ReadSelection read;
    WriteSelection write;
    DeferredPlcPassword plcPassword;
    int32_t controllerVersion = -1;
    int32_t firmwareVersion = -1;
    std::atomic<bool> writing{false};
    // A read run inside another exchange (synchronous update) failed half
    // way: the project closes once that exchange has ended, as the document
    // is still in its hands until then.
    bool closeProjectAfterRoad = false;
    // The firmware version the last connect read, while its connection
    // lasts.
    ConnectionFirmware connectFirmware;
};

// The controller password a transfer's password gate accepted becomes the
// last controller password (the level as the remainder of 4 the transfers
// keep), the one the next program write gives the controller.
inline void KeepControllerPassword(OnlineTransferState& state, const std::string& password,
                                   int32_t levelRemainder) {
    state.plcPassword.password = password;
    state.plcPassword.level = levelRemainder;
}

} // namespace qv
