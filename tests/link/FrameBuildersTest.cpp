// The request frames: golden bytes, the length each builder returns, and the
// counts a builder refuses.
#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "support/AsciiFrame.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using FrameBuildersBytes = std::vector<uint8_t>;

// Takes only as many bytes as the builder reported, so one comparison with the golden bytes
// catches a wrong length as well as a wrong byte. What lies in the buffer beyond that length is
// not looked at.
FrameBuildersBytes Frame(const uint8_t* buffer, uint16_t length) {
    return {buffer, buffer + length};
}

TEST(FrameBuilders, DataWriteOfOneZeroWordAtTheProgramCount) {
    const uint8_t zero[2] = {0, 0};
    uint8_t buffer[16] = {};
    // The address bytes are the last two arguments but go third and fourth in the frame. One word
    // makes 7 bytes before the data, 2 of data and 2 of CRC, which gives 11.
    const uint16_t length = BuildDataWriteFrame(0x01, zero, 1, buffer, 0xF0, 0x80);
    // Asserted rather than expected, because the next line reads that many bytes from a 16-byte
    // buffer.
    ASSERT_EQ(length, 11);
    EXPECT_EQ(Frame(buffer, length), test::WithCrc({0x01, 0x6A, 0xF0, 0x80, 0x00, 0x01, 0x02, 0x00, 0x00}));
}

TEST(FrameBuilders, EachBuilderPutsItsStationFunctionAndFields) {
    const uint8_t words[4] = {0x12, 0x34, 0xAB, 0xCD};
    uint8_t b[32] = {};
    // The count is in words: 2 gives a count field of 0x0002 and a byte count of 0x04. The data
    // bytes keep their source order, with no swap inside a word.
    const uint16_t written = BuildProgramWriteFrame(7, words, 2, b, 0x80, 0x10);
    EXPECT_EQ(Frame(b, written),
              test::WithCrc({7, 0x65, 0x80, 0x10, 0x00, 0x02, 0x04, 0x12, 0x34, 0xAB, 0xCD}));

    struct Short {
        const char* name;
        // Lambdas without captures convert to this plain pointer, so builders with different
        // parameters fit one table.
        uint16_t (*build)(uint8_t*);
        FrameBuildersBytes expected;
    };
    // Every row is six bytes plus the CRC. The reads put their count in the last two of the six,
    // high byte first, so 120 becomes 0x00, 0x78.
    const Short shorts[] = {
        {"program read", [](uint8_t* f) { return BuildProgramReadFrame(7, 120, f, 0x80, 0x78); },
         test::WithCrc({7, 0x66, 0x80, 0x78, 0x00, 120})},
        {"data read", [](uint8_t* f) { return BuildDataReadFrame(7, 16, f, 0xF4, 0x10); },
         test::WithCrc({7, 0x6B, 0xF4, 0x10, 0x00, 16})},
        {"register read", [](uint8_t* f) { return MakeReadRegsFrame(7, 1, f, 0x62, 0x7A); },
         test::WithCrc({7, 0x03, 0x62, 0x7A, 0x00, 0x01})},
        {"run", [](uint8_t* f) { return BuildSystemCommand(7, 'R', 'U', f); },
         test::WithCrc({7, 0x6C, 0xFF, 0x00, 'R', 'U'})},
        {"status", [](uint8_t* f) { return BuildStatusRequest(7, f); },
         test::WithCrc({7, 0x6C, 0xFF, 0x02, 0x00, 0x00})},
        {"flash save", [](uint8_t* f) { return BuildCartridgeCommand(7, 0xFF, 0x00, f); },
         test::WithCrc({7, 0x6C, 0xFF, 0x04, 0xFF, 0x00})},
    };
    for (const Short& s : shorts) {
        // A new zeroed buffer for each case, so a byte that a builder fails to write cannot be
        // supplied by the case before.
        uint8_t f[16] = {};
        const uint16_t length = s.build(f);
        EXPECT_EQ(length, kShortFrameLength) << s.name;
        EXPECT_EQ(Frame(f, length), s.expected) << s.name;
    }

    const uint8_t regs[4] = {0x00, 0x05, 0xFF, 0xFE};
    uint8_t w[16] = {};
    // Unlike the word builders, this one takes its count in bytes: 4 gives a register count of 2,
    // a byte count of 4 and a length of 7 + 4 + 2 = 13.
    const uint16_t length = MakeWriteRegsFrame(7, regs, 4, w, 0x63, 0xB9);
    EXPECT_EQ(length, 13);
    EXPECT_EQ(Frame(w, length),
              test::WithCrc({7, 0x10, 0x63, 0xB9, 0x00, 0x02, 0x04, 0x00, 0x05, 0xFF, 0xFE}));
}

// A 128-word frame would carry a byte count of 0 and no data: no builder
// makes one, nor a frame of no words.
TEST(FrameBuilders, CountsOutsideTheirRangeGiveNoFrame) {
    std::vector<uint8_t> source(2 * 200, 0x55);
    // The fill differs from the 0x55 of the source, so copied data would show. The size would also
    // hold a 128-word frame of 265 bytes, so a count accepted by mistake fails the checks instead
    // of overrunning the buffer.
    std::vector<uint8_t> buffer(2 * 200 + 16, 0xEE);
    const std::vector<uint8_t> untouched = buffer;
    const struct {
        const char* name;
        // The builders run while this table is being filled, all on the same buffer.
        uint16_t length;
    } refused[] = {
        {"program write 0", BuildProgramWriteFrame(1, source.data(), 0, buffer.data(), 0x80, 0)},
        {"program write 128", BuildProgramWriteFrame(1, source.data(), 128, buffer.data(), 0x80, 0)},
        {"program write -1", BuildProgramWriteFrame(1, source.data(), -1, buffer.data(), 0x80, 0)},
        {"data write 0", BuildDataWriteFrame(1, source.data(), 0, buffer.data(), 0xF0, 0)},
        {"data write 128", BuildDataWriteFrame(1, source.data(), 128, buffer.data(), 0xF0, 0)},
        {"program read 0", BuildProgramReadFrame(1, 0, buffer.data(), 0x80, 0)},
        {"program read 128", BuildProgramReadFrame(1, 128, buffer.data(), 0x80, 0)},
        {"data read 200", BuildDataReadFrame(1, 200, buffer.data(), 0xF0, 0)},
        {"register read 0", MakeReadRegsFrame(1, 0, buffer.data(), 0x62, 0)},
        {"register write odd", MakeWriteRegsFrame(1, source.data(), 3, buffer.data(), 0x63, 0)},
        {"register write 0", MakeWriteRegsFrame(1, source.data(), 0, buffer.data(), 0x63, 0)},
        {"register write 256", MakeWriteRegsFrame(1, source.data(), 256, buffer.data(), 0x63, 0)},
        {"password of 7 characters", MakePasswordFrame(1, "1234567", 4, buffer.data())},
    };
    for (const auto& r : refused)
        EXPECT_EQ(r.length, 0) << r.name;
    // A refusal must leave the buffer alone as well as return 0. This one comparison covers all
    // the calls above, so a failure here does not tell which builder wrote.
    EXPECT_EQ(buffer, untouched);

    // The ends of the ranges are built.
    EXPECT_EQ(BuildProgramWriteFrame(1, source.data(), 127, buffer.data(), 0x80, 0), 2 * 127 + 9);
    // Byte 6 is the byte count, and 2 * 127 = 254 is the largest even value it can hold.
    EXPECT_EQ(buffer[6], 254);
    EXPECT_EQ(BuildDataWriteFrame(1, source.data(), 1, buffer.data(), 0xF0, 0), 11);
    EXPECT_EQ(MakeWriteRegsFrame(1, source.data(), 254, buffer.data(), 0x63, 0), 254 + 9);
    // Byte 5 is the low byte of the register count: 254 bytes are 127 registers.
    EXPECT_EQ(buffer[5], 127);
}

TEST(FrameBuilders, PasswordFramePacksDigitsOfEitherCase) {
    uint8_t upper[16] = {}, lower[16] = {}, set[16] = {};
    ASSERT_EQ(MakePasswordFrame(1, "5B8E2D7C", 4, upper), kPasswordFrameLength);
    ASSERT_EQ(MakePasswordFrame(1, "5b8e2d7c", 4, lower), kPasswordFrameLength);
    // Two characters make one byte, so "5B" becomes 0x5B, and the level 4 lands in byte 5. Six
    // leading bytes, four of code and two of CRC give the 12.
    EXPECT_EQ(Frame(upper, 12), test::WithCrc({0x01, 0x6C, 'P', 'S', 0x00, 0x04, 0x5B, 0x8E, 0x2D, 0x7C}));
    EXPECT_EQ(Frame(lower, 12), Frame(upper, 12));
    // Setting a password carries its level; only the first 8 characters count.
    ASSERT_EQ(MakePasswordFrame(3, "0123abcdEF", 2, set), kPasswordFrameLength);
    // "EF" is dropped without an error, whereas the 7-character password in the test above is
    // refused.
    EXPECT_EQ(Frame(set, 12), test::WithCrc({0x03, 0x6C, 'P', 'S', 0x00, 0x02, 0x01, 0x23, 0xAB, 0xCD}));
}

// One link result is turned into a message number by three functions, with 0 for no message. They
// agree on 0 and 2 only. For results above 3 the read functions give the same 0 as for success, so
// a caller cannot detect such an error from that number alone.
TEST(LinkResultMessages, TwoSetsOfMessages) {
    const struct {
        int32_t err, transfer, readFunction, modbus;
    } cases[] = {
        {0, 0, 0, 0},
        {1, 61488, 61456, 61456},
        {2, 61459, 61459, 61459},
        {3, 61489, 61458, 61458},
        // Above 3: transfers report a link error, the read functions stay
        // silent, the Modbus master fails with its link message.
        {4, 61489, 0, 61458},
        {5, 61489, 0, 61458},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TransferMessageOfLinkResult(c.err), c.transfer) << c.err;
        EXPECT_EQ(ReadFunctionMessageOfLinkResult(c.err), c.readFunction) << c.err;
        EXPECT_EQ(ModbusMessageOfLinkResult(c.err), c.modbus) << c.err;
    }
}

} // namespace
} // namespace qv
