// The password check of the element settings command against the fake
// controller: which level words ask, the unlock they give, and the failures.
#include "link/ElementSettingsGate.h"
#include "ProgramTransferSupport.h"
#include "link/PasswordEntry.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Area = FakeController::Area;
using Fault = FakeController::Fault;

// Failures in this table carry no trace scope, so the streamed level and unlock flag name the row
// that broke. The flag matters in the rows for 5 and 7: level 5 asks while it is false and stops
// asking once it is true, whereas level 1 asks in both states.
TEST(ElementSettingsGate, LevelsThatAsk) {
    struct Case {
        int32_t level;
        bool unlocked;
        bool asks;
    };
    // 1 and 3 every time; 5 and 7 until the project unlocked the controller;
    // 2 guards the program only.
    for (const Case c : {Case{0, false, false},
                         {1, false, true},
                         {1, true, true},
                         {2, false, false},
                         {3, true, true},
                         {4, false, false},
                         {5, false, true},
                         {5, true, false},
                         {6, false, false},
                         {7, false, true},
                         {7, true, false},
                         {8, false, false}})
        EXPECT_EQ(ElementSettingsAsksPassword(c.level, c.unlocked), c.asks) << c.level << " " << c.unlocked;
}

class ElementSettingsGateRig : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the link without
    // checking it again.
    void SetUp() override { ASSERT_TRUE(rig.Connect(Transport::Pty)); }
    // The controller protected by "1234ABCD" with level word c.
    void Protect(uint16_t c) {
        // SetPassword writes a level word of its own, here 1, so the wanted level must be set
        // after it. In the reverse order Protect(3) would leave level 1.
        rig.Fake().SetPassword("1234ABCD", 1);
        rig.Fake().SetWord(Area::Data, 0xF0EA, c);
    }
    FakeLinkRig rig;
    ScriptedTransferPrompt prompt;
};

TEST_F(ElementSettingsGateRig, OpensWithoutAskingWhenTheLevelDoesNotGuardData) {
    rig.Fake().SetWord(Area::Data, 0xF0EA, 2);
    const ElementSettingsGateResult result = PassElementSettingsGate(rig.state, prompt, false);
    EXPECT_TRUE(result.open);
    EXPECT_FALSE(result.unlocked);
    EXPECT_EQ(prompt.asked, 0);
    // The size is asserted first because indexing an empty frame list would be undefined. The
    // single frame is the read of the level word, so no password frame went out.
    ASSERT_EQ(rig.Fake().Frames().size(), 1u);
    EXPECT_EQ(rig.Fake().Frames()[0].Address(), 0xF0EA);
}

TEST_F(ElementSettingsGateRig, TheRightPasswordUnlocksAndOpens) {
    Protect(3);
    // Lower case digits must open a password that was set in upper case.
    prompt.answers = {std::string("1234abcd")};
    const ElementSettingsGateResult result = PassElementSettingsGate(rig.state, prompt, true);
    EXPECT_TRUE(result.open);
    EXPECT_TRUE(result.unlocked);
    EXPECT_EQ(prompt.asked, 1);
    // The result is what the gate reports, while this asks the fake controller itself, so a gate
    // that claimed an unlock without achieving one would fail.
    EXPECT_TRUE(rig.Fake().Unlocked());
}

TEST_F(ElementSettingsGateRig, FailuresEndWithoutOpening) {
    struct Case {
        const char* name;
        std::function<void(FakeLinkRig&, ScriptedTransferPrompt&)> arrange;
        int32_t message;
    };
    // Message 0 marks a cancelled prompt, which ends the command without an error text. A level
    // reply with the wrong function gives the level text, but a missing reply keeps the link's own
    // code, 61459.
    const Case cases[] = {
        {"cancelled", [](FakeLinkRig&, ScriptedTransferPrompt& p) { p.answers = {std::nullopt}; }, 0},
        {"wrong password",
         [](FakeLinkRig&, ScriptedTransferPrompt& p) { p.answers = {std::string("00000000")}; },
         kMsgWrongPassword},
        // Only 8 hexadecimal digits make a password frame: nothing is sent.
        {"short password", [](FakeLinkRig&, ScriptedTransferPrompt& p) { p.answers = {std::string("1234")}; },
         kPasswordLengthText},
        {"password not hexadecimal",
         [](FakeLinkRig&, ScriptedTransferPrompt& p) { p.answers = {std::string("12G4ABCD")}; },
         kPasswordHexText},
        {"level unreadable",
         [](FakeLinkRig& r, ScriptedTransferPrompt&) {
             r.Fake().FailFunction(0x6B, 0, Fault::WrongFunction);
         },
         kMsgLevelUnreadable},
        {"level read times out",
         [](FakeLinkRig& r, ScriptedTransferPrompt&) { r.Fake().FailFunction(0x6B, 0, Fault::NoReply); },
         61459},
        {"password frame CRC",
         [](FakeLinkRig& r, ScriptedTransferPrompt& p) {
             // The password is the right one, so the damaged reply is the only cause of the
             // failure.
             p.answers = {std::string("1234ABCD")};
             r.Fake().FailFunction(0x6C, 0, Fault::BadCrc);
         },
         61488},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row connects again so that frames and faults of the row before don't count. The
        // prompt is emptied before arrange fills it, since the other order would wipe the scripted
        // answer.
        ASSERT_TRUE(rig.Connect(Transport::Pty));
        // Level 1 asks whatever the unlock state, so each row whose level read succeeds gets as
        // far as the prompt.
        Protect(1);
        prompt = {};
        c.arrange(rig, prompt);
        const ElementSettingsGateResult result = PassElementSettingsGate(rig.state, prompt, false);
        EXPECT_FALSE(result.open);
        EXPECT_FALSE(result.unlocked);
        EXPECT_EQ(result.message, c.message);
        if (c.message == kPasswordLengthText || c.message == kPasswordHexText) {
            EXPECT_EQ(rig.Fake().Frames().size(), 1u); // the level read only
        }
    }
}

// A default OnlineState has no link behind it, and the refusal has its own code, 61486, distinct
// from the timeout's 61459.
TEST(ElementSettingsGateOffline, NotConnectedSendsNothing) {
    OnlineState online;
    ScriptedTransferPrompt prompt;
    const ElementSettingsGateResult result = PassElementSettingsGate(online, prompt, false);
    EXPECT_FALSE(result.open);
    EXPECT_EQ(result.message, 61486);
}

} // namespace
} // namespace qv::test
