// The controller password commands against the fake controller: what each
// sends for each protection level, the stop of a running family 0/1
// controller, the deferred password of families 2-5, and the messages of
// refusals and failures.
#include "link/PlcPasswordCommands.h"

#include "LinkMessages.h"
#include "core/controller/ControllerModel.h"
#include "document/ProjectDocument.h"
#include "link/FrameBuilders.h"
#include "link/RoadSteps.h"
#include "support/AsciiFrame.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::test {
namespace {

using PlcPasswordCommandsBytes = std::vector<uint8_t>;
using Fault = FakeController::Fault;

// Status request for a family 0 controller, the first frame a set or delete sends there. It shares
// function code 0x6C with the stop and password frames, so the bytes after the code tell them
// apart.
const PlcPasswordCommandsBytes kPlcPasswordCommandsStatus = WithCrc({0x01, 0x6C, 0xFF, 0x02, 0x00, 0x00});
const PlcPasswordCommandsBytes kStop = WithCrc({0x01, 0x6C, 0xFF, 0x00, 'S', 'T'});
const PlcPasswordCommandsBytes kLevel = WithCrc({0x01, 0x6B, 0xF0, 0xEA, 0x00, 0x01});

// Builds the expected password frame: the value goes high byte first, then the password with two
// digits to a byte. PasswordFrame(3, {0x12, 0x34, 0x56, 0x78}) gives 01 6C 50 53 00 03 12 34 56 78
// and the CRC. In these tests value 4 goes with a password that proves access, 1 to 3 with a new
// password, and 0 with a delete.
PlcPasswordCommandsBytes PasswordFrame(uint16_t value, std::vector<uint8_t> packed) {
    PlcPasswordCommandsBytes bytes{0x01, 0x6C, 'P', 'S', uint8_t(value >> 8), uint8_t(value)};
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    return WithCrc(bytes);
}

// Answers the dialogs from its fields; a dialog answered with an empty
// password is cancelled.
class AnsweringPasswordHost : public PlcPasswordHost {
public:
    int Ask(int32_t textId, int32_t, unsigned) override {
        asked.push_back(textId);
        return runAnswer;
    }
    // Fills the outputs even when the answer is cancel. Only an empty newPassword cancels here; an
    // empty oldPassword still counts as an answer.
    bool AskPasswordChange(std::string& oldText, std::string& newText, int32_t& levelIndex) override {
        dialogs.push_back(200);
        oldText = oldPassword;
        newText = newPassword;
        levelIndex = level;
        return !newPassword.empty();
    }
    bool AskNewPassword(std::string& password, int32_t& levelIndex) override {
        dialogs.push_back(199);
        password = newPassword;
        levelIndex = level;
        return !newPassword.empty();
    }
    // Answers from oldPassword, so clearing that field is how a test cancels the unlock dialog.
    bool AskPassword(std::string& password) override {
        dialogs.push_back(201);
        password = oldPassword;
        return !oldPassword.empty();
    }

    int runAnswer = MsgBox::IdOk;
    std::string oldPassword, newPassword;
    // Zero-based choice in the dialog. The commands send or keep it plus one: index 2 becomes 3,
    // index 0 becomes 1.
    int32_t level = 1;
    // Both lists grow with each call, in call order, so a test that reuses the host clears them
    // before checking a later command.
    std::vector<int32_t> asked, dialogs;
};

class PlcPasswordCommandsTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Connect(int32_t family) { ASSERT_TRUE(rig.Connect(Transport::Pty, false, family)); }
    // Returns a copy, so a result taken earlier doesn't grow with later commands.
    std::vector<PlcPasswordCommandsBytes> Sent() const {
        std::vector<PlcPasswordCommandsBytes> frames;
        for (const auto& f : rig.fake->Frames())
            frames.push_back(f.bytes);
        return frames;
    }
    // Goes through the real exchange, so the run command is itself one of the recorded frames.
    // Take any frame count after this call.
    void StartController() {
        uint8_t request[kShortFrameLength], reply[8] = {};
        BuildSystemCommand(1, 'R', 'U', request);
        ASSERT_EQ(RoadExchange(rig.state, request, sizeof request, reply, sizeof reply), 0);
        ASSERT_TRUE(rig.Fake().Running());
    }

    LinkMessages messages;
    FakeLinkRig rig;
    // Must stay above doc: members are initialised in declaration order, and doc is built from
    // model.
    CControllerModel model;
    ProjectDocument doc{model};
    AnsweringPasswordHost host;
    DeferredPlcPassword deferred;
};

TEST_F(PlcPasswordCommandsTest, UnlockGivesTheTypedPasswordUpperCasedOnlyWhenOneIsSet) {
    Connect(0);
    // Neither level brings up the dialog: 0 with no password, and 4 even though a password is set.
    // passwordUnlocked also stays 0 in both passes, unlike a delete that finds nothing to delete,
    // which sets it.
    for (uint16_t level : {0, 4}) {
        rig.Fake().SetPassword(level ? "1A2B3C4D" : "", level);
        host.oldPassword = "1a2b3c4d";
        UnlockPlcPassword(doc, rig.state, host);
    }
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_EQ(doc.passwordUnlocked, 0);

    // With level 2 the dialog does appear. The host still holds the lower-case text from the loop,
    // and the fake accepts it.
    rig.Fake().SetPassword("1A2B3C4D", 2);
    UnlockPlcPassword(doc, rig.state, host);
    EXPECT_EQ(host.dialogs, std::vector<int32_t>{201});
    EXPECT_TRUE(rig.Fake().Unlocked());
    EXPECT_EQ(doc.passwordUnlocked, 1);
    // The value is 4 although the protection level is 2: a password given as proof doesn't carry
    // the level.
    EXPECT_EQ(Sent().back(), PasswordFrame(4, {0x1A, 0x2B, 0x3C, 0x4D}));
    EXPECT_TRUE(messages.Boxes().empty());

    // Cancel ends silently; a stored level (given before) still asks.
    host.oldPassword.clear();
    const size_t before = Sent().size();
    UnlockPlcPassword(doc, rig.state, host);
    EXPECT_EQ(Sent().size(), before + 1); // the level request only
    EXPECT_TRUE(messages.Boxes().empty());
}

TEST_F(PlcPasswordCommandsTest, SetOnFamilyZeroSendsTheNewPasswordAtOnce) {
    Connect(0);
    host.newPassword = "12345678";
    host.level = 2;
    SetPlcPassword(doc, rig.state, 0, host, deferred);
    // No password is set yet, so the dialog for a new password (199) appears, not the one that
    // also asks for the old (200).
    EXPECT_EQ(host.dialogs, std::vector<int32_t>{199});
    EXPECT_EQ(rig.Fake().Password(), "12345678");
    // The order matters: status first, then the level, which decides the dialog, and only then the
    // password. Index 2 goes out as value 3.
    EXPECT_EQ(Sent(), (std::vector<PlcPasswordCommandsBytes>{kPlcPasswordCommandsStatus, kLevel,
                                                             PasswordFrame(3, {0x12, 0x34, 0x56, 0x78})}));
    // Family 0 changes the controller directly, so nothing may be left over for a later write.
    EXPECT_EQ(deferred, DeferredPlcPassword{});

    // With a password set: the old one proves the change, the new one is
    // sent with its level, and it must be given again before a transfer.
    host.dialogs.clear();
    host.oldPassword = "12345678";
    host.newPassword = "CAFEBABE";
    host.level = 0;
    SetPlcPassword(doc, rig.state, 0, host, deferred);
    EXPECT_EQ(host.dialogs, std::vector<int32_t>{200});
    EXPECT_EQ(rig.Fake().Password(), "CAFEBABE");
    EXPECT_EQ(Sent().back(), PasswordFrame(1, {0xCA, 0xFE, 0xBA, 0xBE}));
    EXPECT_EQ(doc.passwordUnlocked, 0);
    EXPECT_TRUE(messages.Boxes().empty());
}

TEST_F(PlcPasswordCommandsTest, FamiliesTwoToFiveKeepTheChangeForTheNextWrite) {
    Connect(4);
    rig.Fake().SetPassword("1A2B3C4D", 1);
    host.oldPassword = "1A2B3C4D";
    host.newPassword = "CAFEBABE";
    host.level = 2;
    // The family argument has to match the connected one; it decides whether the new password is
    // sent or put into deferred.
    SetPlcPassword(doc, rig.state, 4, host, deferred);
    // No status request; only the old password goes out.
    EXPECT_EQ(Sent(),
              (std::vector<PlcPasswordCommandsBytes>{kLevel, PasswordFrame(4, {0x1A, 0x2B, 0x3C, 0x4D})}));
    EXPECT_EQ(rig.Fake().Password(), "1A2B3C4D");
    // The controller keeps its old password while the new one waits here with its level, index 2
    // stored as 3. The accepted old password leaves the document unlocked.
    EXPECT_EQ(deferred, (DeferredPlcPassword{"CAFEBABE", 3}));
    EXPECT_EQ(doc.passwordUnlocked, 1);

    // The delete puts deferred back to its default, dropping CAFEBABE, and tells the user. The
    // controller's own password stays as it was.
    DeletePlcPassword(doc, rig.state, 4, host, deferred);
    EXPECT_EQ(deferred, DeferredPlcPassword{});
    EXPECT_EQ(rig.Fake().Password(), "1A2B3C4D");
    EXPECT_EQ(messages.Boxes(), std::vector<int32_t>{kPasswordDeletedLaterText});
}

TEST_F(PlcPasswordCommandsTest, DeleteStopsARunningControllerOnlyWithConsent) {
    Connect(0);
    rig.Fake().SetPassword("1A2B3C4D", 3);
    StartController();
    const size_t before = Sent().size();
    host.runAnswer = MsgBox::IdCancel;
    host.oldPassword = "1A2B3C4D";
    // Refusing the stop ends the command right after the status request, before the level is read
    // or a password asked for.
    DeletePlcPassword(doc, rig.state, 0, host, deferred);
    EXPECT_EQ(host.asked, std::vector<int32_t>{61518});
    EXPECT_EQ(Sent().size(), before + 1); // the status request only
    EXPECT_TRUE(rig.Fake().Running());

    host.runAnswer = MsgBox::IdOk;
    DeletePlcPassword(doc, rig.state, 0, host, deferred);
    EXPECT_FALSE(rig.Fake().Running()); // and it stays stopped
    EXPECT_EQ(rig.Fake().Password(), "");
    // Keep this in one named vector: each Sent() call returns a new one, and the two iterators
    // below must come from the same vector. The last five frames are the second delete alone, from
    // its status request on.
    const std::vector<PlcPasswordCommandsBytes> sent = Sent();
    EXPECT_EQ(std::vector<PlcPasswordCommandsBytes>(sent.end() - 5, sent.end()),
              (std::vector<PlcPasswordCommandsBytes>{kPlcPasswordCommandsStatus, kStop, kLevel,
                                                     PasswordFrame(4, {0x1A, 0x2B, 0x3C, 0x4D}),
                                                     PasswordFrame(0, {0x5B, 0x8E, 0x2D, 0x7C})}));
    EXPECT_TRUE(messages.Boxes().empty());

    // Nothing to delete: the controller counts as unlocked.
    doc.passwordUnlocked = 0;
    DeletePlcPassword(doc, rig.state, 0, host, deferred);
    EXPECT_EQ(doc.passwordUnlocked, 1);
}

TEST_F(PlcPasswordCommandsTest, FailuresEndWithTheirMessage) {
    struct Case {
        const char* name;
        uint8_t function;
        Fault fault;
        int32_t message;
    };
    // A failed status request has one message for a timeout and another for a refusal, while both
    // level failures share one.
    const Case cases[] = {
        {"status times out", 0x6C, Fault::NoReply, 61489},
        {"status refused", 0x6C, Fault::WrongFunction, 61517},
        {"level times out", 0x6B, Fault::NoReply, kPasswordLevelFailedText},
        {"level reply of another function", 0x6B, Fault::WrongFunction, kPasswordLevelFailedText},
    };
    for (const Case& c : cases) {
        Connect(0);
        messages.ui.shown.clear();
        // Index 0 picks the first request with that function code. For 0x6C this is the status
        // request, because family 0 sends it before any password frame.
        rig.Fake().FailFunction(c.function, 0, c.fault);
        host.newPassword = "12345678";
        SetPlcPassword(doc, rig.state, 0, host, deferred);
        EXPECT_EQ(messages.Boxes(), std::vector<int32_t>{c.message}) << c.name;
        // Whichever request fails, the new password must not reach the controller.
        EXPECT_EQ(rig.Fake().Password(), "") << c.name;
    }

    // A wrong old password: the controller refuses it and nothing changes.
    Connect(0);
    // The message list belongs to the fixture and outlives a reconnect, so it is emptied before
    // each check.
    messages.ui.shown.clear();
    rig.Fake().SetPassword("1A2B3C4D", 1);
    host.oldPassword = "00000000";
    host.newPassword = "CAFEBABE";
    SetPlcPassword(doc, rig.state, 0, host, deferred);
    EXPECT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(rig.Fake().Password(), "1A2B3C4D");
    EXPECT_EQ(doc.passwordUnlocked, 0);

    rig.state.connected = false;
    messages.ui.shown.clear();
    // The list isn't cleared between the three commands, so the three equal ids show that set,
    // unlock and delete each report the missing connection once.
    for (auto command : {0, 1, 2}) {
        if (command == 0) SetPlcPassword(doc, rig.state, 0, host, deferred);
        if (command == 1) UnlockPlcPassword(doc, rig.state, host);
        if (command == 2) DeletePlcPassword(doc, rig.state, 0, host, deferred);
    }
    EXPECT_EQ(messages.Boxes(), (std::vector<int32_t>{61486, 61486, 61486}));
}

} // namespace
} // namespace qv::test
