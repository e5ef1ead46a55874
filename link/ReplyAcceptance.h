#pragma once
// What callers check of a reply after CommandSend returned 0: the function
// byte echoes the request's (an exception reply has bit 7 set and never
// does), and data words follow the byte count, high byte first; and what
// the link checks before it hands a reply over: that it answers its request.
#include <algorithm>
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

// The data bytes a read request ([st][fn][address][count][CRC], 8 bytes)
// asks for: one bit a coil for function 0x01, two bytes a word for 0x03,
// 0x66 and 0x6B. -1 for any other request.
inline int32_t ReadRequestDataBytes(const uint8_t* request, uint32_t requestLength) {
    if (request == nullptr || requestLength != 8) return -1;
    const uint32_t count = uint32_t(request[4] << 8 | request[5]);
    switch (request[1]) {
    case 0x01:
        return int32_t((count + 7) / 8);
    case 0x03:
    case 0x66:
    case 0x6B:
        return int32_t(2 * count);
    default:
        return -1;
    }
}

// The reply to a write of coils or registers: the request's station,
// function, address and value or quantity, and the CRC.
inline constexpr uint32_t kWriteEchoLength = 8;

// Whether the request is a write its reply echoes: a single coil (0x05) or
// register (0x06), [st][fn][address][value][CRC], or several coils (0x0F)
// or registers (0x10), [st][fn][address][quantity][n][n data bytes][CRC].
inline bool IsEchoedWrite(const uint8_t* request, uint32_t requestLength) {
    if (request == nullptr || requestLength < 8) return false;
    switch (request[1]) {
    case 0x05:
    case 0x06:
        return requestLength == 8;
    case 0x0F:
    case 0x10:
        return requestLength > 9 && requestLength == 9u + request[6];
    default:
        return false;
    }
}

// The cam table frames (0x20 writes a table, 0x21 reads one):
// [st][fn][0][part][...] with part 0 the header, 1 a block of points, 2
// the end. The reply length each expects: 8 for every write frame but a
// block (9); 28 for a header read, 8m + 9 for a block of m points (byte 4
// of the request is 8m + 2), 8 for the end. 0 for any other request.
inline constexpr uint8_t kCamWriteFunction = 0x20;
inline constexpr uint8_t kCamReadFunction = 0x21;
inline uint32_t CamReplyLength(const uint8_t* request, uint32_t requestLength) {
    if (request == nullptr || requestLength < 8 || request[2] != 0) return 0;
    const bool read = request[1] == kCamReadFunction;
    if (!read && request[1] != kCamWriteFunction) return 0;
    switch (request[3]) {
    case 0:
        return read ? 28 : 8;
    case 1:
        return read ? uint32_t(request[4]) + 7 : 9;
    case 2:
        return 8;
    default:
        return 0;
    }
}

// Whether the length bytes received can answer the request, a read or an
// echoed write, or a cam table frame: the reply comes from the request's station and, when it
// carries the request's function, holds exactly the data asked for (its
// byte count and its length agree with the request), or echoes the write's
// address and value or quantity; a reply with another function byte (an
// exception, say) is left to the caller, who refuses it by that byte. A
// reply of another station, or a short or other one from a late or faulty
// controller, answers nothing. Other requests are not judged here.
inline bool ReplyAnswersRequest(const uint8_t* request, uint32_t requestLength, const uint8_t* reply,
                                uint32_t length) {
    // A cam reply has its request's length; a read's repeats the part, and
    // the table number (header) or the block's size and first index.
    if (const uint32_t camLength = CamReplyLength(request, requestLength); camLength != 0) {
        if (reply == nullptr || length < 2 || reply[0] != request[0]) return false;
        if (reply[1] != request[1]) return true;
        if (length != camLength) return false;
        if (request[1] != kCamReadFunction || request[3] == 2) return true;
        if (reply[2] != 0 || reply[3] != request[3]) return false;
        return request[3] == 0 ? reply[4] == 0x15 && reply[5] == request[5]
                               : std::equal(request + 4, request + 7, reply + 4);
    }
    const int32_t dataBytes = ReadRequestDataBytes(request, requestLength);
    const bool echoed = IsEchoedWrite(request, requestLength);
    if (dataBytes < 0 && !echoed) return true;
    if (reply == nullptr || length < 2 || reply[0] != request[0]) return false;
    if (reply[1] != request[1]) return true;
    if (echoed) return length == kWriteEchoLength && std::equal(request + 2, request + 6, reply + 2);
    return length == ReadReplyLength(uint32_t(dataBytes)) && reply[2] == uint32_t(dataBytes);
}

} // namespace qv
