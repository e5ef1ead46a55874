// Dialog 102, the firmware updater, against a fake boot loader on a
// pseudo-terminal: the port list, the probe scheduled by the 50 ms timer and
// run on the dialog's worker, the update with its progress bar, and the
// buttons after each outcome.
#include "link/ui/CFirmwareUpdateDlg.h"
#include "document/ModelTestSupport.h"
#include "platform/UiThreadCall.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/FakeBootLoader.h"
#include "support/ManualClock.h"
#include "support/PtyPair.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/WindowThreadCheck.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qv {
namespace {

using test::ShowActive;

constexpr int32_t kMv200Model = 0x1101;
constexpr int32_t kMv300Model = 0x1201;

class CFirmwareUpdateDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseResourceLibrary();
        std::filesystem::create_directories(dir.Path() + "/firmware");
        // The update runs on the dialog's worker; whatever shows a message
        // or paints does so on this, the window's thread.
        MarkUiThread();
    }
    void WriteImage(const char* name, size_t size) {
        std::ofstream(dir.Path() + "/firmware/" + name, std::ios::binary) << std::string(size, '\x5A');
    }
    // Points the dialog's port list at the pseudo-terminal.
    void ChoosePty(CFirmwareUpdateDlg& dialog) {
        auto* combo = FindControl<QComboBox>(dialog, CFirmwareUpdateDlg::kIdPort);
        combo->addItem(QString::fromStdString(pty.SlavePath()));
        combo->setCurrentIndex(combo->count() - 1);
    }
    // Ticks the probe timer, one probe at a time, until a probe is answered:
    // the dialog then stops the timer and starts the update on its worker.
    // Then waits until the update has ended (a missing image ends it at
    // once, before a look at Updating() could see it run).
    bool RunUpdate(CFirmwareUpdateDlg& dialog) {
        const bool started = test::WaitFor([&] {
            if (clock.RunningCount() == 0) return true;
            if (dialog.WorkerBusy()) return false;
            // A probe posts its answer before the worker counts as free.
            QCoreApplication::sendPostedEvents();
            if (clock.RunningCount() == 0) return true;
            clock.Advance(CFirmwareUpdateDlg::kProbePeriodMs);
            return false;
        });
        return started && test::WaitFor([&] { return !dialog.Updating() && !dialog.WorkerBusy(); });
    }
    QPushButton* Button(CFirmwareUpdateDlg& d, int id) { return FindControl<QPushButton>(d, id); }

    test::ArmedWindowThreadCheck windowThreadOnly;
    test::ScriptedUiServices ui;
    test::ManualClock clock;
    test::TempDir dir;
    test::PtyPair pty;
    test::FakeBootLoader boot{pty};
};

TEST_F(CFirmwareUpdateDlgTest, OpensWithThePortListAndTheFamilyCaption) {
    // The list shows the ports it is given and opens the first at once.
    CFirmwareUpdateDlg dialog(kMv300Model, dir.Path(), nullptr, {pty.SlavePath(), "COM1", "COM10"});
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("102"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("MV300_Update V2.030"));
    auto* combo = FindControl<QComboBox>(dialog, CFirmwareUpdateDlg::kIdPort);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(dialog.GetPortName(), pty.SlavePath());
    EXPECT_TRUE(dialog.Session().PortOpen());
    EXPECT_FALSE(Button(dialog, CFirmwareUpdateDlg::kIdHidden)->isVisible());
    EXPECT_FALSE(Button(dialog, kIdOk)->isEnabled());
    EXPECT_TRUE(FindControl<QRadioButton>(dialog, CFirmwareUpdateDlg::kIdHigh)->isChecked());
    EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("dialog_102_firmware_update")).isEmpty());

    // A family of neither MV300 nor MV200 updates as a VA100.
    CFirmwareUpdateDlg va100(0x1000, dir.Path(), nullptr, {pty.SlavePath()});
    ASSERT_TRUE(ShowActive(va100));
    EXPECT_EQ(va100.windowTitle(), QStringLiteral("VA100_Update V1.9"));
}

TEST_F(CFirmwareUpdateDlgTest, APortThatCannotBeOpenedIsSaidAndNotProbed) {
    CFirmwareUpdateDlg dialog(kMv200Model, dir.Path(), nullptr, {pty.SlavePath()});
    ASSERT_TRUE(ShowActive(dialog));
    auto* combo = FindControl<QComboBox>(dialog, CFirmwareUpdateDlg::kIdPort);
    ui.shown.clear();
    combo->addItem(QStringLiteral("/dev/qorven-no-such-port"));
    combo->setCurrentIndex(combo->count() - 1);
    EXPECT_EQ(ui.shown,
              std::vector<std::string>{"/dev/qorven-no-such-port is being used or can't be used!"});
    EXPECT_FALSE(dialog.Session().PortOpen());
    EXPECT_EQ(clock.RunningCount(), 0u);
}

TEST_F(CFirmwareUpdateDlgTest, TheProbeStartsTheUpdateAndTheProgressRunsToTheEnd) {
    WriteImage("mv200.bin", 5 * 1024 + 10);
    boot.Start();
    CFirmwareUpdateDlg dialog(kMv200Model, dir.Path(), nullptr, {pty.SlavePath()});
    ASSERT_TRUE(ShowActive(dialog));
    FindControl<QRadioButton>(dialog, CFirmwareUpdateDlg::kIdLow)->click();
    ui.shown.clear();
    ChoosePty(dialog);
    ASSERT_TRUE(dialog.Session().PortOpen());
    EXPECT_EQ(ui.shown, std::vector<std::string>{"正在更新MV200的固件..."});
    ui.answers = {MsgBox::IdNo};
    ASSERT_TRUE(RunUpdate(dialog));

    EXPECT_EQ(boot.PageRequests(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(boot.SpeedRequest()[3], 1);
    EXPECT_EQ(ui.shown.back(), "The MV200 is update successful,do you want to run the PLC?");
    EXPECT_EQ(boot.Runs(), 0u);
    auto* progress = FindControl<QProgressBar>(dialog, CFirmwareUpdateDlg::kIdProgress);
    EXPECT_EQ(progress->maximum(), 6);
    EXPECT_EQ(progress->value(), 6);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(dialog.Session().PortOpen());
    EXPECT_TRUE(Button(dialog, kIdOk)->isEnabled());
    EXPECT_TRUE(Button(dialog, CFirmwareUpdateDlg::kIdHidden)->isEnabled());
}

TEST_F(CFirmwareUpdateDlgTest, AMissingImageIsRefusedAndTheButtonsComeBack) {
    boot.Start();
    CFirmwareUpdateDlg dialog(kMv300Model, dir.Path(), nullptr, {pty.SlavePath()});
    ASSERT_TRUE(ShowActive(dialog));
    ChoosePty(dialog);
    ASSERT_TRUE(RunUpdate(dialog));
    EXPECT_EQ(ui.shown.back(), "The firmware file " + dir.Path() + "/firmware/mv300.bin can't be read!");
    EXPECT_TRUE(boot.SpeedRequest().empty());
    EXPECT_TRUE(Button(dialog, kIdOk)->isEnabled());
    EXPECT_TRUE(FindControl<QComboBox>(dialog, CFirmwareUpdateDlg::kIdPort)->isEnabled());
}

TEST_F(CFirmwareUpdateDlgTest, APageErrorLeavesStartOffAndThePortListOn) {
    WriteImage("mv200.bin", 2048);
    boot.WrongPageReplies(1, 4);
    boot.Start();
    CFirmwareUpdateDlg dialog(kMv200Model, dir.Path(), nullptr, {pty.SlavePath()});
    ASSERT_TRUE(ShowActive(dialog));
    ChoosePty(dialog);
    ASSERT_TRUE(RunUpdate(dialog));
    EXPECT_EQ(ui.shown.back(), "write 1 page error");
    EXPECT_FALSE(Button(dialog, kIdOk)->isEnabled());
    EXPECT_TRUE(FindControl<QComboBox>(dialog, CFirmwareUpdateDlg::kIdPort)->isEnabled());
    EXPECT_TRUE(FindControl<QProgressBar>(dialog, CFirmwareUpdateDlg::kIdProgress)->isVisible());
    EXPECT_FALSE(dialog.Session().PortOpen());
    // Esc closes once the update is over.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
} // namespace qv
