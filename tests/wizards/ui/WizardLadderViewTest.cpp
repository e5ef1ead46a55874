// The wizard commands of the real ladder view: a run places its networks
// before the cursor row, marks the project modified and is one undo step;
// Cancel changes nothing; a command without its wizard stays disabled.
#include "editors/ladder/ui/LadderViewFixture.h"
#include "editors/ladder/ui/LadderWizardHook.h"
#include "platform/qt/UserInput.h"
#include "support/LadderRowText.h"
#include "support/StepTexts.h"
#include "wizards/ui/CHscCounterPage.h"
#include "wizards/ui/CHscWizardDlg.h"
#include "wizards/ui/CRsWizardDlg.h"
#include "wizards/ui/WizardCommands.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

namespace qv::test {
namespace {

constexpr uint32_t kRsWizard = 32970;
constexpr uint32_t kDtlkWizard = 32972;
constexpr uint32_t kHscWizard = 32974;
constexpr uint32_t kUndo = 57643;

class WizardViewWindow : public LadderViewWindow {
protected:
    void SetUp() override {
        // The view takes its wizard commands when it is made.
        InstallLadderWizards();
        LadderViewWindow::SetUp();
    }
    // The hook is emptied before the base class takes the window down, so the wizards installed in
    // SetUp are not left in place for a later test that makes a ladder view of its own.
    void TearDown() override {
        SetLadderWizardHook({});
        LadderViewWindow::TearDown();
    }
};

// The steps are read back as texts after a compile, which shows both where the networks landed and
// what they hold.
TEST_F(WizardViewWindow, RsRunIsOneUndoStepBeforeTheCursorRow) {
    CLadderProgram& program = Fill({"LD X001", "OUT Y001", "LD X002", "OUT Y002"});
    // The filled program is the state an undo goes back to.
    view->TakeUndoSnapshot();
    const std::vector<std::string> before = DescribeRows(program);
    // Row 1 starts the second network, so the wizard's steps must come out between OUT Y001 and LD
    // X002.
    program.cursorRow = 1;
    // Filling and preparing the program must not count: with the flag cleared here, only the run
    // can set it.
    window.Frame().SetModified(false);
    EXPECT_TRUE(window.Router().Query(kDtlkWizard).enabled);
    ASSERT_TRUE(window.Router().Query(kRsWizard).enabled);

    bool seen = false;
    // The handler is registered before the command is run, because RunCommand does not return
    // until the modal dialog has closed.
    WhenModal<CRsWizardDlg>(
        [](CRsWizardDlg& dialog) {
            SaveScreenshot(dialog, QStringLiteral("wizard_210_from_the_ladder_view"));
            QTest::mouseClick(FindControl(dialog, CWizardHostDlg::kIdNext), Qt::LeftButton);
            QTest::mouseClick(FindControl(dialog, kIdOk), Qt::LeftButton);
        },
        &seen);
    ASSERT_TRUE(window.RunCommand(kRsWizard));
    // Without this check, a command that opened no dialog would leave the handler unused and the
    // cause of later failures unclear.
    ASSERT_TRUE(seen);
    EXPECT_TRUE(window.Frame().IsModified());
    ASSERT_EQ(program.Compile(), 1);
    // The first two and last two steps are the filled program; the eight between them are the
    // wizard's.
    EXPECT_EQ(TextsOf(program.m_steps),
              (Texts{"LD X001", "OUT Y001", "LD X000", "MOV H89 D8120", "MOV K5 D8129", "SET M8161",
                     "LD X000", "SET M8122", "LD X000", "RS D0 K0 D0 K0 K0", "LD X002", "OUT Y002"}));
    view->Refresh();
    EXPECT_FALSE(SaveScreenshot(*view, QStringLiteral("wizard_rs_networks_in_the_ladder_view")).isEmpty());

    // A single undo has to bring back all the rows. If the run had recorded several steps, some of
    // its networks would still be there.
    ASSERT_TRUE(window.RunCommand(kUndo));
    EXPECT_EQ(DescribeRows(program), before);
}

// A counter whose set value is a data register, preset by the wizard: the
// register reaches the preset network and the coil.
TEST_F(WizardViewWindow, CounterWithARegisterSetValue) {
    CLadderProgram& program = Fill({"LD X001", "OUT Y001"});
    // With the cursor on row 0 the wizard's networks go in front of the whole program, so LD X001
    // comes after them.
    program.cursorRow = 0;
    bool seen = false;
    WhenModal<wizards::CHscWizardDlg>(
        [](wizards::CHscWizardDlg& dialog) {
            auto& page = dialog.CounterPage();
            auto* kinds = FindControl<QComboBox>(page, 1198);
            kinds->setFocus();
            // Two steps down the list select the register as the kind of set value. The 20 typed
            // next then becomes D20 in the expected steps.
            QTest::keyClick(kinds, Qt::Key_Down);
            QTest::keyClick(kinds, Qt::Key_Down);
            auto* value = FindControl<QLineEdit>(page, 1025);
            value->setFocus();
            value->selectAll();
            TypeText(value, QStringLiteral("20"));
            auto* preset = FindControl<QCheckBox>(page, 1195);
            // The click lands near the left edge, on the box's indicator, since the middle of a
            // wide check box may lie outside its clickable part.
            QTest::mouseClick(preset, Qt::LeftButton, {}, QPoint(6, preset->height() / 2));
            auto* presetValue = FindControl<QLineEdit>(page, 1093);
            presetValue->setFocus();
            presetValue->selectAll();
            TypeText(presetValue, QStringLiteral("3000"));
            QTest::mouseClick(FindControl(dialog, CWizardHostDlg::kIdNext), Qt::LeftButton);
            // An ASSERT would only leave this handler and keep the dialog open, so the test would
            // hang in RunCommand. The failure is recorded and the dialog rejected instead.
            if (dialog.Step() != 1) {
                ADD_FAILURE() << "Next refused the register set value";
                dialog.reject();
                return;
            }
            QTest::mouseClick(FindControl(dialog, kIdOk), Qt::LeftButton);
        },
        &seen);
    ASSERT_TRUE(window.RunCommand(kHscWizard));
    ASSERT_TRUE(seen);
    // Neither page may have raised a message about the typed values.
    EXPECT_TRUE(ui.shown.empty());
    ASSERT_EQ(program.Compile(), 1);
    // D20 shows up twice: as the target of the DMOV that presets it with K3000, and as the set
    // value of C235.
    EXPECT_EQ(TextsOf(program.m_steps), (Texts{"LD M0", "DMOV K3000 D20", "LD M0", "RST M8235", "LD M0",
                                               "OUT C235 D20", "LD X001", "OUT Y001"}));
    view->Refresh();
    EXPECT_FALSE(
        SaveScreenshot(*view, QStringLiteral("wizard_hsc_register_networks_in_the_ladder_view")).isEmpty());
}

TEST_F(WizardViewWindow, CancelLeavesTheProgramAlone) {
    CLadderProgram& program = Fill({"LD X001", "OUT Y001"});
    const std::vector<std::string> before = DescribeRows(program);
    window.Frame().SetModified(false);
    bool seen = false;
    // Rejecting the dialog is what its Cancel does. The command still counts as run, so RunCommand
    // gives true here too.
    WhenModal<CRsWizardDlg>([](CRsWizardDlg& dialog) { dialog.reject(); }, &seen);
    ASSERT_TRUE(window.RunCommand(kRsWizard));
    ASSERT_TRUE(seen);
    EXPECT_EQ(DescribeRows(program), before);
    EXPECT_FALSE(window.Frame().IsModified());
}

} // namespace
} // namespace qv::test
