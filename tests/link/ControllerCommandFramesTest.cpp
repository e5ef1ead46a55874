// The Write command's small exchanges: the model read request byte for byte
// and the acceptance of each reply, field by field.
#include "link/ControllerCommandFrames.h"

#include "link/FrameBuilders.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

using ControllerCommandFramesBytes = std::vector<uint8_t>;

// The first byte is the station address and the only part taken from the argument; the last two
// bytes are the CRC.
TEST(ControllerCommandFramesTest, ModelReadAsksForRegister6279) {
    const auto frame = BuildModelReadFrame(0x01);
    EXPECT_EQ(ControllerCommandFramesBytes(frame.begin(), frame.end()), (ControllerCommandFramesBytes{0x01, 0x03, 0x62, 0x79, 0x00, 0x01, 0x4A, 0x6B}));
    EXPECT_EQ(BuildModelReadFrame(0x05)[0], 0x05);
}

TEST(ControllerCommandFramesTest, ModelCodeOnlyFromARegisterReply) {
    // The value is read high byte first and unsigned: 0x12 * 256 + 0x01 = 4609. The check bytes
    // are zero in these replies, so the function does not verify the CRC itself.
    EXPECT_EQ(ModelCodeFromReply(ControllerCommandFramesBytes{0x01, 0x03, 0x02, 0x12, 0x01, 0x00, 0x00}), 4609);
    EXPECT_EQ(ModelCodeFromReply(ControllerCommandFramesBytes{0x01, 0x03, 0x02, 0xFF, 0xFF, 0x00, 0x00}), 65535);
    // An exception reply, another function, a short reply.
    EXPECT_EQ(ModelCodeFromReply(ControllerCommandFramesBytes{0x01, 0x83, 0x02, 0x12, 0x01, 0x00, 0x00}), std::nullopt);
    // Function 4 has the same layout as function 3 but is still refused.
    EXPECT_EQ(ModelCodeFromReply(ControllerCommandFramesBytes{0x01, 0x04, 0x02, 0x12, 0x01, 0x00, 0x00}), std::nullopt);
    // Both value bytes are present, but without the two check bytes the reply counts as short.
    EXPECT_EQ(ModelCodeFromReply(ControllerCommandFramesBytes{0x01, 0x03, 0x02, 0x12, 0x01}), std::nullopt);
}

TEST(ControllerCommandFramesTest, ModelsNeverWritten) {
    for (int32_t code : {218, 4437})
        EXPECT_TRUE(IsModelNeverWritten(code)) << code;
    // The direct neighbours of both codes show that the match is exact and not a range.
    for (int32_t code : {0, 217, 219, 4436, 4438, 4609})
        EXPECT_FALSE(IsModelNeverWritten(code)) << code;
}

TEST(ControllerCommandFramesTest, RunStateFromAStatusReply) {
    struct Case {
        const char* name;
        ControllerCommandFramesBytes reply;
        // nullopt means that the reply says nothing about the state, which a caller must keep
        // apart from false, stopped.
        std::optional<bool> state;
    };
    // Bytes 1 to 3 must be 6C FF 02 before byte 4 is looked at, and there only 'R' means running.
    // An exception reply carries the function with its high bit set, 0x6C becoming 0xEC. The echo
    // of a stop command has 0 in byte 3, so its 'S' is not taken for a status.
    const Case cases[] = {
        {"running", {0x01, 0x6C, 0xFF, 0x02, 'R', 0x00, 0, 0}, true},
        {"stopped", {0x01, 0x6C, 0xFF, 0x02, 'S', 0x00, 0, 0}, false},
        {"any other byte is stopped", {0x01, 0x6C, 0xFF, 0x02, 0x00, 0x00, 0, 0}, false},
        {"another function", {0x01, 0x6B, 0xFF, 0x02, 'R', 0x00, 0, 0}, std::nullopt},
        {"exception", {0x01, 0xEC, 0xFF, 0x02, 'R', 0x00, 0, 0}, std::nullopt},
        {"byte 2", {0x01, 0x6C, 0xFE, 0x02, 'R', 0x00, 0, 0}, std::nullopt},
        {"stop echo", {0x01, 0x6C, 0xFF, 0x00, 'S', 'T', 0, 0}, std::nullopt},
        {"short", {0x01, 0x6C, 0xFF, 0x02, 'R'}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunStateFromReply(c.reply), c.state) << c.name;
}

TEST(ControllerCommandFramesTest, StopAndRunMustEchoTheirCommand) {
    const ControllerCommandFramesBytes stop{0x01, 0x6C, 0xFF, 0x00, 'S', 'T', 0x00, 0x00};
    const ControllerCommandFramesBytes run{0x01, 0x6C, 0xFF, 0x00, 'R', 'U', 0x00, 0x00};
    EXPECT_TRUE(IsStopReply(stop));
    EXPECT_FALSE(IsRunReply(stop));
    EXPECT_TRUE(IsRunReply(run));
    EXPECT_FALSE(IsStopReply(run));
    // Flips the lowest bit of each byte from the function to the second command letter. 'S' and
    // 'R' differ in just that bit, as do 'T' and 'U', so byte 4 of the stop echo turns "ST" into
    // "RT": both letters have to be compared. The address in byte 0 is not part of this check.
    for (size_t byte = 1; byte <= 5; ++byte) {
        ControllerCommandFramesBytes wrong = stop;
        wrong[byte] ^= 0x01;
        EXPECT_FALSE(IsStopReply(wrong)) << "byte " << byte;
        wrong = run;
        wrong[byte] ^= 0x01;
        EXPECT_FALSE(IsRunReply(wrong)) << "byte " << byte;
    }
    // The first six bytes hold everything compared above, yet without the check bytes the reply is
    // refused.
    EXPECT_FALSE(IsStopReply(std::span(stop).first(6)));
}

TEST(ControllerCommandFramesTest, PasswordReplyNeedsOnlyTheFunctionByte) {
    EXPECT_TRUE(IsPasswordReply(ControllerCommandFramesBytes{0x01, 0x6C, 0x50, 0x53, 0x00, 0x04, 0x00, 0x00}));
    EXPECT_TRUE(IsPasswordReply(ControllerCommandFramesBytes{0x01, 0x6C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_FALSE(IsPasswordReply(ControllerCommandFramesBytes{0x01, 0xEC, 0x50, 0x53, 0x00, 0x04, 0x00, 0x00}));
    // The function byte is right here, but the reply is too short.
    EXPECT_FALSE(IsPasswordReply(ControllerCommandFramesBytes{0x01, 0x6C, 0x50}));
}

// The exchanges through a link to the fake controller, in both forms.
class ControllerCommandExchange : public ::testing::TestWithParam<bool> {
protected:
    // The parameter selects the form, false for RTU and true for ASCII. A failed connect is fatal
    // in SetUp, so the test body does not run without a link.
    void SetUp() override { ASSERT_TRUE(m_rig.Connect(test::Transport::Pty, GetParam())); }
    // The reply to a request; all zero on a link error.
    ControllerCommandFramesBytes Exchange(const uint8_t* request, uint32_t length, uint32_t replyLength) {
        ControllerCommandFramesBytes reply(replyLength, 0);
        // On an error a fresh zero buffer is returned, so bytes already received cannot pass for a
        // reply. Its function byte is 0, which the acceptance functions refuse.
        if (m_rig.Link().CommandSend(request, length, reply.data(), replyLength) != eErrNone)
            return ControllerCommandFramesBytes(replyLength, 0);
        return reply;
    }
    ControllerCommandFramesBytes SystemCommand(uint8_t p1, uint8_t p2) {
        uint8_t frame[kShortFrameLength];
        // The builder fills the frame and returns its length, which goes straight into the
        // exchange as the request length.
        return Exchange(frame, BuildSystemCommand(1, p1, p2, frame), kCommandReplySize);
    }
    std::optional<bool> RunState() {
        uint8_t frame[kShortFrameLength];
        // A link error ends up as nullopt here, because the zero reply is not a status reply.
        return RunStateFromReply(Exchange(frame, BuildStatusRequest(1, frame), kCommandReplySize));
    }

    test::FakeLinkRig m_rig;
};

TEST_P(ControllerCommandExchange, ModelStatusStopRunAndPassword) {
    m_rig.Fake().SetModelCode(4609);
    const auto model = BuildModelReadFrame(1);
    EXPECT_EQ(ModelCodeFromReply(Exchange(model.data(), uint32_t(model.size()), kModelReplySize)), 4609);

    // The fake controller starts stopped. Reading the state before and after each command shows
    // that the command took effect and was not merely echoed.
    EXPECT_EQ(RunState(), false);
    EXPECT_TRUE(IsRunReply(SystemCommand('R', 'U')));
    EXPECT_EQ(RunState(), true);
    EXPECT_TRUE(IsStopReply(SystemCommand('S', 'T')));
    EXPECT_EQ(RunState(), false);

    uint8_t password[kPasswordFrameLength];
    // The reply proves little, as only its function byte counts, so the password is also read back
    // from the fake controller.
    const uint32_t length = MakePasswordFrame(1, "1A2B3C4D", 2, password);
    EXPECT_TRUE(IsPasswordReply(Exchange(password, length, kCommandReplySize)));
    EXPECT_EQ(m_rig.Fake().Password(), "1A2B3C4D");
}

INSTANTIATE_TEST_SUITE_P(Forms, ControllerCommandExchange, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Ascii" : "Rtu"; });

} // namespace
} // namespace qv
