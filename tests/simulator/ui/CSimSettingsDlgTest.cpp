// The simulation settings dialog (225) driven by clicks and keys: the rule
// tree and the page that shows the selected rule, adding up to 256 rules,
// deleting with renumbering, every field written through to the dialog's
// rules, the second condition's controls, OK's checks in rule order with
// their messages, the delay's range, and Cancel.
#include "simulator/ui/CSimSettingsDlg.h"
#include "controls/TreeHitTest.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "simulator/SimInputRuleCheck.h"
#include "simulator/ui/CSimRulePage.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv {
namespace {

using test::ShowActive;
using Page = CSimRulePage;

// A rule writing its number into X001 ... so that tests tell rules apart.
std::vector<SimulationInputRule> NumberedRules(int count) {
    std::vector<SimulationInputRule> rules;
    for (int i = 1; i <= count; ++i) {
        rules.push_back(NewSimInputRule());
        rules.back().actionElement = "X00" + std::to_string(i);
    }
    return rules;
}

class SimSettingsDialog : public ::testing::Test {
public:
    void SetUp() override { test::UseResourceLibrary(); }

    // Opens the dialog on rules for a model family.
    CSimSettingsDlg& Open(std::vector<SimulationInputRule> initial, int32_t family = 0) {
        rules = std::move(initial);
        kept = rules;
        CControllerModel model;
        model.SetDeviceRanges(family);
        dialog = std::make_unique<CSimSettingsDlg>(rules, family, model.Ranges());
        EXPECT_TRUE(ShowActive(*dialog));
        return *dialog;
    }
    CCJTreeCtrl* Tree() { return dialog->Tree(); }
    Page* RulePage() { return dialog->Page(); }
    bool PageShown() { return RulePage()->isVisible(); }

    std::vector<QString> Labels() {
        std::vector<QString> labels;
        for (QTreeWidgetItem* item = Tree()->topLevelItem(0); item; item = Tree()->GetNextTreeItem(item))
            labels.push_back(item->text(0));
        return labels;
    }
    // Clicks an item's label, as a user selects it.
    void ClickItem(int32_t number) {
        QTreeWidgetItem* item = Tree()->FindItemByData(number);
        ASSERT_NE(item, nullptr) << number;
        Tree()->scrollToItem(item);
        const QRect row = Tree()->visualItemRect(item);
        for (int x = 0; x < Tree()->viewport()->width(); ++x) {
            unsigned flags = 0;
            const QPoint at(x, row.center().y());
            if (Tree()->HitTest(at, &flags) == item && flags == TreeHit::OnItemLabel) {
                QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        }
        ADD_FAILURE() << "no label on the row of " << number;
    }
    int32_t Selected() {
        const QTreeWidgetItem* item = Tree()->GetSelectedItem();
        return item ? Tree()->GetItemData(item) : -1;
    }
    void Click(int id) {
        QPushButton* button = FindControl<QPushButton>(*dialog, id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QLineEdit* Edit(int id) { return FindControl<QLineEdit>(*RulePage(), id); }
    QComboBox* Combo(int id) { return FindControl<QComboBox>(*RulePage(), id); }
    QCheckBox* Check() { return FindControl<QCheckBox>(*RulePage(), Page::kIdUseSecond); }
    // Replaces an edit's text by keys.
    void Retype(int id, const QString& text) {
        QLineEdit* edit = Edit(id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        test::TypeText(edit, text);
    }
    // Chooses a combo box's item by keys.
    void ChooseType(int id, int index) {
        QComboBox* combo = Combo(id);
        combo->setFocus();
        for (int k = 0; k < combo->count() && combo->currentIndex() != index; ++k)
            QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(combo->currentIndex(), index) << id;
    }
    // Clicks the check box of the second condition on its box.
    void ClickCheck() {
        QCheckBox* box = Check();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    }
    bool SecondEnabled() {
        return Edit(Page::kIdElement2)->isEnabled() && Edit(Page::kIdValue2)->isEnabled() &&
               Combo(Page::kIdType2)->isEnabled();
    }
    bool SecondDisabled() {
        return !Edit(Page::kIdElement2)->isEnabled() && !Edit(Page::kIdValue2)->isEnabled() &&
               !Combo(Page::kIdType2)->isEnabled();
    }

    test::ScriptedUiServices ui;
    std::vector<SimulationInputRule> rules; // the owner's, rewritten on OK
    std::vector<SimulationInputRule> kept;  // as they were before
    std::unique_ptr<CSimSettingsDlg> dialog;
};

TEST_F(SimSettingsDialog, TreeOfRulesAndThePageOfTheClickedOne) {
    CSimSettingsDlg& dlg = Open(NumberedRules(2));
    EXPECT_EQ(dlg.objectName(), QStringLiteral("225"));
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("模拟设置"));
    ASSERT_NE(FindControl<QTabWidget>(dlg, CSimSettingsDlg::kIdTab), nullptr);
    EXPECT_EQ(Labels(), (std::vector<QString>{QString::fromUtf8("模拟设置"), QString::fromUtf8("规则1"),
                                              QString::fromUtf8("规则2")}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_FALSE(PageShown());

    ClickItem(2);
    ASSERT_TRUE(PageShown());
    EXPECT_EQ(Edit(Page::kIdActionElement)->text(), QStringLiteral("X002"));
    EXPECT_EQ(Edit(Page::kIdElement1)->text(), QStringLiteral("Y000"));
    EXPECT_EQ(Combo(Page::kIdType1)->currentIndex(), 0);
    EXPECT_FALSE(Check()->isChecked());
    EXPECT_TRUE(SecondDisabled());
    ClickItem(1);
    EXPECT_EQ(Edit(Page::kIdActionElement)->text(), QStringLiteral("X001"));
    // Keys move the selection and the page with it.
    Tree()->setFocus();
    QTest::keyClick(Tree(), Qt::Key_Down);
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(Edit(Page::kIdActionElement)->text(), QStringLiteral("X002"));
    ClickItem(0);
    EXPECT_FALSE(PageShown());
}

TEST_F(SimSettingsDialog, AddsRulesUpTo256) {
    Open(NumberedRules(254));
    Click(CSimSettingsDlg::kIdAdd);
    EXPECT_EQ(Selected(), 255);
    ASSERT_TRUE(PageShown());
    EXPECT_EQ(dialog->Rules().back(), NewSimInputRule());
    EXPECT_EQ(Edit(Page::kIdElement2)->text(), QStringLiteral("Y001"));
    EXPECT_EQ(Edit(Page::kIdValue1)->text(), QStringLiteral("1"));
    EXPECT_EQ(Edit(Page::kIdDelay)->text(), QStringLiteral("0"));
    EXPECT_TRUE(SecondDisabled());
    Click(CSimSettingsDlg::kIdAdd);
    EXPECT_EQ(Labels().back(), QString::fromUtf8("规则256"));
    EXPECT_EQ(Selected(), 256);
    EXPECT_TRUE(ui.shown.empty());

    Click(CSimSettingsDlg::kIdAdd);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], "错误:规则条数超过256.");
    EXPECT_EQ(dialog->Rules().size(), 256u);
    EXPECT_EQ(Labels().size(), 257u);
    EXPECT_EQ(rules, kept); // nothing reaches the owner before OK
}

TEST_F(SimSettingsDialog, DeletingRenumbersAndSelectsTheRuleThatTookTheNumber) {
    Open(NumberedRules(3));
    // Nothing happens with the root selected.
    Click(CSimSettingsDlg::kIdDelete);
    EXPECT_EQ(dialog->Rules().size(), 3u);

    ClickItem(2);
    Click(CSimSettingsDlg::kIdDelete);
    EXPECT_EQ(Labels(), (std::vector<QString>{QString::fromUtf8("模拟设置"), QString::fromUtf8("规则1"),
                                              QString::fromUtf8("规则2")}));
    EXPECT_EQ(Selected(), 2);
    ASSERT_TRUE(PageShown());
    EXPECT_EQ(Edit(Page::kIdActionElement)->text(), QStringLiteral("X003"));

    // The last rule: the new last one is selected.
    Click(CSimSettingsDlg::kIdDelete);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Edit(Page::kIdActionElement)->text(), QStringLiteral("X001"));

    // The only rule: the page goes.
    Click(CSimSettingsDlg::kIdDelete);
    EXPECT_EQ(Labels().size(), 1u);
    EXPECT_FALSE(PageShown());
    EXPECT_TRUE(dialog->Rules().empty());
    EXPECT_EQ(rules, kept);
}

TEST_F(SimSettingsDialog, EveryFieldChangeWritesThroughToTheSelectedRule) {
    Open(NumberedRules(2));
    ClickItem(2);
    Retype(Page::kIdElement1, QStringLiteral("d10"));
    ChooseType(Page::kIdType1, 1);
    Retype(Page::kIdValue1, QStringLiteral("-1"));
    ClickCheck();
    EXPECT_TRUE(SecondEnabled());
    Retype(Page::kIdElement2, QStringLiteral("D11"));
    ChooseType(Page::kIdType2, 2);
    Retype(Page::kIdValue2, QStringLiteral("70000"));
    Retype(Page::kIdDelay, QStringLiteral("500"));
    Retype(Page::kIdActionElement, QStringLiteral("M7"));
    ChooseType(Page::kIdActionType, 0);
    Retype(Page::kIdActionValue, QStringLiteral("0"));

    // Element texts are stored in upper case, as the run reads them.
    SimulationInputRule expected = NewSimInputRule();
    expected.element1 = "D10";
    expected.type1 = 1;
    expected.value1 = -1;
    expected.useSecond = 1;
    expected.element2 = "D11";
    expected.type2 = 2;
    expected.value2 = 70000;
    expected.delay = 500;
    expected.actionElement = "M7";
    expected.actionValue = 0;
    EXPECT_EQ(dialog->Rules()[1], expected);
    EXPECT_EQ(dialog->Rules()[0], kept[0]);

    // A text on its way to a number changes nothing yet; the box off
    // disables the second condition again.
    Retype(Page::kIdValue1, QStringLiteral("-"));
    EXPECT_EQ(dialog->Rules()[1].value1, -1);
    ClickCheck();
    EXPECT_TRUE(SecondDisabled());
    EXPECT_EQ(dialog->Rules()[1].useSecond, 0);
    // Back on rule 2 after rule 1, the page shows what was written.
    ClickItem(1);
    ClickItem(2);
    EXPECT_EQ(Edit(Page::kIdValue2)->text(), QStringLiteral("70000"));
    EXPECT_EQ(Combo(Page::kIdType2)->currentIndex(), 2);
    EXPECT_TRUE(SecondDisabled());
}

// OK checks every rule in list order and stops at the first failure with its
// message; the dialog stays open and the owner's rules stay as they were.
TEST_F(SimSettingsDialog, OkChecksTheRulesInOrderAndStaysOpenOnTheFirstFailure) {
    struct Case {
        const char* name;
        int32_t family;
        std::function<void(SimSettingsDialog&)> enter; // on rule 2
        const char* message;
    };
    auto word = [](const char* element, const char* value) {
        return [element, value](SimSettingsDialog& t) {
            t.ChooseType(Page::kIdType1, 1);
            t.Retype(Page::kIdElement1, QString::fromUtf8(element));
            t.Retype(Page::kIdValue1, QString::fromUtf8(value));
        };
    };
    const Case cases[] = {
        {"X8", 0, [](SimSettingsDialog& t) { t.Retype(Page::kIdElement1, QStringLiteral("X8")); },
         "元件1出错(规则2)!"},
        {"Y19", 0, [](SimSettingsDialog& t) { t.Retype(Page::kIdActionElement, QStringLiteral("Y19")); },
         "规则2的动作元件出错!"},
        {"X400", 0, [](SimSettingsDialog& t) { t.Retype(Page::kIdElement1, QStringLiteral("X400")); },
         "元件1出错(规则2)!"},
        {"D100 as a bit, second condition unused", 0,
         [](SimSettingsDialog& t) {
             t.ClickCheck();
             t.Retype(Page::kIdElement2, QStringLiteral("D100"));
             t.ClickCheck();
         },
         "元件2出错(规则2)!"},
        {"W10 in family 2", 2, word("W10", "1"), "元件1出错(规则2)!"},
        {"W10 in family 3", 3, word("W10", "1"), "元件1出错(规则2)!"},
        // The run reads V registers at 16 bits only.
        {"a 32-bit V0", 0,
         [](SimSettingsDialog& t) {
             t.ChooseType(Page::kIdType1, 2);
             t.Retype(Page::kIdElement1, QStringLiteral("V0"));
             t.Retype(Page::kIdValue1, QStringLiteral("1"));
         },
         "元件1出错(规则2)!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SimulationInputRule> initial = NumberedRules(3);
        initial[2].element1 = "Y8"; // rule 3 fails too, after rule 2
        Open(initial, c.family);
        ClickItem(2);
        c.enter(*this);
        ui.shown.clear();
        Click(kIdOk);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0], std::string(c.message));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(rules, kept);
    }
}

// Each value field at the limits of its element's width and one past: a
// value the width cannot hold is refused on the page, naming the range, and
// the owner's rules stay; a second condition's value counts only while it is
// used. A rule not shown is checked by the list check with its own message.
TEST_F(SimSettingsDialog, AValueItsWidthCannotHoldIsRefusedNamingTheRange) {
    struct Case {
        int field;
        int type; // 0 bit, 1 16-bit word, 2 32-bit word
        const char* value;
        const char* refusal; // nullptr: OK takes the rules
    };
    const char* const bit = "请输入一个在 0 和 1 之间的整数。";
    const char* const word = "请输入一个在 -32768 和 32767 之间的整数。";
    const char* const pair = "请输入一个在 -2147483648 和 2147483647 之间的整数。";
    const Case cases[] = {
        {Page::kIdValue1, 0, "0", nullptr},
        {Page::kIdValue1, 0, "1", nullptr},
        {Page::kIdValue1, 0, "-1", bit},
        {Page::kIdValue1, 0, "2", bit},
        {Page::kIdValue1, 1, "-32768", nullptr},
        {Page::kIdValue1, 1, "32767", nullptr},
        {Page::kIdValue1, 1, "-32769", word},
        {Page::kIdValue1, 1, "32768", word},
        {Page::kIdValue1, 2, "-2147483648", nullptr},
        {Page::kIdValue1, 2, "2147483647", nullptr},
        {Page::kIdValue1, 2, "-2147483649", pair},
        {Page::kIdValue1, 2, "2147483648", pair},
        {Page::kIdValue2, 1, "32767", nullptr},
        {Page::kIdValue2, 1, "32768", word},
        {Page::kIdValue2, 0, "2", bit},
        {Page::kIdActionValue, 0, "1", nullptr},
        {Page::kIdActionValue, 0, "2", bit},
        {Page::kIdActionValue, 1, "-32768", nullptr},
        {Page::kIdActionValue, 1, "-32769", word},
        {Page::kIdActionValue, 2, "2147483648", pair},
        {Page::kIdDelay, 0, "0", nullptr},
        {Page::kIdDelay, 0, "86400000", nullptr},
        {Page::kIdDelay, 0, "-1", "请输入一个在 0 和 86400000 之间的整数。"},
        {Page::kIdDelay, 0, "86400001", "请输入一个在 0 和 86400000 之间的整数。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + std::to_string(c.type) + " " + c.value);
        Open(NumberedRules(1));
        ClickItem(1);
        const int typeField = c.field == Page::kIdValue1   ? Page::kIdType1
                              : c.field == Page::kIdValue2 ? Page::kIdType2
                                                           : Page::kIdActionType;
        const int elementField = c.field == Page::kIdValue1   ? Page::kIdElement1
                                 : c.field == Page::kIdValue2 ? Page::kIdElement2
                                                              : Page::kIdActionElement;
        if (c.field == Page::kIdValue2) ClickCheck();
        if (c.field != Page::kIdDelay && c.type != 0) {
            ChooseType(typeField, c.type);
            Retype(elementField, QStringLiteral("D10"));
        }
        Retype(c.field, QString::fromLatin1(c.value));
        ui.shown.clear();
        Click(kIdOk);
        if (!c.refusal) {
            EXPECT_TRUE(ui.shown.empty()) << (ui.shown.empty() ? "" : ui.shown[0]);
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            continue;
        }
        EXPECT_EQ(ui.shown, std::vector<std::string>{std::string(c.refusal)});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), Edit(c.field));
        EXPECT_EQ(rules, kept);
    }
    // An unused second condition's value is the list check's.
    Open(NumberedRules(1));
    ClickItem(1);
    ClickCheck();
    Retype(Page::kIdValue2, QStringLiteral("2"));
    ClickCheck();
    ui.shown.clear();
    Click(kIdOk);
    EXPECT_EQ(ui.shown, std::vector<std::string>{"元件2的值出错(规则1)!"});
}

TEST_F(SimSettingsDialog, OkHandsBackTheRulesOnceAllPass) {
    Open(NumberedRules(2), 0);
    ClickItem(1);
    // W10 exists in family 0; a 32-bit 40000 is a value.
    ChooseType(Page::kIdType1, 2);
    Retype(Page::kIdElement1, QStringLiteral("W10"));
    Retype(Page::kIdValue1, QStringLiteral("40000"));
    Retype(Page::kIdDelay, QStringLiteral("86400000"));
    Click(kIdOk);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].element1, "W10");
    EXPECT_EQ(rules[0].type1, 2);
    EXPECT_EQ(rules[0].value1, 40000);
    EXPECT_EQ(rules[0].delay, 86400000);
    EXPECT_EQ(rules[1], kept[1]);
}

// Elements typed in lower case pass the check and reach the owner in upper
// case, the text the run reads and writes.
TEST_F(SimSettingsDialog, OkHandsBackElementsInUpperCase) {
    Open(NumberedRules(2), 0);
    ClickItem(2);
    ChooseType(Page::kIdType1, 1);
    Retype(Page::kIdElement1, QStringLiteral("d100"));
    Retype(Page::kIdValue1, QStringLiteral("5"));
    ClickCheck();
    Retype(Page::kIdElement2, QStringLiteral("m3"));
    Retype(Page::kIdActionElement, QStringLiteral("y001"));
    ClickItem(1);
    Retype(Page::kIdActionElement, QStringLiteral("x007"));
    // The page's fields are read once more on OK.
    Edit(Page::kIdElement1)->setText(QStringLiteral("y002"));
    Click(kIdOk);
    EXPECT_TRUE(ui.shown.empty());
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].element1, "Y002");
    EXPECT_EQ(rules[0].actionElement, "X007");
    EXPECT_EQ(rules[1].element1, "D100");
    EXPECT_EQ(rules[1].element2, "M3");
    EXPECT_EQ(rules[1].actionElement, "Y001");
}

TEST_F(SimSettingsDialog, OkRefusesAShownFieldThatIsNoNumberOrADelayOutOfRange) {
    const std::pair<int, const char*> cases[] = {
        {Page::kIdDelay, "86400001"},
        {Page::kIdDelay, "-1"},
        {Page::kIdValue1, "-"},
        {Page::kIdActionValue, "1x"},
    };
    for (const auto& [id, text] : cases) {
        SCOPED_TRACE(text);
        Open(NumberedRules(1));
        ClickItem(1);
        Retype(id, QString::fromUtf8(text));
        ui.shown.clear();
        Click(kIdOk);
        EXPECT_EQ(ui.shown.size(), 1u);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(rules, kept);
        // Typed key by key, the delay took what was in range on the way.
        EXPECT_GE(dialog->Rules()[0].delay, 0);
        EXPECT_LE(dialog->Rules()[0].delay, kMaxSimRuleDelayMs);
    }
}

// The Cancel button asks as Escape does; No keeps the owner's rules.
TEST_F(SimSettingsDialog, CancelKeepsTheOwnersRules) {
    Open(NumberedRules(2));
    ClickItem(1);
    Retype(Page::kIdActionElement, QStringLiteral("Y7"));
    Click(CSimSettingsDlg::kIdAdd);
    ui.shown.clear();
    ui.answers = {MsgBox::IdNo};
    Click(kIdCancel);
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(70200)});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(rules, kept);
}

// Escape and the title bar's close button with edited rules ask whether to
// save them: Cancel keeps the dialog, No drops the edits, Yes takes them as
// OK does (and, like OK, stays open on a rule that fails). Unedited rules
// close at once.
TEST_F(SimSettingsDialog, EscapeAndCloseAskBeforeDroppingEditedRules) {
    const std::string question = ResourceString(70200);
    Open(NumberedRules(2));
    ClickItem(1);
    Retype(Page::kIdActionElement, QStringLiteral("Y7"));
    ui.answers = {MsgBox::IdCancel};
    QTest::keyClick(Edit(Page::kIdActionElement), Qt::Key_Escape);
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_TRUE(dialog->isVisible());

    ui.shown.clear();
    ui.answers = {MsgBox::IdYes};
    Retype(Page::kIdActionElement, QStringLiteral("Y8")); // Y8 is no device
    dialog->close();
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(rules, kept);

    ui.shown.clear();
    ui.answers = {MsgBox::IdYes};
    Retype(Page::kIdActionElement, QStringLiteral("Y7"));
    dialog->close();
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].actionElement, "Y7");

    Open(NumberedRules(2));
    Click(CSimSettingsDlg::kIdAdd);
    ui.shown.clear();
    ui.answers = {MsgBox::IdNo};
    dialog->close();
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(rules, kept);

    Open(NumberedRules(2));
    ui.shown.clear();
    QTest::keyClick(Tree(), Qt::Key_Escape);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(dialog->isVisible());
}

// The dialog with a rule shown in every interface language: every text fits
// its control and nothing overlaps.
TEST_F(SimSettingsDialog, LooksRightInEveryLanguage) {
    std::vector<SimulationInputRule> initial = NumberedRules(3);
    initial[1].useSecond = 1;
    initial[1].type2 = 1;
    initial[1].element2 = "D10";
    initial[1].value2 = 25;
    initial[1].delay = 500;
    for (const test::InterfaceLanguage& language : test::kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        test::InterfaceLanguageScope scope(language.language);
        Open(initial);
        ClickItem(2);
        ASSERT_TRUE(PageShown());
        test::ExpectTextsFitWithoutOverlap(*dialog);
        EXPECT_FALSE(test::SaveScreenshot(
                         *dialog, QStringLiteral("dialog_225_simulation_settings_%1").arg(language.name))
                         .isEmpty());
        dialog.reset();
    }
}

} // namespace
} // namespace qv
