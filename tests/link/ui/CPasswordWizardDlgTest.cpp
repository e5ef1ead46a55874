// The password wizard, driven by real clicks and keys: how it opens, the
// program list that follows the choice, each button dispatching to the
// chosen password, and a run through the real password dialogs in which the
// wizard stays open between operations.
#include "link/ui/CPasswordWizardDlg.h"

#include "document/ProjectDocument.h"
#include "link/OnlineState.h"
#include "link/ui/CPasswordInputDlg.h"
#include "link/ui/CPasswordLevelDlg.h"
#include "PasswordDialogHost.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedPasswordHost.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using Calls = std::vector<std::string>;
using Wizard = CPasswordWizardDlg;
using test::ShowActive;
using test::TypeText;

class PasswordWizardDlgTest : public ::testing::Test {
protected:
    // The wizard is a member and already constructed when this runs. The programs added here still
    // have to show up in its list, so the list cannot be filled for good in the constructor.
    void SetUp() override {
        test::UseResourceLibrary();
        // The first argument is the number of programs so far, 0, then 1, then 2, so each program
        // goes to the end and the list order matches the order here.
        for (auto [kind, name] : {std::pair{ProgramKind::Ladder, "主程序"},
                                  {ProgramKind::IL, "子程序1"},
                                  {ProgramKind::FBD, "子程序2"}})
            ASSERT_TRUE(doc.AddProgram(int32_t(doc.programs.size()), std::string(name), kind));
        // Program 0 is the active one. The later change to program 2 relies on this to reach the
        // case of a program that is not active.
        doc.ActivateProgram(0);
    }

    CProgramUnit& Program(size_t index) { return *doc.programs[index].program; }
    template <typename T = QWidget> T* Control(int id) { return FindControl<T>(wizard, id); }
    // Clicks where a user does: a radio on its circle (a radio takes clicks
    // on its circle and text only), a button in its middle.
    void Click(int id) {
        // QAbstractButton is the common base of radios and push buttons, so one helper serves
        // both. The cast below tells them apart.
        auto* button = Control<QAbstractButton>(id);
        const QPoint at =
            qobject_cast<QRadioButton*>(button) ? QPoint(6, button->height() / 2) : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }

    ProjectDocument doc;
    ProjectPassword projectPassword;
    test::ScriptedUiServices ui;
    test::ScriptedPasswordHost host;
    Calls plc;
    // Declared last, because the wizard is given the document, the password and the host, and its
    // two callbacks write to plc. All of these must be constructed before it and outlive it.
    Wizard wizard{doc, projectPassword, host, [this] { plc.push_back("set"); },
                  [this] { plc.push_back("delete"); }};
};

TEST_F(PasswordWizardDlgTest, OpensOnTheProjectPasswordWithTheProgramListDisabled) {
    // Before the wizard is shown no choice has been made, which reads as -1. After Set has run
    // below it is 0, the project password.
    EXPECT_EQ(wizard.Choice(), -1);
    ASSERT_TRUE(ShowActive(wizard));
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("密码向导"));
    EXPECT_TRUE(Control<QRadioButton>(Wizard::kIdProjectChoice)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(Wizard::kIdControllerChoice)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(Wizard::kIdProgramChoice)->isChecked());
    auto* list = Control<QComboBox>(Wizard::kIdProgramList);
    ASSERT_NE(list, nullptr);
    // The list is filled even while it is disabled, so switching to the program choice only has to
    // enable it.
    EXPECT_FALSE(list->isEnabled());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("主程序"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("子程序2"));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(Control<QPushButton>(Wizard::kIdSet)->text(), QStringLiteral("设置"));
    EXPECT_EQ(Control<QPushButton>(Wizard::kIdDelete)->text(), QStringLiteral("删除"));
    EXPECT_FALSE(test::SaveScreenshot(wizard, QStringLiteral("dialog_276_password_wizard")).isEmpty());

    // Set works on the project password straight away.
    host.answers = {{true, "abcd0123"}};
    Click(Wizard::kIdSet);
    EXPECT_EQ(wizard.Choice(), 0);
    // With no project password yet, Set asks through the level dialog. A program that already has
    // one gets the modify dialog instead, as a later test shows.
    EXPECT_EQ(host.calls, (Calls{"level dialog", "modified"}));
    EXPECT_EQ(projectPassword.password, "abcd0123");
    EXPECT_TRUE(wizard.isVisible());
}

TEST_F(PasswordWizardDlgTest, TheProgramListFollowsTheChoice) {
    ASSERT_TRUE(ShowActive(wizard));
    auto* list = Control<QComboBox>(Wizard::kIdProgramList);
    struct Step {
        int radio;
        bool enabled;
    } steps[] = {{Wizard::kIdProgramChoice, true},
                 {Wizard::kIdControllerChoice, false},
                 {Wizard::kIdProgramChoice, true},
                 {Wizard::kIdProjectChoice, false}};
    // The program choice is entered and left twice, once towards each of the other two, so both
    // ways of disabling the list are covered and so is enabling it again.
    for (const Step& s : steps) {
        Click(s.radio);
        EXPECT_EQ(list->isEnabled(), s.enabled) << s.radio;
    }
    // Arrow keys move through the choices as well.
    auto* project = Control<QRadioButton>(Wizard::kIdProjectChoice);
    // Arrow keys act on the radio that has the focus, so the walk starts from the project radio,
    // which the last step left checked.
    project->setFocus();
    QTest::keyClick(project, Qt::Key_Down);
    EXPECT_TRUE(Control<QRadioButton>(Wizard::kIdControllerChoice)->isChecked());
    EXPECT_FALSE(list->isEnabled());
    // The first Down moved the focus on to the controller radio. The key therefore goes to
    // whichever widget has the focus now, as it would for a user.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(Control<QRadioButton>(Wizard::kIdProgramChoice)->isChecked());
    EXPECT_TRUE(list->isEnabled());
    EXPECT_FALSE(test::SaveScreenshot(wizard, QStringLiteral("dialog_276_program_choice")).isEmpty());
}

TEST_F(PasswordWizardDlgTest, EachChoiceReachesItsPassword) {
    ASSERT_TRUE(ShowActive(wizard));
    Click(Wizard::kIdControllerChoice);
    Click(Wizard::kIdSet);
    Click(Wizard::kIdDelete);
    // The controller choice goes to the two callbacks handed to the constructor and leaves the
    // password host out of it.
    EXPECT_EQ(plc, (Calls{"set", "delete"}));
    EXPECT_TRUE(host.calls.empty());

    // A program without a password: delete does nothing.
    Click(Wizard::kIdProgramChoice);
    auto* list = Control<QComboBox>(Wizard::kIdProgramList);
    list->setFocus();
    // Down on a closed combo box selects the next entry, here from 0 to 1, without opening the
    // list.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentIndex(), 1);
    Click(Wizard::kIdDelete);
    EXPECT_TRUE(host.calls.empty());

    // Changing the password of a program that is not the active one runs
    // the access step for the active one.
    Program(2).m_passwordState = LockState::Locked;
    // The password is put straight into the program, so the test starts from a locked one without
    // going through a dialog.
    Program(2).m_password = "abcd0123";
    QTest::keyClick(list, Qt::Key_Down);
    // Access starts at 0, so the 1 found afterwards must come from the access step.
    host.access = 0;
    // The scripted answer is a confirmed dialog with the present password first and the new one
    // second.
    host.answers = {{true, "abcd0123", "5555aaaa"}};
    Click(Wizard::kIdSet);
    EXPECT_EQ(Program(2).m_password, "5555aaaa");
    EXPECT_EQ(Program(2).m_passwordState, LockState::Unlocked);
    EXPECT_EQ(host.access, 1);
    // The order matters: the project is marked modified once the password has changed, and only
    // then is access set and the editor updated.
    EXPECT_EQ(host.calls, (Calls{"modify dialog", "modified", "access 1", "editor 1"}));
    // Still the two calls from the controller choice, so work on a program's password does not
    // touch the controller's.
    EXPECT_EQ(plc.size(), 2u);
    EXPECT_TRUE(wizard.isVisible());

    // Close ends the wizard.
    Click(kIdCancel);
    EXPECT_FALSE(wizard.isVisible());
}

// The frame's side of the wizard over the real password dialogs.
class FrameSide : public test::PasswordDialogHost {
public:
    FrameSide(QWidget* parent, const OnlineState& online) : PasswordDialogHost(parent, online) {}
    void MarkProjectModified() override { calls.push_back("modified"); }
    void RebuildProjectTree() override { calls.push_back("tree"); }
    // Access is fixed at 1 and the setter below ignores its value. That is enough here, because
    // this run stays on the project password and checks nothing about programs.
    int32_t ProgramAccess() const override { return 1; }
    void SetProgramAccess(int32_t) override {}
    int32_t ProgramIdState() const override { return 0; }
    void ShowProgramEditor(int32_t) override {}
    void RefreshIlList() override {}
    Calls calls;
};

TEST(PasswordWizardRun, SetsAndDeletesThroughTheDialogsAndStaysOpen) {
    test::UseResourceLibrary();
    test::ScriptedUiServices ui;
    ProjectDocument doc;
    ASSERT_TRUE(doc.AddProgram(0, "主程序", ProgramKind::Ladder));
    ProjectPassword projectPassword;
    OnlineState online;
    FrameSide frame(nullptr, online);
    // The controller callbacks are left empty, so this run must not press Set or Delete under the
    // controller choice.
    Wizard wizard(doc, projectPassword, frame, {}, {});
    ASSERT_TRUE(ShowActive(wizard));

    bool levelShot = false;
    // The handler is set up before the click, because the click opens a modal dialog and does not
    // return until that dialog has closed.
    test::WhenModal<QDialog>([&levelShot](QDialog* dialog) {
        TypeText(FindControl<QLineEdit>(*dialog, CPasswordLevelDlg::kIdPassword), QStringLiteral("00ff00FF"));
        TypeText(FindControl<QLineEdit>(*dialog, CPasswordLevelDlg::kIdConfirmation),
                 QStringLiteral("00ff00FF"));
        levelShot = !test::SaveScreenshot(*dialog, QStringLiteral("dialog_30729_from_wizard")).isEmpty();
        QTest::keyClick(FindControl<QLineEdit>(*dialog, CPasswordLevelDlg::kIdConfirmation), Qt::Key_Return);
    });
    QTest::mouseClick(FindControl<QPushButton>(wizard, Wizard::kIdSet), Qt::LeftButton);
    // The flag is set inside the handler, so it also proves that the level dialog really opened.
    EXPECT_TRUE(levelShot);
    EXPECT_EQ(projectPassword, (ProjectPassword{LockState::Unlocked, 0, 2, 0, "00ff00FF"}));
    ASSERT_TRUE(wizard.isVisible());

    // Delete, first with the password in the wrong case, then right.
    for (const char* typed : {"00FF00FF", "00ff00FF"}) {
        // Each pass opens a new dialog and needs a handler of its own, which takes the text for
        // that pass by value.
        test::WhenModal<QDialog>([typed](QDialog* dialog) {
            auto* edit = FindControl<QLineEdit>(*dialog, CPasswordInputDlg::kIdPassword);
            TypeText(edit, QString::fromLatin1(typed));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::mouseClick(FindControl<QPushButton>(wizard, Wizard::kIdDelete), Qt::LeftButton);
        ASSERT_TRUE(wizard.isVisible()) << typed;
    }
    // Only the first pass gives a message: the comparison tells upper case from lower, so
    // "00FF00FF" does not match "00ff00FF".
    EXPECT_EQ(ui.shown, std::vector<std::string>{"密码出错 !"});
    EXPECT_EQ(projectPassword, (ProjectPassword{LockState::None, 0, 0, 1, kNoProgramPassword}));
    // Setting the password gives the first "modified", and the successful delete gives "modified"
    // and "tree". The refused delete adds nothing.
    EXPECT_EQ(frame.calls, (Calls{"modified", "modified", "tree"}));
}

} // namespace
} // namespace qv
