#pragma once
// The CRC-16 that closes every binary frame, low byte first.
#include <cstddef>
#include <cstdint>

namespace qv {

// Appends the CRC-16 of frame[0..length) at frame[length] and frame[length+1];
// returns the CRC.
uint16_t AppendFrameCrc(uint8_t* frame, size_t length);

// Whether the last two of length bytes are the CRC-16 of the bytes before
// them, low byte first; false for a null reply or fewer than 2 bytes. Replies
// read outside CommandSend (ReadRaw) are checked with it.
bool CheckReplyCrc(const uint8_t* reply, size_t length);

} // namespace qv
