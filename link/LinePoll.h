#pragma once
// The line poll of a modem connection: every 15 s, while connected, the
// version word is read to keep the line in use; a failed read ends the poll
// (the reply itself is not used).
#include <cstdint>

namespace qv {

class OnlineState;

inline constexpr uint32_t kLinePollPeriodMs = 15000;

// One poll: the version-word request (0x03, register 0x627A, one word, 7-byte
// reply). True when the link answered; false without a connected link.
bool PollLineVersion(OnlineState& online);

} // namespace qv
