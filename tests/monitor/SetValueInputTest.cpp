// The set-value dialog's addresses, values and writes: on the fake
// controller (frames as sent) and in the simulator.
#include "monitor/SetValueInput.h"
#include "monitor/MonitorPasswordUnlock.h"
#include "monitor/SetValueWriteJob.h"

#include "link/TransferPrompt.h"
#include "support/FakeLinkRig.h"
#include "support/MonitorFamilyLimits.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Bit devices become coil numbers. The digits of X and Y are octal, so "X8" is no device while
// "Y10" is the eighth after Y0: 256 + 8 = 264. Blanks around the text are dropped, but a small
// letter is refused. Word devices, the empty text and numbers the family does not have give -1.
TEST(SetValueAddress, CoilsOfBitDevices) {
    struct Case {
        const char* text;
        int32_t family;
        int32_t address;
    };
    const Case cases[] = {
        {"X7", 0, 7},       {"x7", 0, -1},      {"X8", 0, -1},     {"M8000", 0, 3840}, {"M1536", 0, 7424},
        {"S1024", 0, 4352}, {"C256", 5, 13568}, {" Y10 ", 0, 264}, {"T5", 0, 3077},    {"D5", 0, -1},
        {"", 0, -1},        {"C150", 2, -1},    {"T100", 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetValueBitAddress(c.text, test::FamilyMonitorLimits(c.family)), c.address) << c.text;
}

TEST(SetValueAddress, RegistersOfWordDevices) {
    struct Case {
        const char* text;
        int32_t family;
        int32_t type;
        int32_t address;
    };
    // The number after the family is the value type: 0 is 16 bits signed, 1 is 32 bits signed, 2
    // is a float, 3 is 16 bits unsigned. Types 1 and 2 need a second register, so D8511 passes as
    // type 0 at 17208 + 8511 = 25719 and fails as type 1. V3 lies right after Z3, which is why Z3
    // can hold 32 bits and V3 cannot.
    const Case cases[] = {
        {"C230", 2, 1, 17156},
        {"D8511", 0, 1, -1},
        {"D8511", 0, 2, -1},
        {"D8511", 0, 0, 25719},
        // A 16-bit unsigned value needs one register only.
        {"D8511", 0, 3, 25719},
        {"V3", 0, 1, -1},
        {"V3", 0, 3, 25727},
        {"Z3", 0, 1, 25726},
        {"D100", 0, 1, 17308},
        {"C199", 0, 1, -1},
        {"C99", 3, 1, -1},
        {"T39", 3, 2, -1},
        {"T511", 0, 1, -1},
        {"W9999", 5, 0, 42767},
        {"W100", 0, 0, -1},
        {"D2047", 4, 1, -1},
        {"D2047", 4, 0, 19255},
        {"d100", 0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetValueWordAddress(c.text, test::FamilyMonitorLimits(c.family), c.type), c.address)
            << c.text << " type " << c.type;
}

TEST(SetValueNumber, TextsOfEachTypeAndBase) {
    struct Case {
        const char* text;
        int32_t type, base;
        int32_t message;
        uint32_t value;
    };
    // Base 1 is hexadecimal and base 0 decimal. Two refusals are told apart: text that is
    // malformed or too long for the type, as "1FFFF" in 16 bits, and a decimal number that reads
    // well but does not fit, as 32768 in a signed 16-bit field. Leading zeros pass in "0000FFFF",
    // and an empty hexadecimal field counts as 0.
    const Case cases[] = {
        {"0000FFFF", 0, 1, 0, 0xFFFF},
        {"1FFFF", 0, 1, kSetValueInvalidText, 0},
        {"12G", 0, 1, kSetValueInvalidText, 0},
        {"", 0, 1, 0, 0},
        {"ffffffff", 1, 1, 0, 0xFFFFFFFF},
        {"100000", 1, 0, 0, 100000},
        {"-2147483648", 1, 0, 0, 0x80000000},
        {"2147483648", 1, 0, kSetValueFieldRefused, 0},
        {"00000000001", 1, 0, kSetValueInvalidText, 0},
        {"-32768", 0, 0, 0, 0x8000},
        {"32768", 0, 0, kSetValueFieldRefused, 0},
        {"1.5", 0, 0, kSetValueFieldRefused, 0},
        {"1.5", 2, 0, 0, 0x3FC00000},
        {"abc", 2, 0, kSetValueFieldRefused, 0},
        {"1e39", 2, 0, kSetValueFieldRefused, 0},
        {"65535", 3, 0, 0, 0xFFFF},
        {"65536", 3, 0, kSetValueFieldRefused, 0},
        {"-1", 3, 0, kSetValueFieldRefused, 0},
    };
    for (const Case& c : cases) {
        const SetValueNumber number = ParseSetValue(c.text, c.type, c.base);
        EXPECT_EQ(number.message, c.message) << c.text << " type " << c.type;
        // The value is compared for accepted texts only; the 0 in the refused rows is a filler,
        // not a promise about what a refusal returns.
        if (c.message == 0) {
            EXPECT_EQ(number.value, c.value) << c.text;
        }
    }
}

// Returns a copy of the newest frame's bytes. At least one frame must have been sent before, since
// back() on an empty list is undefined.
std::vector<uint8_t> LastFrame(test::FakeController& fake) {
    return fake.Frames().back().bytes;
}

TEST(SetValueWrites, FramesOnTheController) {
    test::FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(test::Transport::Pty));
    SetValueWrite write;
    write.kind = SetValueWrite::Kind::Word;
    write.type = SetValueType::Signed32;
    // The address depends on the type, so the type has to be set first: a 32-bit write checks that
    // the register after D100 exists too.
    write.address = SetValueWordAddress("D100", test::FamilyMonitorLimits(0), write.type);
    write.value = ParseSetValue("100000", write.type, 0).value;
    ASSERT_TRUE(RunControllerSetValue(rig.state, write).written);
    // The frame is slave 1, function 0x10, register 0x439C (17308, D100), two registers, four data
    // bytes, the data and the checksum. 100000 is 0x000186A0 and its low word goes first: 86 A0,
    // then 00 01.
    EXPECT_EQ(LastFrame(rig.Fake()), (std::vector<uint8_t>{0x01, 0x10, 0x43, 0x9C, 0x00, 0x02, 0x04, 0x86,
                                                           0xA0, 0x00, 0x01, 0x37, 0x0F}));

    write.type = SetValueType::Unsigned16;
    write.value = 0xFFFF;
    ASSERT_TRUE(RunControllerSetValue(rig.state, write).written);
    // One register goes out with function 0x06, not with 0x10 and a count of one. The address is
    // still that of D100.
    EXPECT_EQ(LastFrame(rig.Fake())[1], 0x06);

    // Invert reads the byte of coils first and writes the opposite state.
    using Area = test::FakeControllerImage::Area;
    // Clears the type and value left from the register writes, so the inversion rests on the
    // address alone.
    write = {};
    write.kind = SetValueWrite::Kind::BitInvert;
    write.address = SetValueBitAddress("M8000", test::FamilyMonitorLimits(0));
    const size_t before = rig.Fake().Frames().size();
    ASSERT_TRUE(RunControllerSetValue(rig.state, write).written);
    auto frames = rig.Fake().Frames();
    // Exactly two frames: the read with function 0x01 and then the write.
    ASSERT_EQ(frames.size() - before, 2u);
    EXPECT_EQ(frames[before].bytes[1], 0x01);
    // Byte 4 is the high byte of the coil value, and 0xFF there means on. The coil was read as
    // off, so its opposite is written.
    EXPECT_EQ(frames[before + 1].bytes[4], 0xFF);
    (void)Area::Coil;

    // A failed read writes nothing.
    rig.Fake().FailFunction(0x01, 1, test::FakeController::Fault::NoReply);
    const size_t fails = rig.Fake().Frames().size();
    const SetValueWriteResult failed = RunControllerSetValue(rig.state, write);
    EXPECT_FALSE(failed.written);
    EXPECT_NE(failed.message, 0);
    // One frame more than before: the unanswered read is neither repeated nor followed by a write.
    EXPECT_EQ(rig.Fake().Frames().size() - fails, 1u);
}

// Stands in for the password dialog: it hands back the text given at construction and reports that
// the user confirmed, so a test can drive the unlock without a window.
class ScriptedUnlockPrompt : public TransferPrompt {
public:
    explicit ScriptedUnlockPrompt(std::string answer) : m_answer(std::move(answer)) {}
    bool AskPassword(std::string& password) override {
        ++asked;
        password = m_answer;
        return true;
    }
    int asked = 0;

private:
    std::string m_answer;
};

TEST(MonitorUnlock, LevelsThatAsk) {
    struct Case {
        int32_t level;
        MonitorUnlockUse use;
        bool unlocked;
        bool asks;
    };
    // Level 1 asks for every use even after an unlock, and level 3 leaves reading free but asks
    // again at a write. With 0x400 added an unlock lasts: 0x401 stops asking for reads once
    // unlocked, and 0x403 asks for a write only while still locked.
    const Case cases[] = {
        {1, MonitorUnlockUse::Read, true, true},       {1, MonitorUnlockUse::Write, true, true},
        {0x403, MonitorUnlockUse::Read, false, false}, {0x403, MonitorUnlockUse::Write, false, true},
        {0x401, MonitorUnlockUse::Read, false, true},  {0x401, MonitorUnlockUse::Read, true, false},
        {3, MonitorUnlockUse::Read, false, false},     {3, MonitorUnlockUse::Write, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonitorUnlockAsks(c.level, c.use, c.unlocked), c.asks) << c.level;
    EXPECT_EQ(MonitorPasswordLevel(7), 0x403);
}

TEST(MonitorUnlock, OnlyEightHexDigitsAreSent) {
    test::FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(test::Transport::Pty));
    rig.Fake().SetPassword("1234ABCD", 1);
    // Eight characters long, but G is no hexadecimal digit, so the length alone must not let it
    // through.
    ScriptedUnlockPrompt bad("12G4ABCD");
    const size_t before = rig.Fake().Frames().size();
    MonitorUnlockResult result = RunMonitorUnlock(rig.state, bad, MonitorUnlockUse::Read, false);
    EXPECT_FALSE(result.passed);
    EXPECT_NE(result.message, 0);
    EXPECT_EQ(rig.Fake().Frames().size() - before, 1u); // the level read only
    // The password was set in capitals; small hexadecimal digits have to match it as well.
    ScriptedUnlockPrompt good("1234abcd");
    result = RunMonitorUnlock(rig.state, good, MonitorUnlockUse::Read, false);
    EXPECT_TRUE(result.passed);
    EXPECT_TRUE(result.unlocked);
}

} // namespace
} // namespace qv
