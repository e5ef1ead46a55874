#pragma once
// The two identification-code exchanges, both 14-byte "PW" system commands
// (function 0x6C) whose sub-function and code bytes travel combined with the
// identification mask by exclusive or:
// - the program identification check of the Write command: only the high half
//   of the project's code is sent, and the controller proves it holds the code
//   by answering with the low half;
// - setting the controller identification code: the whole code is sent and
//   must come back.
// The filler bytes of a request carry nothing; the caller draws them (from
// DrawFillerBytes, or fixed ones in tests).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qv {

inline constexpr uint8_t kIdentificationMask = 0x93;
inline constexpr size_t kIdentificationFrameSize = 14;
// Sub-function numbers, sent masked.
inline constexpr uint8_t kProgramIdSubFunction = 4;
inline constexpr uint8_t kControllerIdSubFunction = 1;

using IdentificationFrame = std::array<uint8_t, kIdentificationFrameSize>;
// The filler bytes of one request: bytes 5, 6, 9, 10 and 11 of the program
// identification check; bytes 5, 10 and 11 (the first three) of the
// controller identification request.
using IdentificationFiller = std::array<uint8_t, 5>;

// Five bytes from a pseudo-random generator seeded once per thread.
IdentificationFiller DrawFillerBytes();

// The code as typed: one to eight hexadecimal digits, either case. False
// for any other text.
bool ParseIdentificationCode(std::string_view text, uint32_t& code);

// The program identification check: station, 0x6C, 'P', 'W', 4 masked, two
// filler bytes, code bits 31-24 and 23-16 masked, three filler bytes, CRC-16
// low byte first.
IdentificationFrame BuildProgramIdCheckFrame(uint8_t station, uint32_t code,
                                             const IdentificationFiller& filler);
// True when the reply is the controller's acceptance: 0x6C 'P' 'W', the
// sub-function 4 and 'R' (bytes 4 and 7), and the code's bits 15-8 and 7-0
// in bytes 9 and 10, all masked. A reply shorter than 14 bytes is refused.
bool IsProgramIdReplyValid(std::span<const uint8_t> reply, uint32_t code);

// The controller identification request: station, 0x6C, 'P', 'W', 1 masked,
// a filler byte, the four code bytes (high byte first) masked, two filler
// bytes, CRC-16 low byte first.
IdentificationFrame BuildControllerIdFrame(uint8_t station, uint32_t code,
                                           const IdentificationFiller& filler);
// True when the reply is 0x6C 'P' 'W' with status 1 and the four code bytes
// in the order sent, masked. A reply shorter than 14 bytes is refused.
bool IsControllerIdReplyValid(std::span<const uint8_t> reply, uint32_t code);

} // namespace qv
