// The controller document and identification-code commands on the real main
// window: each opens its dialog, the program identification code is set
// and deleted through the dialogs, and the controller code command waits for
// a connection.
#include "MainWindowFixture.h"
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "compile/InstallCompileHooks.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "link/OnlineState.h"
#include "link/ui/CPlcDocumentDlg.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/FakeController.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/TestTransport.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QApplication>
#include <QDialog>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "controls/ui/CGridListCtrl.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Each test starts on a new project, sends a command number to the window and works the dialog it
// opens from a callback while that command is still running. Afterwards it checks the project's
// records or, in the online tests, what reached a fake controller at the other end of a pty.
class DocumentCommandsWindow : public MainWindowTest<NewProjectFrame<0>> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the command would run on a half-built window.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    }

    // Runs the command; act handles the dialog it opens.
    void RunWithDialog(uint32_t command, std::function<void(QDialog*)> act) {
        // The handler must be set before the command, which does not return until its modal dialog
        // closes. So act has to accept or reject the dialog, and may capture the caller's locals
        // by reference.
        WhenModal<QDialog>(std::move(act));
        EXPECT_TRUE(window.RunCommand(command)) << command;
    }
};

TEST_F(DocumentCommandsWindow, DocumentCommandOpensTheDocumentDialogOnTheProjectsTexts) {
    window.Frame().GetProjectDoc()->documentTexts[4] = "five";
    QString name;
    RunWithDialog(32904, [&](QDialog* dialog) {
        name = dialog->objectName();
        // No link object yet: the transfer controls are off.
        EXPECT_FALSE(FindControl<QWidget>(*dialog, 1147)->isEnabled());
        SaveScreenshot(*dialog, QStringLiteral("frame_dialog_179"));
        dialog->reject();
    });
    EXPECT_EQ(name, QStringLiteral("179"));
}

TEST_F(DocumentCommandsWindow, ProgramIdentificationCodeSetAndDeleted) {
    // A reference to the frame's own record, so the checks below see what each command changed
    // without fetching it again.
    IdentificationCode& id = window.Frame().Records().identificationCode;
    RunWithDialog(33020, [](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("30752"));
        TypeText(FindControl<QLineEdit>(*dialog, 1171), QStringLiteral("12ab34cd"));
        TypeText(FindControl<QLineEdit>(*dialog, 1172), QStringLiteral("12ab34cd"));
        QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
    });
    EXPECT_EQ(id.state, 2);
    EXPECT_EQ(id.code, "12ab34cd");
    EXPECT_TRUE(window.Frame().IsModified());

    // The same command opens dialog 30754 instead of 30752 now that a code is set. Rejecting it
    // keeps the code for the delete step.
    RunWithDialog(33020, [](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("30754"));
        dialog->reject();
    });
    RunWithDialog(33021, [](QDialog* dialog) {
        TypeText(FindControl<QLineEdit>(*dialog, 1190), QStringLiteral("12ab34cd"));
        QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
    });
    EXPECT_EQ(id.state, 0);
}

TEST_F(DocumentCommandsWindow, ControllerCodeIsWrittenOnTheWorker) {
    TransportPeer peer;
    ASSERT_TRUE(peer.Open(Transport::Pty));
    FakeController fake(peer.Channel());
    OnlineState& state = window.Frame().Online();
    CPlcLink& link = *state.EnsureLink();
    fake.Start();
    ASSERT_EQ(link.InitComm(peer.PortName(), 115200, 8, 0, 1.0f, 300, 2048, 2048), 1);
    // The test opens the link directly, so it sets this flag itself; the controller code command
    // stays disabled without a connection.
    state.connected = true;
    EXPECT_TRUE(window.Router().Query(33026).enabled);
    RunWithDialog(33026, [](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("30755"));
        TypeText(FindControl<QLineEdit>(*dialog, 1171), QStringLiteral("cafe0123"));
        TypeText(FindControl<QLineEdit>(*dialog, 1172), QStringLiteral("cafe0123"));
        QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
    });
    // The scripted services run posted work at once: the worker shows the
    // result itself, before it ends.
    window.Online().Runner().Wait();
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(63027)});
    // Two hex digits go into one byte, in the order typed: "cafe0123" arrives as CA FE 01 23.
    EXPECT_EQ(fake.Identification(1), (std::vector<uint8_t>{0xCA, 0xFE, 0x01, 0x23}));
    // The window outlives this test's pty and fake controller, so the link on them is dropped
    // here. The link reference must not be used after that.
    fake.Stop();
    state.DropLink();
    // Without a connection the command is off again.
    EXPECT_FALSE(window.Router().Query(33026).enabled);
}

// The dialog's write and read run on the worker against a controller on a
// pty; the window keeps answering meanwhile.
TEST_F(DocumentCommandsWindow, DocumentsTravelThroughTheController) {
    TransportPeer peer;
    ASSERT_TRUE(peer.Open(Transport::Pty));
    FakeController fake(peer.Channel());
    OnlineState& state = window.Frame().Online();
    state.station = 1;
    CPlcLink& link = *state.EnsureLink();
    fake.Start();
    ASSERT_EQ(link.InitComm(peer.PortName(), 115200, 8, 0, 1.0f, 300, 2048, 2048), 1);
    state.connected = true;
    fake.SetWords(FakeController::Area::Register, 19238, {0x7265, 0x6164, 0x0000}); // "read" in document 4
    ProjectDocument& doc = *window.Frame().GetProjectDoc();
    doc.documentTexts[2] = "three";

    // Waits for the worker to finish a transfer, so that the read does not start while the write
    // is still running.
    const auto waitForTransfer = [](CPlcDocumentDlg& dialog) {
        return WaitFor([&] { return !dialog.TransferRunning(); });
    };
    RunWithDialog(32904, [&](QDialog* d) {
        auto& dialog = static_cast<CPlcDocumentDlg&>(*d);
        auto* numbers = FindControl<QLineEdit>(dialog, CPlcDocumentDlg::kIdNumbers);
        EXPECT_TRUE(numbers->isEnabled());
        // Documents count from 1 and documentTexts from 0: number 3 sends documentTexts[2],
        // "three".
        TypeText(numbers, QStringLiteral("3"));
        QTest::mouseClick(FindControl<QPushButton>(dialog, CPlcDocumentDlg::kIdWrite), Qt::LeftButton);
        EXPECT_TRUE(waitForTransfer(dialog));
        // Selects the old number so that typing replaces it; otherwise the 4 would be added to the
        // 3.
        numbers->selectAll();
        TypeText(numbers, QStringLiteral("4"));
        QTest::mouseClick(FindControl<QPushButton>(dialog, CPlcDocumentDlg::kIdRead), Qt::LeftButton);
        EXPECT_TRUE(waitForTransfer(dialog));
        // Rows count from 0, so document 4 is in row 3.
        EXPECT_EQ(dialog.Table()->GetItemText(3, 2), "read");
        dialog.reject();
    });
    // The streamed front() is evaluated only when the check fails, thus never on an empty list.
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
    // Two characters per register, the first in the high byte: "th", "re", then "e" and a space as
    // padding.
    EXPECT_EQ(fake.Words(FakeController::Area::Register, 19228, 3),
              (std::vector<uint16_t>{0x7468, 0x7265, 0x6520}));
    // Document 3 starts at 19228 and document 4 at 19238, ten registers each. The last one, 19237,
    // holds two spaces, so the padding fills the whole document.
    EXPECT_EQ(fake.Word(FakeController::Area::Register, 19237), 0x2020);
    // A document read reaches the project at once, even though the dialog
    // was cancelled.
    EXPECT_EQ(doc.documentTexts[3], "read");
    fake.Stop();
    state.DropLink();
}

TEST_F(DocumentCommandsWindow, ControllerCodeNeedsAConnection) {
    EXPECT_FALSE(window.Router().Query(33026).enabled);

    // Setting and deleting the program's code changes only the project, so both work offline.
    EXPECT_TRUE(window.Router().Query(33020).enabled);
    EXPECT_TRUE(window.Router().Query(33021).enabled);
}

} // namespace
} // namespace qv::test
