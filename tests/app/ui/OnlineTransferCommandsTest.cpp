// The Write and Read commands through the real main window against the fake
// controller over a pseudo-terminal: the enable rules, the write-selection
// and read-selection dialogs answered as a user would, the project carried
// into the controller and read back unchanged, all while the window's event
// loop keeps running.
#include "MainWindowFixture.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CProgressDlg.h"
#include "app/ui/OnlineCommands.h"
#include "compile/InstallCompileHooks.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "link/TestProjects.h"
#include "link/WriteRoad.h"
#include "link/ui/CPasswordWizardDlg.h"
#include "platform/UiThreadCall.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "support/FakeController.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/TestTransport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

constexpr uint32_t kRead = 32760;
constexpr uint32_t kWrite = 32807;

// Message boxes answered from the script; posted work queued to the UI
// thread as the real services do, so that the commands' workers never touch
// a window.
class QueuedUiServices : public ScriptedUiServices {
public:
    void PostToUiThread(std::function<void()> fn) override {
        QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection);
    }
};

class OnlineTransferCommandsTest : public MainWindowTest<NewProjectFrame<0>, QueuedUiServices> {
protected:
    void SetUp() override {
        MarkUiThread();
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        if (fake) fake->Stop();
        window.Frame().Online().DropLink();
    }

    void Connect() {
        OnlineState& online = window.Frame().Online();
        ASSERT_TRUE(peer.Open(Transport::Pty));
        fake = std::make_unique<FakeController>(peer.Channel());
        fake->SetFamily(online.ModelFamily());
        fake->SetModelCode(uint16_t(window.Frame().GetModelCode()));
        fake->Start();
        online.station = 1;
        ASSERT_EQ(online.EnsureLink().InitComm(peer.PortName(), 115200, 8, 0, 1.0f, 500, 2048, 2048), 1);
        online.connected = true;
    }

    // Runs the command and answers its dialog with OK until the worker is
    // done (bounded). The dialog runs its own event loop, so a timer answers
    // it from inside that loop.
    void RunAndConfirm(uint32_t id, const QString& dialog) {
        bool confirmed = false;
        QTimer clicker;
        clicker.setInterval(20);
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != dialog || confirmed) return;
            confirmed = true;
            QTest::mouseClick(FindControl<QPushButton>(*modal, kIdOk), Qt::LeftButton);
        });
        clicker.start();
        ASSERT_TRUE(window.RunCommand(id));
        const QDeadlineTimer deadline(30000);
        while (window.Online().Busy() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(window.Online().Busy()) << "the command did not end";
        QApplication::processEvents();
        EXPECT_TRUE(confirmed) << dialog.toStdString();
    }
    bool Enabled(uint32_t id) {
        QApplication::processEvents();
        return window.Router().Query(id).enabled;
    }

    TransportPeer peer;
    std::unique_ptr<FakeController> fake;
};

TEST_F(OnlineTransferCommandsTest, WriteThenReadCarriesTheProjectThroughTheController) {
    EXPECT_FALSE(Enabled(kWrite));
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    ASSERT_NE(doc, nullptr);
    AddTestProgram(*doc, ProgramKind::IL, "fill", {"LD X000", "OUT Y000", "MOV K10 D0"});
    AddTestProgram(*doc, ProgramKind::IL, "alarm", {"LD M0", "OUT T0 K100"});
    window.Frame().BuildProjectTree();
    // The project lets the controller give its programs back.
    window.Frame().Records().projectPassword.readAllowed = 1;
    EXPECT_FALSE(Enabled(kWrite)) << "not connected";
    EXPECT_FALSE(Enabled(kRead));
    Connect();
    EXPECT_TRUE(Enabled(kWrite));
    EXPECT_TRUE(Enabled(kRead));

    std::vector<std::vector<std::string>> sent;
    std::vector<std::string> names;
    for (ProgramEntry& entry : doc->programs) {
        sent.push_back(CompiledTexts(entry));
        names.push_back(entry.name);
    }

    RunAndConfirm(kWrite, QStringLiteral("169"));
    EXPECT_EQ(ui.shown.back(), ResourceString(kWriteSucceededText));
    EXPECT_FALSE(fake->ProgramMemory().empty());
    EXPECT_TRUE(window.Frame().Online().inStep.load());

    // Read back into the open project: the programs come back equal.
    ui.shown.clear();
    window.Frame().SetModified(false);
    RunAndConfirm(kRead, QStringLiteral("172"));
    for (const std::string& text : ui.shown)
        ADD_FAILURE() << QString::fromLocal8Bit(ToQString(text).toUtf8()).toStdString();
    ProjectDocument* back = window.Frame().GetProjectDoc();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->programs.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(back->programs[i].name, names[i]) << i;
        EXPECT_EQ(CompiledTexts(back->programs[i]), sent[i]) << i;
    }
    EXPECT_FALSE(window.Frame().Online().inStep.load());
    EXPECT_TRUE(window.Frame().IsModified());
}

// Cancel in the progress window while a program block is on the line: the
// write stops before its next frame with the program write's failure text,
// and no success is shown.
TEST_F(OnlineTransferCommandsTest, CancelInTheProgressWindowStopsTheWrite) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    ASSERT_NE(doc, nullptr);
    AddTestProgram(*doc, ProgramKind::IL, "fill", {"LD X000", "OUT Y000"});
    window.Frame().BuildProjectTree();
    Connect();
    // The block's answer takes a while (within the link's time-out), so
    // that the user can press Cancel while it is on the line.
    fake->DelayReplies(0x65, 300);
    CProgressDlg* progress = window.ProgressDialog();
    ASSERT_NE(progress, nullptr);
    bool cancelled = false;
    QTimer canceller;
    canceller.setInterval(10);
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        if (cancelled || !progress->isVisible() || !progress->CancelButton()->isVisible()) return;
        for (const FakeController::Frame& frame : fake->Frames())
            if (frame.Function() == 0x65) {
                cancelled = true;
                QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
                return;
            }
    });
    canceller.start();
    RunAndConfirm(kWrite, QStringLiteral("169"));
    ASSERT_TRUE(cancelled);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back(), ResourceString(61536));
    for (const std::string& text : ui.shown)
        EXPECT_NE(text, ResourceString(kWriteSucceededText));
    EXPECT_EQ(fake->Frames().back().Function(), 0x65) << "a frame went out after the cancel";
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(progress->CancelButton()->isHidden());
}

TEST_F(OnlineTransferCommandsTest, CommandsWaitWhileMonitoringOrSimulating) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    Connect();
    OnlineState& online = window.Frame().Online();
    online.monitoring = true;
    EXPECT_FALSE(Enabled(kWrite));
    EXPECT_FALSE(Enabled(kRead));
    online.monitoring = false;
    online.simulating = true;
    EXPECT_TRUE(Enabled(kWrite)); // only a read is refused while simulating
    EXPECT_FALSE(Enabled(kRead));
    online.simulating = false;
    window.Frame().GetProjectDoc()->syncUpdate = 1;
    EXPECT_FALSE(Enabled(kWrite));
    EXPECT_FALSE(Enabled(kRead));
    window.Frame().GetProjectDoc()->syncUpdate = 0;
    for (uint32_t id : {32962u, 32963u, 32964u})
        EXPECT_TRUE(Enabled(id)) << id;
    online.connected = false;
    for (uint32_t id : {32962u, 32963u, 32964u, kRead, kWrite})
        EXPECT_FALSE(Enabled(id)) << id;
}

// The password wizard's controller branch runs the set command on the
// worker: its dialog 199 opens above the wizard, and the password reaches
// the controller.
TEST_F(OnlineTransferCommandsTest, PasswordWizardSetsTheControllersPassword) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    Connect();
    int step = 0;
    const QDeadlineTimer deadline(30000);
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (deadline.hasExpired()) {
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        const QString name = modal->objectName();
        if (step == 0 && dynamic_cast<CPasswordWizardDlg*>(modal)) {
            step = 1;
            QTest::mouseClick(FindControl<QRadioButton>(*modal, 1241), Qt::LeftButton, {}, QPoint(6, 6));
            QTest::mouseClick(FindControl<QPushButton>(*modal, 1102), Qt::LeftButton);
        } else if (step == 1 && name == QStringLiteral("199")) {
            step = 2;
            for (int id : {1171, 1172})
                FindControl<QLineEdit>(*modal, id)->setText(QStringLiteral("1a2b3c4d"));
            QTest::mouseClick(FindControl<QPushButton>(*modal, kIdOk), Qt::LeftButton);
        } else if (step == 2 && dynamic_cast<CPasswordWizardDlg*>(modal) && !window.Online().Busy()) {
            step = 3;
            QTest::mouseClick(FindControl<QPushButton>(*modal, kIdCancel), Qt::LeftButton);
        }
    });
    driver.start();
    ASSERT_TRUE(window.RunCommand(33036));
    EXPECT_EQ(step, 3);
    QApplication::processEvents();
    EXPECT_EQ(fake->Password(), "1A2B3C4D");
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
} // namespace qv::test
