// The identification-code frames: the two requests byte for byte, the reply
// checks field by field, and the reading of a typed code.
#include "link/IdentificationFrames.h"

#include "core/file/Crc16.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

using IdentificationFramesBytes = std::vector<uint8_t>;

constexpr IdentificationFiller kFiller{0xA1, 0xA2, 0xA3, 0xA4, 0xA5};

IdentificationFramesBytes ToBytes(const IdentificationFrame& frame) {
    return IdentificationFramesBytes(frame.begin(), frame.end());
}

TEST(IdentificationFramesTest, ProgramIdCheckSendsTheMaskedHighHalf) {
    // Sub-function 4 and bits 31-16 of 0x12345678, each combined with 0x93.
    EXPECT_EQ(ToBytes(BuildProgramIdCheckFrame(0x01, 0x12345678, kFiller)),
              (IdentificationFramesBytes{0x01, 0x6C, 0x50, 0x57, 0x97, 0xA1, 0xA2, 0x81, 0xA7, 0xA3, 0xA4, 0xA5, 0x35, 0x13}));
}

TEST(IdentificationFramesTest, ControllerIdRequestSendsTheWholeMaskedCode) {
    EXPECT_EQ(ToBytes(BuildControllerIdFrame(0x01, 0xDEADBEEF, kFiller)),
              (IdentificationFramesBytes{0x01, 0x6C, 0x50, 0x57, 0x92, 0xA1, 0x4D, 0x3E, 0x2D, 0x7C, 0xA2, 0xA3, 0x6E, 0x28}));
    const IdentificationFrame other = BuildControllerIdFrame(0x07, 0, kFiller);
    EXPECT_EQ(other[0], 0x07);
    EXPECT_EQ(Crc16Modbus(other.size(), other.data()), 0);
}

// The controller's acceptance of program code 0x12345678: 'R' in byte 7 and
// the low half in bytes 9 and 10, masked; other bytes as they come.
IdentificationFramesBytes ProgramIdAcceptance() {
    return {0x01, 0x6C, 0x50, 0x57, 0x97, 0x11, 0x22, 0xC1, 0x33, 0xC5, 0xEB, 0x44, 0x55, 0x66};
}

TEST(IdentificationFramesTest, ProgramIdReplyMustCarryEveryCheckedField) {
    constexpr uint32_t kCode = 0x12345678;
    EXPECT_TRUE(IsProgramIdReplyValid(ProgramIdAcceptance(), kCode));
    struct Case {
        size_t byte;
        uint8_t value;
        bool valid;
    };
    const Case cases[] = {
        {1, 0xEC, false},  // exception reply
        {2, 'p', false},   //
        {3, 'S', false},   //
        {4, 0x92, false},  // sub-function 1, not 4
        {4, 0x04, false},  // unmasked
        {7, 'R', false},   // unmasked
        {9, 0x56, false},  // unmasked
        {10, 0xEA, false}, // one bit off
        {0, 0x09, true},   // the station is the link's concern
        {5, 0x00, true},   // filler
        {8, 0x00, true},   //
        {11, 0x00, true},  //
        {12, 0x00, true},  // the CRC is the link's concern
    };
    for (const Case& c : cases) {
        IdentificationFramesBytes reply = ProgramIdAcceptance();
        reply[c.byte] = c.value;
        EXPECT_EQ(IsProgramIdReplyValid(reply, kCode), c.valid) << "byte " << c.byte;
    }
    // Another code's low half is refused.
    EXPECT_FALSE(IsProgramIdReplyValid(ProgramIdAcceptance(), 0x12345679));
    EXPECT_TRUE(IsProgramIdReplyValid(ProgramIdAcceptance(), 0xFFFF5678));
    // A short reply is refused, not read past its end.
    const IdentificationFramesBytes full = ProgramIdAcceptance();
    EXPECT_FALSE(IsProgramIdReplyValid(std::span(full).first(13), kCode));
    EXPECT_FALSE(IsProgramIdReplyValid({}, kCode));
    // A line that echoes the request does not prove the code.
    const IdentificationFrame echo = BuildProgramIdCheckFrame(0x01, kCode, kFiller);
    EXPECT_FALSE(IsProgramIdReplyValid(echo, kCode));
}

TEST(IdentificationFramesTest, ControllerIdReplyMustReturnStatusAndCode) {
    constexpr uint32_t kCode = 0xDEADBEEF;
    const IdentificationFramesBytes accepted{0x01, 0x6C, 0x50, 0x57, 0x92, 0x00, 0x4D, 0x3E, 0x2D, 0x7C, 0x00, 0x00, 0x00, 0x00};
    EXPECT_TRUE(IsControllerIdReplyValid(accepted, kCode));
    struct Case {
        size_t byte;
        uint8_t value;
        bool valid;
    };
    const Case cases[] = {
        {1, 0xEC, false}, {2, 0x00, false}, {3, 0x00, false}, {4, 0x93, false}, // status 0
        {4, 0x01, false},                                                       // unmasked status
        {6, 0xDE, false}, {7, 0x3F, false}, {8, 0x2C, false}, {9, 0x7D, false},
        {5, 0xFF, true},  {10, 0xFF, true}, {11, 0xFF, true}, {13, 0xFF, true},
    };
    for (const Case& c : cases) {
        IdentificationFramesBytes reply = accepted;
        reply[c.byte] = c.value;
        EXPECT_EQ(IsControllerIdReplyValid(reply, kCode), c.valid) << "byte " << c.byte;
    }
    // Code bytes in another order are refused.
    EXPECT_FALSE(IsControllerIdReplyValid(accepted, 0xEFBEADDE));
    EXPECT_FALSE(IsControllerIdReplyValid(std::span(accepted).first(10), kCode));
}

TEST(IdentificationFramesTest, TypedCodeIsOneToEightHexadecimalDigits) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t code;
    };
    const Case cases[] = {
        {"12345678", true, 0x12345678},
        {"deadBEEF", true, 0xDEADBEEF},
        {"5B8E2D7C", true, 0x5B8E2D7C},
        {"F", true, 0xF},
        {"", false, 0},
        {"123456789", false, 0},
        {"1234567G", false, 0},
        {" 1234567", false, 0},
        {"0x123456", false, 0},
    };
    for (const Case& c : cases) {
        uint32_t code = 0xCCCCCCCC;
        EXPECT_EQ(ParseIdentificationCode(c.text, code), c.ok) << c.text;
        EXPECT_EQ(code, c.ok ? c.code : 0xCCCCCCCC) << c.text << ": a refused text leaves the code";
    }
}

// The frames through a link to the fake controller, in both forms: the
// controller takes the code it is set, and checks a program code against it.
class IdentificationExchange : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ASSERT_TRUE(m_rig.Connect(test::Transport::Pty, GetParam())); }
    // The reply to a 14-byte request; all zero on a link error.
    IdentificationFrame Exchange(const IdentificationFrame& request) {
        IdentificationFrame reply{};
        if (m_rig.Link().CommandSend(request.data(), kIdentificationFrameSize, reply.data(),
                                     kIdentificationFrameSize) != eErrNone)
            reply.fill(0);
        return reply;
    }

    test::FakeLinkRig m_rig;
};

TEST_P(IdentificationExchange, ControllerTakesItsCodeAndChecksProgramCodes) {
    constexpr uint32_t kCode = 0x12AB34CD;
    EXPECT_TRUE(
        IsControllerIdReplyValid(Exchange(BuildControllerIdFrame(1, kCode, DrawFillerBytes())), kCode));
    EXPECT_EQ(m_rig.Fake().Identification(kControllerIdSubFunction), (IdentificationFramesBytes{0x12, 0xAB, 0x34, 0xCD}));

    struct Case {
        uint32_t programCode;
        bool accepted;
    };
    const Case cases[] = {
        {kCode, true},
        {0x12AC34CD, false}, // the high half differs: refused
        {0x12AB34CE, false}, // the controller answers with its own low half
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsProgramIdReplyValid(
                      Exchange(BuildProgramIdCheckFrame(1, c.programCode, DrawFillerBytes())), c.programCode),
                  c.accepted)
            << std::hex << c.programCode;
}

INSTANTIATE_TEST_SUITE_P(Forms, IdentificationExchange, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Ascii" : "Rtu"; });

} // namespace
} // namespace qv
