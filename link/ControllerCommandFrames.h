#pragma once
// The small exchanges of the Write command around its transfers, as request
// bytes and reply checks: the controller model read, the run-state query,
// stop and run, and the project password. (The identification check is in
// IdentificationFrames.h.) Each check takes the reply as read for the
// exchange's expected length and refuses a shorter one.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace qv {

inline constexpr uint32_t kModelReplySize = 7;
// Status, stop, run and password replies.
inline constexpr uint32_t kCommandReplySize = 8;

// Model codes that the Write command refuses whatever the project's model.
bool IsModelNeverWritten(int32_t modelCode);

// Function 0x03, one register at 0x6279 (the controller's model code).
std::array<uint8_t, 8> BuildModelReadFrame(uint8_t station);
// The model code, byte 3 x 256 + byte 4, when byte 1 is 0x03; none for any
// other reply (62731).
std::optional<int32_t> ModelCodeFromReply(std::span<const uint8_t> reply);

// The run state of a status reply: true running ('R' in byte 4), false
// stopped (any other byte 4), none when bytes 1-3 are not 0x6C 0xFF 0x02
// (61517).
std::optional<bool> RunStateFromReply(std::span<const uint8_t> reply);

// Stop ('S', 'T') and run ('R', 'U'): the reply must echo 0x6C 0xFF 0x00 and
// the two command bytes (else 61520 for stop, 61522 for run).
bool IsStopReply(std::span<const uint8_t> reply);
bool IsRunReply(std::span<const uint8_t> reply);

// The project password: any reply with function byte 0x6C (else 62729).
bool IsPasswordReply(std::span<const uint8_t> reply);

} // namespace qv
