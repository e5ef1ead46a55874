// The identification-code commands: the dialogs' checks in their order, the
// program code's set, change and delete with their failed attempts, and the
// controller code written into the fake controller.
#include "link/IdentificationCommands.h"

#include "link/LinkResultMessages.h"
#include "support/FakeLinkRig.h"
#include "support/ScriptedUiServices.h"

#include "DataTransferSupport.h"

#include <gtest/gtest.h>

#include <deque>

namespace qv::test {
namespace {

// Runs the identification-code commands with scripted dialog answers and a fake controller in
// place of a user and a device. The text checks are plain calls that return a message number, or 0
// when the input passes. The program code commands work on one code object that is carried from
// step to step, so each block depends on the state and counters left by the one before. The
// controller command goes through the rig's link state, and its result is checked in the returned
// message, in the code the fake holds and in the bytes it received.
TEST(IdentificationChecksTest, FirstFailingCheckGivesItsMessage) {
    const struct {
        const char *code, *confirmation;
        int32_t message;
    } set[] = {
        {"1234ABCD", "1234ABCD", 0},
        {"1234abcd", "1234abcd", 0},
        {"1234ABCD", "1234abcd", kIdCodesDifferText},
        {"1234", "1234", kIdCodeLengthText},
        {"1234ABCG", "1234ABCG", kIdCodeNotHexText},
        {"", "", kIdCodeLengthText},
        // Four Chinese characters take 8 bytes as the project writes them.
        {"中文字符", "中文字符", kIdCodeNotHexText},
    };
    // Hexadecimal digits pass in either case, but code and confirmation are compared exactly, so
    // "1234ABCD" and "1234abcd" count as different.
    for (const auto& c : set)
        EXPECT_EQ(IdentificationSetMessage(c.code, c.confirmation), c.message) << c.code;
    const struct {
        // The old code is checked before the new pair: the rows with "x" as confirmation would
        // also fail as different, yet they give the old code's length or digit message.
        const char *oldCode, *newCode, *confirmation;
        int32_t message;
    } change[] = {
        {"11112222", "AAAABBBB", "AAAABBBB", 0},
        {"1111", "AAAABBBB", "x", kIdCodeLengthText},
        {"1111222Z", "AAAABBBB", "x", kIdCodeNotHexText},
        {"11112222", "AAAABBBB", "AAAABBBC", kIdCodesDifferText},
        {"11112222", "AAAA", "AAAA", kIdCodeLengthText},
        {"11112222", "AAAABBBX", "AAAABBBX", kIdCodeNotHexText},
    };
    for (const auto& c : change)
        EXPECT_EQ(IdentificationChangeMessage(c.oldCode, c.newCode, c.confirmation), c.message) << c.oldCode;
}

// Stands in for the dialogs by handing out the queued texts in order, whichever dialog asks. It
// checks nothing itself, so what a command refuses is the command's own decision.
struct ScriptedIdHost : ProgramIdHost {
    bool RunProgramIdSetDialog(std::string& code) override { return Next(code); }
    bool RunProgramIdModifyDialog(std::string& oldCode, std::string& newCode) override {
        // Takes the old code first and stops there if the queue is empty. With a single text
        // queued, oldCode is filled but the dialog still counts as cancelled.
        return Next(oldCode) && Next(newCode);
    }
    bool RunProgramIdInputDialog(std::string& code) override { return Next(code); }
    void MarkProjectModified() override { ++modified; }
    void RebuildProjectTree() override { ++rebuilt; }
    bool Next(std::string& text) {
        // Counted before the queue is looked at, so a cancelled dialog counts too. A completed
        // change dialog adds two, one for each text.
        ++dialogs;
        if (typed.empty()) return false;
        text = typed.front();
        typed.pop_front();
        return true;
    }
    std::deque<std::string> typed; // empty: Cancel
    int dialogs = 0, modified = 0, rebuilt = 0;
};

TEST(ProgramIdCommandsTest, SetChangeAndDelete) {
    ScriptedUiServices ui;
    IdentificationCode id;
    ScriptedIdHost host;

    host.typed = {"1234abcd"};
    // With no code set, one text is enough. The change dialog would need two and end as cancelled
    // here.
    SetOrChangeProgramId(id, host);
    EXPECT_EQ(id.state, LockState::Unlocked);
    EXPECT_EQ(id.code, "1234abcd");
    EXPECT_EQ(host.modified, 1);

    // Compared as typed: the same digits in upper case are wrong.
    host.typed = {"1234ABCD", "99990000"};
    // A code now exists, so two texts are taken: the old code, then the new one.
    SetOrChangeProgramId(id, host);
    EXPECT_EQ(id.code, "1234abcd");
    EXPECT_EQ(id.failedAttempts, 1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown.back(), Text(kIdCodeWrongText));

    // Locked by hand to show that a change with the right old code also unlocks, and clears the
    // failed attempt counted above.
    id.state = LockState::Locked;
    host.typed = {"1234abcd", "99990000"};
    SetOrChangeProgramId(id, host);
    EXPECT_EQ(id.state, LockState::Unlocked);
    EXPECT_EQ(id.code, "99990000");
    EXPECT_EQ(id.failedAttempts, 0);
    // Two, not three: the refused change did not mark the project as modified.
    EXPECT_EQ(host.modified, 2);

    // A wrong code for deletion counts no failed attempt.
    host.typed = {"11110000"};
    DeleteProgramId(id, host);
    EXPECT_EQ(id.state, LockState::Unlocked);
    EXPECT_EQ(id.failedAttempts, 0);
    // One message from the refused change and one from this refused deletion.
    EXPECT_EQ(ui.shown.size(), 2u);

    host.typed = {"99990000"};
    DeleteProgramId(id, host);
    EXPECT_EQ(id.state, LockState::None);
    EXPECT_EQ(id.code, kNoProgramPassword);
    EXPECT_EQ(host.modified, 3);
    // Setting and changing the code did not rebuild the tree; the deletion did.
    EXPECT_EQ(host.rebuilt, 1);

    // Nothing to delete: no dialog.
    const int dialogs = host.dialogs;
    DeleteProgramId(id, host);
    // Since cancelled dialogs are counted too, an equal count shows that none was opened.
    EXPECT_EQ(host.dialogs, dialogs);
    // Cancel changes nothing.
    SetOrChangeProgramId(id, host);
    EXPECT_EQ(id.state, LockState::None);
    EXPECT_EQ(host.modified, 3);
}

TEST(ControllerIdCommandTest, CodeReachesTheControllerAndComesBack) {
    ScriptedUiServices ui;
    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty));
    // The first three values differ so that their places can be told apart: they land in bytes 5,
    // 10 and 11 of the request.
    const IdentificationFiller filler{0x11, 0x22, 0x33, 0, 0};
    // Success is a message number of its own here, not 0 as in the text checks.
    EXPECT_EQ(WriteControllerId(rig.state, "a1b2c3d4", filler), kPlcIdSetText);
    EXPECT_EQ(rig.Fake().Identification(1), (std::vector<uint8_t>{0xA1, 0xB2, 0xC3, 0xD4}));
    const std::vector<FakeController::Frame> frames = rig.Fake().Frames();
    ASSERT_EQ(frames.size(), 1u);
    const std::vector<uint8_t>& f = frames[0].bytes;
    ASSERT_EQ(f.size(), 14u);
    // Bytes 4 and 6 to 9 are combined with 0x93, so 0xA1 travels as 0x32, while the filler goes as
    // it is. The last two of the 14 bytes, the CRC, are left out of the comparison.
    EXPECT_EQ(std::vector<uint8_t>(f.begin(), f.begin() + 12),
              (std::vector<uint8_t>{1, 0x6C, 0x50, 0x57, 1 ^ 0x93, 0x11, 0xA1 ^ 0x93, 0xB2 ^ 0x93,
                                    0xC3 ^ 0x93, 0xD4 ^ 0x93, 0x22, 0x33}));

    // 0x6C is the function byte of this request, so the fault applies to it. A missing reply and a
    // damaged one must give different messages.
    rig.Fake().FailFunction(0x6C, 1, FakeController::Fault::NoReply);
    EXPECT_EQ(WriteControllerId(rig.state, "00000001", filler), kMsgTimeout);
    rig.Fake().FailFunction(0x6C, 2, FakeController::Fault::BadCrc);
    EXPECT_EQ(WriteControllerId(rig.state, "00000001", filler), kMsgTransferCrc);
    // Only the flag is cleared and the rig is not taken down, so the message follows from the
    // flag.
    rig.state.connected = false;
    EXPECT_EQ(WriteControllerId(rig.state, "00000001", filler), kMsgNotConnected);
}

} // namespace
} // namespace qv::test
