#pragma once
// What callers check of a reply after CommandSend returned 0: the function
// byte echoes the request's (an exception reply has bit 7 set and never
// does), and data words follow the byte count, high byte first.
#include <cstddef>
#include <cstdint>

namespace qv {

// Byte 1 of reply equals function.
inline bool ReplyFunctionIs(const uint8_t* reply, uint8_t function) {
    return reply[1] == function;
}
// Byte 1 of reply has bit 7 set: the controller refused the request.
inline bool IsExceptionReply(const uint8_t* reply) {
    return (reply[1] & 0x80) != 0;
}
// Data word index (from 0) of a read reply: bytes 3 + 2 * index and the next.
inline uint16_t ReplyWord(const uint8_t* reply, size_t index) {
    return uint16_t(reply[3 + 2 * index] << 8 | reply[4 + 2 * index]);
}
// The reply length a read of byteCount data bytes expects.
inline uint32_t ReadReplyLength(uint32_t byteCount) {
    return byteCount + 5;
}

} // namespace qv
