// The device value table dialog, driven by real clicks and keys: width and
// format switches, the value check before a value is taken, the range
// button, selection in the name column, copy and paste, OK and Cancel.
#include "DialogTestSupport.h"
#include "controls/ui/CTableCellEdit.h"
#include "controls/ui/CTableListCtrl.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "document/DeviceValueTexts.h"
#include "document/ui/CDataTableDlg.h"
#include "platform/ByteString.h"
#include "platform/DialogData.h"
#include "support/GbkText.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv {
namespace {

using test::Retype;
using test::ShowActive;

// D, T, M and W also serve as positions in the dialog's kind list: the range tests pass them to
// ChooseByKeys as an index and compare currentIndex() with D. Bits is the width of a table whose
// rows are single bits, for which neither width button is offered.
constexpr int32_t Hex = ValueFormat::Hex, Dec = ValueFormat::Decimal, Flt = ValueFormat::Float;
constexpr int32_t W16 = ValueWidth::Bits16, W32 = ValueWidth::Bits32, Bits = ValueWidth::None;
constexpr int32_t D = ValueTableKind::D, T = ValueTableKind::T, C32 = ValueTableKind::C32,
                  M = ValueTableKind::M, W = ValueTableKind::W;
// A W table needs a model that has that kind. The refused ranges below show W turned down for a
// Base model, so the W test opens its table with this code through ModelOf.
constexpr int32_t kMV300Code = 4609;
// The message that names a row's range.
std::string RangeMessage(const char* label, const char* low, const char* high) {
    // The bounds are passed as texts because they appear in the row's own format, such as ffff or
    // -3.4e+38. The resource string is a temporary that lives to the end of this statement, so its
    // c_str() must not be kept beyond it.
    return Format(ResourceString(CDataTableDlg::kValueRangeMessage).c_str(), label, low, high);
}

// One line of the list as the user reads it. The defaulted comparison lets a test check a whole
// table with a single EXPECT_EQ, labels and values together.
struct Row {
    std::string label, text;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row. A
// failed comparison then prints D0=1 instead of the raw bytes of the struct.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.label << "=" << row.text;
}

// Sets the code and the mode that belongs to it together, so the two agree. Tests that need just a
// family set the mode on a model of their own instead.
CControllerModel ModelOf(int32_t code) {
    CControllerModel model;
    model.SetModelCode(code);
    model.SetModelMode(ModelModeOf(code));
    return model;
}

// Message boxes that run the window's events while they show, as a modal
// box does.
class ModalMessageBoxes : public test::ScriptedUiServices {
public:
    // The scripted answer is recorded first, then the pending events run while the dialog is still
    // inside its call. A refusal queued by a loss of focus thus arrives during the message, where
    // a second message for the same attempt would show up in the list of shown texts.
    int MessageBox(const std::string& text, const std::string& caption, unsigned boxFlags) override {
        const int answer = ScriptedUiServices::MessageBox(text, caption, boxFlags);
        QApplication::processEvents();
        return answer;
    }
};

// Holds what one test's dialog works with and turns row and column numbers into real mouse clicks.
// Open must come before the other helpers, since they reach through the dialog pointer. GoogleTest
// builds a new fixture for each test, but the cases of a loop share one, along with its recorded
// messages and its count of modifications.
class DataTableDialog : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }

    // Opens the dialog, shown and active, on the table.
    CDataTableDlg& Open(DeviceValueTable opened, const CControllerModel& forModel = ModelOf(0)) {
        // The previous dialog is still alive while the table and model are replaced and the new
        // dialog is built; it goes when the pointer is assigned. Loops over cases therefore reject
        // their dialog before they come back here. Neither the recorded messages nor the modified
        // count is reset.
        table = std::move(opened);
        model = forModel;
        dialog = std::make_unique<CDataTableDlg>(table, model, [this] { ++modified; });
        EXPECT_TRUE(ShowActive(*dialog));
        return *dialog;
    }
    CTableListCtrl& List() const { return *dialog->List(); }
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        // Column 1 holds the device name and column 2 its value. With 32-bit values a row covers
        // two devices, so there are fewer rows than words: D0 to D3 give the two rows D0 and D2.
        for (int32_t r = 0; r < List().Content().ItemCount(); ++r)
            rows.push_back({List().GetItemText(r, 1), List().GetItemText(r, 2)});
        return rows;
    }
    QPoint CellCentre(int32_t row, int32_t column) const {
        // The rectangle is used in the coordinates of the viewport, which is also the widget that
        // the mouse events are sent to.
        const Rect r = List().Geometry().SubItemRect(row, column);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void ClickCell(int32_t row, int32_t column, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(List().viewport(), Qt::LeftButton, mods, CellCentre(row, column));
        // Lets whatever the click queued run before the test looks at the result, so that a
        // refusal or a new editor is already in place.
        QApplication::processEvents();
    }
    template <typename T = QWidget> T* Control(int id) const { return FindControl<T>(*dialog, id); }
    // Clicks a button; a radio button on its mark, which is all of it that
    // takes a click when it is wider than its text.
    void Click(int id) {
        QWidget* button = Control(id);
        const QPoint at =
            qobject_cast<QRadioButton*>(button) ? QPoint(8, button->height() / 2) : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // Null when no editor is open, and also when the open one is of another type, so tests use it
    // to check that an edit has ended.
    CTableCellEdit* Editor() const { return dynamic_cast<CTableCellEdit*>(List().OpenEditor()); }
    // Opens the value cell's editor with a click and types the text over its
    // value; the editor stays open.
    CTableCellEdit* TypeValue(int32_t row, const char* text) {
        ClickCell(row, 2);
        CTableCellEdit* editor = Editor();
        EXPECT_NE(editor, nullptr);
        // A fatal assertion cannot be used in a function that returns a value, so failure is
        // passed on as null. Callers that go on with the editor assert on it themselves.
        if (!editor) return nullptr;
        EXPECT_EQ(editor->Row(), row);
        // One Backspace is enough because the editor opens with its whole text selected:
        // 0.000000e+00 disappears at once and the typed 1.5 stands alone.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        return editor;
    }
    // isEnabled() is also false when a parent is disabled. For a width button it therefore mixes
    // the button's own state with that of the box around it.
    bool Enabled(int id) const { return Control(id)->isEnabled(); }
    bool Checked(int id) const { return Control<QRadioButton>(id)->isChecked(); }

    // Members are destroyed in reverse order, so the dialog goes before the table it writes to and
    // before the message boxes. Keep the dialog declared after them.
    ModalMessageBoxes ui;
    CControllerModel model;
    DeviceValueTable table;
    std::unique_ptr<CDataTableDlg> dialog;
    // Counts the calls of the callback given to the dialog: one after an accepted change, none
    // after a cancelled one.
    int modified = 0;
};

// The lower device holds the low word: D0 = 1 and D1 = 2 make 0x00020001, shown as 20001, and D2
// and D3 make 40003. Switching back brings out the same four words, so the width changes how they
// are grouped and not what they hold.
TEST_F(DataTableDialog, WordsShownAs32BitValuesAndBack) {
    Open({"t", D, 0, 3, W16, Hex, {1, 2, 3, 4}});
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("元件表"));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"D0", "1"}, {"D1", "2"}, {"D2", "3"}, {"D3", "4"}}));
    EXPECT_TRUE(Checked(CDataTableDlg::kIdWidth16));
    EXPECT_TRUE(Checked(CDataTableDlg::kIdHex));
    EXPECT_EQ(Control<QLineEdit>(CDataTableDlg::kIdLast)->text(), QStringLiteral("3"));
    Click(CDataTableDlg::kIdWidth32);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"D0", "20001"}, {"D2", "40003"}}));
    EXPECT_TRUE(Checked(CDataTableDlg::kIdWidth32));
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_229_device_value_table")).isEmpty());
    Click(CDataTableDlg::kIdWidth16);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"D0", "1"}, {"D1", "2"}, {"D2", "3"}, {"D3", "4"}}));
}

// Five words make two pairs and a single: 1 + 1 * 65536 = 65537, 0 + 2 * 65536 = 131072, and D4
// alone as 9.
TEST_F(DataTableDialog, OddCountIn32BitKeepsTheLastDeviceAlone) {
    Open({"t", D, 0, 4, W32, Dec, {1, 1, 0, 2, 9}});
    EXPECT_EQ(Rows(), (std::vector<Row>{{"D0", "65537"}, {"D2", "131072"}, {"D4", "9"}}));
    ClickCell(2, 2);
    QTest::keyClick(Editor(), Qt::Key_Backspace);
    QTest::keyClicks(Editor(), "7");
    // The editor is still open here. OK has to take the 7 from it before it writes the table, or
    // the last word would stay 9.
    Click(kIdOk);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(table, (DeviceValueTable{"t", D, 0, 4, W32, Dec, {1, 1, 0, 2, 7}}));
}

// Clearing shows in the rows at once, yet the caller's table must still equal its first state
// after the dialog is left. The edits therefore live in the dialog until it is accepted, and the
// modified callback stays silent.
TEST_F(DataTableDialog, CancelLeavesTheTable) {
    const DeviceValueTable opened{"t", D, 0, 3, W16, Hex, {1, 2, 3, 4}};
    Open(opened);
    Click(CDataTableDlg::kIdClearValues);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"D0", "0"}, {"D1", "0"}, {"D2", "0"}, {"D3", "0"}}));
    Click(CDataTableDlg::kIdDecimal);
    // The changes are asked about; No drops them.
    ui.answers = {MsgBox::IdNo};
    Click(kIdCancel);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(table, opened);
    EXPECT_EQ(modified, 0);
}

// A value is taken when the next click finds it acceptable; otherwise the
// click is refused with a message naming the row's range, and the editor
// stays open with the text.
TEST_F(DataTableDialog, ValuesPassTheCheckBeforeTheyAreTaken) {
    // The edit is made in row 1, so the label in a refusal depends on the width: D1 for 16 bits,
    // D2 for 32. With devices 0 to 2 in 32 bits, row 1 is D2 alone and has one word. As a float
    // its largest bits are 0000ffff, about 9.183409e-41, while 1.5 needs 3fc00000 and is refused.
    // An empty value list opens as zeros.
    struct Case {
        const char* what;
        DeviceValueTable opened;
        const char* typed;
        bool taken;
        std::string refusal; // the message of a value refused
    } cases[] = {
        {"largest 32-bit decimal", {"t", D, 0, 3, W32, Dec, {}}, "2147483647", true, {}},
        {"one above the largest 32-bit decimal",
         {"t", D, 0, 3, W32, Dec, {}},
         "2147483648",
         false,
         RangeMessage("D2", "-2147483648", "2147483647")},
        {"eleven digits",
         {"t", D, 0, 3, W32, Dec, {}},
         "12345678901",
         false,
         RangeMessage("D2", "-2147483648", "2147483647")},
        {"a negative 32-bit value", {"t", D, 0, 3, W32, Dec, {}}, "-2", true, {}},
        {"the lowest 32-bit value", {"t", D, 0, 3, W32, Dec, {}}, "-2147483648", true, {}},
        {"below the lowest 32-bit value",
         {"t", D, 0, 3, W32, Dec, {}},
         "-2147483649",
         false,
         RangeMessage("D2", "-2147483648", "2147483647")},
        {"largest 16-bit decimal", {"t", D, 0, 3, W16, Dec, {}}, "32767", true, {}},
        // Decimal shows a word signed: ffff is -1, never 65535.
        {"a word's unsigned value",
         {"t", D, 0, 3, W16, Dec, {}},
         "65535",
         false,
         RangeMessage("D1", "-32768", "32767")},
        // Decimal takes negative numbers within the row's width, as the
        // table shows 32-bit rows signed; hexadecimal takes none.
        {"a negative 16-bit word", {"t", D, 0, 3, W16, Dec, {}}, "-5", true, {}},
        {"below a 16-bit word",
         {"t", D, 0, 3, W16, Dec, {}},
         "-32769",
         false,
         RangeMessage("D1", "-32768", "32767")},
        {"a negative hexadecimal value",
         {"t", D, 0, 3, W32, Hex, {}},
         "-5",
         false,
         RangeMessage("D2", "0", "ffffffff")},
        {"eight hexadecimal digits", {"t", D, 0, 3, W32, Hex, {}}, "ffffffff", true, {}},
        {"nine hexadecimal digits",
         {"t", D, 0, 3, W32, Hex, {}},
         "fffffffff",
         false,
         RangeMessage("D2", "0", "ffffffff")},
        {"not hexadecimal", {"t", D, 0, 3, W16, Hex, {}}, "12g", false, RangeMessage("D1", "0", "ffff")},
        {"a bit of 1", {"t", M, 0, 3, Bits, Dec, {}}, "1", true, {}},
        {"a bit of 2", {"t", M, 0, 3, Bits, Dec, {}}, "2", false, RangeMessage("M1", "0", "1")},
        {"a 32-bit counter", {"t", C32, 200, 203, W32, Dec, {}}, "-294967296", true, {}},
        {"a floating-point text", {"t", D, 0, 3, W32, Flt, {}}, "-1.5e3", true, {}},
        // Past the largest float the cell would hold infinity: refused as
        // Set Device Value refuses it.
        {"a float past the limit",
         {"t", D, 0, 3, W32, Flt, {}},
         "1e39",
         false,
         RangeMessage("D2", "-3.4e+38", "3.4e+38")},
        {"a negative float past the limit",
         {"t", D, 0, 3, W32, Flt, {}},
         "-3.5e38",
         false,
         RangeMessage("D2", "-3.4e+38", "3.4e+38")},
        {"a float at the limit", {"t", D, 0, 3, W32, Flt, {}}, "3.4e38", true, {}},
        {"a letter in floating point",
         {"t", D, 0, 3, W32, Flt, {}},
         "1.5x",
         false,
         RangeMessage("D2", "-3.4e+38", "3.4e+38")},
        // The last row of an odd count stands for one device: one word.
        {"32 bits for one device",
         {"t", D, 0, 2, W32, Dec, {}},
         "70000",
         false,
         RangeMessage("D2", "-32768", "32767")},
        {"a word for one device", {"t", D, 0, 2, W32, Dec, {}}, "-1", true, {}},
        {"a float's bits for one device",
         {"t", D, 0, 2, W32, Flt, {}},
         "1.5",
         false,
         RangeMessage("D2", "0.000000e+00", "9.183409e-41")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.shown.clear();
        Open(c.opened);
        CTableCellEdit* editor = TypeValue(1, c.typed);
        ASSERT_NE(editor, nullptr);
        // The click on the other value is what puts the typed text to the check. If the text is
        // taken, the same click goes on to open the editor of row 0.
        ClickCell(0, 2);
        if (c.taken) {
            // The cell keeps the text as it was typed: -1.5e3 is not rewritten into the longer
            // form that a float cell shows when the table is opened.
            EXPECT_EQ(List().GetItemText(1, 2), c.typed);
            ASSERT_NE(Editor(), nullptr);
            EXPECT_EQ(Editor()->Row(), 0);
            EXPECT_TRUE(ui.shown.empty());
        } else {
            // Comparing the pointers shows that the editor stayed open, and not that it was closed
            // and another opened with the same text.
            ASSERT_EQ(Editor(), editor);
            EXPECT_EQ(editor->Text(), c.typed);
            EXPECT_EQ(QApplication::focusWidget(), editor);
            EXPECT_EQ(ui.shown, std::vector<std::string>{c.refusal});
            // Nor does a click in the name column take it.
            ClickCell(0, 1);
            EXPECT_EQ(Editor(), editor);
            // A press on a name normally selects its row, so an empty selection proves that the
            // refused click had no other effect.
            EXPECT_TRUE(List().Table().selection.empty());
            EXPECT_EQ(ui.shown, (std::vector<std::string>{c.refusal, c.refusal}));
        }
        dialog->reject();
    }
}

// A value the row refuses keeps the editor whatever would end the edit:
// each attempt says why, once, and gives the focus back to the editor with
// the value, which nothing takes. Esc puts the cell back. (A click on a
// button takes the focus from the editor on the press, which queues a
// refusal, and runs the button on the release: the queued refusal comes due
// while the button's message shows.)
TEST_F(DataTableDialog, ARefusedValueSaysWhyUntilEscPutsTheCellBack) {
    // D200 and D201 make 1 + 2 * 65536 = 131073. D202 is left over and takes one word, so 70000 is
    // beyond its 32767 although the table shows 32-bit values.
    const DeviceValueTable opened{"t", D, 200, 202, W32, Dec, {1, 2, 3}};
    Open(opened);
    const std::vector<Row> shown{{"D200", "131073"}, {"D202", "3"}};
    ASSERT_EQ(Rows(), shown);
    CTableCellEdit* editor = TypeValue(1, "70000");
    ASSERT_NE(editor, nullptr);
    const std::string why = RangeMessage("D202", "-32768", "32767");
    // The attempts share one editor pointer, so each of them must leave that editor alive. The
    // loop asserts this after every attempt and stops before the next one could use an editor that
    // is gone.
    const std::pair<const char*, std::function<void()>> attempts[] = {
        {"Return", [&] { QTest::keyClick(editor, Qt::Key_Return); }},
        {"Up", [&] { QTest::keyClick(editor, Qt::Key_Up); }},
        {"a press on another value", [&] { ClickCell(0, 2); }},
        {"a press on a name", [&] { ClickCell(0, 1); }},
        {"a press in the range field",
         [&] { QTest::mouseClick(Control(CDataTableDlg::kIdFirst), Qt::LeftButton); }},
        {"another format", [&] { Click(CDataTableDlg::kIdHex); }},
        {"another width", [&] { Click(CDataTableDlg::kIdWidth16); }},
        {"the range button", [&] { Click(CDataTableDlg::kIdApplyRange); }},
        {"OK", [&] { Click(kIdOk); }},
    };
    for (const auto& [what, attempt] : attempts) {
        SCOPED_TRACE(what);
        ui.shown.clear();
        attempt();
        // Runs the events once more so that a late second refusal would be counted; the list of
        // messages must hold exactly one.
        QApplication::processEvents();
        EXPECT_EQ(ui.shown, std::vector<std::string>{why});
        ASSERT_EQ(Editor(), editor);
        EXPECT_EQ(editor->Text(), "70000");
        EXPECT_EQ(QApplication::focusWidget(), editor);
        // The refused text is selected again as a whole, so the next key typed replaces it.
        EXPECT_EQ(editor->selectedText(), QStringLiteral("70000"));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(Checked(CDataTableDlg::kIdDecimal));
        EXPECT_TRUE(Checked(CDataTableDlg::kIdWidth32));
        // Just row 0 is compared, since row 1 is still being edited.
        EXPECT_EQ(Rows()[0], shown[0]);
    }
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_229_refused_value")).isEmpty());
    ui.shown.clear();
    // Esc ends the edit and leaves the dialog open. OK then finds nothing to refuse and writes
    // back the values the table was opened with.
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Rows(), shown);
    Click(kIdOk);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(table, opened);
}

// Return takes the value as the other grids do: the edit goes on in the
// next row's value, and ends on the last row.
TEST_F(DataTableDialog, ReturnTakesTheValueAndGoesOnToTheNextRow) {
    Open({"t", D, 0, 2, W16, Dec, {0, 0, 0}});
    CTableCellEdit* editor = TypeValue(0, "7");
    ASSERT_NE(editor, nullptr);
    // Each Return takes the value of one row and opens a new editor on the next, so the pointer
    // has to be fetched again. The digits go in without a Backspace, since the new editor's text
    // is selected: 7, 8 and 9 land in D0, D1 and D2.
    for (const char* typed : {"8", "9"}) {
        QTest::keyClick(Editor(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_NE(Editor(), nullptr);
        ASSERT_NE(Editor(), editor);
        editor = Editor();
        QTest::keyClicks(editor, typed);
    }
    EXPECT_EQ(editor->Row(), 2);
    // There is no row below the last, so this Return takes the 9, closes the editor and hands the
    // focus to the list.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), &List());
    EXPECT_EQ(Rows(), (std::vector<Row>{{"D0", "7"}, {"D1", "8"}, {"D2", "9"}}));
    EXPECT_TRUE(ui.shown.empty());
    Click(kIdOk);
    EXPECT_EQ(table.values, (std::vector<int32_t>{7, 8, 9}));
}

TEST_F(DataTableDialog, NegativeDecimalValuesSurviveAnEditLeftUnchanged) {
    // Words are stored as 0 to 0xFFFF even where they are shown signed. 0xFFFF twice reads as -1,
    // and 0xFFFE with 0x7FFF above it reads as 0x7FFFFFFE, which is 2147483646.
    Open({"t", D, 0, 3, W32, Dec, {0xFFFF, 0xFFFF, 0xFFFE, 0x7FFF}});
    EXPECT_EQ(Rows(), (std::vector<Row>{{"D0", "-1"}, {"D2", "2147483646"}}));
    ClickCell(0, 2);
    ASSERT_NE(Editor(), nullptr);
    // Leaving the cell takes its unchanged text -1, which must be split into 0xFFFF and 0xFFFF
    // again. OK does the same for the second row, whose editor is still open.
    ClickCell(1, 2);
    Click(kIdOk);
    EXPECT_EQ(table.values, (std::vector<int32_t>{0xFFFF, 0xFFFF, 0xFFFE, 0x7FFF}));
}

TEST_F(DataTableDialog, FloatingPointShownInHexadecimal) {
    Open({"t", D, 0, 3, W16, Hex, {}});
    // A float fills two words, so choosing this format moves a 16-bit table to 32 bits and closes
    // the way back while it is in force.
    Click(CDataTableDlg::kIdFloat);
    EXPECT_TRUE(Checked(CDataTableDlg::kIdWidth32));
    EXPECT_FALSE(Enabled(CDataTableDlg::kIdWidth16));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"D0", "0.000000e+00"}, {"D2", "0.000000e+00"}}));
    TypeValue(0, "1.5");
    // The click first takes the open 1.5 and then shows its bits, 3fc00000. The 16-bit button can
    // be used again, but the width stays at 32 bits. In the table the low word comes first: 0,
    // then 0x3FC0.
    Click(CDataTableDlg::kIdHex);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"D0", "3fc00000"}, {"D2", "0"}}));
    EXPECT_TRUE(Enabled(CDataTableDlg::kIdWidth16));
    Click(CDataTableDlg::kIdFloat);
    Click(kIdOk);
    EXPECT_EQ(table, (DeviceValueTable{"t", D, 0, 3, W32, Flt, {0, 0x3FC0, 0, 0}}));
}

TEST_F(DataTableDialog, KindsFixWhatTheSwitchesOffer) {
    struct Case {
        const char* what;
        DeviceValueTable opened;
        // The two button flags are each button's own state, apart from the box around it. For
        // counters the box is off while both buttons are on; for bits the box is on and both
        // buttons are off.
        bool widthBox, width16, width32, floating;
    } cases[] = {
        {"words", {"t", D, 0, 3, W16, Hex, {}}, true, true, true, true},
        {"words in floating point", {"t", D, 0, 3, W32, Flt, {}}, true, false, true, true},
        {"32-bit counters", {"t", C32, 200, 203, W32, Dec, {}}, false, true, true, true},
        {"bits", {"t", M, 0, 3, Bits, Dec, {}}, true, false, false, false},
    };
    for (const Case& c : cases) {
        Open(c.opened);
        EXPECT_EQ(Enabled(CDataTableDlg::kIdWidthBox), c.widthBox) << c.what;
        // isEnabledTo() leaves the state of the box out of the answer. Plain isEnabled() would be
        // false for the counters, whose box is disabled, and would hide what the button itself is
        // set to.
        EXPECT_EQ(Control(CDataTableDlg::kIdWidth16)->isEnabledTo(Control(CDataTableDlg::kIdWidthBox)),
                  c.width16)
            << c.what;
        EXPECT_EQ(Control(CDataTableDlg::kIdWidth32)->isEnabledTo(Control(CDataTableDlg::kIdWidthBox)),
                  c.width32)
            << c.what;
        EXPECT_EQ(Enabled(CDataTableDlg::kIdFloat), c.floating) << c.what;
        dialog->reject();
    }
}

// The labels must keep the W and the device's own number in both widths: W0 and W2 for pairs, then
// W0 to W3 again.
TEST_F(DataTableDialog, WTablesKeepTheirLabelsAcrossWidthSwitches) {
    Open({"t", W, 0, 3, W16, Hex, {1, 2, 3, 4}}, ModelOf(kMV300Code));
    EXPECT_EQ(Control<QComboBox>(CDataTableDlg::kIdKind)->currentText(), QStringLiteral("W"));
    Click(CDataTableDlg::kIdWidth32);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"W0", "20001"}, {"W2", "40003"}}));
    Click(CDataTableDlg::kIdWidth16);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"W0", "1"}, {"W1", "2"}, {"W2", "3"}, {"W3", "4"}}));
}

// Values stay with their device and not with their row. Going from 10..12 to 8..12 puts zeros in
// D8 and D9 ahead of the old values. Going on to 11..13 drops D10 with its 1 and adds D13 as 0.
TEST_F(DataTableDialog, ApplyRangeInsertsAndDropsRows) {
    Open({"t", D, 10, 12, W16, Dec, {1, 2, 3}});
    Retype(Control<QLineEdit>(CDataTableDlg::kIdFirst), QStringLiteral("8"));
    Click(CDataTableDlg::kIdApplyRange);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"D8", "0"}, {"D9", "0"}, {"D10", "1"}, {"D11", "2"}, {"D12", "3"}}));
    Retype(Control<QLineEdit>(CDataTableDlg::kIdFirst), QStringLiteral("11"));
    Retype(Control<QLineEdit>(CDataTableDlg::kIdLast), QStringLiteral("13"));
    Click(CDataTableDlg::kIdApplyRange);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"D11", "2"}, {"D12", "3"}, {"D13", "0"}}));
    Click(kIdOk);
    EXPECT_EQ(table, (DeviceValueTable{"t", D, 11, 13, W16, Dec, {2, 3, 0}}));
}

// Applying a range resets the view to 16-bit hexadecimal, even from floating point. The words
// themselves stay: the 1.5 in D0 and D1 now reads as 0 and 3fc0.
TEST_F(DataTableDialog, ApplyRangeGoesBackTo16BitWords) {
    Open({"t", D, 0, 3, W32, Flt, {0, 0x3FC0, 0, 0}});
    Retype(Control<QLineEdit>(CDataTableDlg::kIdLast), QStringLiteral("4"));
    Click(CDataTableDlg::kIdApplyRange);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"D0", "0"}, {"D1", "3fc0"}, {"D2", "0"}, {"D3", "0"}, {"D4", "0"}}));
    EXPECT_TRUE(Checked(CDataTableDlg::kIdWidth16));
    EXPECT_TRUE(Checked(CDataTableDlg::kIdHex));
}

// A range the kind cannot take is refused, naming the numbers it takes
// (each span of them) or the order of the two; the fields then show the
// table's range again.
TEST_F(DataTableDialog, RefusedRangesNameTheKindsNumbersAndShowTheRangeAgain) {
    // The spans include both ends, so 7999 is the last D number of Base and 8000 is refused. For
    // the QH timers 30 and 200 are each valid, but the range between them crosses 40 to 195, which
    // the kind lacks.
    struct Case {
        const char* what;
        int32_t family;
        int kindIndex;
        QString first, last;
        std::string message; // empty: no number
    } cases[] = {
        {"last beyond the family's D limit", ModelMode::Base, D, "0", "8000",
         test::KindNumbersText("D", {{0, 7999}})},
        {"D beyond a QH model's limit", ModelMode::QH, D, "0", "512", test::KindNumbersText("D", {{0, 511}})},
        {"timers across a QH model's gap", ModelMode::QH, T, "30", "200",
         test::KindNumbersText("T", {{0, 39}, {196, 255}})},
        {"first above last", ModelMode::Base, D, "5", "3", test::FirstAboveLastText()},
        {"a negative first", ModelMode::Base, D, "-1", "3", test::KindNumbersText("D", {{0, 7999}})},
        {"a last past 32 bits", ModelMode::Base, M, "0", "99999999999",
         test::KindNumbersText("M", {{0, 7679}})},
        {"W outside MV300", ModelMode::Base, W, "0", "3", test::NoTableOfKindText("W")},
        {"not a number", ModelMode::Base, D, "x", "3", {}},
    };
    for (const Case& c : cases) {
        CControllerModel family;
        family.SetModelMode(c.family);
        ui.shown.clear();
        Open({"t", D, 1, 2, W16, Dec, {5, 6}}, family);
        test::ChooseByKeys(Control<QComboBox>(CDataTableDlg::kIdKind), c.kindIndex);
        Retype(Control<QLineEdit>(CDataTableDlg::kIdFirst), c.first);
        Retype(Control<QLineEdit>(CDataTableDlg::kIdLast), c.last);
        Click(CDataTableDlg::kIdApplyRange);
        // Has to be fatal, because the first message is read right below. For a text that is not a
        // number just the count is checked.
        ASSERT_EQ(ui.shown.size(), 1u) << c.what;
        if (!c.message.empty()) {
            EXPECT_EQ(ui.shown[0], c.message) << c.what;
        }
        EXPECT_EQ(Rows(), (std::vector<Row>{{"D1", "5"}, {"D2", "6"}})) << c.what;
        EXPECT_EQ(Control<QLineEdit>(CDataTableDlg::kIdFirst)->text(), QStringLiteral("1")) << c.what;
        EXPECT_EQ(Control<QLineEdit>(CDataTableDlg::kIdLast)->text(), QStringLiteral("2")) << c.what;
        // The kind chosen for the refused range is put back too, along with the two fields, so the
        // controls describe the rows that are still shown.
        EXPECT_EQ(Control<QComboBox>(CDataTableDlg::kIdKind)->currentIndex(), D) << c.what;
        dialog->reject();
    }
}

// A range typed and not applied is a change: Escape and the close button
// ask (Cancel keeps it typed, Yes applies it as OK does), and OK applies it
// before it writes the table; a refused one keeps the dialog open on the
// table's range.
TEST_F(DataTableDialog, ARangeTypedIsAskedAboutAndOkAppliesIt) {
    Open({"t", D, 0, 1, W16, Dec, {5, 6}});
    auto* last = Control<QLineEdit>(CDataTableDlg::kIdLast);
    Retype(last, QStringLiteral("3"));
    // Cancel leaves the typed 3 in its field, so the close that follows has the same unapplied
    // range to ask about. Yes then applies it, and the devices 2 and 3 it adds start at 0.
    ui.answers = {MsgBox::IdCancel};
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(last->text(), QStringLiteral("3"));
    ui.answers = {MsgBox::IdYes};
    dialog->close();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(table, (DeviceValueTable{"t", D, 0, 3, W16, Dec, {5, 6, 0, 0}}));

    Open({"t", D, 0, 1, W16, Dec, {5, 6}});
    Retype(Control<QLineEdit>(CDataTableDlg::kIdLast), QStringLiteral("2"));
    Click(kIdOk);
    EXPECT_EQ(table, (DeviceValueTable{"t", D, 0, 2, W16, Dec, {5, 6, 0}}));

    // The family is set because it gives the limit: D ends at 7999 in Base. With 8000 refused, OK
    // neither closes the dialog nor touches the table, and the field returns to 1.
    CControllerModel family;
    family.SetModelMode(ModelMode::Base);
    Open({"t", D, 0, 1, W16, Dec, {5, 6}}, family);
    Retype(Control<QLineEdit>(CDataTableDlg::kIdLast), QStringLiteral("8000"));
    Click(kIdOk);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Control<QLineEdit>(CDataTableDlg::kIdLast)->text(), QStringLiteral("1"));
    EXPECT_EQ(table, (DeviceValueTable{"t", D, 0, 1, W16, Dec, {5, 6}}));
    dialog->reject();
}

// The range stays 0 to 1, but the 5 and 6 are not carried over to the new kind; both bits start at
// 0. The width goes with the kind too, from 16 bits to none.
TEST_F(DataTableDialog, AChangeOfKindRelabelsTheRows) {
    Open({"t", D, 0, 1, W16, Dec, {5, 6}});
    test::ChooseByKeys(Control<QComboBox>(CDataTableDlg::kIdKind), M);
    Click(CDataTableDlg::kIdApplyRange);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"M0", "0"}, {"M1", "0"}}));
    EXPECT_FALSE(Enabled(CDataTableDlg::kIdFloat));
    Click(kIdOk);
    EXPECT_EQ(table, (DeviceValueTable{"t", M, 0, 1, Bits, Dec, {0, 0}}));
}

TEST_F(DataTableDialog, PressesInTheNameColumnSelect) {
    Open({"t", D, 0, 9, W16, Dec, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}});
    ClickCell(2, 1);
    EXPECT_EQ(List().Table().selection, (std::vector<int32_t>{2}));
    // Shift extends from the row pressed before, 2, up to 5. The Ctrl presses then toggle single
    // rows: 3 drops out and 8 joins. The anchor follows the last press, here to 8.
    ClickCell(5, 1, Qt::ShiftModifier);
    EXPECT_EQ(List().Table().selection, (std::vector<int32_t>{2, 3, 4, 5}));
    ClickCell(3, 1, Qt::ControlModifier);
    ClickCell(8, 1, Qt::ControlModifier);
    EXPECT_EQ(List().Table().selection, (std::vector<int32_t>{2, 4, 5, 8}));
    EXPECT_EQ(List().Table().anchorRow, 8);
    EXPECT_EQ(QApplication::focusWidget(), &List());
    // The selected rows are boxed over the list's painting.
    const QImage shot = List().viewport()->grab().toImage();
    // The point lies 30 pixels right of the cell's centre, so the value column has to stay more
    // than 60 pixels wide for it to fall inside the cell.
    EXPECT_EQ(shot.pixelColor(CellCentre(4, 2) + QPoint(30, 0)), QColor(150, 150, 255));
    EXPECT_NE(shot.pixelColor(CellCentre(3, 2) + QPoint(30, 0)), QColor(150, 150, 255));

    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_229_selected_rows")).isEmpty());
    // Each value equals its row number, so the copied text shows which rows were taken: the
    // selected ones from top to bottom, each ended by CR LF, without the dropped row 3.
    QTest::keyClick(&List(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ui.clipboard, "2\r\n4\r\n5\r\n8\r\n");
    // A press in the value column clears the selection.
    ClickCell(0, 2);
    EXPECT_TRUE(List().Table().selection.empty());
    EXPECT_NE(Editor(), nullptr);
}

TEST_F(DataTableDialog, PasteWritesLinesFromTheAnchorDown) {
    // The paste starts at row 1, the row pressed before it. An empty line uses up a row, so the 9
    // after it lands in row 3. A value of 70000 does not fit a 16-bit row and ends the paste,
    // leaving the 9 behind it unwritten. Six lines meet four rows, and the last two are dropped.
    struct Case {
        const char* what;
        const char* clipboard;
        std::vector<std::string> texts;
    } cases[] = {
        {"CR LF lines", "7\r\n8\r\n", {"0", "7", "8", "0", "0"}},
        {"LF lines ended by a break", "7\n8\n", {"0", "7", "8", "0", "0"}},
        {"an empty line in the middle", "7\n\n9", {"0", "7", "0", "9", "0"}},
        {"stops at a refused line", "7\n70000\n9", {"0", "7", "0", "0", "0"}},
        {"stops at the last row", "1\n2\n3\n4\n5\n6", {"0", "1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        Open({"t", D, 0, 4, W16, Dec, {}});
        ui.clipboard = c.clipboard;
        // The scripted clipboard has this flag beside its text, and both are set before the paste
        // key is sent.
        ui.hasClipboard = true;
        ClickCell(1, 1);
        QTest::keyClick(&List(), Qt::Key_V, Qt::ControlModifier);
        std::vector<std::string> texts;
        for (const Row& row : Rows())
            texts.push_back(row.text);
        EXPECT_EQ(texts, c.texts) << c.what;
        // Keys without Ctrl are the list's own.
        QTest::keyClick(&List(), Qt::Key_V);
        dialog->reject();
    }
}

TEST_F(DataTableDialog, DraggingToTheBottomEdgeScrollsWithTheTimer) {
    Open({"t", D, 0, 59, W16, Dec, {}});
    QWidget* viewport = List().viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, CellCentre(3, 1));
    QTest::mouseMove(viewport, CellCentre(6, 1));
    EXPECT_EQ(List().Table().selection, (std::vector<int32_t>{3, 4, 5, 6}));
    const ListGeometry g = List().Geometry();
    // Five pixels above the bottom of the last laid-out row, still in the name column. From here
    // the selection has to grow without further mouse movement, so the pointer is sent just once.
    QTest::mouseMove(viewport,
                     QPoint(CellCentre(0, 1).x(), g.RowBounds(TableListLogic::kLaidOutRows - 1).bottom - 5));
    const size_t held = List().Table().selection.size();
    // Waits for both effects of the timer: more rows selected than the drag had reached, and a
    // list that has scrolled away from its top.
    EXPECT_TRUE(
        test::WaitFor([&] { return List().Table().selection.size() > held && List().TopIndex() > 0; }));
    EXPECT_GT(List().Table().selection.size(), held);
    EXPECT_GT(List().TopIndex(), 0);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, CellCentre(6, 1));
    // Read after the release, as the release may itself move the end of the selection. What
    // follows then tests just whether the timer has stopped.
    const size_t released = List().Table().selection.size();
    // A timer still running would tick twice before this.
    ASSERT_TRUE(test::RunPast(CDataTableDlg::kAutoScrollMs * 3));
    EXPECT_EQ(List().Table().selection.size(), released);
}

} // namespace
} // namespace qv
