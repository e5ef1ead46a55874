// The controller menu's commands through the real main window, on a
// controller connected over a pseudo-terminal: Run, Stop, the station
// number, the clock dialog and the memory map run on the online worker
// while the window's event loop goes on, and the fake controller's state
// follows. Also the commands' enable rules.
#include "MainWindowFixture.h"
#include "WindowFakeController.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/OnlineElementCommands.h"
#include "compile/InstallCompileHooks.h"
#include "link/ui/CIdSettingDlg.h"
#include "link/ui/CRtcDlg.h"
#include "platform/UiThreadCall.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/FakeController.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/TestTransport.h"
#include "support/ui/WaitFor.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace qv::test {
namespace {

using Area = FakeController::Area;

// Command ids as the router takes them; the enum is unscoped over uint32_t so they pass straight
// to RunCommand and Query.
enum : uint32_t {
    kRun = 32762,
    kStop = 32761,
    kClearPlc = 32758,
    kStation = 32755,
    kClock = 32756,
    kMemoryMap = 33006,
    kElementSettings = 32738,
};

using ProjectFrame = NewProjectFrame<1>;

// Each test starts from a new project connected to a fake controller. A test runs a command, calls
// Settle so that the worker's result has been taken, and only then reads the fake, the status pane
// and the messages in ui.shown. Reading earlier would race with the worker.
class OnlineControllerCommands : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        MarkUiThread();
        window.resize(900, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        // A fatal failure inside Connect returns only from Connect; the macro makes SetUp stop
        // too. Model code 0x0302 and version 23 come back in the memory map test.
        ASSERT_NO_FATAL_FAILURE(
            controller.Connect(window, 0x0302, 0, [](FakeController& f) { f.SetVersion(23); }));
    }
    void TearDown() override { controller.Disconnect(window); }
    OnlineState& Online() { return window.Frame().Online(); }
    // Runs the events until the worker is done and its result has been
    // taken, then delivers what taking it posted.
    void Settle() {
        ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
        QApplication::processEvents();
    }
    bool Enabled(uint32_t id) { return window.Router().Query(id).enabled; }
    std::string Pane3() { return window.StatusPaneText(3).toStdString(); }
    // Replaces a field's text through key events, as a user would, rather than by setting it.
    // Static, so that dialog handlers without a capture can call it.
    static void Retype(QWidget& dialog, int id, const QString& text) {
        QLineEdit* edit = FindControl<QLineEdit>(dialog, id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
    }
    TempDir dir;
    QueuedUiServices ui;
    ProjectFrame window{dir.Path()};
    WindowFakeController controller;
    // A reference to the fixture's own pointer, so it follows whatever Connect stores there; it
    // has to be declared after controller, whose member it binds to.
    std::unique_ptr<FakeController>& fake = controller.fake;
};

TEST_F(OnlineControllerCommands, RunAndStopSwitchTheController) {
    ASSERT_FALSE(fake->Running());
    ASSERT_TRUE(window.RunCommand(kRun));
    // The command runs on the worker: the others wait for it.
    EXPECT_FALSE(Enabled(kStop));
    Settle();
    EXPECT_TRUE(fake->Running());
    EXPECT_EQ(Pane3(), "运行");
    EXPECT_TRUE(ui.shown.empty());

    // Run on a controller already running ends in a message. Nothing had been shown before, so the
    // list holds this one alone.
    ASSERT_TRUE(window.RunCommand(kRun));
    Settle();
    EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("PLC已运行!")});

    ASSERT_TRUE(window.RunCommand(kStop));
    Settle();
    EXPECT_FALSE(fake->Running());
    EXPECT_EQ(Pane3(), "停止");
}

TEST_F(OnlineControllerCommands, TheSimulatorsRunStateSendsNothing) {
    Online().simulating = true;
    // Counted after the connect's own frames. The link stays connected, so an equal count at the
    // end shows that the simulated commands leave it unused, not that it was missing.
    const size_t before = fake->Frames().size();
    ASSERT_TRUE(window.RunCommand(kRun));
    Settle();
    EXPECT_TRUE(Online().simulatedRun.load());
    EXPECT_EQ(Pane3(), "运行");
    ASSERT_TRUE(window.RunCommand(kStop));
    Settle();
    EXPECT_FALSE(Online().simulatedRun.load());
    EXPECT_EQ(fake->Frames().size(), before);
}

TEST_F(OnlineControllerCommands, TheStationNumberIsWrittenAfterStoppingTheController) {
    fake->SetWord(Area::Register, 0x6477, 1000);
    ASSERT_TRUE(window.RunCommand(kRun));
    Settle();
    // The controller was just set running, so the write meets the stop question; its answer must
    // be in place before the command starts.
    ui.answers = {MsgBox::IdOk}; // stop before the write
    // Set up ahead of the command because the dialog is modal: the handler has to act while it is
    // open.
    WhenModal<CIdSettingDlg>([](CIdSettingDlg* dialog) {
        EXPECT_EQ(FindControl<QLineEdit>(*dialog, CIdSettingDlg::kIdValue)->text(), QStringLiteral("1"));
        Retype(*dialog, CIdSettingDlg::kIdValue, QStringLiteral("7"));
        QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
    });
    ASSERT_TRUE(window.RunCommand(kStation));
    Settle();
    EXPECT_EQ(fake->Station(), 7);
    // The number has to reach both sides: the fake's station and the one the online state keeps.
    EXPECT_EQ(Online().station.load(), 7);
    EXPECT_FALSE(fake->Running());
    EXPECT_EQ(ui.shown,
              std::vector<std::string>{std::string("PLC运行中! \n停止运行后，将执行写操作! \n是否继续？")});
}

TEST_F(OnlineControllerCommands, TheClockDialogSetsTheControllersClock) {
    // Seven words from 0x6285: second, minute, hour, day, month, year and weekday, with Sunday as
    // 0. This is 1 January 2023, a Sunday.
    fake->SetWords(Area::Register, 0x6285, {0, 0, 0, 1, 1, 2023, 0});
    bool acted = false;
    WhenModal<CRtcDlg>([&](CRtcDlg* dialog) {
        // The year checked below comes from the controller, so the first read has to end before
        // the fields are compared or retyped.
        ASSERT_TRUE(WaitFor([&] { return !dialog->Exchanging(); }));
        EXPECT_EQ(FindControl<QLineEdit>(*dialog, CRtcDlg::kIdYear)->text(), QStringLiteral("2023"));
        // 2024 is a leap year, so 29 February is a real date. Only the first entry names
        // std::pair; it fixes the element type for the braced ones after it.
        for (auto [id, text] : {std::pair{CRtcDlg::kIdYear, "2024"},
                                {CRtcDlg::kIdMonth, "2"},
                                {CRtcDlg::kIdDay, "29"},
                                {CRtcDlg::kIdHour, "13"},
                                {CRtcDlg::kIdMinute, "5"},
                                {CRtcDlg::kIdSecond, "9"}})
            Retype(*dialog, id, QString::fromLatin1(text));
        QTest::mouseClick(FindControl<QPushButton>(*dialog, CRtcDlg::kIdSet), Qt::LeftButton);
        // Waits for the write to finish and the periodic refresh to be on again; closing earlier
        // could leave the clock words unwritten when they are compared.
        EXPECT_TRUE(WaitFor([&] { return !dialog->Exchanging() && dialog->Refreshing(); }));
        // Reached only if the handler got past its ASSERT, which would return from the lambda and
        // not from the test.
        acted = true;
        dialog->reject();
    });
    ASSERT_TRUE(window.RunCommand(kClock));
    Settle();
    EXPECT_TRUE(acted);
    // 13:05:09 on 29 February 2024. The last word, 4 for Thursday, was never typed: it is worked
    // out from the date.
    EXPECT_EQ(fake->Words(Area::Register, 0x6285, 7), (std::vector<uint16_t>{9, 5, 13, 29, 2, 2024, 4}));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(OnlineControllerCommands, TheMemoryMapIsWrittenToTheDataFolder) {
    ASSERT_TRUE(window.RunCommand(kMemoryMap));
    Settle();
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back(), "OK");
    std::ifstream file(dir.File("temp/Mem.map"), std::ios::binary);
    ASSERT_TRUE(file.good());
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The comparison below takes the first four bytes by iterator, so a shorter file has to stop
    // the test here.
    ASSERT_GE(bytes.size(), 4u);
    // The version word, then the model code word, high byte first.
    EXPECT_EQ((std::vector<char>(bytes.begin(), bytes.begin() + 4)), (std::vector<char>{0, 23, 3, 2}));
}

TEST_F(OnlineControllerCommands, ElementSettingsOpensTheSetValueDialogAfterThePasswordCheck) {
    int opened = 0;
    // Stands in for the real dialog and counts the openings, so no modal window blocks the test.
    SetElementSetValueOpener([&](OnlineCommands&) { ++opened; });
    fake->SetWord(Area::Data, 0xF0EA, 2);
    ASSERT_TRUE(window.RunCommand(kElementSettings));
    Settle();
    EXPECT_EQ(opened, 1);
    // While simulating it opens at once, without the link.
    Online().simulating = true;
    const size_t before = fake->Frames().size();
    ASSERT_TRUE(window.RunCommand(kElementSettings));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(fake->Frames().size(), before);
    // The opener outlives the test and holds a reference to the local count, so it is cleared
    // before that count goes out of scope.
    SetElementSetValueOpener({});
}

// Changes one condition at a time and puts it back before the next, so that each refusal has a
// single cause.
TEST_F(OnlineControllerCommands, EnableRules) {
    OnlineState& online = Online();
    for (uint32_t id : {kRun, kStop, kClearPlc, kStation, kClock, kMemoryMap, kElementSettings})
        EXPECT_TRUE(Enabled(id)) << id;
    // Monitoring blocks clearing the controller but not switching it to run.
    online.monitoring = true;
    EXPECT_FALSE(Enabled(kClearPlc));
    EXPECT_TRUE(Enabled(kRun));
    online.monitoring = false;
    online.SetModelFamily(2);
    EXPECT_FALSE(Enabled(kClock));
    online.SetModelFamily(0);

    online.connected = false;
    for (uint32_t id : {kRun, kStop, kClearPlc, kClock, kMemoryMap, kElementSettings})
        EXPECT_FALSE(Enabled(id)) << id;
    // The station command reports the missing connection itself.
    EXPECT_TRUE(Enabled(kStation));
    // Still not connected: simulating alone brings back Run, Stop and the element settings, the
    // commands that the tests above run without sending a frame.
    online.simulating = true;
    for (uint32_t id : {kRun, kStop, kElementSettings})
        EXPECT_TRUE(Enabled(id)) << id;
    online.simulating = false;
    online.connected = true;
}

} // namespace
} // namespace qv::test
