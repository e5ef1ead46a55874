// The IL view's monitor toggle against the fake controller over a
// pseudo-terminal: the model read, the family check, the password level and
// the password, each refusal's message, and the start and stop of the value
// display.
#include "editors/il/ILMonitorToggle.h"
#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "editors/il/ILValueDisplay.h"
#include "support/AsciiFrame.h"
#include "support/FakeLinkRig.h"
#include "support/ScriptedUiServices.h"
#include "tests/editors/il/FakeILEditorHost.h"
#include "tests/editors/il/FakeILMonitorHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using test::FakeController;
using Fault = FakeController::Fault;

constexpr uint16_t kProjectModel = 0x1205;
const char* const kPassword = "1234ABCD";

// A connected controller of the project's model and an IL view of a
// two-statement program with two items selected.
struct ToggleRig {
    test::FakeLinkRig link;
    test::FakeILEditorHost view;
    test::FakeILMonitorHost frame{view, &link.state};
    ILEditor editor{view};
    ILValueDisplay values{editor, frame};
    ILMonitorToggle toggle{editor, values, frame};
    test::ScriptedUiServices ui;

    ToggleRig() {
        for (const char* text : {"LD X000", "END"})
            view.program.InsertRow(view.program.RowCount(), ILNewRow::Statement, text);
        editor.ShowProgram(true);
        editor.Selection().Select(0);
        editor.Selection().Select(1);
        frame.projectModel = kProjectModel;
        // Only what the display itself shows counts (the statement check may
        // have reported its library once).
        ui.shown.clear();
    }
    bool Connect() {
        if (!link.Connect(test::Transport::Pty, false, 0, 200)) return false;
        link.Fake().SetModelCode(kProjectModel);
        return true;
    }
    std::vector<std::vector<uint8_t>> Frames() {
        std::vector<std::vector<uint8_t>> frames;
        for (const FakeController::Frame& frame : link.Fake().Frames())
            frames.push_back(frame.bytes);
        return frames;
    }
};

const std::vector<uint8_t> kModelRead = test::WithCrc({0x01, 0x03, 0x62, 0x79, 0x00, 0x01});
const std::vector<uint8_t> kLevelRead = test::WithCrc({0x01, 0x6B, 0xF0, 0xEA, 0x00, 0x01});
const std::vector<uint8_t> kPasswordFrame = {0x01, 0x6C, 0x50, 0x53, 0x00, 0x04,
                                             0x12, 0x34, 0xAB, 0xCD, 0xB1, 0x2A};

TEST(ILMonitorToggleTest, StartsOnAControllerOfTheProjectsFamilyAndStopsAgain) {
    ToggleRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.toggle.OnMonitorToggle();
    EXPECT_EQ(rig.ui.shown, std::vector<std::string>{});
    EXPECT_EQ(rig.Frames(), (std::vector<std::vector<uint8_t>>{kModelRead, kLevelRead}));
    EXPECT_TRUE(rig.view.monitoring);
    EXPECT_EQ(rig.frame.engineStarts, 1);
    EXPECT_EQ(rig.editor.FirstSelected(), 0);
    EXPECT_EQ(rig.editor.LastSelected(), 0);
    EXPECT_EQ(rig.editor.ItemCount(), 4); // LD X000, its value row, END, end row
    ASSERT_FALSE(rig.frame.watchLists.empty());
    EXPECT_EQ(rig.frame.watchLists.back(), std::vector<std::string>{"X000"});

    rig.toggle.OnMonitorToggle();
    EXPECT_FALSE(rig.view.monitoring);
    EXPECT_EQ(rig.editor.ItemCount(), 3);
    EXPECT_EQ(rig.Frames().size(), 2u); // stopping sends nothing
    EXPECT_EQ(rig.frame.engineStarts, 1);
}

TEST(ILMonitorToggleTest, APasswordIsAskedForByTheLevelRules) {
    ToggleRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.link.Fake().SetPassword(kPassword, 1);

    // Level 1: asked, given, accepted.
    rig.frame.passwords.push_back(kPassword);
    rig.toggle.OnMonitorToggle();
    EXPECT_TRUE(rig.ui.shown.empty());
    ASSERT_EQ(rig.Frames().size(), 3u);
    EXPECT_EQ(rig.Frames()[2], kPasswordFrame);
    EXPECT_EQ(test::WithCrc({0x01, 0x6C, 0x50, 0x53, 0x00, 0x04, 0x12, 0x34, 0xAB, 0xCD}), kPasswordFrame);
    EXPECT_TRUE(rig.link.Fake().Unlocked());
    EXPECT_EQ(rig.frame.document.passwordUnlocked, 1);
    EXPECT_TRUE(rig.view.monitoring);
    rig.toggle.OnMonitorToggle();

    // Now level 5 (1025): not asked again while the document knows the
    // password was given, asked once it does not.
    rig.toggle.OnMonitorToggle();
    EXPECT_EQ(rig.frame.passwordDialogs, 1);
    EXPECT_TRUE(rig.view.monitoring);
    rig.toggle.OnMonitorToggle();
    rig.frame.document.passwordUnlocked = 0;
    rig.frame.passwords.push_back(kPassword);
    rig.toggle.OnMonitorToggle();
    EXPECT_EQ(rig.frame.passwordDialogs, 2);
    EXPECT_TRUE(rig.view.monitoring);
    EXPECT_TRUE(rig.ui.shown.empty());
    rig.toggle.OnMonitorToggle();

    // Levels 2 to 4 go on without a password.
    for (uint16_t level : {2, 3, 4}) {
        ToggleRig other;
        ASSERT_TRUE(other.Connect());
        other.link.Fake().SetPassword(kPassword, level);
        other.toggle.OnMonitorToggle();
        EXPECT_EQ(other.frame.passwordDialogs, 0) << level;
        EXPECT_TRUE(other.view.monitoring) << level;
    }
}

TEST(ILMonitorToggleTest, ACancelledPasswordStopsSilently) {
    ToggleRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.link.Fake().SetPassword(kPassword, 1);
    rig.frame.passwords.push_back(std::nullopt);
    rig.toggle.OnMonitorToggle();
    EXPECT_EQ(rig.frame.passwordDialogs, 1);
    EXPECT_TRUE(rig.ui.shown.empty());
    EXPECT_EQ(rig.Frames().size(), 2u);
    EXPECT_FALSE(rig.view.monitoring);
    EXPECT_EQ(rig.frame.engineStarts, 0);
    EXPECT_EQ(rig.editor.ItemCount(), 3);
}

TEST(ILMonitorToggleTest, EveryRefusalShowsItsMessageAndLeavesMonitoringOff) {
    const struct {
        const char* name;
        std::function<void(ToggleRig&)> arrange;
        int32_t message;
    } cases[] = {
        {"model read CRC", [](ToggleRig& r) { r.link.Fake().FailFrame(0, Fault::BadCrc); }, 61488},
        {"model read time-out", [](ToggleRig& r) { r.link.Fake().FailFrame(0, Fault::NoReply); }, 61459},
        {"model read torn", [](ToggleRig& r) { r.link.Fake().FailFrame(0, Fault::Truncated); }, 61459},
        {"model read refused", [](ToggleRig& r) { r.link.Fake().FailFrame(0, Fault::WrongFunction); }, 62731},
        {"other family", [](ToggleRig& r) { r.link.Fake().SetModelCode(0x01); }, 62733},
        {"project of another family", [](ToggleRig& r) { r.frame.projectModel = 0x1101; }, 62733},
        {"level read refused", [](ToggleRig& r) { r.link.Fake().FailFrame(1, Fault::Exception); }, 62722},
        {"level read time-out", [](ToggleRig& r) { r.link.Fake().FailFrame(1, Fault::NoReply); }, 62722},
        {"password CRC",
         [](ToggleRig& r) {
             r.link.Fake().SetPassword(kPassword, 1);
             r.frame.passwords.push_back(kPassword);
             r.link.Fake().FailFrame(2, Fault::BadCrc);
         },
         61488},
        {"wrong password",
         [](ToggleRig& r) {
             r.link.Fake().SetPassword(kPassword, 1);
             r.frame.passwords.push_back("00000000");
         },
         62727},
        {"not connected", [](ToggleRig& r) { r.link.state.connected = false; }, 61486},
    };
    for (const auto& c : cases) {
        ToggleRig rig;
        ASSERT_TRUE(rig.Connect()) << c.name;
        c.arrange(rig);
        rig.toggle.OnMonitorToggle();
        EXPECT_EQ(rig.ui.shown, std::vector<std::string>{ResourceString(c.message)}) << c.name;
        EXPECT_FALSE(rig.view.monitoring) << c.name;
        EXPECT_EQ(rig.frame.engineStarts, 0) << c.name;
        EXPECT_EQ(rig.editor.ItemCount(), 3) << c.name;
        EXPECT_EQ(rig.frame.document.passwordUnlocked, 0) << c.name;
    }
}

TEST(ILMonitorToggleTest, AProgramWithErrorsStopsRightAfterTheStart) {
    ToggleRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.view.program.hasErrors = 1;
    rig.toggle.OnMonitorToggle();
    EXPECT_EQ(rig.ui.shown, std::vector<std::string>{ResourceString(kILProgramErrorsStopText)});
    EXPECT_FALSE(rig.view.monitoring);
    EXPECT_EQ(rig.editor.ItemCount(), 3);
}

} // namespace
} // namespace qv
