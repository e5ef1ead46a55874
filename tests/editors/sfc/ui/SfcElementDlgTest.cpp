// The element dialog offscreen: its picture in the three languages, the
// fields of each kind, and OK applying through its owner while it is open.
#include "editors/sfc/ui/CSFCElementDlg.h"
#include "platform/CodePage.h"
#include "platform/DialogData.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"
#include "support/ui/TypedCharacters.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qv::test {
namespace {

class SfcElementDlgTest : public ::testing::Test {
protected:
    void SetUp() override { UseResourceLibrary(); }
    ScriptedUiServices ui;
};

TEST_F(SfcElementDlgTest, ShowsInEveryLanguage) {
    for (const auto& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        SfcElementDialogSetup setup;
        setup.offered = 1;
        setup.kind = 1;
        setup.number = "10";
        CSFCElementDlg dialog(setup);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.KindList().count(), 4);
        SaveScreenshot(dialog, QString("sfc_element_dialog_%1").arg(language.name));
        ExpectTextsFitWithoutOverlap(dialog);
    }
}

TEST_F(SfcElementDlgTest, FieldsFollowTheKindAndOkAppliesThroughTheOwner) {
    SfcElementDialogSetup setup;
    setup.offered = 2;
    setup.kind = 2;
    setup.number = "3";
    CSFCElementDlg dialog(setup);
    int32_t applied = 0;
    bool accept = false;
    dialog.onApply = [&](const CSFCElementDlg& entry) {
        ++applied;
        EXPECT_EQ(entry.Kind(), 2);
        EXPECT_EQ(entry.NumberText(), "3");
        return accept;
    };
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.KindList().count(), 6);
    EXPECT_TRUE(dialog.NumberField().isEnabled());
    EXPECT_FALSE(dialog.NameField().isEnabled());
    // A refusal keeps the dialog open; an accepted entry closes it.
    dialog.accept();
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(dialog.isVisible());
    accept = true;
    dialog.accept();
    EXPECT_EQ(applied, 2);
    EXPECT_FALSE(dialog.isVisible());
    // The vertical line uses neither field.
    dialog.KindList().setCurrentIndex(5);
    EXPECT_FALSE(dialog.NumberField().isEnabled());
    EXPECT_FALSE(dialog.NameField().isEnabled());
}

// A number outside 0 to 4096, or no number, is refused naming the range,
// and the dialog stays with the number selected.
TEST_F(SfcElementDlgTest, NumberOutsideZeroTo4096StaysInTheDialog) {
    for (const char* text : {"4097", "-1", "x", "99999999999"}) {
        SCOPED_TRACE(text);
        SfcElementDialogSetup setup;
        setup.offered = 1;
        setup.kind = 1;
        CSFCElementDlg dialog(setup);
        int32_t applied = 0;
        dialog.onApply = [&](const CSFCElementDlg&) { return ++applied, true; };
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ui.shown.clear();
        dialog.NumberField().setText(QString::fromLatin1(text));
        dialog.accept();
        EXPECT_EQ(applied, 0);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ui.shown, std::vector<std::string>{IntegerRangeMessage(0, 4096)});
        EXPECT_EQ(dialog.NumberField().selectedText(), QString::fromLatin1(text));
    }
}

// A step's name shows its characters in a project of either code page, those
// the code page lacks included, and OK gives them back as they were; typing
// stops at 49 bytes as the project's code page writes the name.
TEST_F(SfcElementDlgTest, NameKeepsItsCharactersAndStopsAtFortyNineBytes) {
    const CodePage saved = SystemCodePage();
    std::string name;
    for (int i = 0; i < 5; ++i)
        name += "马达运转";
    name += "反馈温";
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        SCOPED_TRACE(int(cp));
        SetSystemCodePage(cp);
        SfcElementDialogSetup setup;
        setup.offered = 1;
        setup.kind = 1;
        setup.number = "10";
        setup.edit = 1;
        setup.name = name; // 23 characters: 46 bytes
        CSFCElementDlg dialog(setup);
        std::string applied;
        dialog.onApply = [&](const CSFCElementDlg& entry) {
            applied = entry.Name();
            return true;
        };
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.NameField().text(), QString::fromUtf8(name.c_str()));
        dialog.NameField().setFocus();
        dialog.NameField().end(false);
        TypeCharacters(&dialog.NameField(), QString::fromUtf8("度"));
        TypeCharacters(&dialog.NameField(), QString::fromUtf8("压"));
        QTest::keyClicks(&dialog.NameField(), "1");
        QTest::keyClick(&dialog.NameField(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(applied, name + "度1");
    }
    SetSystemCodePage(saved);
}

// Escape asks before it drops a kind chosen, a number typed or the name of
// a new step; No closes without applying. Untouched, it closes at once.
TEST_F(SfcElementDlgTest, EscapeAsksBeforeDroppingAKindNumberOrName) {
    const struct {
        const char* edit;
        std::function<void(CSFCElementDlg&)> make;
    } cases[] = {
        {"nothing", [](CSFCElementDlg&) {}},
        {"kind",
         [](CSFCElementDlg& d) {
             d.KindList().setFocus();
             QTest::keyClick(&d.KindList(), Qt::Key_Down);
         }},
        {"number",
         [](CSFCElementDlg& d) {
             d.NumberField().selectAll();
             QTest::keyClicks(&d.NumberField(), QStringLiteral("12"));
         }},
        {"name", [](CSFCElementDlg& d) { QTest::keyClicks(&d.NameField(), QStringLiteral("Fill tank")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        SfcElementDialogSetup setup;
        setup.offered = 1;
        setup.kind = 1;
        setup.number = "20";
        CSFCElementDlg dialog(setup);
        int32_t applied = 0;
        dialog.onApply = [&](const CSFCElementDlg&) { return ++applied, true; };
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_TRUE(dialog.NameField().isEnabled());
        c.make(dialog);
        ui.shown.clear();
        ui.answers = {MsgBox::IdNo};
        QTest::keyClick(&dialog, Qt::Key_Escape);
        const bool edited = std::string(c.edit) != "nothing";
        EXPECT_EQ(ui.shown,
                  edited ? std::vector<std::string>{SaveChangesQuestion()} : std::vector<std::string>{});
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(applied, 0);
    }
}

} // namespace
} // namespace qv::test
