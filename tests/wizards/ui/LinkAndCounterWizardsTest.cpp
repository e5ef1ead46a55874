// The data-link, remote I/O and high-speed counter wizards driven offscreen
// with keys and clicks: their steps, the checks of Next and Finish, the
// fields that correct what is typed and the settings the networks come from.
#include "WizardUiSupport.h"
#include "platform/DialogData.h"
#include "platform/qt/QtText.h"
#include "wizards/DataLinkNetworks.h"
#include "wizards/HscNetworks.h"
#include "wizards/RmioNetworks.h"
#include "wizards/ui/CCommSettingsPage.h"
#include "wizards/ui/CDtlkStationPage.h"
#include "wizards/ui/CHscComparePage.h"
#include "wizards/ui/CHscCounterPage.h"
#include "wizards/ui/CHscWizardDlg.h"
#include "wizards/ui/CLinkWizardDlg.h"
#include "wizards/ui/CRmioStationPage.h"

#include "wizards/NetworkLines.h"

#include <QtWidgets/QLabel>

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;
using wizards::CDtlkWizardDlg;
using wizards::CHscWizardDlg;
using wizards::CRmioWizardDlg;
using wizards::DataLinkForm;

constexpr int kNextButton = CWizardHostDlg::kIdNext;
constexpr int kBackButton = CWizardHostDlg::kIdBack;

using LinkAndCounterWizards = WizardUiTest;

QString LabelText(QWidget& page, int id) {
    return FindControl<QLabel>(page, id)->text();
}

TEST_F(LinkAndCounterWizards, DtlkStationZeroAfterSevenDataBits) {
    CDtlkWizardDlg dialog(DataLinkForm::Dtlk, CurrentModel());
    ASSERT_TRUE(ShowActive(dialog));
    Shot(dialog, "wizard_217_page_215_baud");
    ClickBox(dialog.BaudPage(), CCommSettingsPage::kIdDataBits);
    Click(dialog, kNextButton);
    ASSERT_EQ(dialog.Step(), 1);
    EXPECT_EQ(ui.shown, (std::vector<std::string>{ResourceString(62784)}));
    auto& station = dialog.StationPage();
    EXPECT_EQ(LabelText(station, 1207), "-");
    EXPECT_EQ(LabelText(station, 1208), "D0~D3");
    EXPECT_FALSE(FindControl(station, 1237)->isVisible());
    Shot(dialog, "wizard_217_page_214_dtlk");

    Choose(station, 1197, 5);
    ClickBox(station, 1046);
    EXPECT_EQ(LabelText(station, 1207), "M2320~M2351");
    EXPECT_EQ(LabelText(station, 1208), "D50~D53");
    Choose(station, 1197, 0);
    TypeOver(station, 1141, "3");
    // Back and Next keep both pages' entries.
    Click(dialog, kBackButton);
    Click(dialog, kNextButton);
    EXPECT_EQ(Text(station, 1141), "3");
    EXPECT_EQ(ui.shown.size(), 1u);
    Click(dialog, kIdOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(NetworkLines(wizards::BuildDataLinkNetworks(dialog.Settings(), 0)),
              (Lines{"LD X0: MOV H89 D8120",
                     "LD X0: MOV K0 D8176; MOV K3 D8177; MOV K1 D8178; MOV K3 D8179; MOV K5 D8180",
                     "LD X0: DTLK K0"}));
}

TEST_F(LinkAndCounterWizards, Dtlk2OperandsAreFilteredAndCheckedAtFinish) {
    CDtlkWizardDlg dialog(DataLinkForm::Dtlk2, CurrentModel());
    ASSERT_TRUE(ShowActive(dialog));
    // Only four models carry DTLK2 on expansion card 2.
    EXPECT_FALSE(Enabled(dialog.BaudPage(), CCommSettingsPage::kIdPortCard2));
    ClickBox(dialog.BaudPage(), 1078); // expansion card 1
    Click(dialog, kNextButton);
    ASSERT_EQ(dialog.Step(), 1);
    auto& station = dialog.StationPage();
    EXPECT_FALSE(FindControl(station, 1207)->isVisible());
    TypeOver(station, 1235, "100");
    Choose(station, 1198, 7); // Z3
    Choose(station, 1236, 1); // H
    EXPECT_EQ(Text(station, 1237), "1");
    TypeOver(station, 1237, "1");
    TypeText(FindControl<QLineEdit>(station, 1237), "G");
    EXPECT_EQ(LastMessage(), ResourceString(62963));
    EXPECT_EQ(Text(station, 1237), "1");
    TypeOver(station, 1237, "29");
    Click(dialog, kIdOk);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(LastMessage(), ResourceString(62961));
    EXPECT_TRUE(HasFocusAndSelection(station, 1237));
    TypeOver(station, 1237, "1a");
    Shot(dialog, "wizard_217_page_214_dtlk2");
    Click(dialog, kIdOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(NetworkLines(wizards::BuildDataLinkNetworks(dialog.Settings(), 0)).back(),
              "LD X0: DTLK2 D100Z3 H1A K1");
}

TEST_F(LinkAndCounterWizards, RmioStationsAndTheirChecks) {
    CRmioWizardDlg dialog(0);
    ASSERT_TRUE(ShowActive(dialog));
    // X8 names no device: step 1 keeps its number selected.
    TypeOver(dialog.BaudPage(), CCommSettingsPage::kIdNumber, "8");
    Click(dialog, kNextButton);
    EXPECT_EQ(dialog.Step(), 0);
    EXPECT_EQ(LastMessage(), ResourceString(62780));
    EXPECT_TRUE(HasFocusAndSelection(dialog.BaudPage(), CCommSettingsPage::kIdNumber));
    TypeOver(dialog.BaudPage(), CCommSettingsPage::kIdNumber, "10");
    Click(dialog, kNextButton);
    ASSERT_EQ(dialog.Step(), 1);
    auto& station = dialog.StationPage();
    EXPECT_EQ(LabelText(station, 1207), "M4200~M4235");
    Choose(station, 1197, 3);
    EXPECT_EQ(LabelText(station, 1207), "M4280~M4315");
    EXPECT_EQ(LabelText(station, 1208), "M4648~M4671");
    Shot(dialog, "wizard_218_page_216_rmio");
    Choose(station, 1197, 0);
    EXPECT_EQ(LabelText(station, 1207), "-");
    // A slave count of 5 is refused before any condition is checked.
    TypeOver(station, 1141, "5");
    TypeOver(station, 1022, "8");
    const size_t before = ui.shown.size();
    Click(dialog, kIdOk);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_NE(LastMessage(), ResourceString(62795));
    EXPECT_GT(ui.shown.size(), before);
    TypeOver(station, 1141, "4");
    Click(dialog, kIdOk);
    EXPECT_EQ(LastMessage(), ResourceString(62795));
    EXPECT_TRUE(HasFocusAndSelection(station, 1022));
    TypeOver(station, 1022, "7");
    Click(dialog, kIdOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(NetworkLines(wizards::BuildRmioNetworks(dialog.Settings(), 0)),
              (Lines{"LD X10: MOV H89 D8120", "LD X7: MOV K0 D8376; MOV K4 D8377; MOV K3 D8379; MOV K5 D8380",
                     "LD X0: RMIO K0"}));
}

// The RMIO station page's numbers at the limits of what their registers
// take, and one past: past is refused on the page, naming the range.
TEST_F(LinkAndCounterWizards, RmioStationNumbersAtTheirLimitsAndOnePast) {
    const struct {
        int id;
        int32_t min, max;
    } fields[] = {{1141, 1, 4}, {1142, 0, 10}, {1143, 5, 255}};
    for (const auto& f : fields) {
        for (const int32_t value : {f.min, f.max, f.min - 1, f.max + 1}) {
            SCOPED_TRACE(std::to_string(f.id) + " " + std::to_string(value));
            CRmioWizardDlg dialog(0);
            ASSERT_TRUE(ShowActive(dialog));
            Click(dialog, kNextButton);
            ASSERT_EQ(dialog.Step(), 1);
            TypeOver(dialog.StationPage(), f.id, QString::number(value));
            ui.shown.clear();
            Click(dialog, kIdOk);
            if (value >= f.min && value <= f.max) {
                EXPECT_TRUE(ui.shown.empty()) << (ui.shown.empty() ? "" : ui.shown[0]);
                EXPECT_EQ(dialog.result(), QDialog::Accepted);
            } else {
                EXPECT_EQ(ui.shown, std::vector<std::string>{IntegerRangeMessage(f.min, f.max)});
                EXPECT_TRUE(dialog.isVisible());
            }
        }
    }
}

TEST_F(LinkAndCounterWizards, CounterDefaultsGiveTwoNetworks) {
    CHscWizardDlg dialog(0, CurrentModel().Ranges());
    ASSERT_TRUE(ShowActive(dialog));
    auto& counter = dialog.CounterPage();
    EXPECT_EQ(ToCodePage(LabelText(counter, 1220)), ResourceString(62785) + "X0");
    Shot(dialog, "wizard_223_page_219_counter");
    // Enter on the counter page neither moves on nor closes.
    QTest::keyClick(FindControl(counter, 1022), Qt::Key_Return);
    EXPECT_EQ(dialog.Step(), 0);
    EXPECT_TRUE(dialog.isVisible());
    Click(dialog, kNextButton);
    ASSERT_EQ(dialog.Step(), 1);
    Shot(dialog, "wizard_223_page_221_compare");
    // Enter on the comparison page finishes.
    QTest::keyClick(FindControl(dialog.ComparePage(), 1022), Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(NetworkLines(wizards::BuildHscNetworks(dialog.Settings())),
              (Lines{"LD M0: RST M8235", "LD M0: (coil) OUT C235 K0"}));
}

TEST_F(LinkAndCounterWizards, CounterPageChecksAndChoices) {
    CHscWizardDlg dialog(0, CurrentModel().Ranges());
    ASSERT_TRUE(ShowActive(dialog));
    auto& counter = dialog.CounterPage();
    auto* list = FindControl<QComboBox>(counter, 1219);
    EXPECT_EQ(list->count(), 11);
    Choose(counter, 1219, 6);
    EXPECT_EQ(list->currentText(), "C241");
    EXPECT_EQ(ToCodePage(LabelText(counter, 1221)), ResourceString(62786) + "X1");
    // No direction in mode 0.
    ClickBox(counter, 1196);
    Click(dialog, kNextButton);
    EXPECT_EQ(dialog.Step(), 0);
    EXPECT_EQ(LastMessage(), ResourceString(62792));
    ClickBox(counter, 1197);
    // The preset box is open to the data-register kind only; another kind
    // clears it.
    EXPECT_FALSE(Enabled(counter, 1195));
    Choose(counter, 1198, 2);
    ClickBox(counter, 1195);
    EXPECT_TRUE(Enabled(counter, 1093));
    Choose(counter, 1198, 0);
    EXPECT_FALSE(FindControl<QCheckBox>(counter, 1195)->isChecked());
    EXPECT_FALSE(Enabled(counter, 1093));
    TypeOver(counter, 1025, "500");
    Click(dialog, kNextButton);
    ASSERT_EQ(dialog.Step(), 1);
    Click(dialog, kIdOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(NetworkLines(wizards::BuildHscNetworks(dialog.Settings())),
              (Lines{"LD M0: SET M8241", "LD M0: (coil) OUT C241 K500"}));
}

// A data-register set value passes Next in every family and reaches the
// coil and the preset network as the register.
TEST_F(LinkAndCounterWizards, RegisterSetValuePassesNext) {
    for (int32_t family = 0; family <= 5; ++family) {
        SCOPED_TRACE(family);
        UseFamily(family);
        CHscWizardDlg dialog(family, CurrentModel().Ranges());
        ASSERT_TRUE(ShowActive(dialog));
        auto& counter = dialog.CounterPage();
        Choose(counter, 1198, 2);
        TypeOver(counter, 1025, "20");
        ClickBox(counter, 1195);
        TypeOver(counter, 1093, "3000");
        ui.shown.clear();
        Click(dialog, kNextButton);
        EXPECT_EQ(ui.shown, std::vector<std::string>{});
        ASSERT_EQ(dialog.Step(), 1);
        if (family == 0) Shot(dialog, "wizard_223_page_221_after_register_set_value");
        Click(dialog, kIdOk);
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(NetworkLines(wizards::BuildHscNetworks(dialog.Settings())),
                  (Lines{"LD M0: DMOV K3000 D20", "LD M0: RST M8235", "LD M0: (coil) OUT C235 D20"}));
    }
}

// Conditions of boxes left clear are not used, so neither their numbers nor
// their statements hold up Next or Finish.
TEST_F(LinkAndCounterWizards, FieldsOfClearBoxesAreNotChecked) {
    CHscWizardDlg dialog(0, CurrentModel().Ranges());
    ASSERT_TRUE(ShowActive(dialog));
    auto& counter = dialog.CounterPage();
    // X400 names no input.
    ClickBox(counter, 1197);
    Choose(counter, 1191, 0);
    TypeOver(counter, 1026, "400");
    ClickBox(counter, 1197);
    EXPECT_FALSE(Enabled(counter, 1026));
    Choose(counter, 1198, 2);
    ClickBox(counter, 1195);
    Choose(counter, 1185, 0);
    TypeOver(counter, 1023, "400");
    TypeOver(counter, 1093, "70000");
    ClickBox(counter, 1195);
    EXPECT_FALSE(Enabled(counter, 1093));
    // A number that is none, in a group whose box is then cleared.
    ClickBox(counter, 1197);
    TypeOver(counter, 1026, "4x");
    ClickBox(counter, 1197);
    EXPECT_FALSE(Enabled(counter, 1026));
    Click(dialog, kNextButton);
    EXPECT_EQ(ui.shown, std::vector<std::string>{});
    ASSERT_EQ(dialog.Step(), 1);

    auto& compare = dialog.ComparePage();
    ClickBox(compare, 1196);
    Choose(compare, 1187, 0);
    TypeOver(compare, 1023, "400");
    TypeOver(compare, 1026, "");
    ClickBox(compare, 1196);
    EXPECT_FALSE(Enabled(compare, 1023));
    Click(dialog, kIdOk);
    EXPECT_EQ(ui.shown, std::vector<std::string>{});
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(NetworkLines(wizards::BuildHscNetworks(dialog.Settings())),
              (Lines{"LD M0: RST M8235", "LD M0: (coil) OUT C235 D0"}));
}

// A used condition that is refused puts the focus where it can be put
// right: its number with the text selected, or, for a direction whose
// fields the counting mode has closed, the mode that opens them.
TEST_F(LinkAndCounterWizards, RefusedConditionsTakeTheFocusToAnEditableField) {
    CHscWizardDlg dialog(0, CurrentModel().Ranges());
    ASSERT_TRUE(ShowActive(dialog));
    auto& counter = dialog.CounterPage();
    ClickBox(counter, 1197);
    Choose(counter, 1191, 0);
    TypeOver(counter, 1026, "400");
    Click(dialog, kNextButton);
    EXPECT_EQ(dialog.Step(), 0);
    EXPECT_EQ(LastMessage(), ResourceString(62780));
    EXPECT_TRUE(HasFocusAndSelection(counter, 1026));

    // Mode 1 closes the direction fields but keeps the tick, and the
    // network is still written.
    ClickBox(counter, 1044);
    EXPECT_FALSE(Enabled(counter, 1026));
    ui.shown.clear();
    Click(dialog, kNextButton);
    EXPECT_EQ(dialog.Step(), 0);
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(62780)});
    EXPECT_TRUE(FindControl(counter, 1030)->hasFocus());
    Shot(dialog, "wizard_223_page_219_closed_direction_refused");
    ClickBox(counter, 1030);
    EXPECT_TRUE(Enabled(counter, 1026));
    TypeOver(counter, 1026, "7");
    Click(dialog, kNextButton);
    ASSERT_EQ(dialog.Step(), 1);

    auto& compare = dialog.ComparePage();
    ClickBox(compare, 1196);
    Choose(compare, 1187, 0);
    TypeOver(compare, 1023, "400");
    Click(dialog, kIdOk);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(LastMessage(), ResourceString(62780));
    EXPECT_TRUE(HasFocusAndSelection(compare, 1023));
    // Enter there finishes again rather than cancelling.
    ui.shown.clear();
    QTest::keyClick(FindControl(compare, 1023), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(62780)});
    TypeOver(compare, 1023, "7");
    Click(dialog, kIdOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(NetworkLines(wizards::BuildHscNetworks(dialog.Settings())),
              (Lines{"LD M0: RST M8235", "LD X7: SET M8235", "LD M0: (coil) OUT C235 K0",
                     "LD X7: DHSCR K0 C235 Y000"}));
}

TEST_F(LinkAndCounterWizards, ComparePageBuildsItsOperands) {
    CHscWizardDlg dialog(0, CurrentModel().Ranges());
    ASSERT_TRUE(ShowActive(dialog));
    Click(dialog, kNextButton);
    ASSERT_EQ(dialog.Step(), 1);
    auto& compare = dialog.ComparePage();
    EXPECT_FALSE(Enabled(compare, 1184));
    ClickBox(compare, 1195);
    Choose(compare, 1184, 7);
    EXPECT_EQ(FindControl<QComboBox>(compare, 1185)->currentIndex(), 1);
    // Count 0 is no bit group: choosing it gives 1 again.
    QTest::keyClick(FindControl(compare, 1185), Qt::Key_Up);
    EXPECT_EQ(FindControl<QComboBox>(compare, 1185)->currentIndex(), 1);
    Choose(compare, 1185, 2);
    TypeOver(compare, 1093, "10");
    // A Y output number with an 8 or 9 goes back to the number before; one
    // past 377 becomes 377, saying the numbers Y takes.
    ui.shown.clear();
    TypeOver(compare, 1025, "400");
    EXPECT_EQ(Text(compare, 1025), "377");
    EXPECT_EQ(ui.shown, std::vector<std::string>{IntegerRangeMessage(0, 377)});
    ui.shown.clear();
    TypeOver(compare, 1025, "17");
    TypeText(FindControl<QLineEdit>(compare, 1025), "9");
    EXPECT_EQ(Text(compare, 1025), "17");
    EXPECT_TRUE(ui.shown.empty());
    ClickBox(compare, 1201);
    Choose(compare, 1194, 5);
    EXPECT_FALSE(Enabled(compare, 1204));
    // A constant past the counter's double word is refused, naming it.
    Choose(compare, 1184, 0);
    TypeOver(compare, 1093, "2147483647");
    EXPECT_EQ(Text(compare, 1093), "2147483647");
    ui.shown.clear();
    TypeText(FindControl<QLineEdit>(compare, 1093), "0");
    EXPECT_EQ(Text(compare, 1093), "2147483647");
    EXPECT_EQ(ui.shown, std::vector<std::string>{IntegerRangeMessage(INT32_MIN, INT32_MAX)});
    Choose(compare, 1184, 7);
    Choose(compare, 1185, 2);
    TypeOver(compare, 1093, "10");
    // Letters after a K kind make no valid compare statement.
    TypeOver(compare, 1096, "12");
    TypeText(FindControl<QLineEdit>(compare, 1096), "x");
    EXPECT_EQ(Text(compare, 1096), "12");
    Choose(compare, 1202, 1);
    TypeOver(compare, 1027, "9000");
    EXPECT_EQ(Text(compare, 1027), "7679");
    EXPECT_EQ(LastMessage(), IntegerRangeMessage(0, 7679));
    Shot(dialog, "wizard_223_page_221_compare_filled");
    Click(dialog, kIdOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(NetworkLines(wizards::BuildHscNetworks(dialog.Settings())),
              (Lines{"LD M0: RST M8235", "LD M0: (coil) OUT C235 K0", "LD X0: DHSCS K2Y010 C235 Y017",
                     "LD X0: DHSZ Z0 K12 C235 M7679"}));
}

// Next and Back pressed with the mouse hide themselves: the focus they held
// goes to the step's own button (Next, or Finish on the last step), never
// on to Cancel, so that the next Enter moves on or finishes.
TEST_F(LinkAndCounterWizards, EnterAfterAStepChangeMovesOnOrFinishes) {
    CHscWizardDlg dialog(0, CurrentModel().Ranges());
    ASSERT_TRUE(ShowActive(dialog));
    auto enter = [] {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    Click(dialog, kNextButton);
    ASSERT_EQ(dialog.Step(), 1);
    EXPECT_TRUE(FindControl(dialog, kIdOk)->hasFocus());
    Click(dialog, kBackButton);
    ASSERT_EQ(dialog.Step(), 0);
    EXPECT_TRUE(FindControl(dialog, kNextButton)->hasFocus());
    enter();
    ASSERT_EQ(dialog.Step(), 1);
    EXPECT_TRUE(dialog.isVisible());
    enter();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(NetworkLines(wizards::BuildHscNetworks(dialog.Settings())),
              (Lines{"LD M0: RST M8235", "LD M0: (coil) OUT C235 K0"}));
}

TEST_F(LinkAndCounterWizards, EscapeOnAPageClosesTheWizard) {
    CHscWizardDlg dialog(0, CurrentModel().Ranges());
    ASSERT_TRUE(ShowActive(dialog));
    QTest::keyClick(FindControl(dialog.CounterPage(), 1022), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace qv::test
