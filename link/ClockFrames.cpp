/*
 * Builds and interprets the clock frames as pure functions on bytes and values, with no link
 * access or shared state. A caller sends a built frame elsewhere and hands the reply to the
 * matching check, which tests length before content. The calendar functions stand apart from the
 * frames and supply the weekday that the set frame carries as a plain number.
 */
#include "link/ClockFrames.h"
#include "link/FunctionCodes.h"

#include "link/FrameBuilders.h"
#include "link/ReplyAcceptance.h"
#include "link/ReplyCrc.h"

namespace qv {

namespace {

constexpr uint16_t kClockRegister = 0x6285;
constexpr int32_t kClockWords = 7;
constexpr uint32_t kCenturyStart = 2000;

} // namespace

std::array<uint8_t, kClockReadFrameLength> BuildClockReadFrame(uint8_t station) {
    std::array<uint8_t, kClockReadFrameLength> frame{};
    MakeReadRegsFrame(station, kClockWords, frame.data(), uint8_t(kClockRegister >> 8),
                      uint8_t(kClockRegister));
    return frame;
}

uint8_t ToBcd(uint32_t value) {
    // 59 becomes 5 << 4 | 9 = 0x59. From 100 on the tens no longer fit four bits: 100 gives 0xA0,
    // which is not BCD.
    return uint8_t((value / 10) << 4 | (value % 10));
}

std::array<uint8_t, kClockSetFrameLength> BuildClockSetFrame(uint8_t station, const ClockTime& time) {
    // The order of the bytes is the protocol's. The year goes as its offset from 2000, so 2024 is
    // sent as 0x24; an earlier year would wrap round, being unsigned.
    std::array<uint8_t, kClockSetFrameLength> frame = {station,
                                                       kSystemCommand,
                                                       0xFF,
                                                       0x03,
                                                       ToBcd(time.second),
                                                       ToBcd(time.minute),
                                                       ToBcd(time.hour),
                                                       ToBcd(time.day),
                                                       ToBcd(time.month),
                                                       ToBcd(time.year - kCenturyStart),
                                                       uint8_t(time.weekday),
                                                       0x00};
    // The CRC is taken over the first 12 bytes and put in the last two.
    AppendFrameCrc(frame.data(), kClockSetFrameLength - 2);
    return frame;
}

std::optional<ClockTime> ClockFromReadReply(std::span<const uint8_t> reply) {
    // 19 bytes are three of header, seven words of two bytes and the CRC. The length is tested
    // first, so no word is read past the end.
    if (reply.size() < kClockReadReplyLength || !ReplyFunctionIs(reply.data(), kReadRegisters))
        return std::nullopt;
    ClockTime time;
    time.second = ReplyWord(reply.data(), 0);
    time.minute = ReplyWord(reply.data(), 1);
    time.hour = ReplyWord(reply.data(), 2);
    time.day = ReplyWord(reply.data(), 3);
    time.month = ReplyWord(reply.data(), 4);
    time.year = ReplyWord(reply.data(), 5);
    time.weekday = ReplyWord(reply.data(), 6);
    return time;
}

bool IsClockSetReply(std::span<const uint8_t> reply) {
    return reply.size() >= 4 && reply[1] == kSystemCommand && reply[2] == 0xFF && reply[3] == 0x03;
}

uint32_t DaysInMonth(uint32_t year, uint32_t month) {
    static constexpr uint32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    // Century years are leap only when 400 divides them: 2000 has 29 days in February, 1900 has
    // 28.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int32_t DayOfWeek(uint32_t year, uint32_t month, uint32_t day) {
    // Sakamoto's method: January and February count with the year before.
    // The calendar repeats every 400 years, so 400 more keeps year 0 from
    // going negative. A day past the month's end counts on into the next.
    static constexpr int32_t kMonthOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int64_t y = int64_t(year) + 400 - (month < 3 ? 1 : 0);
    const int64_t m = month >= 1 && month <= 12 ? kMonthOffset[month - 1] : 0;
    // For 15 March 2024, y is 2424 and m is 2: 2424 + 606 - 24 + 6 + 2 + 15 = 3029, and 3029 % 7 =
    // 5, Friday.
    return int32_t((y + y / 4 - y / 100 + y / 400 + m + int64_t(day)) % 7);
}

} // namespace qv
