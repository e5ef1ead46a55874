// The A/D and D/A channel dialogs stepping through the chain's channels,
// the mode buttons of the module kinds, and the digital module settings.
#include "ParamsUiSupport.h"
#include "params/ChannelModes.h"
#include "params/ui/CAdChannelDlg.h"
#include "params/ui/CDaChannelDlg.h"
#include "params/ui/CDigitalModuleDlg.h"
#include "platform/ByteString.h"
#include "platform/DialogData.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>

namespace qv::test {
namespace {

using ChannelDialogs = ParamsUiTest;

QString Caption(QWidget& dialog, int group) {
    return FindControl<QGroupBox>(dialog, group)->title();
}
QRadioButton* Radio(QWidget& dialog, int id) {
    return FindControl<QRadioButton>(dialog, id);
}

TEST_F(ChannelDialogs, AdDialogStepsThroughTheChannelsAndStoresEachMode) {
    AddModules({30}); // KVX03-8AD: channels 1-8
    CAdChannelDlg dialog(*doc, 1);
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(Caption(dialog, CAdChannelDlg::kIdGroup), QString::fromUtf8("A1--第1个扩展的AD通道1"));
    ModifiedMarks marks;
    ClickRadio(dialog, 1046); // mode 2
    Click(dialog, CAdChannelDlg::kIdNext);
    ClickRadio(dialog, 1048); // mode 3
    for (int i = 0; i < 6; ++i)
        Click(dialog, CAdChannelDlg::kIdNext);
    EXPECT_EQ(dialog.Channel(), 8);
    EXPECT_EQ(Caption(dialog, CAdChannelDlg::kIdGroup), QString::fromUtf8("A8--第1个扩展的AD通道8"));
    Click(dialog, CAdChannelDlg::kIdNext);
    EXPECT_EQ(dialog.Channel(), 8);
    Click(dialog, CAdChannelDlg::kIdPrevious);
    EXPECT_EQ(dialog.Channel(), 7);
    // The steps keep the modes in the dialog; OK writes them.
    EXPECT_EQ(doc->parameters.adChannelModes[0], 0);
    EXPECT_EQ(marks.count, 0);
    Click(dialog, kIdOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(doc->parameters.adChannelModes[0], 0x32);
    EXPECT_GT(marks.count, 0);
}

// A mode chosen (on the channel shown or on one left with Next) is not
// dropped by Cancel, Escape or the window's close unasked: Yes keeps every
// channel as the dialog shows it, No leaves every channel and the filter as
// they were when the dialog opened, Cancel keeps the dialog open.
TEST_F(ChannelDialogs, EveryWayOutAsksBeforeDroppingAChosenMode) {
    AddModules({30, 8}); // KVX03-8AD: inputs 1-8; AO1-2
    enum class Way { CancelButton, Escape, Close };
    const auto leave = [this](QDialog& dialog, Way way) {
        if (way == Way::CancelButton) Click(dialog, kIdCancel);
        if (way == Way::Escape) QTest::keyClick(&dialog, Qt::Key_Escape);
        if (way == Way::Close) dialog.close();
    };
    const std::string question = SaveChangesQuestion();
    for (Way way : {Way::CancelButton, Way::Escape, Way::Close}) {
        for (int answer : {MsgBox::IdYes, MsgBox::IdNo, MsgBox::IdCancel}) {
            const std::string what = Format("way %d answer %d", int(way), answer);
            doc->parameters.adChannelModes = {};
            doc->parameters.adSettingWord = 1;
            doc->parameters.daChannelModes = {};
            SetChannelMode(doc->parameters.daChannelModes, 2, 3);
            {
                CAdChannelDlg dialog(*doc, 1);
                ASSERT_TRUE(ShowActive(dialog));
                ClickRadio(dialog, 1046); // channel 1: mode 2, kept by Next
                Click(dialog, CAdChannelDlg::kIdNext);
                ClickRadio(dialog, 1048); // channel 2: mode 3, on screen
                ClickRadio(dialog, CAdChannelDlg::kFilterButtons[3]);
                ui.shown.clear();
                ui.answers = {answer};
                leave(dialog, way);
                EXPECT_EQ(ui.shown, std::vector<std::string>{question}) << what;
                EXPECT_EQ(dialog.isVisible(), answer == MsgBox::IdCancel) << what;
                const bool kept = answer == MsgBox::IdYes;
                EXPECT_EQ(doc->parameters.adChannelModes[0], kept ? 0x32 : 0) << what;
                EXPECT_EQ(doc->parameters.adSettingWord, kept ? 3 : 1) << what;
            }
            {
                CDaChannelDlg dialog(*doc, 1);
                ASSERT_TRUE(ShowActive(dialog));
                ClickRadio(dialog, 1044); // channel 1: mode 1, kept by Next
                Click(dialog, CDaChannelDlg::kIdNext);
                ClickRadio(dialog, 1076); // channel 2: mode 4, on screen
                ui.shown.clear();
                ui.answers = {answer};
                leave(dialog, way);
                EXPECT_EQ(ui.shown, std::vector<std::string>{question}) << what;
                EXPECT_EQ(dialog.isVisible(), answer == MsgBox::IdCancel) << what;
                EXPECT_EQ(doc->parameters.daChannelModes[0], answer == MsgBox::IdYes ? 0x41 : 0x30) << what;
            }
        }
    }
    // Stepping alone chooses nothing: the dialog closes unasked.
    CAdChannelDlg dialog(*doc, 1);
    ASSERT_TRUE(ShowActive(dialog));
    Click(dialog, CAdChannelDlg::kIdNext);
    ui.shown.clear();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ChannelDialogs, A4RdChannelOffersItsOwnModes) {
    AddModules({201}); // KVX04-4RD
    SetChannelMode(doc->parameters.adChannelModes, 1, 1);
    CAdChannelDlg dialog(*doc, 1);
    ASSERT_TRUE(ShowActive(dialog));
    // The stored mode 1, which the module does not offer, shows as it is.
    EXPECT_TRUE(Radio(dialog, 1044)->isVisible());
    EXPECT_TRUE(Radio(dialog, 1044)->isChecked());
    for (int id : {1030, 1076, 1052, 1054, 1061})
        EXPECT_FALSE(Radio(dialog, id)->isChecked()) << id;
    for (int id : {1046, 1048})
        EXPECT_FALSE(Radio(dialog, id)->isVisible()) << id;
    EXPECT_TRUE(Radio(dialog, 1076)->isEnabled());
    EXPECT_FALSE(Radio(dialog, 1052)->isEnabled());
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("dialog_197_ad_channel_4rd")).isEmpty());
    ClickRadio(dialog, 1076);
    Click(dialog, kIdOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GetChannelMode(doc->parameters.adChannelModes, 1), 4);
}

// OK, Next and Previous keep the stored mode of an RD or TM channel that
// the user did not change, on either side of the module's own modes.
TEST_F(ChannelDialogs, ARdOrTmChannelKeepsItsStoredModeOnOk) {
    AddModules({32, 203}); // KVX03-4RD: channels 1-4, KVX04-4TM: 5-8
    SetChannelMode(doc->parameters.adChannelModes, 1, 1);
    SetChannelMode(doc->parameters.adChannelModes, 2, 3);
    SetChannelMode(doc->parameters.adChannelModes, 6, 10);
    {
        CAdChannelDlg dialog(*doc, 1);
        ASSERT_TRUE(ShowActive(dialog));
        Click(dialog, CAdChannelDlg::kIdNext);
        EXPECT_TRUE(Radio(dialog, 1048)->isChecked());
        EXPECT_FALSE(Radio(dialog, 1044)->isVisible()) << "channel 1's mode shows on channel 1 only";
        Click(dialog, kIdOk);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        CAdChannelDlg dialog(*doc, 6);
        ASSERT_TRUE(ShowActive(dialog));
        EXPECT_TRUE(Radio(dialog, 1080)->isChecked());
        Click(dialog, CAdChannelDlg::kIdPrevious);
        Click(dialog, kIdOk);
    }
    EXPECT_EQ(GetChannelMode(doc->parameters.adChannelModes, 1), 1);
    EXPECT_EQ(GetChannelMode(doc->parameters.adChannelModes, 2), 3);
    EXPECT_EQ(GetChannelMode(doc->parameters.adChannelModes, 6), 10);
}

TEST_F(ChannelDialogs, DaDialogStepsThroughTheOutputs) {
    AddModules({8, 240}); // AO1-2, AO3-4
    SetChannelMode(doc->parameters.daChannelModes, 3, 7);
    CDaChannelDlg dialog(*doc, 3);
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(Caption(dialog, CDaChannelDlg::kIdGroup), QString::fromUtf8("DA3--第2个扩展的DA通道1"));
    EXPECT_TRUE(Radio(dialog, 1030)->isChecked()); // 7 shown as 0
    ClickRadio(dialog, 1076);
    Click(dialog, CDaChannelDlg::kIdNext);
    Click(dialog, CDaChannelDlg::kIdNext);
    EXPECT_EQ(dialog.Channel(), 4);
    Click(dialog, CDaChannelDlg::kIdPrevious);
    Click(dialog, CDaChannelDlg::kIdPrevious);
    Click(dialog, CDaChannelDlg::kIdPrevious);
    Click(dialog, CDaChannelDlg::kIdPrevious);
    EXPECT_EQ(dialog.Channel(), 1);
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("dialog_198_da_channel")).isEmpty());
    EXPECT_EQ(GetChannelMode(doc->parameters.daChannelModes, 3), 7);
    Click(dialog, kIdOk);
    EXPECT_EQ(GetChannelMode(doc->parameters.daChannelModes, 3), 4);
}

TEST_F(ChannelDialogs, DigitalModuleSettingsFollowTheFamilyAndRefuseValuesAbove60) {
    for (int32_t family : {2, 0}) {
        CDigitalModuleDlg dialog(*doc, family);
        ASSERT_TRUE(ShowActive(dialog));
        EXPECT_EQ(Radio(dialog, 1030)->isEnabled(), family == 2);
        EXPECT_EQ(Radio(dialog, 1044)->isEnabled(), family == 2);
        Click(dialog, kIdCancel);
    }
    CDigitalModuleDlg dialog(*doc, 2);
    ASSERT_TRUE(ShowActive(dialog));
    auto* value = FindControl<QLineEdit>(dialog, CDigitalModuleDlg::kIdValue);
    EXPECT_FALSE(value->isEnabled()); // option B 1
    ClickRadio(dialog, 1046);
    EXPECT_TRUE(value->isEnabled());
    ClickRadio(dialog, 1048);
    EXPECT_FALSE(value->isEnabled());
    ClickRadio(dialog, 1046);
    ClickRadio(dialog, 1030);
    Retype(dialog, CDigitalModuleDlg::kIdValue, QStringLiteral("61"));
    Click(dialog, kIdOk);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.shown.size(), 1u);
    Retype(dialog, CDigitalModuleDlg::kIdValue, QStringLiteral("60"));
    ModifiedMarks marks;
    Click(dialog, kIdOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(doc->ioSettings, (IoAllocationSettings{60, 0, 0}));
    EXPECT_EQ(marks.count, 1);
}

} // namespace
} // namespace qv::test
