#pragma once
// The two data words every protected transfer reads before it starts: the
// controller's password level (0xF0EA) and the transfer mask word (0xF0EB)
// from which a masked transfer's open frame is made.
#include "link/OnlineState.h"

#include <cstdint>

namespace qv {

class ProjectDocument;

inline constexpr uint16_t kPasswordLevelAddress = 0xF0EA;
inline constexpr uint16_t kTransferMaskAddress = 0xF0EB;

inline constexpr uint16_t kVersionRegister = 0x627A;
inline constexpr uint16_t kFirmwareRegister = 0x6477;

// A holding register read for a transfer (function 0x03). value: the word,
// or -1 when the controller refused the read (an older controller without
// the register), which leaves the error text alone; linkFailed: the link
// failed (not connected included), with its message in the error text.
struct RegisterReading {
    bool linkFailed = false;
    int32_t value = -1;
};
RegisterReading ReadControllerRegister(ProjectDocument& document, OnlineState& online, uint16_t address);

// The password level: the word when it is 0-4, the word + 1020 from 5 on
// (level word - 4, possibly already unlocked on this connection), -1 on a
// failure, whose reason is then in the document's error text (61486 not
// connected, the link message, 62722 for a reply that is no data read).
int32_t ReadPasswordLevel(ProjectDocument& document, OnlineState& online);

// The transfer mask word, or -1 on a failure, with the reason in the
// document's error text (61486, the link message, 61489 for a reply that is
// no data read).
int32_t ReadTransferMaskWord(ProjectDocument& document, OnlineState& online);

} // namespace qv
