// The graph monitor's channel dialog (236 with its pages 237 and 238) and
// settings dialog (281), with real keys and clicks: which devices and
// ranges OK takes, what it refuses with and without a word, and their
// pictures in every language.
#include "GraphMonitorFixture.h"

#include "document/MessageText.h"
#include "monitor/GraphChannelInput.h"
#include "monitor/MonitorDeviceName.h"
#include "monitor/ui/CBitChannelPage.h"
#include "monitor/ui/CGraphChannelDlg.h"
#include "monitor/ui/CGraphSettingsDlg.h"
#include "monitor/ui/CWordChannelPage.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/UserInput.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace qv::test {
namespace {

// Looks in the given parent only. The channel dialog's two pages hold fields of the same kind, so
// a caller passes the page it means and not the whole dialog.
QLineEdit* Edit(const QWidget& parent, int id) {
    return FindControl<QLineEdit>(parent, id);
}

void ClickOk(QWidget& dialog) {
    QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
}

// What OK does with the fields a user typed.
TEST(GraphChannelDialog, OkTakesOrRefusesTheTypedChannel) {
    EventLoopUiServices ui;
    enum class Outcome { Taken, Silent, RangeMessage };
    struct Case {
        const char* what;
        int32_t family;
        bool bit;
        const char* device;
        bool thirtyTwo;
        bool floating;
        const char* maximum;
        const char* minimum;
        Outcome outcome;
    };
    // A refused device closes nothing and shows nothing, while a bad range brings up a message.
    // The maximum must lie above the minimum: 100 to 100 is refused, 100 to 99.5 is taken. F1999
    // is taken as a 32-bit float although F2000 does not exist in that family, so an F device
    // needs no second one after it, unlike V3.
    const Case cases[] = {
        {"V3 at 32 bits", 0, false, "V3", true, false, "100", "0", Outcome::Silent},
        {"V3 at 16 bits", 0, false, "v3", false, false, "100", "0", Outcome::Taken},
        {"a float forces 32 bits, so V3 is refused", 0, false, "V3", false, true, "100", "0",
         Outcome::Silent},
        {"F10 in family 0", 0, false, "F10", false, false, "100", "0", Outcome::Silent},
        {"F1999 in family 2", 2, false, "F1999", false, true, "100", "0", Outcome::Taken},
        {"F2000 in family 2", 2, false, "F2000", false, false, "100", "0", Outcome::Silent},
        {"an empty range", 0, false, "D10", false, false, "100", "100", Outcome::RangeMessage},
        {"half a unit of range", 0, false, "D10", false, false, "100", "99.5", Outcome::Taken},
        {"a bit channel", 0, true, "x17", false, false, "1", "0", Outcome::Taken},
        {"a word device on the bit page", 0, true, "D0", false, false, "1", "0", Outcome::Silent},
        {"a bit range that falls", 0, true, "M5", false, false, "0", "1", Outcome::RangeMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGraphChannelDlg dialog(FamilyMonitorLimits(c.family));
        // The kind is 0 for a bit and 1 for a word channel. It must be set before the dialog is
        // shown, because the page that becomes visible follows from it.
        dialog.m_kind = c.bit ? 0 : 1;
        ASSERT_TRUE(ShowActive(dialog));
        // The two pages are of different classes, so one branch is cast to give the conditional a
        // common pointer type.
        QWidget* page = c.bit ? static_cast<QWidget*>(dialog.BitPage()) : dialog.WordPage();
        ASSERT_TRUE(page->isVisible());
        // The size and format choices are clicked on the word page only; a bit channel has
        // neither.
        if (!c.bit) {
            if (c.thirtyTwo)
                QTest::mouseClick(FindControl<QRadioButton>(*page, CWordChannelPage::kIdBits32),
                                  Qt::LeftButton);
            if (c.floating)
                QTest::mouseClick(FindControl<QRadioButton>(*page, CWordChannelPage::kIdFloatFormat),
                                  Qt::LeftButton);
        }
        // The word page's ids are used for the bit page too, so both pages must give the device,
        // maximum and minimum fields the same numbers. If one page were renumbered alone, the bit
        // cases here would no longer find their fields.
        Retype(Edit(*page, CWordChannelPage::kIdDevice), QString::fromLatin1(c.device));
        Retype(Edit(*page, CWordChannelPage::kIdMaximum), QString::fromLatin1(c.maximum));
        Retype(Edit(*page, CWordChannelPage::kIdMinimum), QString::fromLatin1(c.minimum));
        // Drops anything shown while the fields were filled in, so that what is compared below
        // comes from OK alone.
        ui.shown.clear();
        ClickOk(dialog);
        // A dialog still visible after OK is the sign of a refusal; both the silent refusal and
        // the one with a message leave it open.
        const bool closed = !dialog.isVisible();
        EXPECT_EQ(closed, c.outcome == Outcome::Taken);
        const std::vector<std::string> none;
        // The whole list is compared, so a silent refusal must show nothing, and a bad range
        // exactly one message.
        EXPECT_EQ(ui.shown, c.outcome == Outcome::RangeMessage
                                ? std::vector<std::string>{FormatMessageText(kGraphRangeText, {})}
                                : none);
        // Only an accepted dialog is expected to have carried its controls over into m_fields, so
        // the refused cases end here.
        if (!closed) continue;
        // Small letters may be typed and come out as capitals: "x17" is stored as "X17". The
        // set-value address lookup is stricter and refuses them.
        EXPECT_EQ(dialog.m_fields.device, UpperMonitorText(c.device));
        // A bit channel is stored with 0 bits, whatever else is chosen. A float counts as 32 bits
        // even if the 32-bit button was not clicked, so "v3" gives 16 and F1999 as a float gives
        // 32.
        EXPECT_EQ(dialog.m_fields.bits, c.bit ? 0 : c.thirtyTwo || c.floating ? 32 : 16);
        EXPECT_EQ(dialog.m_fields.format, c.floating ? GraphFormat::Float : GraphFormat::Integer);
    }
}

// Choosing floating point takes 32 bits and greys the 16-bit choice until
// integer is chosen again; Enter in a page is OK, Escape in it is nothing.
TEST(GraphChannelDialog, FloatTakesThirtyTwoBitsAndThePagesKeys) {
    EventLoopUiServices ui;
    // No kind is set here, so the dialog opens with its defaults: the word page, 16 bits and a
    // maximum of 400.
    CGraphChannelDlg dialog(FamilyMonitorLimits(0));
    ASSERT_TRUE(ShowActive(dialog));
    CWordChannelPage* page = dialog.WordPage();
    auto* bits16 = FindControl<QRadioButton>(*page, CWordChannelPage::kIdBits16);
    auto* bits32 = FindControl<QRadioButton>(*page, CWordChannelPage::kIdBits32);
    EXPECT_TRUE(bits16->isChecked());
    EXPECT_EQ(Edit(*page, CWordChannelPage::kIdMaximum)->text(), QStringLiteral("400"));
    QTest::mouseClick(FindControl<QRadioButton>(*page, CWordChannelPage::kIdFloatFormat), Qt::LeftButton);
    // The 32-bit button was not touched; choosing the float format alone has to move the choice
    // there.
    EXPECT_TRUE(bits32->isChecked());
    EXPECT_FALSE(bits16->isEnabled());
    QTest::mouseClick(FindControl<QRadioButton>(*page, CWordChannelPage::kIdIntegerFormat), Qt::LeftButton);
    EXPECT_TRUE(bits16->isEnabled());
    // Going back to integer frees the 16-bit button but does not select it again; the 32 bits
    // taken for the float stay until the user changes them.
    EXPECT_TRUE(bits32->isChecked());

    // The kind's radios switch the pages.
    QTest::mouseClick(FindControl<QRadioButton>(dialog, CGraphChannelDlg::kIdBitKind), Qt::LeftButton);
    EXPECT_TRUE(dialog.BitPage()->isVisible());
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(Edit(*dialog.BitPage(), CBitChannelPage::kIdDevice)->text(), QStringLiteral("X0"));
    // A QDialog closes on Escape by default. The key pressed in a page's field must not get that
    // far, or a channel half typed would be lost.
    QTest::keyClick(Edit(*dialog.BitPage(), CBitChannelPage::kIdDevice), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    // Enter is pressed in the maximum field this time, so it has to act as OK for the whole dialog
    // and not just for the device field.
    QTest::keyClick(Edit(*dialog.BitPage(), CBitChannelPage::kIdMaximum), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_fields.device, "X0");
    // The 32 bits chosen earlier on the hidden word page must not leak into the bit channel, which
    // is stored with 0 bits.
    EXPECT_EQ(dialog.m_fields.bits, 0);
}

// Two channels whose ranges have different middles: 0 to 400 gives 200 and 10 to 30 gives 20. The
// tests tell from the level field which channel it was worked out for. In each call the maximum
// comes before the minimum.
GraphMonitorSettings TwoChannels() {
    GraphMonitorSettings values;
    values.channels.push_back(MakeGraphChannel(GraphChannelColour(0), "D0", 16, 0, 400.0f, 0.0f, 100.0));
    values.channels.push_back(MakeGraphChannel(GraphChannelColour(1), "D1", 16, 0, 30.0f, 10.0f, 100.0));
    return values;
}

TEST(GraphSettingsDialog, WithoutChannelsTheTriggerStaysOff) {
    EventLoopUiServices ui;
    CGraphSettingsDlg dialog;
    // The trigger is asked for although there is no channel it could watch; its controls must come
    // up greyed all the same.
    dialog.m_values.triggerOn = 1;
    ASSERT_TRUE(ShowActive(dialog));
    for (const int id :
         {CGraphSettingsDlg::kIdTriggerOn, CGraphSettingsDlg::kIdChannel, CGraphSettingsDlg::kIdEdge,
          CGraphSettingsDlg::kIdLevel, CGraphSettingsDlg::kIdPosition})
        EXPECT_FALSE(FindControl(dialog, id)->isEnabled()) << id;
    // -1 is the mark for a position that was not set. Without a channel it is shown as it is and
    // not replaced by the middle of the chart.
    EXPECT_EQ(Edit(dialog, CGraphSettingsDlg::kIdPosition)->text(), QStringLiteral("-1"));
    // -1 lies outside the chart, but with the trigger unavailable OK does not check it and hands
    // it back unchanged.
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_values.triggerPos, -1.0);
}

// OK with the trigger on: the position within the chart, the level within
// the chosen channel's range, a period and time scale above zero; each
// refusal names its field and gives it the focus.
TEST(GraphSettingsDialog, OkChecksEachFieldAndFocusesTheBadOne) {
    EventLoopUiServices ui;
    struct Case {
        const char* what;
        int field;
        const char* text;
        int32_t message; // 0: taken
        int focus;
    };
    // Position 20 is the end of the chart and still allowed, while 20.5 is past it. Level 31 is
    // meant for the second channel, whose range ends at 30; the first channel, with its 400, would
    // take it. Zero is refused for the period, and a negative time scale fails with the same
    // message.
    const Case cases[] = {
        {"position at the chart's end", CGraphSettingsDlg::kIdPosition, "20", 0, 0},
        {"position past it", CGraphSettingsDlg::kIdPosition, "20.5", kGraphPositionText,
         CGraphSettingsDlg::kIdPosition},
        {"level above the channel's range", CGraphSettingsDlg::kIdLevel, "31", kGraphLevelText,
         CGraphSettingsDlg::kIdLevel},
        {"no period", CGraphSettingsDlg::kIdPeriod, "0", kGraphNotPositiveText, CGraphSettingsDlg::kIdPeriod},
        {"a time scale below zero", CGraphSettingsDlg::kIdSecondsPerDiv, "-1", kGraphNotPositiveText,
         CGraphSettingsDlg::kIdSecondsPerDiv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGraphSettingsDlg dialog;
        // The settings go in before the dialog is shown, since the fields are filled from them
        // when it opens.
        dialog.m_values = TwoChannels();
        ASSERT_TRUE(ShowActive(dialog));
        // A position and level never set open in the middle of the chart and
        // of the trigger channel's range.
        EXPECT_EQ(Edit(dialog, CGraphSettingsDlg::kIdPosition)->text(), QStringLiteral("10"));
        EXPECT_EQ(Edit(dialog, CGraphSettingsDlg::kIdLevel)->text(), QStringLiteral("200"));
        auto* trigger = FindControl<QCheckBox>(dialog, CGraphSettingsDlg::kIdTriggerOn);
        // Space acts on the control that has the focus, so the focus is set first; the key then
        // ticks the box and frees the trigger's fields.
        trigger->setFocus();
        QTest::keyClick(trigger, Qt::Key_Space);
        EXPECT_TRUE(FindControl(dialog, CGraphSettingsDlg::kIdLevel)->isEnabled());
        // The second channel: its level moves to the middle of its range.
        auto* channel = FindControl<QComboBox>(dialog, CGraphSettingsDlg::kIdChannel);
        channel->setFocus();
        QTest::keyClick(channel, Qt::Key_Down);
        // The middle of 10 to 30. The level of 200 that suited the first channel would lie far
        // outside this range.
        EXPECT_EQ(Edit(dialog, CGraphSettingsDlg::kIdLevel)->text(), QStringLiteral("20"));
        auto* edge = FindControl<QComboBox>(dialog, CGraphSettingsDlg::kIdEdge);
        edge->setFocus();
        QTest::keyClick(edge, Qt::Key_Down);
        // Typed last on purpose: choosing the channel overwrites the level, so a 31 entered before
        // that step would have been replaced by 20 and the refusal not reached.
        Retype(Edit(dialog, c.field), QString::fromLatin1(c.text));
        ui.shown.clear();
        ClickOk(dialog);
        // In the accepted case only the position was typed. The level of 20 is the one that the
        // change of channel put there, and both choices moved by the Down key must arrive as
        // second channel and falling edge.
        if (c.message == 0) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(ui.shown.empty());
            EXPECT_EQ(dialog.m_values.triggerOn, 1);
            EXPECT_EQ(dialog.m_values.triggerChannel, 1);
            EXPECT_EQ(dialog.m_values.triggerEdge, GraphTriggerEdge::Falling);
            EXPECT_EQ(dialog.m_values.triggerLevel, 20.0f);
            EXPECT_EQ(dialog.m_values.triggerPos, 20.0);
            continue;
        }
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ui.shown, std::vector<std::string>{FormatMessageText(c.message, {})});
        // The focus has to move from the OK button's click to the refused field, so that the user
        // can correct it at once.
        EXPECT_EQ(QApplication::focusWidget(), FindControl(dialog, c.focus));
        // The refused text is still there and selected, so the next key typed replaces it.
        EXPECT_EQ(Edit(dialog, c.focus)->selectedText(), QString::fromLatin1(c.text));
    }
}

TEST(GraphDialogs, PicturesInEveryLanguage) {
    EventLoopUiServices ui;
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        // Declared before the dialogs of this round, so it is destroyed after them and the
        // language stays in force for as long as they live.
        InterfaceLanguageScope scope(language.language);
        const QString name = QString::fromLatin1(language.name);
        for (const int32_t kind : {1, 0}) {
            CGraphChannelDlg channel(FamilyMonitorLimits(0));
            channel.m_kind = kind;
            // The bit page is given a device and range of its own. The values are in the order
            // device, bits, format, maximum, minimum, with 0 bits as for any bit channel.
            if (kind == 0) channel.m_fields = {"X10", 0, GraphFormat::Integer, 1.0f, 0.0f};
            ASSERT_TRUE(ShowActive(channel));
            ExpectTextsFitWithoutOverlap(channel);
            EXPECT_FALSE(
                SaveScreenshot(channel, QStringLiteral("graph_channel_%1_%2")
                                            .arg(kind ? QStringLiteral("word") : QStringLiteral("bit"), name))
                    .isEmpty());
        }
        CGraphSettingsDlg settings;
        settings.m_values = TwoChannels();
        // The trigger is switched on and has channels to choose from, so the picture shows its
        // part of the dialog in use.
        settings.m_values.triggerOn = 1;
        ASSERT_TRUE(ShowActive(settings));
        ExpectTextsFitWithoutOverlap(settings);
        EXPECT_FALSE(SaveScreenshot(settings, QStringLiteral("graph_settings_%1").arg(name)).isEmpty());
    }
}

} // namespace
} // namespace qv::test
