// The cartridge commands in the real main window: their enable rule, and a
// command run on the online worker whose message reaches the user on the UI
// thread.
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "link/OnlineState.h"
#include "support/FakeController.h"
#include "support/PtyPair.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

constexpr uint32_t kPlcToCartridge = 32737;
constexpr uint32_t kCartridgeToPlc = 32734;

class OnlineCartridgeCommands : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        window.resize(1000, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(pty.Ok());
    }
    void TearDown() override {
        fake.Stop();
        Online().DropLink();
    }
    OnlineState& Online() { return window.Frame().Online(); }
    bool Connect() {
        fake.Start();
        if (Online().EnsureLink()->InitComm(pty.SlavePath(), 115200, 8, 0, 1.0f, 300, 2048, 2048) != 1)
            return false;
        Online().connected = true;
        return true;
    }
    bool Enabled(uint32_t id) { return window.Router().Query(id).enabled; }

    ScriptedUiServices ui;
    TempDir dir;
    CMainFrame window{dir.Path()};
    PtyPair pty;
    FakeController fake{pty};
};

TEST_F(OnlineCartridgeCommands, EnabledWhileConnectedOutsideTheQhFamily) {
    EXPECT_FALSE(Enabled(kPlcToCartridge));
    EXPECT_FALSE(Enabled(kCartridgeToPlc));
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(Enabled(kPlcToCartridge));
    EXPECT_TRUE(Enabled(kCartridgeToPlc));
    Online().SetModelFamily(2);
    EXPECT_FALSE(Enabled(kPlcToCartridge));
    EXPECT_FALSE(Enabled(kCartridgeToPlc));
}

TEST_F(OnlineCartridgeCommands, ARefusalRunsOnTheWorkerAndIsShown) {
    fake.SetModelCode(0x41); // a QH controller
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(window.RunCommand(kCartridgeToPlc));
    // The scripted services run posted work at once: the worker takes the
    // result itself, and has shown the message once it ends.
    window.Online().Runner().Wait();
    ASSERT_FALSE(window.Online().Busy());
    EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("QH机型无此功能!")});
    EXPECT_TRUE(Enabled(kCartridgeToPlc));
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

class FirmwareFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    bool RunNewProjectDialog(NewProjectChoice& choice) override {
        choice = {model, 1};
        return true;
    }
    std::string model;
};

// The document's command 33014 opens the updater for the frame's model.
TEST(OnlineFirmwareCommand, OpensTheUpdaterOfTheProjectsFamily) {
    UseResourceLibrary();
    ScriptedUiServices ui;
    TempDir dir;
    FirmwareFrame window{dir.Path()};
    // No serial port: the updater opens none of the machine's.
    window.Online().SetPortSource([] { return std::vector<SerialPortInfo>{}; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    constexpr uint32_t kFirmwareUpdate = 33014;
    EXPECT_FALSE(window.Router().Query(kFirmwareUpdate).enabled);
    window.model = "MV300-24MR";
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    ASSERT_TRUE(window.Router().Query(kFirmwareUpdate).enabled);

    QString caption;
    QTimer::singleShot(50, [&caption] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            caption = dialog->objectName() + " " + dialog->windowTitle();
            dialog->reject();
        }
    });
    ASSERT_TRUE(window.RunCommand(kFirmwareUpdate));
    EXPECT_EQ(caption, QStringLiteral("102 MV300_Update V2.030"));
}

} // namespace
} // namespace qv::test
