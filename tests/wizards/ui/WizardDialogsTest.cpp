// The RS and MBUS wizards and the baud page, driven offscreen with keys and
// clicks: the steps keep their entries, refused statements keep the page
// with the focus on their number, the fields correct what is typed.
#include "WizardUiSupport.h"
#include "controls/ui/CGridListCtrl.h"
#include "core/services/ResourceStrings.h"
#include "wizards/MbusWizardNetworks.h"
#include "wizards/RsWizardNetworks.h"
#include "wizards/ui/CCommSettingsPage.h"
#include "wizards/ui/CMbusDataPage.h"
#include "wizards/ui/CMbusFramePage.h"
#include "wizards/ui/CMbusWizardDlg.h"
#include "wizards/ui/CProtocolPage.h"
#include "wizards/ui/CRsDataPage.h"
#include "wizards/ui/CRsWizardDlg.h"

#include "platform/ByteString.h"
#include "platform/DialogData.h"

namespace qv::test {
namespace {

using wizards::WizardOutput;
using Words = std::vector<std::string>;

// Both buttons belong to the wizard dialog, not to a page, so the tests click them on the dialog;
// Finish goes by the plain kIdOk.
constexpr int kNext = CWizardHostDlg::kIdNext;
constexpr int kBack = CWizardHostDlg::kIdBack;

using WizardDialogs = WizardUiTest;

// Sends one Up key to the spin control, which raises the number in the field beside it by one
// step; callers then read that field, not the spin.
void StepSpin(QWidget& page, int spinId) {
    QTest::keyClick(FindControl(page, spinId), Qt::Key_Up);
}

// One dialog is walked from start to Finish, and the networks checked at the end are made of what
// was typed on the way. Changing an entry in the middle therefore means changing the operands
// expected at the bottom too.
TEST_F(WizardDialogs, RsWizardWalksItsPagesUnderTheirChecks) {
    CRsWizardDlg dialog(0);
    ASSERT_TRUE(ShowActive(dialog));
    CProtocolPage& protocol = dialog.ProtocolPage();
    auto* baud = FindControl<QComboBox>(protocol, CProtocolPage::kIdBaud);
    EXPECT_EQ(baud->count(), 13);
    EXPECT_EQ(baud->currentText(), QStringLiteral("19200"));
    EXPECT_FALSE(FindControl(protocol, CProtocolPage::kIdPortCard2)->isEnabled());
    // On the first step there is nothing to go back to and Finish is not offered yet, so both
    // buttons must be hidden, not just disabled.
    EXPECT_FALSE(FindControl(dialog, kBack)->isVisible());
    EXPECT_FALSE(FindControl(dialog, kIdOk)->isVisible());
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("wizard_210_page_206_protocol")).isEmpty());

    // X8 names no device: the page stays, its number selected for retyping.
    Retype(protocol, CProtocolPage::kIdNumber, QStringLiteral("8"));
    Click(dialog, kNext);
    EXPECT_EQ(dialog.Step(), 0);
    EXPECT_EQ(LastMessage(), ResourceString(CRsWizardDlg::kEnableRefused));
    auto* number = FindControl<QLineEdit>(protocol, CProtocolPage::kIdNumber);
    EXPECT_TRUE(number->hasFocus());
    EXPECT_EQ(number->selectedText(), QStringLiteral("8"));
    // X numbers count in octal, so one step up from 7 gives 10 and passes over the 8 that was just
    // refused. This 10 is the number in the "LD X10" expected at the end.
    Retype(protocol, CProtocolPage::kIdNumber, QStringLiteral("7"));
    StepSpin(protocol, CProtocolPage::kIdSpin);
    EXPECT_EQ(Text(protocol, CProtocolPage::kIdNumber), QStringLiteral("10"));
    // A time-out beyond 255 keeps the first step.
    Retype(protocol, CProtocolPage::kIdTimeout, QStringLiteral("300"));
    Click(dialog, kNext);
    EXPECT_EQ(dialog.Step(), 0);
    Retype(protocol, CProtocolPage::kIdTimeout, QStringLiteral("255"));
    ClickBox(protocol, CProtocolPage::kIdResetComplete);
    Click(dialog, kNext);
    ASSERT_EQ(dialog.Step(), 1);

    CRsDataPage& data = dialog.DataPage();
    // The start character and CRC fields are closed until their boxes are ticked further down,
    // where the same controls are expected to be open.
    EXPECT_FALSE(FindControl(data, CRsDataPage::kIdStartChar)->isEnabled());
    EXPECT_FALSE(FindControl(data, CRsDataPage::kIdCrcSource)->isEnabled());
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("wizard_210_page_208_rs_data")).isEmpty());
    // Counts keep to their prefix, saying the counts they take; another
    // prefix starts again from "0".
    Choose(data, CRsDataPage::kIdSendPrefix, 1);
    // Messages pile up in ui.shown, so it is emptied here for the comparison below to see just the
    // one message that "1G" causes.
    ui.shown.clear();
    // A wrong digit spoils the whole count: "1G" falls back to "0" and does not keep its valid
    // "1".
    Retype(data, CRsDataPage::kIdSendCount, QStringLiteral("1G"));
    EXPECT_EQ(Text(data, CRsDataPage::kIdSendCount), QStringLiteral("0"));
    EXPECT_EQ(ui.shown, std::vector<std::string>{"请输入一个在 0 和 FF 之间的十六进制数。"});
    // "1a" is a valid hexadecimal count, 26 in decimal, yet going back to entry 0 does not convert
    // it: the field starts again from "0".
    Retype(data, CRsDataPage::kIdSendCount, QStringLiteral("1a"));
    Choose(data, CRsDataPage::kIdSendPrefix, 0);
    EXPECT_EQ(Text(data, CRsDataPage::kIdSendCount), QStringLiteral("0"));
    ui.shown.clear();
    // "00" is in range and only written oddly, so it must pass without a message.
    Retype(data, CRsDataPage::kIdSendCount, QStringLiteral("00"));
    EXPECT_TRUE(ui.shown.empty());
    // Too large a count is cut to the top of the range, 300 to 255, with one message. The 255
    // stays in the field and comes back as K255 in the RS instruction.
    Retype(data, CRsDataPage::kIdSendCount, QStringLiteral("300"));
    EXPECT_EQ(Text(data, CRsDataPage::kIdSendCount), QStringLiteral("255"));
    EXPECT_EQ(ui.shown, std::vector<std::string>{IntegerRangeMessage(0, 255)});
    Retype(data, CRsDataPage::kIdSendArea, QStringLiteral("9000"));
    EXPECT_EQ(Text(data, CRsDataPage::kIdSendArea), QStringLiteral("7999"));
    EXPECT_EQ(LastMessage(), IntegerRangeMessage(0, 7999));
    // Entry 16 of the index list is V15, and entry 17, chosen below for the CRC result, is Z0;
    // they show up as D7999V15 and D200Z0.
    Choose(data, CRsDataPage::kIdSendIndex, 16);
    // The start character takes hexadecimal digits only.
    ClickBox(data, CRsDataPage::kIdStartCharOn);
    auto* startChar = FindControl<QLineEdit>(data, CRsDataPage::kIdStartChar);
    ASSERT_TRUE(startChar->isEnabled());
    startChar->setFocus();
    // The cursor goes to the end with nothing selected, so typed characters are added to the "2"
    // in the field: "G" is dropped, "a" is taken, and the pair ends as H2A in the networks.
    startChar->end(false);
    TypeText(startChar, QStringLiteral("G"));
    EXPECT_EQ(startChar->text(), QStringLiteral("2"));
    TypeText(startChar, QStringLiteral("a"));
    ClickBox(data, CRsDataPage::kIdCrcOn);
    ASSERT_TRUE(FindControl(data, CRsDataPage::kIdCrcSource)->isEnabled());
    Retype(data, CRsDataPage::kIdCrcSource, QStringLiteral("100"));
    Retype(data, CRsDataPage::kIdCrcResult, QStringLiteral("200"));
    Choose(data, CRsDataPage::kIdCrcResultIndex, 17);
    Retype(data, CRsDataPage::kIdCrcCount, QStringLiteral("5"));
    // Entry 2 of the letters is M and entry 2 of the mnemonics is LDP, which with the number 100
    // gives the condition "LDP M100" of the third network.
    Choose(data, CRsDataPage::kIdStartLetter, 2);
    Retype(data, CRsDataPage::kIdStartNumber, QStringLiteral("100"));
    Choose(data, CRsDataPage::kIdStartMnemonic, 2);

    // Back and Next keep what both pages hold.
    Click(dialog, kBack);
    ASSERT_EQ(dialog.Step(), 0);
    EXPECT_EQ(Text(protocol, CProtocolPage::kIdNumber), QStringLiteral("10"));
    Click(dialog, kNext);
    ASSERT_EQ(dialog.Step(), 1);
    EXPECT_EQ(Text(data, CRsDataPage::kIdSendArea), QStringLiteral("7999"));

    Click(dialog, kIdOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const wizards::WizardNetworks& networks = dialog.Networks();
    // The sizes are asserted, not just expected, because the lines below index up to networks[3]
    // and outputs[4] and would read past the end of shorter vectors.
    ASSERT_EQ(networks.size(), 4u);
    EXPECT_EQ(networks[0].condition, "LD X10");
    ASSERT_EQ(networks[0].outputs.size(), 5u);
    // These operands lead back to the entries: K255 in the second is the time-out, K5 the CRC
    // count, and H2A the start character.
    EXPECT_EQ(networks[0].outputs[0].operands, (Words{"MOV", "H189", "D8120"}));
    EXPECT_EQ(networks[0].outputs[1].operands, (Words{"MOV", "K255", "D8129"}));
    EXPECT_EQ(networks[0].outputs[3].operands, (Words{"CRC", "D100", "D200Z0", "K5"}));
    EXPECT_EQ(networks[0].outputs[4].operands, (Words{"MOV", "H2A", "D8124"}));
    EXPECT_EQ(networks[2].condition, "LDP M100");
    // The send area and count are the corrected ones, 7999 for the 9000 typed and 255 for the 300.
    // The receive fields were not touched, which leaves D0 and K0.
    EXPECT_EQ(networks[2].outputs[0].operands, (Words{"RS", "D7999V15", "K255", "D0", "K0", "K0"}));
    EXPECT_EQ(networks[3].condition, "LD M8123");
}

// Each page is first given something it must refuse and then put right. The networks are compared
// with those built straight from a settings struct, so entries that the struct does not name have
// to be back at their defaults by Finish.
TEST_F(WizardDialogs, MbusWizardBuildsTheRequestOfItsFramePage) {
    CMbusWizardDlg dialog(0);
    ASSERT_TRUE(ShowActive(dialog));
    CProtocolPage& protocol = dialog.ProtocolPage();
    ClickBox(protocol, 1030); // 7 data bits
    Click(dialog, kNext);
    ASSERT_EQ(dialog.Step(), 1);
    CMbusDataPage& data = dialog.DataPage();
    EXPECT_TRUE(FindControl(data, CMbusDataPage::kIdAscii)->isEnabled());
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("wizard_213_page_212_mbus_data")).isEmpty());
    // RTU needs 8 data bits.
    Click(dialog, kNext);
    EXPECT_EQ(dialog.Step(), 1);
    EXPECT_EQ(LastMessage(), ResourceString(CMbusWizardDlg::kRtuNeedsEightBits));
    Click(dialog, kBack);
    // Takes back the 7 data bits chosen through 1030. Without this the RTU check would stop the
    // next step again, and the networks would not match the default protocol settings at the end.
    ClickBox(protocol, 1044);
    Click(dialog, kNext);
    // Another letter starts its number from 0; the send condition Y8 is no device.
    Retype(data, CMbusDataPage::kIdSendNumber, QStringLiteral("8"));
    // The 8 typed before is only there to be dropped: were the field already "0", the reset by the
    // new letter could not be seen.
    Choose(data, CMbusDataPage::kIdSendLetter, 1);
    EXPECT_EQ(Text(data, CMbusDataPage::kIdSendNumber), QStringLiteral("0"));
    Retype(data, CMbusDataPage::kIdSendNumber, QStringLiteral("8"));
    Click(dialog, kNext);
    EXPECT_EQ(LastMessage(), ResourceString(CMbusWizardDlg::kSendRefused));
    EXPECT_TRUE(FindControl(data, CMbusDataPage::kIdSendNumber)->hasFocus());
    // The send condition returns to its first letter and number because the expected settings
    // below leave it at its default.
    Retype(data, CMbusDataPage::kIdSendNumber, QStringLiteral("0"));
    Choose(data, CMbusDataPage::kIdSendLetter, 0);
    Retype(data, CMbusDataPage::kIdSendArea, QStringLiteral("100"));
    Retype(data, CMbusDataPage::kIdReceiveArea, QStringLiteral("200"));
    Click(dialog, kNext);
    ASSERT_EQ(dialog.Step(), 2);

    CMbusFramePage& frame = dialog.FramePage();
    // The page opens with the frame box clear, which closes the request fields; ticking the box
    // opens them.
    EXPECT_FALSE(FindControl(frame, CMbusFramePage::kIdSlave)->isEnabled());
    EXPECT_FALSE(FindControl(frame, CMbusFramePage::kIdStore)->isEnabled());
    ClickBox(frame, CMbusFramePage::kIdFrameMode);
    ASSERT_TRUE(FindControl(frame, CMbusFramePage::kIdSlave)->isEnabled());
    // Multiple writes: one value row per coil or register.
    Choose(frame, CMbusFramePage::kIdFunction, wizards::WriteRegisters);
    CGridListCtrl& list = frame.ValueList();
    EXPECT_TRUE(list.isVisible());
    // The quantities make the list grow, shrink and become empty. A quantity of 0 leaves no rows
    // and is no error while typing. With 3, column 1 reads 0, 1, 2 and column 2 holds "0" in each
    // row.
    for (const int rows : {3, 5, 1, 0}) {
        Retype(frame, CMbusFramePage::kIdQuantity, QString::number(rows));
        ASSERT_EQ(list.Content().ItemCount(), rows);
        for (int32_t r = 0; r < rows; ++r) {
            EXPECT_EQ(list.GetItemText(r, 1), std::to_string(r));
            EXPECT_EQ(list.GetItemText(r, 2), "0");
        }
    }
    Choose(frame, CMbusFramePage::kIdFunction, wizards::WriteCoils);
    Retype(frame, CMbusFramePage::kIdQuantity, QStringLiteral("3"));
    // A coil is either 0 or 1, so a 2 in the second row must be refused. It is put straight into
    // the list, and the refusal is looked for when Finish is clicked.
    list.SetItemText(1, 2, "2");
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("wizard_213_page_30735_mbus_frame")).isEmpty());
    Click(dialog, kIdOk);
    // An accepted Finish closes the dialog, so a wizard still visible is the sign that the page
    // was kept.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(LastMessage(), Format(ResourceString(CMbusFramePage::kValueRefused).c_str(), 2));

    // The start address keeps to four hexadecimal digits.
    Retype(frame, CMbusFramePage::kIdStartAddress, QStringLiteral("1G"));
    EXPECT_EQ(Text(frame, CMbusFramePage::kIdStartAddress), QStringLiteral("1"));
    TypeText(FindControl(frame, CMbusFramePage::kIdStartAddress), QStringLiteral("2345"));
    EXPECT_EQ(Text(frame, CMbusFramePage::kIdStartAddress), QStringLiteral("1234"));
    // The number of messages is noted first to prove that slave 0 is reported exactly once; the
    // last message alone would not show a repeated one.
    const size_t shown = ui.shown.size();
    Retype(frame, CMbusFramePage::kIdSlave, QStringLiteral("0"));
    EXPECT_EQ(ui.shown.size(), shown + 1);
    EXPECT_EQ(LastMessage(), ResourceString(CMbusFramePage::kSlaveRefused));
    Retype(frame, CMbusFramePage::kIdSlave, QStringLiteral("1"));

    // A read of more registers than one frame carries is refused.
    Choose(frame, CMbusFramePage::kIdFunction, wizards::ReadRegisters);
    EXPECT_FALSE(list.isVisible());
    Retype(frame, CMbusFramePage::kIdStartAddress, QStringLiteral("10"));
    // 126 is one above the limit of 125 registers that the message names, so this checks the
    // boundary itself.
    Retype(frame, CMbusFramePage::kIdQuantity, QStringLiteral("126"));
    Click(dialog, kIdOk);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(LastMessage(), Format(ResourceString(CMbusFramePage::kQuantityRefused).c_str(), 125));
    Retype(frame, CMbusFramePage::kIdQuantity, QStringLiteral("2"));
    ClickBox(frame, CMbusFramePage::kIdStore);
    ASSERT_TRUE(FindControl(frame, CMbusFramePage::kIdStoreRegister)->isEnabled());
    Retype(frame, CMbusFramePage::kIdStoreRegister, QStringLiteral("300"));
    Click(dialog, kIdOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    // The same entries written as settings: slave 1, start address "10" kept as text, quantity 2,
    // and no values because a read sends none. Comparing whole networks also catches an output too
    // many or out of order.
    wizards::MbusSettings example;
    example.sendArea = {100, 0};
    example.receiveArea = {200, 0};
    example.frameMode = true;
    example.request = {1, wizards::ReadRegisters, "10", 2, {}};
    example.storeData = true;
    example.storeArea = {300, 0};
    EXPECT_EQ(dialog.Networks(), wizards::BuildMbusNetworks({}, example, 0));
}

// A CRC area whose box is cleared again is not used: an emptied area number
// holds up neither the box nor Finish.
TEST_F(WizardDialogs, RsCrcFieldsOfAClearBoxAreNotChecked) {
    CRsWizardDlg dialog(0);
    ASSERT_TRUE(ShowActive(dialog));
    Click(dialog, kNext);
    ASSERT_EQ(dialog.Step(), 1);
    CRsDataPage& data = dialog.DataPage();
    // The box has to be ticked first, since the fields take typing only while they are open. One
    // is then emptied and the other given an "x", and the second click on the box must go through
    // in spite of both.
    ClickBox(data, CRsDataPage::kIdCrcOn);
    Retype(data, CRsDataPage::kIdCrcSource, QString());
    Retype(data, CRsDataPage::kIdCrcResult, QStringLiteral("x"));
    ClickBox(data, CRsDataPage::kIdCrcOn);
    EXPECT_FALSE(FindControl(data, CRsDataPage::kIdCrcSource)->isEnabled());
    Click(dialog, kIdOk);
    // Nothing clears ui.shown in this test, so an empty list means that no message came at any
    // point, from the first page to Finish.
    EXPECT_EQ(ui.shown, std::vector<std::string>{});
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Default settings on both sides show that the leftover CRC text has not reached the networks.
    EXPECT_EQ(dialog.Networks(), wizards::BuildRsNetworks({}, {}, 0));
}

// Clearing the frame or store box closes fields that are then unused: what
// they hold holds up neither the box nor Finish.
TEST_F(WizardDialogs, MbusFrameFieldsOfClearBoxesAreNotChecked) {
    CMbusWizardDlg dialog(0);
    ASSERT_TRUE(ShowActive(dialog));
    // Both pages are left with the entries they open with, and these are enough to reach the frame
    // page.
    Click(dialog, kNext);
    Click(dialog, kNext);
    ASSERT_EQ(dialog.Step(), 2);
    CMbusFramePage& frame = dialog.FramePage();
    ClickBox(frame, CMbusFramePage::kIdFrameMode);
    Choose(frame, CMbusFramePage::kIdFunction, wizards::ReadRegisters);
    // The store box is ticked, its register emptied and the box cleared, all while the frame box
    // is still ticked; clearing the frame box afterwards would close the store fields as well and
    // hide what this step checks.
    ClickBox(frame, CMbusFramePage::kIdStore);
    Retype(frame, CMbusFramePage::kIdStoreRegister, QString());
    ClickBox(frame, CMbusFramePage::kIdStore);
    EXPECT_FALSE(FindControl(frame, CMbusFramePage::kIdStoreRegister)->isEnabled());
    Retype(frame, CMbusFramePage::kIdSlave, QString());
    Retype(frame, CMbusFramePage::kIdQuantity, QStringLiteral("x"));
    // A function chosen meanwhile is taken, though the slave in use is
    // refused as empty.
    Choose(frame, CMbusFramePage::kIdFunction, wizards::WriteRegisters);
    EXPECT_TRUE(frame.ValueList().isVisible());
    // Messages about the slave or quantity are allowed up to here, while those fields are in use.
    // From the click that clears the box onwards there must be none.
    ui.shown.clear();
    ClickBox(frame, CMbusFramePage::kIdFrameMode);
    EXPECT_FALSE(FindControl(frame, CMbusFramePage::kIdSlave)->isEnabled());
    EXPECT_EQ(ui.shown, std::vector<std::string>{});
    Click(dialog, kIdOk);
    EXPECT_EQ(ui.shown, std::vector<std::string>{});
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Writing registers is still the chosen function, yet the networks equal those of default
    // settings: with the frame box clear, the request does not count.
    EXPECT_EQ(dialog.Networks(), wizards::BuildMbusNetworks({}, {}, 0));
}

TEST_F(WizardDialogs, EscapeOnAPageCancelsTheWizard) {
    CRsWizardDlg dialog(0);
    ASSERT_TRUE(ShowActive(dialog));
    // The key goes to the edit field, not to the dialog, so the test also covers Escape finding
    // its way up from a focused field. Nothing was typed, so the wizard closes without a question.
    auto* number = FindControl<QLineEdit>(dialog.ProtocolPage(), CProtocolPage::kIdNumber);
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.Networks().empty());
}

// A wizard with a field typed into asks before Escape or the close button
// drops it: Cancel stays on the page, No closes.
TEST_F(WizardDialogs, EscapeAfterTypingAsksFirst) {
    CRsWizardDlg dialog(0);
    ASSERT_TRUE(ShowActive(dialog));
    auto* number = FindControl<QLineEdit>(dialog.ProtocolPage(), CProtocolPage::kIdNumber);
    number->setFocus();
    number->selectAll();
    // The 5 replaces the selected number and the focus stays in the field, so Escape comes while
    // the entry is still being typed and must count it as a change all the same.
    QTest::keyClicks(number, QStringLiteral("5"));
    ui.answers = {MsgBox::IdCancel};
    QTest::keyClick(number, Qt::Key_Escape);
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(70200)});
    EXPECT_TRUE(dialog.isVisible());
    // The Cancel above left the wizard open with its change, so closing it has to ask again, and
    // this time the answer is No.
    ui.answers = {MsgBox::IdNo};
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.Networks().empty());
}

// Yes to the question of Escape, Cancel or the close button finishes the
// wizard from the page shown, as Next and Finish would: the networks are
// those of Finish; a page refused on the way stays shown, saying why.
TEST_F(WizardDialogs, YesToTheQuestionFinishesTheWizard) {
    // Typing a number is what makes the wizard count as changed; untouched, it would close without
    // the question that this test answers.
    const auto typeNumber = [this](CRsWizardDlg& dialog, const QString& number) {
        Retype(dialog.ProtocolPage(), CProtocolPage::kIdNumber, number);
    };
    CRsWizardDlg finished(0);
    ASSERT_TRUE(ShowActive(finished));
    typeNumber(finished, QStringLiteral("7"));
    Click(finished, kNext);
    Click(finished, kIdOk);
    ASSERT_EQ(finished.result(), QDialog::Accepted);
    // An empty result here would let the comparisons below pass with two empty lists.
    ASSERT_FALSE(finished.Networks().empty());

    enum class Way { Escape, CancelButton, Close };
    for (Way way : {Way::Escape, Way::CancelButton, Way::Close}) {
        // From step 0 a Yes has to pass the second page by itself before it can finish; from step
        // 1 only the finishing is left.
        for (int32_t step : {0, 1}) {
            const std::string what = Format("way %d step %d", int(way), step);
            CRsWizardDlg dialog(0);
            ASSERT_TRUE(ShowActive(dialog));
            typeNumber(dialog, QStringLiteral("7"));
            if (step == 1) Click(dialog, kNext);
            ASSERT_EQ(dialog.Step(), step) << what;
            ui.shown.clear();
            ui.answers = {MsgBox::IdYes};
            if (way == Way::Escape) QTest::keyClick(&dialog, Qt::Key_Escape);
            if (way == Way::CancelButton) Click(dialog, kIdCancel);
            if (way == Way::Close) dialog.close();
            EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()}) << what;
            EXPECT_FALSE(dialog.isVisible()) << what;
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << what;
            EXPECT_EQ(dialog.Networks(), finished.Networks()) << what;
        }
    }

    CRsWizardDlg refused(0);
    ASSERT_TRUE(ShowActive(refused));
    typeNumber(refused, QStringLiteral("8")); // X8 names no device
    ui.shown.clear();
    ui.answers = {MsgBox::IdYes};
    refused.close();
    // The order matters: the question comes first, and the refusal follows from the attempt to
    // finish that Yes sets off.
    EXPECT_EQ(ui.shown, (std::vector<std::string>{SaveChangesQuestion(),
                                                  ResourceString(CRsWizardDlg::kEnableRefused)}));
    EXPECT_TRUE(refused.isVisible());
    EXPECT_EQ(refused.Step(), 0);
    EXPECT_TRUE(refused.Networks().empty());
}

TEST_F(WizardDialogs, MbusDataPageOffersAsciiOnlyToTheEarlyFamilies) {
    // The family is set before the dialog is made and is also handed to its constructor; the two
    // have to name the same one.
    UseFamily(4);
    CMbusWizardDlg dialog(4);
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(FindControl<QComboBox>(dialog.ProtocolPage(), CProtocolPage::kIdBaud)->count(), 9);
    Click(dialog, kNext);
    ASSERT_EQ(dialog.Step(), 1);
    // The same button is enabled for family 0 in the request test above, so the two tests together
    // cover both sides of the rule.
    EXPECT_FALSE(FindControl(dialog.DataPage(), CMbusDataPage::kIdAscii)->isEnabled());
}

TEST_F(WizardDialogs, BaudPageListsTheRatesOfTheFamily) {
    struct Case {
        int32_t family;
        int count;
        bool card2;
    };
    // Families 5 and 4 list the same 9 rates and differ in the second card port; family 0 lists 13
    // rates and has no such port. The rate first shown is 19200 for each of them.
    for (const Case c : {Case{5, 9, true}, Case{4, 9, false}, Case{0, 13, false}}) {
        UseFamily(c.family);
        CBaudPage page(c.family);
        ASSERT_TRUE(ShowActive(page));
        auto* baud = FindControl<QComboBox>(page, CBaudPage::kIdBaud);
        EXPECT_EQ(baud->count(), c.count) << c.family;
        EXPECT_EQ(baud->currentText(), QStringLiteral("19200")) << c.family;
        EXPECT_EQ(FindControl(page, CBaudPage::kIdPortCard2)->isEnabled(), c.card2) << c.family;
        if (c.family == 5) {
            EXPECT_FALSE(SaveScreenshot(page, QStringLiteral("wizard_page_215_baud")).isEmpty());
        }
    }
    // The loop already ends with family 0, but setting it again keeps the rest of the test
    // independent of the order of the cases.
    UseFamily(0);
    CBaudPage page(0);
    ASSERT_TRUE(ShowActive(page));
    // At the top of the range the spin stays put instead of wrapping round or going on. 377 read
    // as octal is 3*64 + 7*8 + 7 = 255; the T numbers below end at 511.
    Retype(page, CBaudPage::kIdNumber, QStringLiteral("377"));
    StepSpin(page, CBaudPage::kIdSpin);
    EXPECT_EQ(Text(page, CBaudPage::kIdNumber), QStringLiteral("377"));
    Choose(page, CBaudPage::kIdLetter, 4); // T
    Retype(page, CBaudPage::kIdNumber, QStringLiteral("511"));
    StepSpin(page, CBaudPage::kIdSpin);
    EXPECT_EQ(Text(page, CBaudPage::kIdNumber), QStringLiteral("511"));
    ClickBox(page, 1030);
    ClickBox(page, 1076);
    Choose(page, CBaudPage::kIdBaud, 5); // 9600
    // Copies the controls into the page's data. The page stands alone here, with no wizard around
    // it to do so, and Format() is read only after this has succeeded.
    ASSERT_TRUE(page.UpdateData(true));
    EXPECT_EQ(wizards::CommFormatOperand(wizards::CommFormatWord(page.Format(), 0)), "H7E");
}

} // namespace
} // namespace qv::test
