// The Modbus ASCII form of frames: conversion both ways, the LRC, the merge of
// chunk replies, and the reply check in either form.
#include "link/ModbusAscii.h"
#include "link/CPlcLink.h"
#include "link/ReplyCrc.h"
#include "support/AsciiFrame.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

std::vector<uint8_t> ModbusAsciiBytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(ModbusAscii, RequestTextIsColonDigitsLrcCrLf) {
    const uint8_t version[] = {0x01, 0x03, 0x62, 0x7A, 0x00, 0x01};
    EXPECT_EQ(ToModbusAscii(version, sizeof version), ":0103627A00011F\r\n");
    // ModbusAsciiBytes below 0x10 keep their leading zero; the LRC of a zero sum is 00.
    const uint8_t small[] = {0x0A, 0x00, 0xF6};
    EXPECT_EQ(ToModbusAscii(small, sizeof small), ":0A00F600\r\n");
}

TEST(ModbusAscii, LrcIsTheTwosComplementOfTheByteSum) {
    EXPECT_EQ(ModbusLrc("0103627A0001", 12), "1F");
    // Only whole pairs within the count are summed.
    EXPECT_EQ(ModbusLrc("0103627A0001FF", 12), "1F");
    EXPECT_EQ(ModbusLrc("01", 2), "FF");
    EXPECT_EQ(ModbusLrc("", 0), "00");
}

TEST(ModbusAscii, HexDigitValueTakesBothCasesAndZeroOtherwise) {
    const struct {
        char c;
        uint8_t value;
    } cases[] = {{'0', 0},  {'9', 9}, {'A', 10}, {'F', 15}, {'a', 10},
                 {'f', 15}, {'G', 0}, {':', 0},  {'\r', 0}};
    for (const auto& c : cases)
        EXPECT_EQ(HexDigitValue(c.c), c.value) << c.c;
}

TEST(ModbusAscii, ReplyBecomesBinaryWithACrcOfItsOwn) {
    const std::string text = ":010302001CDE\r\n"; // LRC DE over 01 03 02 00 1C
    uint8_t out[16] = {};
    ASSERT_EQ(FromModbusAscii(text.data(), text.size(), out, sizeof out), 7u);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 7), test::WithCrc({0x01, 0x03, 0x02, 0x00, 0x1C}));
    // Lower-case digits read the same.
    const std::string lower = ":010302001cde\r\n";
    uint8_t again[16] = {};
    ASSERT_EQ(FromModbusAscii(lower.data(), lower.size(), again, sizeof again), 7u);
    EXPECT_EQ(std::vector<uint8_t>(again, again + 7), std::vector<uint8_t>(out, out + 7));
}

TEST(ModbusAscii, ReplyThatDoesNotFitIsNotWritten) {
    const std::string text = ":010302001CDE\r\n";
    uint8_t out[6] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(FromModbusAscii(text.data(), text.size(), out, sizeof out), 0u);
    uint8_t none[4] = {};
    EXPECT_EQ(FromModbusAscii(":\r\n", 3, none, sizeof none), 0u);
}

TEST(ModbusAscii, MergeAppendsTheDataOfFurtherRepliesBeforeTheLastLrc) {
    std::string merged = ":01030400010002F5\r\n";
    ASSERT_TRUE(MergeAsciiReply(merged, ":0103020003F7\r\n"));
    // Station and function of the first reply, all data, the last LRC; the
    // byte count is set by the caller.
    EXPECT_EQ(merged, ":010304000100020003F7\r\n");
    EXPECT_FALSE(MergeAsciiReply(merged, ":0103\r\n"));
    EXPECT_FALSE(MergeAsciiReply(merged, ":0103020003"));
}

TEST(ModbusAscii, AppendedCrcIsLowByteFirst) {
    uint8_t frame[8] = {0x01, 0x03, 0x62, 0x7A, 0x00, 0x01};
    const uint16_t crc = AppendFrameCrc(frame, 6);
    EXPECT_EQ(frame[6], crc & 0xFF);
    EXPECT_EQ(frame[7], crc >> 8);
    EXPECT_TRUE(CheckReplyCrc(frame, 8));
    std::swap(frame[6], frame[7]);
    EXPECT_FALSE(CheckReplyCrc(frame, 8));
    EXPECT_FALSE(CheckReplyCrc(frame, 1));
    EXPECT_FALSE(CheckReplyCrc(nullptr, 8));
}

TEST(PlcLinkCheckReply, BinaryRepliesAreCheckedByCrc) {
    CPlcLink link; // no settings: always binary
    const std::vector<uint8_t> good = test::WithCrc({0x01, 0x03, 0x02, 0x00, 0x17});
    EXPECT_EQ(link.CheckReply(good.data(), uint32_t(good.size())), 1);
    std::vector<uint8_t> bad = good;
    bad[4] ^= 1;
    EXPECT_EQ(link.CheckReply(bad.data(), uint32_t(bad.size())), 0);
    EXPECT_EQ(link.CheckReply(good.data(), 1), 0);
    EXPECT_EQ(link.CheckReply(nullptr, 7), 0);
}

TEST(PlcLinkCheckReply, AsciiRepliesNeedColonLrcAndCrLf) {
    LinkSettings settings;
    settings.asciiMode = 1;
    CPlcLink link(&settings);
    const struct {
        const char* name;
        std::string text;
        int32_t valid;
    } cases[] = {
        {"sound", ":010302001CDE\r\n", 1},    {"no CR LF", ":010302001CDE", 0},
        {"LF only", ":010302001CDE\n", 0},    {"LRC digits swapped", ":010302001CED\r\n", 0},
        {"no colon", "0010302001CDE\r\n", 0}, {"too short", ":\r\n", 0},
    };
    for (const auto& c : cases) {
        const auto bytes = ModbusAsciiBytes(c.text);
        EXPECT_EQ(link.CheckReply(bytes.data(), uint32_t(bytes.size())), c.valid) << c.name;
    }
    // The loop test's reply is binary in either form, told by its 0x3A.
    const std::vector<uint8_t> loop = {0x01, 0x3A, 0x80, 0x33};
    EXPECT_EQ(link.CheckReply(loop.data(), 4), 1);
    const std::vector<uint8_t> badLoop = {0x01, 0x3A, 0x33, 0x80};
    EXPECT_EQ(link.CheckReply(badLoop.data(), 4), 0);
}

} // namespace
} // namespace qv
