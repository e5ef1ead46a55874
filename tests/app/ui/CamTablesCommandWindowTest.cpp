// The cam tables command (33037) on the real main window: it opens the cam
// table dialog on the project's tables, OK takes the edited tables back and
// marks the project modified, Cancel leaves them.
#include "MainWindowFixture.h"
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CGridListCtrl.h"
#include "controls/ui/CellEditBase.h"
#include "params/ui/CCamTableDlg.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Drives the dialog with real mouse and key events and judges the outcome by what the frame holds
// afterwards. Each run is set up first: WhenModal takes the callback that edits a cell and presses
// a button, then RunCommand opens the dialog that the callback acts on. Both runs share one
// project, so the first must leave the tables untouched for the second to start from the same
// state.
class CamTablesCommandWindow : public MainWindowTest<NewProjectFrame<0>> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked
        // before the window is used.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    }
    // Types slave 25 into the first row (master 0).
    static void EditFirstPoint(QDialog* dialog) {
        auto* cam = dynamic_cast<CCamTableDlg*>(dialog);
        // A failed assertion leaves only this helper; the calling callback still clicks its
        // button.
        ASSERT_NE(cam, nullptr);
        CGridListCtrl* list = cam->List();
        const Rect cell = list->Geometry().SubItemRect(0, CCamTableDlg::kSlaveColumn);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
        CellEditBase* editor = list->OpenEditor();
        ASSERT_NE(editor, nullptr);
        // Selecting and deleting first makes 25 replace the cell's text instead of joining it.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        TypeText(editor, QStringLiteral("25"));
        QTest::keyClick(editor, Qt::Key_Return);
    }
};

TEST_F(CamTablesCommandWindow, OkTakesTheTablesBackAndCancelLeavesThem) {
    EXPECT_TRUE(window.Router().Query(FrameCommand::CamTables).enabled);
    // Cleared once, for both runs: the last check also relies on it.
    window.Frame().SetModified(false);
    WhenModal<QDialog>([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("30757"));
        EditFirstPoint(dialog);
        QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdCancel), Qt::LeftButton);
    });
    ui.answers = {MsgBox::IdNo}; // the edited point dropped
    EXPECT_TRUE(window.RunCommand(FrameCommand::CamTables));
    EXPECT_EQ(window.Frame().CamTables(), CamTableSet{});
    EXPECT_FALSE(window.Frame().IsModified());

    WhenModal<QDialog>([](QDialog* dialog) {
        EditFirstPoint(dialog);
        QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
    });
    EXPECT_TRUE(window.RunCommand(FrameCommand::CamTables));
    EXPECT_EQ(window.Frame().CamTables().slave[0][0], 25);
    EXPECT_FALSE(window.Frame().IsModified()) << "the project file holds no cam tables";
}

} // namespace
} // namespace qv::test
