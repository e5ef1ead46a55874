/*
 * Drives the PID dialog with simulated clicks and keys, and checks which controls are open, which
 * messages appear, where the focus lands and what the settings become. The fixture owns one dialog
 * at a time; a test calls Open before touching it, and calling Open again starts over with fresh
 * controls. Messages collect in ui.shown and Open does not empty it, so tests clear it just before
 * the Finish click they want to measure. Accepted settings are mostly passed on to
 * BuildPidNetworks, so that a comparison covers the whole way from a control to the generated
 * instructions.
 */
#include "wizards/ui/CPidWizardDlg.h"

#include "WizardUiSupport.h"
#include "core/services/ResourceStrings.h"
#include "platform/DialogData.h"
#include "wizards/PidNetworks.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QRadioButton>

namespace qv::wizards {
namespace {

using test::WizardUiTest;

class PidWizardDlg : public WizardUiTest {
protected:
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves Open alone, not the
    // test that called it.
    void Open() {
        dlg = std::make_unique<CPidWizardDlg>(nullptr, CurrentModel().Ranges());
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
    bool Checked(int id) { return FindControl<QRadioButton>(*dlg, id)->isChecked(); }
    // isVisibleTo asks whether the control would show with the dialog, so the answer does not
    // depend on the dialog being on screen.
    bool Shown(int id) { return FindControl(*dlg, id)->isVisibleTo(dlg.get()); }
    // The qualified call is needed: this one-argument Enabled hides the inherited one that takes
    // the dialog.
    bool Enabled(int id) { return WizardUiTest::Enabled(*dlg, id); }

    // Held here rather than in Open, so that result() and Settings() can still be read after the
    // dialog has closed.
    std::unique_ptr<CPidWizardDlg> dlg;
};

TEST_F(PidWizardDlg, DefaultsFinishIntoTheDefaultNetworks) {
    Open();
    EXPECT_EQ(Text(*dlg, 1018), "D100");
    EXPECT_FALSE(Enabled(1045));
    EXPECT_TRUE(Shown(1047));
    EXPECT_FALSE(Shown(1049));
    Shot(*dlg, "wizard_pid_30726");
    Click(*dlg, kIdOk);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(ui.shown.empty());
    // Comparing networks ties the defaults filled into the controls to those of PidSettings:
    // changing one side alone in a way that alters the output fails here.
    EXPECT_EQ(BuildPidNetworks(dlg->Settings()), BuildPidNetworks(PidSettings{}));
}

TEST_F(PidWizardDlg, TypedSettingsReachTheNetworks) {
    Open();
    ClickBox(*dlg, 1002);
    ClickBox(*dlg, 1025);
    EXPECT_TRUE(Enabled(1045));
    TypeOver(*dlg, 1045, "10");
    ClickBox(*dlg, 1029);
    TypeOver(*dlg, 1049, "2000");
    // Index 2 in 1202 selects LDP and index 2 in 1203 selects M; with the 100 typed into 1206 they
    // form LDP M100.
    Choose(*dlg, 1202, 2);
    Choose(*dlg, 1203, 2);
    TypeOver(*dlg, 1206, "100");
    TypeOver(*dlg, 1019, "d60");
    Shot(*dlg, "wizard_pid_30726_limits");
    Click(*dlg, kIdOk);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    const PidSettings s = dlg->Settings();
    // The three boxes clicked above set three bits of the action word: 0x01 + 0x02 + 0x20 = 0x23.
    EXPECT_EQ(PidActionWord(s), 0x23u);
    EXPECT_EQ(s.condition2, "LDP M100");
    EXPECT_EQ(s.inputIncreaseAlarm, 10);
    EXPECT_EQ(s.outputUpperLimit, 2000);
    // The PID instruction sits in the last network, behind the networks that load its registers.
    // The typed d60 arrives as D60.
    EXPECT_EQ(BuildPidNetworks(s).back().outputs[0].operands,
              (std::vector<std::string>{"PID", "D0", "D1", "D100", "D60"}));
}

TEST_F(PidWizardDlg, LimitsAndAlarmShareTheirPlace) {
    Open();
    ClickBox(*dlg, 1027);
    EXPECT_TRUE(Enabled(1047));
    // Choosing the limits switches the alarm off by itself: 1026 becomes checked and 1049 takes
    // the place of 1047.
    ClickBox(*dlg, 1029);
    EXPECT_TRUE(Checked(1026));
    EXPECT_TRUE(Shown(1049));
    EXPECT_FALSE(Shown(1047));
    EXPECT_TRUE(Enabled(1049));
    // Each limit has a row of its own: neither covers the other.
    for (auto [upper, lower] : {std::pair{1049, 1050}, std::pair{1040, 1042}, std::pair{1041, 1043}})
        EXPECT_FALSE(FindControl(*dlg, upper)->geometry().intersects(FindControl(*dlg, lower)->geometry()))
            << upper;
    Shot(*dlg, "wizard_pid_30726_limit_rows");
    // Autotuning closes the limits without forgetting that they were chosen, so leaving it through
    // 1034 opens 1049 again along with 1005.
    ClickBox(*dlg, 1035);
    EXPECT_FALSE(Enabled(1005));
    EXPECT_FALSE(Enabled(1049));
    ClickBox(*dlg, 1034);
    EXPECT_TRUE(Enabled(1005));
    EXPECT_TRUE(Enabled(1049));
}

TEST_F(PidWizardDlg, ConditionNumbersAreFilteredWhileTyping) {
    Open();
    TypeOver(*dlg, 1205, "17");
    EXPECT_TRUE(ui.shown.empty());
    // X numbers are octal, so the 8 is refused as it is typed and the text goes back to 17.
    test::TypeText(FindControl<QLineEdit>(*dlg, 1205), "8");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(62850));
    EXPECT_EQ(Text(*dlg, 1205), "17");

    // Changing the device kind resets the number to 0, so a number typed for X is not carried over
    // to M.
    Choose(*dlg, 1201, 2);
    EXPECT_EQ(Text(*dlg, 1205), "0");
    // 7, 76 and 768 pass; the final 0 would make 7680, past M7679, so that key alone is refused
    // and 768 stays.
    TypeOver(*dlg, 1205, "7680");
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_NE(ui.shown[1].find("7679"), std::string::npos) << ui.shown[1];
    EXPECT_EQ(Text(*dlg, 1205), "768");
}

TEST_F(PidWizardDlg, FinishRefusesABlockPastD7999) {
    Open();
    // The block takes 25 words: from D7976 it would end at D8000, while from D7975 it ends at
    // D7999, the last register allowed.
    TypeOver(*dlg, 1018, "D7976");
    Click(*dlg, kIdOk);
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    // The refusal says where the block may start.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], "元件错误\n参数区块占用从参数寄存器起的25个字，必须在D0到D7999之内："
                           "参数寄存器最大为D7975。");
    EXPECT_TRUE(HasFocusAndSelection(*dlg, 1018));
    EXPECT_EQ(Text(*dlg, 1018), "D7976");

    TypeOver(*dlg, 1018, "D7975");
    // With the block now in range, the X0 in 1016 is the one thing left to refuse.
    TypeOver(*dlg, 1016, "X0");
    Click(*dlg, kIdOk);
    EXPECT_TRUE(HasFocusAndSelection(*dlg, 1016));
    EXPECT_EQ(ui.shown.back(), ResourceString(62849));
    TypeOver(*dlg, 1016, "D0");
    Click(*dlg, kIdOk);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

// An emptied condition number is refused with the focus in it, so that the
// next Enter tries again instead of cancelling.
TEST_F(PidWizardDlg, EmptyConditionNumberKeepsTheFocus) {
    Open();
    for (int number : {1205, 1206}) {
        SCOPED_TRACE(number);
        Choose(*dlg, number == 1205 ? 1201 : 1203, 2);
        TypeOver(*dlg, number, "1");
        // Emptying the field while typing raises no message; the refusal comes only with Finish.
        QTest::keyClick(FindControl(*dlg, number), Qt::Key_Backspace);
        ASSERT_EQ(Text(*dlg, number), "");
        ui.shown.clear();
        Click(*dlg, kIdOk);
        EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(62780)});
        EXPECT_TRUE(HasFocusAndSelection(*dlg, number));
        // The key goes to whichever control has the focus, so a second message proves that Enter
        // ran Finish again from the number field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(ui.shown.size(), 2u);
        // A valid number is left behind, so that in the next pass the refusal can come only from
        // 1206, and the last Finish succeeds.
        TypeOver(*dlg, number, "5");
    }
    Click(*dlg, kIdOk);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->Settings().condition1, "LD M5");
    EXPECT_EQ(dlg->Settings().condition2, "LD M5");
}

// Choosing the setting that closes values leaves them unused: what they
// hold neither stops the choice nor Finish.
TEST_F(PidWizardDlg, ClosedValuesAreNotChecked) {
    Open();
    ClickBox(*dlg, 1025);
    // The values typed in this test would be refused if open: 99999 is past 32767, -5 is negative,
    // x is no number, and 0 is below the minimum of 1 for 1005.
    TypeOver(*dlg, 1045, "99999");
    ClickBox(*dlg, 1024);
    EXPECT_FALSE(Enabled(1045));
    ClickBox(*dlg, 1027);
    TypeOver(*dlg, 1047, "-5");
    ClickBox(*dlg, 1026);
    EXPECT_FALSE(Enabled(1047));
    ClickBox(*dlg, 1029);
    TypeOver(*dlg, 1049, "x");
    ClickBox(*dlg, 1028);
    EXPECT_FALSE(Enabled(1049));
    TypeOver(*dlg, 1005, "0");
    ClickBox(*dlg, 1035);
    EXPECT_FALSE(Enabled(1005));
    EXPECT_TRUE(ui.shown.empty());
    Click(*dlg, kIdOk);
    EXPECT_TRUE(ui.shown.empty());
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    // Only autotuning differs from the defaults, so none of the closed entries may leave a trace
    // in the networks.
    PidSettings expected;
    expected.autotuning = true;
    EXPECT_EQ(BuildPidNetworks(dlg->Settings()), BuildPidNetworks(expected));

    // Opened again, a value is read and checked as before.
    Open();
    TypeOver(*dlg, 1005, "0");
    // Closing and reopening 1005 does not excuse its 0: once open, it is refused at Finish with a
    // single message.
    ClickBox(*dlg, 1035);
    EXPECT_FALSE(Enabled(1005));
    ClickBox(*dlg, 1034);
    EXPECT_TRUE(Enabled(1005));
    ui.shown.clear();
    Click(*dlg, kIdOk);
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(HasFocusAndSelection(*dlg, 1005));
}

TEST_F(PidWizardDlg, ClearRestoresTheDefaults) {
    Open();
    TypeOver(*dlg, 1005, "99");
    ClickBox(*dlg, 1027);
    TypeOver(*dlg, 1016, "D5");
    // 1000 clears the dialog. Besides the texts, it must also undo the alarm choice, which closes
    // 1047 again.
    Click(*dlg, 1000);
    EXPECT_EQ(Text(*dlg, 1005), "150");
    EXPECT_EQ(Text(*dlg, 1003), "200");
    EXPECT_EQ(Text(*dlg, 1016), "D0");
    EXPECT_TRUE(Checked(1026));
    EXPECT_FALSE(Enabled(1047));
}

// Each number of the wizard at the limits of the register word it is
// written into, and one past: past is refused in the dialog, naming the
// range, and the wizard stays open.
TEST_F(PidWizardDlg, NumbersAtTheirLimitsAndOnePast) {
    struct Field {
        int id;
        int32_t min, max;
        int box; // a box that opens the field, 0 when it is open
    };
    const Field fields[] = {
        {1009, -32768, 32767, 0}, {1003, 1, 32767, 0},    {1004, 0, 99, 0},
        {1005, 1, 32767, 0},      {1006, 1, 32767, 0},    {1007, 0, 100, 0},
        {1008, 1, 32767, 0},      {1045, 0, 32767, 1025}, {1046, 0, 32767, 1025},
    };
    for (const Field& f : fields) {
        // Two values must pass and two must fail: for 1004 these are 0 and 99, then -1 and 100.
        // The arithmetic is done in 64 bits, so stepping past a limit cannot overflow.
        for (const int64_t value : {int64_t(f.min), int64_t(f.max), int64_t(f.min) - 1, int64_t(f.max) + 1}) {
            SCOPED_TRACE(std::to_string(f.id) + " " + std::to_string(value));
            Open();
            // The dialog is new in every pass, so a field that starts closed needs its box clicked
            // each time.
            if (f.box && !Enabled(f.id)) ClickBox(*dlg, f.box);
            ASSERT_TRUE(Enabled(f.id));
            TypeOver(*dlg, f.id, QString::fromStdString(std::to_string(value)));
            ui.shown.clear();
            Click(*dlg, kIdOk);
            if (value >= f.min && value <= f.max) {
                EXPECT_TRUE(ui.shown.empty());
                EXPECT_EQ(dlg->result(), QDialog::Accepted);
            } else {
                // Exactly one message is expected, so a refusal must not be reported twice.
                EXPECT_EQ(ui.shown, std::vector<std::string>{IntegerRangeMessage(f.min, f.max)});
                EXPECT_TRUE(dlg->isVisible());
            }
        }
    }
}

// Escape and the title bar's close button ask before the wizard drops what
// was typed: Cancel stays, No closes; untouched, it closes at once.
TEST_F(PidWizardDlg, EscapeAndCloseAskBeforeDroppingTypedSettings) {
    Open();
    // Nothing has been typed yet, so Escape closes without a question.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);

    Open();
    TypeOver(*dlg, 1005, "20");
    // The reply is set before close(), because the question is asked and answered inside that
    // call.
    ui.answers = {MsgBox::IdCancel};
    dlg->close();
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(70200)});
    EXPECT_TRUE(dlg->isVisible());
    // After Cancel the typed 20 still counts as a change, so Escape asks again, and No lets the
    // dialog close as Rejected.
    ui.answers = {MsgBox::IdNo};
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
}

} // namespace
} // namespace qv::wizards
