/*
 * Types into a QLineEdit and into a CIOComboBox with CAutoComplete attached and checks the text,
 * selection, caret and list that result. In a line edit the first match is written into the field
 * with the added part selected; in a combo box the matches fill the list and the typed text stays.
 * A fixture puts the field in a shown window, and the candidates are set before the first key.
 * Recorders count completions and calls to the tip owner, so a test can also show that nothing
 * extra happened.
 */
#include "controls/ui/CAutoComplete.h"
#include "controls/ui/CIOComboBox.h"
#include "support/ui/Screenshot.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The order matters: a line edit takes the first match, so "l" gives LD and "a" gives AND, and a
// combo box lists its matches in this order.
const std::vector<std::string> kMnemonics = {"LD", "LDI", "LDP", "LDF", "AND", "ANI", "OUT", "MOV"};

// Counts the completions it runs.
class CountingAutoComplete : public CAutoComplete {
public:
    int changes = 0;

protected:
    // Counts before the base class runs, so a completion started by the base class's own change of
    // the text would show up as a second count.
    void OnTextChanged(QWidget* control, const std::string& text) override {
        ++changes;
        CAutoComplete::OnTextChanged(control, text);
    }
};

class TipOwner : public InstructionTipOwner {
public:
    void OnInstructionPicked(int index) override { picked.push_back(index); }
    void HideTip() override { ++hidden; }
    std::vector<int> picked;
    int hidden = 0;
};

// A dialog with one field; keys go through its window as the user's would,
// so an open list gets them first.
class AutoCompleteWindow : public ::testing::Test {
protected:
    // The layout makes the field a child of m_window, which then deletes it. Call this before Type
    // or Press: the window has no windowHandle until it is shown.
    void Show(QWidget* field) {
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(field);
        m_window.resize(240, 80);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        field->setFocus();
    }
    void Type(const char* keys) {
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(m_window.windowHandle(), *k);
    }
    void Press(Qt::Key key) { QTest::keyClick(m_window.windowHandle(), key); }

    QWidget m_window;
};

using EditAutoComplete = AutoCompleteWindow;

TEST_F(EditAutoComplete, CompletesTheFirstMatchAndSelectsWhatItAdded) {
    auto* edit = new QLineEdit;
    CountingAutoComplete complete;
    complete.candidates = kMnemonics;
    complete.Attach(edit);
    EXPECT_EQ(complete.Kind(), CAutoComplete::EditControl);
    Show(edit);

    Type("a");
    EXPECT_EQ(edit->text(), "AND");
    EXPECT_EQ(edit->selectedText(), "ND");
    EXPECT_EQ(complete.changes, 1) << "the completion's own change starts no completion";

    // Typing on over the selection narrows the completion.
    Type("n");
    // "n" replaces the selected "ND", which leaves "An" and completes to AND again; "i" then
    // replaces the "D", and ANI needs nothing added, so nothing is selected.
    EXPECT_EQ(edit->text(), "AND");
    Type("i");
    EXPECT_EQ(edit->text(), "ANI");
    EXPECT_EQ(edit->selectedText(), "");
}

TEST_F(EditAutoComplete, BackspaceRemovesTheCompletionForGood) {
    auto* edit = new QLineEdit;
    CAutoComplete complete;
    complete.candidates = kMnemonics;
    complete.Attach(edit);
    Show(edit);

    Type("l");
    EXPECT_EQ(edit->text(), "LD");
    // The key deletes only the selected "D". "L" still matches LD, so completing after a deletion
    // would put the "D" straight back and the text could not be shortened.
    Press(Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "L") << "removing characters completes nothing";
    EXPECT_EQ(edit->cursorPosition(), 1);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "");
    Type("o");
    EXPECT_EQ(edit->text(), "OUT");
}

TEST_F(EditAutoComplete, TextThatMatchesNothingStaysAsTyped) {
    auto* edit = new QLineEdit;
    CAutoComplete complete;
    complete.candidates = kMnemonics;
    complete.Attach(edit);
    Show(edit);
    Type("lq");
    EXPECT_EQ(edit->text(), "Lq") << "the first letter completed, the second replaced the completion";
    edit->clear();
    Type("z");
    EXPECT_EQ(edit->text(), "z");
}

TEST(AutoCompleteAttach, OtherControlsLeaveTheKind) {
    QPushButton button;
    CAutoComplete complete;
    complete.Attach(&button);
    // A push button is neither an edit nor a combo box: Attach leaves the kind as it was, so it is
    // NoControl here and still EditControl after the line edit below.
    EXPECT_EQ(complete.Kind(), CAutoComplete::NoControl);
    QLineEdit edit;
    complete.Attach(&edit);
    complete.Attach(&button);
    EXPECT_EQ(complete.Kind(), CAutoComplete::EditControl);
}

class ComboAutoComplete : public AutoCompleteWindow {
protected:
    void SetUp() override {
        m_combo = new CIOComboBox;
        m_combo->SetTipOwner(&m_tip);
        m_complete.candidates = kMnemonics;
        m_complete.SetTipOwner(&m_tip);
        m_complete.Attach(m_combo);
        Show(m_combo);
    }
    // Closes the list while m_tip still exists; the combo box itself goes later, with the base
    // class's window, after the members of this class.
    void TearDown() override { m_combo->hidePopup(); }

    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < m_combo->count(); ++i)
            items << m_combo->itemText(i);
        return items;
    }
    bool ListOpen() const { return m_combo->view()->isVisible(); }

    CIOComboBox* m_combo = nullptr;
    TipOwner m_tip;
    CountingAutoComplete m_complete;
};

TEST_F(ComboAutoComplete, ListsEveryMatchAndKeepsWhatWasTyped) {
    EXPECT_EQ(m_complete.Kind(), CAutoComplete::ComboControl);
    Type("l");
    EXPECT_EQ(Items(), (QStringList{"LD", "LDI", "LDP", "LDF"}));
    EXPECT_TRUE(ListOpen());
    // QComboBox makes row 0 current when items go into an empty box, which would write "LD" over
    // the typed "l"; with the index at -1 the typed text survives.
    EXPECT_EQ(m_combo->currentIndex(), -1) << "no item is chosen yet";
    EXPECT_EQ(m_combo->currentText(), "l");
    qv::test::SaveScreenshot(m_window, "instruction_combo");
    qv::test::SaveScreenshot(*m_combo->view()->window(), "instruction_combo_list");
    // The open list has the keyboard; typing goes on in the edit field.
    Type("d");
    EXPECT_EQ(m_combo->currentText(), "ld");
    EXPECT_EQ(m_combo->lineEdit()->cursorPosition(), 2);
    EXPECT_EQ(m_complete.changes, 2);
    Type("i");
    EXPECT_EQ(Items(), (QStringList{"LDI"}));
    EXPECT_EQ(m_combo->currentText(), "ldi");
    EXPECT_EQ(m_tip.hidden, 0);
}

TEST_F(ComboAutoComplete, NoMatchEmptiesAndClosesTheListAndHidesTheTip) {
    Type("lx");
    EXPECT_TRUE(Items().isEmpty());
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(m_tip.hidden, 1);
    EXPECT_EQ(m_combo->currentText(), "lx");
}

TEST_F(ComboAutoComplete, TheCaretStaysWhereTheUserTyped) {
    Type("l");
    Type("x");
    Press(Qt::Key_Left);
    // The caret stands at 1, between "l" and "x", so "d" makes "ldx" with the caret at 2. Putting
    // the text back without the caret would leave it at the end, 3.
    Type("d");
    EXPECT_EQ(m_combo->currentText(), "ldx");
    EXPECT_EQ(m_combo->lineEdit()->cursorPosition(), 2);
    EXPECT_FALSE(m_combo->lineEdit()->hasSelectedText());
}

TEST_F(ComboAutoComplete, LeadingSpacesAreIgnoredAndSpacesAloneMatchNothing) {
    Type("  o");
    EXPECT_EQ(Items(), (QStringList{"OUT"}));
    EXPECT_EQ(m_combo->currentText(), "  o");
    m_combo->hidePopup();
    m_combo->lineEdit()->clear();
    Type(" ");
    EXPECT_TRUE(Items().isEmpty());
}

TEST_F(ComboAutoComplete, AnEmptyTextClearsNothing) {
    Type("a");
    EXPECT_EQ(Items(), (QStringList{"AND", "ANI"}));
    Press(Qt::Key_Backspace);
    EXPECT_EQ(m_combo->currentText(), "");
    EXPECT_EQ(Items(), (QStringList{"AND", "ANI"}));
    EXPECT_EQ(m_tip.hidden, 0);
}

TEST_F(ComboAutoComplete, WithoutDropDownTheListFillsButStaysClosed) {
    m_complete.SetShowDropDown(false);
    Type("m");
    EXPECT_EQ(Items(), (QStringList{"MOV"}));
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(m_combo->currentText(), "m");
}

TEST_F(ComboAutoComplete, TheHoveredItemOfTheOpenListIsReported) {
    Type("l");
    ASSERT_TRUE(ListOpen());
    QAbstractItemView* list = m_combo->view();
    // The list is a window of its own, so the moves go to its handle and each item's centre is
    // mapped from the viewport to that window.
    QWindow* popup = list->window()->windowHandle();
    ASSERT_NE(popup, nullptr);
    for (int row : {0, 2, 3, 1}) {
        const QRect item = list->visualRect(list->model()->index(row, 0));
        const QPoint at = list->viewport()->mapTo(list->window(), item.center());
        QTest::mouseMove(popup, at);
    }
    EXPECT_EQ(m_tip.picked, (std::vector<int>{0, 2, 3, 1}));
}

// The list opens right under the field it completes, and stays there when
// the window learns its place only after the list opened (a window manager
// places a dialog once it is shown).
TEST_F(ComboAutoComplete, TheListOpensRightUnderItsFieldAndFollowsTheWindow) {
    const auto underTheField = [&] {
        const QRect field(m_combo->mapToGlobal(QPoint(0, 0)), m_combo->size());
        const QRect list = m_combo->view()->window()->geometry();
        // QRect::bottom() is top + height - 1, so list and field share one pixel row: a field at y
        // 100 and 20 high has its bottom at 119, where the list starts.
        return list.top() == field.bottom() && list.left() == field.left();
    };
    Type("l");
    ASSERT_TRUE(ListOpen());
    EXPECT_TRUE(underTheField());
    m_window.move(m_window.pos() + QPoint(40, 160));
    EXPECT_TRUE(QTest::qWaitFor(underTheField)) << "the list stayed where the window was";
    EXPECT_TRUE(ListOpen());
}

// Near the bottom of the screen the list opens above its field, inside
// the screen.
TEST_F(ComboAutoComplete, TheListStaysInsideTheScreen) {
    const QRect screen = m_window.screen()->availableGeometry();
    // Leaves 10 pixels between the window and the bottom of the screen, so the four rows that "l"
    // lists do not fit under the field.
    m_window.move(screen.left() + 20, screen.bottom() - m_window.frameGeometry().height() - 10);
    QApplication::processEvents();
    Type("l");
    ASSERT_TRUE(ListOpen());
    const QRect field(m_combo->mapToGlobal(QPoint(0, 0)), m_combo->size());
    const QRect list = m_combo->view()->window()->geometry();
    EXPECT_TRUE(screen.contains(list)) << list.top() << " " << list.bottom();
    EXPECT_EQ(list.bottom(), field.top());
}

} // namespace
} // namespace qv
