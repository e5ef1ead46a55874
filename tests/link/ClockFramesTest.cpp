#include "link/ClockFrames.h"

#include "core/file/Crc16.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

std::vector<uint8_t> WithoutCrc(std::span<const uint8_t> frame) {
    const size_t n = frame.size() - 2;
    const uint16_t crc = Crc16Modbus(n, frame.data());
    EXPECT_EQ(frame[n], uint8_t(crc & 0xFF));
    EXPECT_EQ(frame[n + 1], uint8_t(crc >> 8));
    return std::vector<uint8_t>(frame.begin(), frame.begin() + long(n));
}

TEST(ClockFramesTest, ReadFrameAsksForSevenWordsFrom6285) {
    EXPECT_EQ(WithoutCrc(BuildClockReadFrame(3)), (std::vector<uint8_t>{0x03, 0x03, 0x62, 0x85, 0x00, 0x07}));
}

TEST(ClockFramesTest, SetFrameCarriesTheValuesInBcd) {
    ClockTime leapDay{
        .second = 9, .minute = 5, .hour = 13, .day = 29, .month = 2, .year = 2024, .weekday = 4};
    EXPECT_EQ(WithoutCrc(BuildClockSetFrame(1, leapDay)),
              (std::vector<uint8_t>{0x01, 0x6C, 0xFF, 0x03, 0x09, 0x05, 0x13, 0x29, 0x02, 0x24, 0x04, 0x00}));
    ClockTime last{
        .second = 59, .minute = 59, .hour = 23, .day = 31, .month = 12, .year = 2099, .weekday = 4};
    EXPECT_EQ(WithoutCrc(BuildClockSetFrame(1, last)),
              (std::vector<uint8_t>{0x01, 0x6C, 0xFF, 0x03, 0x59, 0x59, 0x23, 0x31, 0x12, 0x99, 0x04, 0x00}));
}

TEST(ClockFramesTest, ReadReplyWordsAreTakenAsPlainNumbers) {
    std::vector<uint8_t> reply = {0x01, 0x03, 14};
    for (uint16_t word : {30, 45, 22, 17, 11, 2024, 6}) {
        reply.push_back(uint8_t(word >> 8));
        reply.push_back(uint8_t(word));
    }
    reply.insert(reply.end(), {0, 0});
    const auto time = ClockFromReadReply(reply);
    ASSERT_TRUE(time);
    EXPECT_EQ(
        *time,
        (ClockTime{
            .second = 30, .minute = 45, .hour = 22, .day = 17, .month = 11, .year = 2024, .weekday = 6}));

    auto refused = reply;
    refused[1] = 0x83;
    EXPECT_FALSE(ClockFromReadReply(refused));
    EXPECT_FALSE(ClockFromReadReply(std::span(reply).first(10)));
}

TEST(ClockFramesTest, SetReplyMustEchoTheCommand) {
    EXPECT_TRUE(IsClockSetReply(std::vector<uint8_t>{0x01, 0x6C, 0xFF, 0x03, 0, 0}));
    EXPECT_FALSE(IsClockSetReply(std::vector<uint8_t>{0x01, 0xEC, 0x04, 0, 0, 0}));
    EXPECT_FALSE(IsClockSetReply(std::vector<uint8_t>{0x01, 0x6C, 0xFF, 0x02, 0, 0}));
    EXPECT_FALSE(IsClockSetReply(std::vector<uint8_t>{0x01, 0x6C}));
}

TEST(ClockFramesTest, DayOfWeekCountsFromSunday) {
    struct Case {
        uint32_t year, month, day;
        int32_t weekday;
    };
    const Case cases[] = {
        {2024, 2, 29, 4}, {2000, 1, 1, 6}, {2000, 2, 29, 2},  {2099, 12, 31, 4}, {1900, 3, 1, 4},
        {2024, 3, 3, 0},  {2024, 3, 4, 1}, {2026, 12, 13, 0}, {2024, 2, 31, 6}, // past the month's end: 2
                                                                                // March
        {0, 1, 1, 6}, // the earliest year a field can hold
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayOfWeek(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month << "-" << c.day;
}

} // namespace
} // namespace qv
