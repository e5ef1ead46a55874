#pragma once
// One entry of a slave's object dictionary reached through the controller's
// CANopen gateway: an SDO read or write request, asked again (mode 2) every
// 200 ms while the gateway reports it busy, at most 11 times. The checks the
// dialogs make first (connected, running, the CANopen model family) and the
// texts of the outcomes live here too.
//
// Threads: everything here talks to the line, so it runs on the online
// worker. A transaction holds LinkMutex() from its first request to its
// last, so the monitor's polling never comes between its attempts; the
// pause between attempts is injected (tests pass one that does not sleep).
//
// Replies: [station][0x31][own length][letter][status]..., CRC; the own
// length counts itself, the letter and the payload. A reply is read whole
// before its status is judged (an abort's code bytes lie past the ten bytes
// a read first expects), and every count in it is checked against the
// bytes received: a reply that claims more than it holds is BadReply.
#include "link/OnlineState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

inline constexpr int32_t kSdoMaxAttempts = 11;
inline constexpr uint32_t kSdoRetryPauseMs = 200;
// A read expects 10 reply bytes until a "result ready" reply names the size
// of the result (its byte 7 + 9).
inline constexpr uint32_t kSdoReadFirstReply = 10;
inline constexpr uint32_t kSdoWriteReply = 12;
// The longest reply of a read: 8 data bytes.
inline constexpr uint32_t kSdoReadLongestReply = 17;
inline constexpr int32_t kSdoMaxDataBytes = 8;

inline constexpr int32_t kMsgSdoBadReply = 63003;    // "应答无效!"
inline constexpr int32_t kMsgSdoFailed = 63004;      // "SDO请求失败!"
inline constexpr int32_t kMsgSdoAborted = 63005;     // "SDO中止,代码:"
inline constexpr int32_t kMsgSdoRefused = 63011;     // "请求被拒绝!"
inline constexpr int32_t kMsgSdoStopped = 63016;     // "PLC处于停止状态!"
inline constexpr int32_t kMsgSdoBadLength = 69450;   // a data length outside 1-8 bytes
inline constexpr int32_t kMsgSdoReadNotCan = 62981;  // read: not a CANopen controller
inline constexpr int32_t kMsgSdoWriteNotCan = 62984; // write: not a CANopen controller

enum class SdoOutcome {
    Done,         // status 1; a read's data come with it
    Refused,      // reply byte 2 is 0x31
    BadReply,     // byte 1 is not 0x31, or the reply is not whole and sound
    Failed,       // status 3
    Aborted,      // status 4, with the abort code
    NoAnswer,     // still busy after the 11th attempt
    LinkError,    // the link failed, with its result
    NotConnected, // no connected link: nothing was sent
    BadLength,    // a write of 0 or more than 8 data bytes: nothing was sent
    CheckRefused, // a check before the request refused it, with its message
};

struct SdoResult {
    SdoOutcome outcome = SdoOutcome::NotConnected;
    std::vector<uint8_t> data;      // Done (read): the data bytes, least significant first
    std::array<uint8_t, 4> abort{}; // Aborted: the code bytes, least significant first
    int32_t linkResult = 0;         // LinkError
    int32_t checkMessage = 0;       // CheckRefused
    int32_t attempts = 0;           // requests sent
    uint32_t expectedReply = 0;     // the reply length the last attempt expected
};

using SdoPause = std::function<void(uint32_t ms)>;
// Sleeps on the calling thread.
void SdoSleep(uint32_t ms);

// 0 when the controller is connected and running; otherwise the message:
// 61486 not connected (nothing sent), 61488 / 61459 / 61489 the link, 61517
// a reply that is no status reply, 63016 stopped.
int32_t SdoRunningRefusal(OnlineState& online);
// 0 when the connected controller is of the CANopen family; otherwise
// 61486, the link's message, 62731 for a refused model read, or refusal.
int32_t SdoModelRefusal(OnlineState& online, int32_t refusal);

SdoResult SdoRead(OnlineState& online, uint8_t node, uint16_t index, uint8_t subIndex,
                  const SdoPause& pause = SdoSleep);
// The write of length bytes of value (least significant first, zero beyond
// its fourth byte).
SdoResult SdoWriteValue(OnlineState& online, uint8_t node, uint16_t index, uint8_t subIndex, int32_t length,
                        int32_t value, const SdoPause& pause = SdoSleep);
// The write of length bytes from a hexadecimal text whose rightmost pair is
// data byte 0.
SdoResult SdoWriteText(OnlineState& online, uint8_t node, uint16_t index, uint8_t subIndex, int32_t length,
                       const std::string& text, const SdoPause& pause = SdoSleep);

// "(Error Code: B3B2 B1B0)".
std::string FormatSdoAbortCode(const std::array<uint8_t, 4>& code);
// The little-endian value of the data bytes, reduced to its low 32 bits.
int32_t SdoValueFromBytes(const std::vector<uint8_t>& data);
// The usual message of an outcome other than Done: 63011, 63003, 63004,
// 63005, the link's, 61486, 69038 or the check's; 0 for Done.
int32_t SdoOutcomeMessage(const SdoResult& result);
// The text a message box shows for the outcome: an abort with its code
// appended when withAbortCode.
std::string SdoOutcomeText(const SdoResult& result, bool withAbortCode);

} // namespace qv
