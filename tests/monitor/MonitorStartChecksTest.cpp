// The checks before monitoring starts, against the fake controller.
#include "monitor/MonitorStartChecks.h"
#include "core/controller/ModelFamilies.h"
#include "monitor/MonitorBitForce.h"
#include "support/FakeLinkRig.h"
#include "support/FakeModelAddresses.h"
#include "support/ModelCodes.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The exchange refers to the link inside the rig and must not outlive it.
MonitorExchange StartCheckLink(FakeLinkRig& rig) {
    CPlcLink& link = rig.Link();
    return [&link](const uint8_t* request, uint32_t length, uint8_t* reply, uint32_t replyLength) {
        return int32_t(link.CommandSend(request, length, reply, replyLength));
    };
}

TEST(MonitorStartChecks, ModelAndLevelAreReadWithTheirFrames) {
    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty));
    rig.Fake().SetModelCode(0x0302);
    rig.Fake().SetPassword("1234ABCD", 5);
    const MonitorStartState state = ReadMonitorStartState(StartCheckLink(rig), 1);
    EXPECT_EQ(state.message, 0);
    EXPECT_EQ(state.modelCode, 0x0302);
    EXPECT_EQ(state.level, 0x401);
    const auto frames = rig.Fake().Frames();
    ASSERT_EQ(frames.size(), 2u);
    // Station 1, function 3, register 0x6279 (25209), count 1, then the CRC with its low byte
    // first.
    EXPECT_EQ(frames[0].bytes, (std::vector<uint8_t>{0x01, 0x03, 0x62, 0x79, 0x00, 0x01, 0x4A, 0x6B}));
    EXPECT_EQ(frames[1].Function(), 0x6B);
    EXPECT_EQ(frames[1].Address(), 0xF0EA);

    // Index 1 is the second 0x03 request on this connection: the first call above sent one, so
    // this call's model read fails.
    rig.Fake().FailFunction(0x03, 1, FakeController::Fault::NoReply);
    EXPECT_EQ(ReadMonitorStartState(StartCheckLink(rig), 1).message, 61459);
    // The call before stopped at the model read and sent no 0x6B, so the second 0x6B request is
    // the one made here.
    rig.Fake().FailFunction(0x6B, 1, FakeController::Fault::Exception);
    EXPECT_EQ(ReadMonitorStartState(StartCheckLink(rig), 1).message, kMonitorLevelUnreadableText);
}

TEST(MonitorStartChecks, PasswordRules) {
    struct LevelCase {
        int32_t level;
        bool given;
        bool needed;
    };
    // Level 0x401 needs a password only until one is given, while level 1 still needs one
    // afterwards.
    const LevelCase levels[] = {{0, false, false}, {1, true, true},      {2, false, false},
                                {3, false, false}, {0x401, false, true}, {0x401, true, false}};
    for (const LevelCase& c : levels)
        EXPECT_EQ(MonitorPasswordNeeded(c.level, c.given), c.needed) << c.level;
    // Eight hexadecimal digits or nothing is sent.
    for (const char* text : {"1234abcd", "00000000", "FFFFFFFF"})
        EXPECT_TRUE(IsControllerPasswordText(text)) << text;
    for (const char* text : {"", "1234567", "123456789", "1234567G", "1234 678"})
        EXPECT_FALSE(IsControllerPasswordText(text)) << text;

    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty));
    rig.Fake().SetPassword("1234ABCD", 1);
    // The G is not a hexadecimal digit, so the text is refused before anything is sent, as the
    // empty frame list shows.
    EXPECT_EQ(UnlockController(StartCheckLink(rig), 1, "12345G78"), kMonitorWrongPasswordText);
    EXPECT_TRUE(rig.Fake().Frames().empty());
    // Lower case letters match the upper case password set in the fake.
    EXPECT_EQ(UnlockController(StartCheckLink(rig), 1, "1234abcd"), 0);
    EXPECT_TRUE(rig.Fake().Unlocked());
    // Well formed but wrong: the result is the same message as for a malformed text.
    EXPECT_EQ(UnlockController(StartCheckLink(rig), 1, "00000000"), kMonitorWrongPasswordText);
}

TEST(MonitorStartChecks, FamiliesMustAgree) {
    EXPECT_TRUE(ModelFamiliesAgree(0x0302, 0x0302));
    EXPECT_FALSE(ModelFamiliesAgree(kMv300Code, 0x0302));
    EXPECT_TRUE(ModelFamiliesAgree(kMv300Code, kMv300Code));
}

// Forcing a bit inverts it: the coil is read, then the opposite state is written. Two calls
// therefore take T196 from 0 to 1 and back to 0.
TEST(MonitorBitForce, TheCoilIsReadAloneAndNeverGuessed) {
    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty, false, 2));
    GiveFakeModelAddresses(rig.Fake(), MonitorModelOfFamily(2));
    int32_t address = 0;
    ASSERT_TRUE(ForcedCoilAddress("T196", MonitorModelOfFamily(2), address));
    EXPECT_EQ(address, 3268);
    // T40 is a bit device that family 2 lacks, and D0 is a register and has no coil; both are
    // refused.
    EXPECT_FALSE(ForcedCoilAddress("T40", MonitorModelOfFamily(2), address));
    EXPECT_FALSE(ForcedCoilAddress("D0", MonitorModelOfFamily(2), address));
    // T196's neighbours below exist not in family 2: only its coil is read.
    EXPECT_EQ(ForceControllerBit(StartCheckLink(rig), 1, 3268), 0);
    EXPECT_EQ(rig.Fake().Word(FakeController::Area::Coil, 3268), 1);
    EXPECT_EQ(ForceControllerBit(StartCheckLink(rig), 1, 3268), 0);
    EXPECT_EQ(rig.Fake().Word(FakeController::Area::Coil, 3268), 0);
    // A failed read writes nothing.
    rig.Fake().FailFunction(0x01, 2, FakeController::Fault::NoReply);
    // The two calls above made one coil read each, so index 2 hits this one. With the state
    // unknown there is nothing to invert, so the read stays the last frame and the coil keeps its
    // 0.
    EXPECT_EQ(ForceControllerBit(StartCheckLink(rig), 1, 3268), 61459);
    EXPECT_EQ(rig.Fake().Frames().back().Function(), 0x01);
    EXPECT_EQ(rig.Fake().Word(FakeController::Area::Coil, 3268), 0);
}

} // namespace
} // namespace qv::test
