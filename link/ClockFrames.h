#pragma once
// The controller's real-time clock on the link: the read request (seven
// registers from 0x6285), the set request (system command 0xFF 0x03 with the
// values in BCD), the checks of their replies, and the days of a month and
// the day of the week of a date.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace qv {

// The clock as the dialog edits it, with the values it starts from.
struct ClockTime {
    uint32_t second = 0;
    uint32_t minute = 0;
    uint32_t hour = 0;
    uint32_t day = 1;
    uint32_t month = 1;
    uint32_t year = 2000;
    int32_t weekday = 5; // 0 Sunday to 6 Saturday
    bool operator==(const ClockTime&) const = default;
};

inline constexpr uint32_t kClockReadFrameLength = 8;
inline constexpr uint32_t kClockReadReplyLength = 19;
inline constexpr uint32_t kClockSetFrameLength = 14;
inline constexpr uint32_t kClockSetReplyLength = 6;

// [st][0x03][0x62][0x85][0x00][0x07][CRC].
std::array<uint8_t, kClockReadFrameLength> BuildClockReadFrame(uint8_t station);
// [st][0x6C][0xFF][0x03][second][minute][hour][day][month][year - 2000]
// (each as two BCD digits)[weekday][0x00][CRC]. The caller keeps the values
// in range (year 2000-2099), so that every one fits two digits.
std::array<uint8_t, kClockSetFrameLength> BuildClockSetFrame(uint8_t station, const ClockTime& time);

// A value 0-99 as two BCD digits: tens in the high four bits.
uint8_t ToBcd(uint32_t value);

// The seven words of a read reply (second, minute, hour, day, month, year,
// weekday; high byte first) taken as they are; none when byte 1 is not 0x03
// or the reply is shorter than 19 bytes.
std::optional<ClockTime> ClockFromReadReply(std::span<const uint8_t> reply);
// The set reply echoes 0x6C 0xFF 0x03 in bytes 1-3.
bool IsClockSetReply(std::span<const uint8_t> reply);

// The days of a month (1-12) of the Gregorian calendar: 28 or 29 for
// February by the leap year; 31 for a month out of range.
uint32_t DaysInMonth(uint32_t year, uint32_t month);

// The day of the week of a date of the Gregorian calendar, 0 Sunday to
// 6 Saturday.
int32_t DayOfWeek(uint32_t year, uint32_t month, uint32_t day);

} // namespace qv
