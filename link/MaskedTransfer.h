#pragma once
// The open and close frames of a masked program transfer. The open frame
// (function 0x67) agrees a mask byte with the controller: the controller's
// transfer mask word gives the mask bits M (high byte, 0x4E when 0) and a
// value byte (low byte, 0xD7 when 0), a random byte E is drawn, and the mask
// of the transfer is E AND M; every program code byte then travels XORed
// with it. The close frame (0x68) ends the transfer with a 16-bit value.
#include "link/OnlineState.h"

#include <array>
#include <cstdint>

namespace qv {

class ProjectDocument;

inline constexpr uint8_t kDefaultMaskBits = 0x4E;
inline constexpr uint8_t kDefaultValueByte = 0xD7;
// The value of the close frame after a read.
inline constexpr uint16_t kReadCloseValue = 0xFF00;

// The open frame of the given bytes: 8 bytes [st][0x67][M][E][Lb][x][CRC],
// x = (Lb AND NOT M) OR (E AND M), or 10 bytes with "R" (read) or "W"
// (write) and a zero byte before the CRC. Returns the length.
uint16_t AssembleTransferOpenFrame(uint8_t station, uint8_t maskBits, uint8_t random, uint8_t valueByte,
                                   bool forRead, bool longFrame, uint8_t* buffer);

// How the random byte of an open frame is drawn: bit 7 forced to 1 or to 0,
// or left as drawn.
enum class RandomTopBit { Free, Set, Clear };
// A random byte with that top bit whose AND with maskBits is not 0; false
// when no byte can have both.
bool DrawOpenRandom(uint8_t maskBits, RandomTopBit topBit, uint8_t& random);

struct TransferOpenRequest {
    std::array<uint8_t, 10> bytes{};
    // 0 when the controller's words could not be read (the reason is then in
    // the document's error text).
    uint16_t length = 0;
    uint8_t mask = 0;
};

// Reads the transfer mask word, the model code and, for VB8, MV200 and
// MV300 controllers, the version, and builds the open frame: VB8, MV200 and
// MV300 from version 5 on take the long frame; older ones the short frame
// with bit 7 of E set; QH the short frame with bit 7 of E clear for a read
// and set for a write; every other model the short frame.
TransferOpenRequest BuildTransferOpenFrame(ProjectDocument& document, OnlineState& online, bool forRead);

// Builds and sends the open frame (4-byte reply, function 0x67) and keeps the
// mask in the document. 1 on success; 0 with the link message, or with the
// error text left as it was for a refused reply.
int32_t OpenMaskedTransfer(ProjectDocument& document, OnlineState& online, bool forRead);

// [st][0x68][0xFF][0x00][value high][value low][CRC], 8 bytes.
uint16_t BuildTransferCloseFrame(uint8_t station, uint16_t value, uint8_t* buffer);

// Sends the close frame (8-byte reply, function 0x68). 1 on success; 0 as
// OpenMaskedTransfer.
int32_t CloseMaskedTransfer(ProjectDocument& document, OnlineState& online, uint16_t value);

} // namespace qv
