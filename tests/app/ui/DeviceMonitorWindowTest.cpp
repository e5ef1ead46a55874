// Device monitors and the set-value dialog through the real main window, on
// a controller connected over a pseudo-terminal: Ctrl+M opens independent
// windows that the frame counts, the refresh runs on the online worker while
// the window goes on, and the set-value dialog's writes reach the line as
// the controller expects them. Screenshots of both windows in every
// language.
#include "MainWindowFixture.h"
#include "WindowFakeController.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/MainFrameDeviceMonitor.h"
#include "app/ui/OnlineCommands.h"
#include "compile/InstallCompileHooks.h"
#include "controls/ui/CMonitorListCtrl.h"
#include "monitor/ui/CDeviceMonitorDlg.h"
#include "monitor/ui/CSetValueDlg.h"
#include "platform/UiThreadCall.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/UserInput.h"
#include "support/FakeController.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/TestTransport.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Area = FakeController::Area;
constexpr uint32_t kMonitorConnect = 32763;

using MonitorProjectFrame = NewProjectFrame<1>;

class DeviceMonitorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        MarkUiThread();
        window.resize(900, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        ASSERT_NO_FATAL_FAILURE(controller.Connect(window, 0x0302));
    }
    void TearDown() override {
        for (CDeviceMonitorDlg* monitor : window.DeviceMonitors().OpenMonitors())
            monitor->OnStop();
        fake->ReleaseReplies();
        controller.Disconnect(window);
    }
    // A device monitor started on the name, with one refresh shown.
    CDeviceMonitorDlg* Started(const QString& name) {
        EXPECT_TRUE(window.RunCommand(kDeviceMonitorCommand));
        CDeviceMonitorDlg* monitor = window.DeviceMonitors().OpenMonitors().back();
        FindControl<QLineEdit>(*monitor, CDeviceMonitorDlg::kIdDevice)->setText(name);
        monitor->OnStart();
        EXPECT_TRUE(WaitFor([&] { return monitor->Running() && !window.Online().Busy(); }));
        const int32_t row = monitor->SelectedRow();
        EXPECT_TRUE(WaitFor([&] { return !monitor->List()->GetItemText(row, 2).empty(); }))
            << name.toStdString();
        return monitor;
    }
    // The frames written since the last ClearFrames: the monitor's own
    // refresh reads (coils, registers) whenever its timer falls due.
    std::vector<FakeController::Frame> Writes() {
        std::vector<FakeController::Frame> writes;
        for (const FakeController::Frame& frame : fake->Frames())
            if (frame.Function() != 0x01 && frame.Function() != 0x03) writes.push_back(frame);
        return writes;
    }
    std::string Cell(CDeviceMonitorDlg* monitor, int32_t row, int32_t column) {
        return monitor->List()->GetItemText(row, column);
    }

    QueuedUiServices ui;
    TempDir dir;
    MonitorProjectFrame window{dir.Path()};
    WindowFakeController controller;
    std::unique_ptr<FakeController>& fake = controller.fake;
};

TEST_F(DeviceMonitorWindow, EachCommandOpensAWindowAndConnectWaitsForAllToClose) {
    ASSERT_TRUE(window.RunCommand(kDeviceMonitorCommand));
    ASSERT_TRUE(window.RunCommand(kDeviceMonitorCommand));
    auto monitors = window.DeviceMonitors().OpenMonitors();
    ASSERT_EQ(monitors.size(), 2u);
    EXPECT_NE(monitors[0], monitors[1]);
    EXPECT_FALSE(monitors[0]->isModal());
    EXPECT_EQ(window.Frame().monitorWindows, 2);
    EXPECT_FALSE(window.Router().Query(kMonitorConnect).enabled);
    // Escape leaves the window open.
    QTest::keyClick(monitors[0], Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(monitors[0]->isVisible());
    QPointer<CDeviceMonitorDlg> first(monitors[0]);
    monitors[0]->close();
    monitors[0]->close(); // a second close releases nothing more
    ASSERT_TRUE(WaitFor([&] { return first.isNull(); }));
    EXPECT_EQ(window.Frame().monitorWindows, 1);
    EXPECT_TRUE(monitors[1]->isVisible());
    FindControl<QPushButton>(*monitors[1], CDeviceMonitorDlg::kIdClose)->click();
    ASSERT_TRUE(WaitFor([&] { return window.DeviceMonitors().OpenMonitors().empty(); }));
    EXPECT_EQ(window.Frame().monitorWindows, 0);
    EXPECT_TRUE(window.Router().Query(kMonitorConnect).enabled);
}

TEST_F(DeviceMonitorWindow, BlocksOfEachLetterShowTheControllersValues) {
    fake->SetWord(Area::Register, 17208 + 100, 0x1234); // D100
    fake->SetWord(Area::Register, 16384 + 5, 77);       // T5 current value
    fake->SetWord(Area::Register, 25752 + 5, 100);      // T5 set value
    for (const uint16_t coil : {8, 9, 13, 15})          // X010-X017 as the byte 0xA3
        fake->SetWord(Area::Coil, coil, 1);
    struct Case {
        const char* name;
        int32_t row;
        int32_t column;
        const char* text;
    };
    const Case cases[] = {
        {"X10", 1, 2, " 1 0 1 0     0 0 1 1"},
        {"m8000", 0, 1, "M8000"},
        {"T5", 5, 4, "77"},
        {" D100 ", 100, 3, "4660"},
    };
    // Each window is made in its language, as the program makes it.
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        for (const Case& c : cases) {
            CDeviceMonitorDlg* monitor = Started(c.name);
            EXPECT_EQ(monitor->SelectedRow(), c.row) << c.name;
            EXPECT_EQ(Cell(monitor, c.row, c.column), c.text) << c.name;
            // The format list serves the registers only; the radix their
            // numbers and the timers' and counters' values.
            const bool words = c.name[1] == 'D';
            const bool numbers = words || c.name[0] == 'T';
            EXPECT_EQ(FindControl<QComboBox>(*monitor, CDeviceMonitorDlg::kIdFormat)->isEnabled(), words)
                << c.name;
            EXPECT_EQ(FindControl<QWidget>(*monitor, CDeviceMonitorDlg::kIdHexadecimal)->isEnabled(), numbers)
                << c.name;
            QApplication::processEvents();
            ExpectTextsFitWithoutOverlap(*monitor);
            const QString letter = QString::fromLatin1(c.name).trimmed().left(1).toUpper();
            EXPECT_FALSE(SaveScreenshot(*monitor, QStringLiteral("device_monitor_%1_%2")
                                                      .arg(letter, QString::fromLatin1(language.name)))
                             .isEmpty());
            monitor->close();
        }
    }
    ASSERT_TRUE(WaitFor([&] { return window.DeviceMonitors().OpenMonitors().empty(); }));
}

// A refresh whose replies are held: the window keeps taking input and
// painting; stopping drops the values that come late, and the close after
// the reply releases the window once.
TEST_F(DeviceMonitorWindow, HeldRepliesLeaveTheWindowResponsive) {
    CDeviceMonitorDlg* monitor = Started("D0");
    fake->HoldReplies();
    ASSERT_TRUE(WaitFor([&] { return fake->WaitForHeldReply(1); }));
    EXPECT_TRUE(monitor->Polling());
    fake->SetWord(Area::Register, 17208, 4321);
    // Scrolling and repainting go on while the reply is held.
    monitor->List()->ScrollRows(10);
    monitor->repaint();
    QApplication::processEvents();
    EXPECT_EQ(monitor->List()->TopIndex(), 10);
    monitor->OnStop();
    fake->ReleaseReplies();
    ASSERT_TRUE(WaitFor([&] { return !monitor->Polling(); }));
    EXPECT_NE(Cell(monitor, 0, 3), "4321");
    monitor->close();
    ASSERT_TRUE(WaitFor([&] { return window.DeviceMonitors().OpenMonitors().empty(); }));
    EXPECT_EQ(window.Frame().monitorWindows, 0);

    // Closed while its reply is held: the window goes at once, its result
    // finds nobody when the reply comes.
    fake->ReleaseReplies();
    monitor = Started("D0");
    fake->HoldReplies();
    ASSERT_TRUE(WaitFor([&] { return fake->WaitForHeldReply(1); }));
    QPointer<CDeviceMonitorDlg> closed(monitor);
    monitor->close();
    ASSERT_TRUE(WaitFor([&] { return closed.isNull(); }));
    EXPECT_EQ(window.Frame().monitorWindows, 0);
    fake->ReleaseReplies();
    ASSERT_TRUE(WaitFor([&] { return !window.Online().Busy(); }));
}

TEST_F(DeviceMonitorWindow, AFailedReadStopsTheMonitor) {
    CDeviceMonitorDlg* monitor = Started("D0");
    fake->FailFunctionFromNow(0x03, 0, FakeController::Fault::NoReply);
    ASSERT_TRUE(WaitFor([&] { return !monitor->Running(); }));
    monitor->close();
}

TEST_F(DeviceMonitorWindow, SetValueWritesD100AsThirtyTwoBitsAndStaysOpen) {
    window.DeviceMonitors().SetSetValueRunner([this](CSetValueDlg& dialog) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(FindControl<QComboBox>(dialog, CSetValueDlg::kIdType)->currentIndex(), 1);
        QLineEdit* value = FindControl<QLineEdit>(dialog, CSetValueDlg::kIdValue32);
        ASSERT_TRUE(value->isVisible());
        value->setText(QStringLiteral("100000"));
        fake->ClearFrames();
        FindControl<QPushButton>(dialog, 1)->click();
        ASSERT_TRUE(WaitFor([&] { return !dialog.Writing(); }));
        const auto frames = Writes();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].bytes, (std::vector<uint8_t>{0x01, 0x10, 0x43, 0x9C, 0x00, 0x02, 0x04, 0x86, 0xA0,
                                                         0x00, 0x01, 0x37, 0x0F}));
        EXPECT_TRUE(dialog.isVisible());
        // An unknown word device is refused and writes nothing.
        const size_t shown = ui.shown.size();
        FindControl<QLineEdit>(dialog, CSetValueDlg::kIdWordDevice)->setText(QStringLiteral("D9000"));
        fake->ClearFrames();
        FindControl<QPushButton>(dialog, 1)->click();
        EXPECT_FALSE(dialog.Writing());
        EXPECT_EQ(ui.shown.size(), shown + 1);
        dialog.close();
    });
    CDeviceMonitorDlg* monitor = Started("D100");
    FindControl<QComboBox>(*monitor, CDeviceMonitorDlg::kIdFormat)->setCurrentIndex(1);
    monitor->OnSetValue();
    ASSERT_TRUE(WaitFor([&] { return !window.Online().Busy(); }));
    EXPECT_TRUE(Writes().empty());
    monitor->close();
}

TEST_F(DeviceMonitorWindow, SetValueDialogInEveryLanguage) {
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        CSetValueDlg dialog(window.DeviceMonitors(), &window);
        dialog.m_strBitDevice = dialog.m_strWordDevice = "C200";
        dialog.m_nValueType = 1;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The 32-bit field has the focus with its text selected.
        EXPECT_EQ(QApplication::focusWidget(), FindControl<QLineEdit>(dialog, CSetValueDlg::kIdValue32));
        ExpectTextsFitWithoutOverlap(dialog);
        EXPECT_FALSE(
            SaveScreenshot(dialog, QStringLiteral("set_value_%1").arg(QString::fromLatin1(language.name)))
                .isEmpty());
        dialog.close();
    }
}

} // namespace
} // namespace qv::test
