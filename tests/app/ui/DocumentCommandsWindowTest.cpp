// The controller document and identification-code commands on the real main
// window: each opens its dialog, the program identification code is set
// and deleted through the dialogs, and the controller code command waits for
// a connection.
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "compile/InstallCompileHooks.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class ScriptedFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    bool RunNewProjectDialog(NewProjectChoice& choice) override {
        choice = {"KVX03-20MR", 0};
        return true;
    }
};

class DocumentCommandsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        window.resize(1000, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    }

    // Runs the command; act handles the dialog it opens.
    void RunWithDialog(uint32_t command, std::function<void(QDialog*)> act) {
        WhenModal<QDialog>(std::move(act));
        EXPECT_TRUE(window.RunCommand(command)) << command;
    }

    ScriptedUiServices ui;
    TempDir dir;
    ScriptedFrame window{dir.Path()};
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

TEST_F(DocumentCommandsWindow, ControllerCodeNeedsAConnection) {
    EXPECT_FALSE(window.Router().Query(33026).enabled);
    EXPECT_TRUE(window.Router().Query(33020).enabled);
    EXPECT_TRUE(window.Router().Query(33021).enabled);
}

} // namespace
} // namespace qv::test
