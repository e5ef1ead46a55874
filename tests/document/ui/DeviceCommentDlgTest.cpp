// The device comment dialog driven by real keys and clicks: the find by
// typed device with Enter, the filters, in-place comment edits, paste of
// clipboard lines, confirm and cancel.
#include "DialogTestSupport.h"
#include "controls/ui/CGridCellEdit.h"
#include "controls/ui/CGridListCtrl.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "document/CDeviceCommentStore.h"
#include "document/MessageText.h"
#include "document/ui/CDeviceCommentDlg.h"
#include "platform/DialogData.h"
#include "support/ModelCodes.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

using test::kMv300Code;

using test::Gbk;
using test::Retype;
using test::ShowActive;

using Dlg = CDeviceCommentDlg;

class DeviceCommentDialog : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }

    // Opens the dialog over the store for a model of the family.
    void Open(int32_t mode, std::vector<std::string> used = {}, std::vector<std::string> usedOther = {},
              int32_t code = 0) {
        model.SetModelCode(code);
        model.SetModelMode(mode);
        dialog =
            std::make_unique<Dlg>(model, &store, std::move(used), std::move(usedOther), [this] { ++marks; });
        ASSERT_TRUE(ShowActive(*dialog));
    }

    CGridListCtrl& List() const { return dialog->List(); }
    QComboBox* Class() const { return FindControl<QComboBox>(*dialog, Dlg::kIdClass); }
    QLineEdit* ClassEdit() const { return Class()->lineEdit(); }
    std::string Cell(int32_t row, int32_t column) const { return List().GetItemText(row, column); }
    int32_t TopRow() const { return List().TopIndex(); }
    const std::string& TopName() const { return List().GetItemText(TopRow(), 1); }

    // Types the device into the class box and presses Enter there.
    void FindByEnter(const char* typed) {
        Retype(ClassEdit(), QString::fromLatin1(typed));
        QTest::keyClick(ClassEdit(), Qt::Key_Return);
    }
    void ClickControl(int id) {
        QTest::mouseClick(FindControl<QAbstractButton>(*dialog, id), Qt::LeftButton);
    }
    // Clicks a cell of the list, as a user does; the row must be on show.
    void ClickCell(int32_t row, int32_t column) {
        const Rect r = List().Geometry().SubItemRect(row, column);
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {},
                          QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    CGridCellEdit* Editor() const { return dynamic_cast<CGridCellEdit*>(List().OpenEditor()); }
    // The class entry by the arrow keys in the class box (Home belongs to
    // its edit); every step changes the class.
    void ChooseClass(int index) {
        Class()->setFocus(Qt::TabFocusReason);
        for (int i = Class()->currentIndex(); i > index; --i)
            QTest::keyClick(Class(), Qt::Key_Up);
        for (int i = Class()->currentIndex(); i < index; ++i)
            QTest::keyClick(Class(), Qt::Key_Down);
        ASSERT_EQ(Class()->currentIndex(), index);
    }

    test::ScriptedUiServices ui;
    CControllerModel model;
    CDeviceCommentStore store;
    int marks = 0;
    std::unique_ptr<Dlg> dialog;
};

TEST_F(DeviceCommentDialog, OpensOnTheXRowsWithTheColumnsSplitByFifths) {
    store.SetComment("X003", "third");
    Open(ModelMode::QH, {"X001"}, {"X002"});
    QStringList entries;
    for (int i = 0; i < Class()->count(); ++i)
        entries << Class()->itemText(i);
    EXPECT_EQ(entries, (QStringList{"X", "Y", "M", "S", "T", "C", "D", "P", "Z", "V"}));
    EXPECT_EQ(Class()->currentIndex(), 0);
    EXPECT_TRUE(FindControl<QRadioButton>(*dialog, Dlg::kIdFilterAll)->isChecked());
    ASSERT_EQ(List().Content().ItemCount(), 256);
    EXPECT_EQ(Cell(0, 1), "X000");
    EXPECT_EQ(Cell(255, 1), "X377");
    EXPECT_EQ(Cell(1, 3), "*");
    EXPECT_EQ(Cell(2, 4), "#");
    EXPECT_EQ(Cell(2, 3), "");
    EXPECT_EQ(Cell(3, 2), "third");

    const QHeaderView* header = List().horizontalHeader();
    EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("元件"));
    EXPECT_EQ(header->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("注释"));
    EXPECT_EQ(header->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("使用"));
    EXPECT_EQ(header->sectionSize(0), 0);
    // With the scroll bar on show the four columns fill the client width.
    ASSERT_TRUE(List().verticalScrollBar()->isVisible());
    const int w = List().viewport()->width();
    EXPECT_EQ(header->sectionSize(1), w / 5);
    EXPECT_EQ(header->sectionSize(2), 2 * w / 5);
    EXPECT_EQ(header->sectionSize(3), w / 5);
    EXPECT_EQ(header->sectionSize(4), w / 5);
    EXPECT_LE(header->length(), w);
    EXPECT_FALSE(List().horizontalScrollBar()->isVisible());
    EXPECT_TRUE(QApplication::focusWidget() == Class() || QApplication::focusWidget() == ClassEdit());
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_135_device_comments")).isEmpty());
}

TEST_F(DeviceCommentDialog, TheWEntryIsOfferedOnlyInTheMv300Family) {
    const std::pair<int32_t, int32_t> models[] = {{ModelMode::Base, 0},
                                                  {ModelMode::QH, 0},
                                                  {ModelMode::VB8, 0},
                                                  {ModelMode::MV200, 0},
                                                  {ModelMode::MV300, kMv300Code}};
    for (const auto& [mode, code] : models) {
        SCOPED_TRACE(mode);
        Open(mode, {}, {}, code);
        const bool mv300 = mode == ModelMode::MV300;
        EXPECT_EQ(Class()->count(), mv300 ? 11 : 10);
        EXPECT_EQ(Class()->itemText(Class()->count() - 1), mv300 ? QStringLiteral("W") : QStringLiteral("V"));
    }
    // The W rows, all 32,768 of them, by keys.
    ChooseClass(10);
    EXPECT_EQ(dialog->Rows().CurrentClass(), CommentClass::W);
    ASSERT_EQ(List().Content().ItemCount(), 32768);
    EXPECT_EQ(Cell(32767, 1), "W32767");
    EXPECT_EQ(TopRow(), 0);
}

struct FindCase {
    const char* typed;
    const char* message; // empty when none
    const char* topName; // the row at the top of the list afterwards
    int32_t classKey;
};

// Family 2, every find typed into the class box and run by Enter.
TEST_F(DeviceCommentDialog, EnterFindsTheTypedDeviceAndBringsItsRowToTheTop) {
    const FindCase cases[] = {
        {"M8000", "", "M8000", CommentClass::M}, {"M2000", "", "M1535", CommentClass::M},
        {"X17", "", "X017", CommentClass::X},    {"X18", "无此元件!", "X000", CommentClass::X},
        {"D", "", "D0", CommentClass::D},        {"m100", "", "M100", CommentClass::M},
    };
    Open(ModelMode::QH);
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.shown.clear();
        // Another class scrolled away from its top first.
        ChooseClass(5);
        List().ScrollRows(20);
        FindByEnter(c.typed);
        EXPECT_TRUE(dialog->isVisible()) << "Enter never closes the dialog";
        EXPECT_EQ(ui.shown,
                  *c.message ? std::vector<std::string>{std::string(c.message)} : std::vector<std::string>{});
        EXPECT_EQ(dialog->Rows().CurrentClass(), c.classKey);
        EXPECT_EQ(TopName(), c.topName);
        // The class box names the class on show and keeps what was typed.
        EXPECT_EQ(Class()->currentIndex(), DeviceCommentRows::EntryOfClassKey(c.classKey));
        EXPECT_EQ(Class()->currentText(), QString::fromLatin1(c.typed));
    }
}

TEST_F(DeviceCommentDialog, AFindOfAClassNotOfferedLeavesTheRowsOnShow) {
    Open(ModelMode::QH);
    ChooseClass(6);
    List().ScrollRows(7);
    for (const char* typed : {"Q", "W5"}) {
        SCOPED_TRACE(typed);
        ui.shown.clear();
        FindByEnter(typed);
        EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("无此元件!")});
        EXPECT_EQ(dialog->Rows().CurrentClass(), CommentClass::D);
        EXPECT_EQ(TopRow(), 7);
    }
    // The find button does the same as Enter.
    Retype(ClassEdit(), QStringLiteral("X17"));
    ClickControl(Dlg::kIdFind);
    EXPECT_EQ(TopName(), "X017");
}

TEST_F(DeviceCommentDialog, TheClassBoxTakesSixCharacters) {
    Open(ModelMode::QH);
    Retype(ClassEdit(), QStringLiteral("M12345678"));
    EXPECT_EQ(ClassEdit()->text(), QStringLiteral("M12345"));
}

// Enter in any of the dialog's controls runs the find, never confirm.
TEST_F(DeviceCommentDialog, EnterInAnyControlFindsAndNeverCloses) {
    Open(ModelMode::QH);
    Retype(ClassEdit(), QStringLiteral("X17"));
    const int ids[] = {Dlg::kIdConfirm, Dlg::kIdFind, Dlg::kIdFilterUsed, Dlg::kIdList, Dlg::kIdClass};
    for (int id : ids) {
        SCOPED_TRACE(id);
        ChooseClass(2);
        Class()->setEditText(QStringLiteral("X17"));
        QWidget* control = FindControl<QWidget>(*dialog, id);
        control->setFocus(Qt::TabFocusReason);
        const int before = marks;
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), 0);
        EXPECT_EQ(TopName(), "X017");
        EXPECT_EQ(marks, before + 1) << "the find commits";
    }
}

// Devices M3 (used), M5 (used through another operand only) and M7 (both).
TEST_F(DeviceCommentDialog, FiltersShowUsedAndUnusedDevicesAndEveryChangeCommits) {
    Open(ModelMode::QH, {"M3", "M7"}, {"M5", "M7"});
    ChooseClass(2);
    const int start = marks;
    EXPECT_GE(start, 1);
    EXPECT_EQ(Cell(5, 3), "");
    EXPECT_EQ(Cell(5, 4), "#");
    EXPECT_EQ(Cell(7, 3), "*");
    EXPECT_EQ(Cell(7, 4), "#");

    ClickControl(Dlg::kIdFilterUsed);
    ASSERT_EQ(List().Content().ItemCount(), 3);
    EXPECT_EQ(Cell(0, 1), "M3");
    EXPECT_EQ(Cell(1, 1), "M5");
    EXPECT_EQ(Cell(2, 1), "M7");
    // Three rows all fit: the find of the third shows no message and
    // cannot scroll.
    FindByEnter("M7");
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(TopRow(), 0);

    ClickControl(Dlg::kIdFilterUnused);
    EXPECT_EQ(List().Content().ItemCount(), 1536 + 512 - 3);
    EXPECT_EQ(Cell(4, 1), "M6");
    ui.shown.clear();
    FindByEnter("M5");
    EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("无此元件!")});
    // The same filter again still commits.
    ClickControl(Dlg::kIdFilterUnused);
    EXPECT_EQ(marks, start + 5) << "two filters, two finds and the filter again";
}

TEST_F(DeviceCommentDialog, ACommentTypedInACellReachesTheStoreAtTheNextCommit) {
    store.SetComment("X001", "old");
    store.SetComment("X002", "blank me");
    Open(ModelMode::QH);
    ClickCell(1, 2);
    CGridCellEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("old"));
    EXPECT_EQ(dialog->PasteAnchor(), 1);
    test::TypeText(editor, QStringLiteral("  新注释 "));
    EXPECT_EQ(store.GetComment("X001"), "old") << "not before the commit";
    // Down moves the editor to the next row; the cell holding only blanks
    // removes its comment at the commit.
    QTest::keyClick(editor, Qt::Key_Down);
    ASSERT_NE(Editor(), nullptr);
    test::TypeText(Editor(), QStringLiteral("   "));
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_135_device_comments_edit")).isEmpty());
    ClickControl(Dlg::kIdFilterAll);
    EXPECT_EQ(store.GetComment("X001"), std::string("新注释"));
    EXPECT_EQ(store.GetComment("X002"), "");
    EXPECT_EQ(Editor(), nullptr);
}

// Return in a comment cell ends its edit and opens the next row's comment
// cell, as Down does; it runs no find, whatever the class box holds.
TEST_F(DeviceCommentDialog, ReturnInACellEndsItsEditAndMovesToTheNextRow) {
    Open(ModelMode::QH);
    Retype(ClassEdit(), QStringLiteral("X17"));
    ClickCell(1, 2);
    ASSERT_NE(Editor(), nullptr);
    test::TypeText(Editor(), QStringLiteral("first"));
    ASSERT_EQ(QApplication::focusWidget(), Editor());
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(Cell(1, 2), "first");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Row(), 2);
    EXPECT_EQ(Editor()->Column(), 2);
    test::TypeText(Editor(), QStringLiteral("second"));
    QTest::keyClick(Editor(), Qt::Key_Enter);
    EXPECT_EQ(Cell(2, 2), "second");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Row(), 3);

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(TopRow(), 0) << "no find scrolled to X017";
    EXPECT_EQ(marks, 0) << "no find committed";
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(
        test::SaveScreenshot(*dialog, QStringLiteral("dialog_135_device_comments_return")).isEmpty());
    ClickControl(Dlg::kIdConfirm);
    EXPECT_EQ(store.GetComment("X001"), "first");
    EXPECT_EQ(store.GetComment("X002"), "second");

    // On the last row Return ends the edit, and no editor opens.
    Open(ModelMode::QH, {"X001"});
    ClickControl(Dlg::kIdFilterUsed);
    ASSERT_EQ(List().Content().ItemCount(), 1);
    ClickCell(0, 2);
    test::TypeText(Editor(), QStringLiteral("-last"));
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Cell(0, 2), "-last");
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(DeviceCommentDialog, AnEditLongerThanFiftyCharactersIsCut) {
    Open(ModelMode::QH);
    ClickCell(3, 2);
    ASSERT_NE(Editor(), nullptr);
    test::TypeText(Editor(), QString(60, QLatin1Char('a')));
    ClickControl(Dlg::kIdConfirm);
    EXPECT_EQ(store.GetComment("X003"), std::string(50, 'a'));
}

TEST_F(DeviceCommentDialog, AClearedCellLosesItsCommentAtOnceEvenWhenCancelled) {
    store.SetComment("X001", "gone");
    store.SetComment("X004", "stays");
    Open(ModelMode::QH);
    ClickCell(4, 2);
    test::TypeText(Editor(), QStringLiteral("typed, never committed"));
    ClickCell(1, 2);
    QTest::keyClick(Editor(), Qt::Key_Backspace);
    EXPECT_EQ(store.GetComment("X001"), "") << "removed at once";
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    // The typed comment is asked about; No drops it.
    ui.answers = {MsgBox::IdNo};
    QTest::keyClick(&List(), Qt::Key_Escape);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(store.GetComment("X001"), "");
    EXPECT_EQ(store.GetComment("X004"), "stays");
    EXPECT_EQ(marks, 0);
}

TEST_F(DeviceCommentDialog, ConfirmCommitsTheRowsAndCloses) {
    Open(ModelMode::QH);
    ClickCell(0, 2);
    test::TypeText(Editor(), QStringLiteral("start"));
    ClickControl(Dlg::kIdConfirm);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(store.GetComment("X000"), "start");
    EXPECT_EQ(marks, 1);
}

struct PasteCase {
    const char* what;
    const char* clipboard;
    bool fromList; // Ctrl+V pressed in the list after Esc left the editor
};

TEST_F(DeviceCommentDialog, CtrlVPastesOneLineARowFromTheAnchorAndALastBreakEndsIt) {
    const PasteCase cases[] = {
        {"CR LF in the editor", "a\r\nb\r\nc\r\n", false},
        {"LF in the editor", "a\nb\nc\n", false},
        {"CR LF in the list", "a\r\nb\r\nc\r\n", true},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.what);
        store.Clear();
        for (const char* device : {"M10", "M11", "M12", "M13"})
            store.SetComment(device, "old");
        Open(ModelMode::QH);
        ChooseClass(2);
        ui.clipboard = c.clipboard;
        ui.hasClipboard = true;
        ClickCell(10, 2);
        ASSERT_NE(Editor(), nullptr);
        if (c.fromList) {
            QTest::keyClick(Editor(), Qt::Key_Escape);
            QTest::keyClick(&List(), Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
        }
        QApplication::processEvents();
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(Cell(9, 2), "");
        EXPECT_EQ(Cell(10, 2), "a");
        EXPECT_EQ(Cell(11, 2), "b");
        EXPECT_EQ(Cell(12, 2), "c");
        EXPECT_EQ(Cell(13, 2), "old");
        EXPECT_EQ(Cell(14, 2), "");
        EXPECT_EQ(store.GetComment("M11"), "old") << "not before the commit";
        if (!c.fromList) {
            EXPECT_FALSE(
                test::SaveScreenshot(*dialog, QStringLiteral("dialog_135_device_comments_paste")).isEmpty());
        }
        ClickControl(Dlg::kIdConfirm);
        EXPECT_EQ(store.GetComment("M10"), "a");
        EXPECT_EQ(store.GetComment("M12"), "c");
        EXPECT_EQ(store.GetComment("M13"), "old");
    }
}

// Pasted lines keep every character, also those the project's code page
// lacks (the save asks about them): nothing is said.
TEST_F(DeviceCommentDialog, PastedCharactersAreKept) {
    Open(ModelMode::QH);
    ChooseClass(2);
    ui.SetClipboardText("温度 30°C\r\n面积 5m²");
    ClickCell(10, 2);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Cell(10, 2), std::string("温度 30°C"));
    EXPECT_EQ(Cell(11, 2), std::string("面积 5m²"));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(DeviceCommentDialog, CtrlVWithoutAnAnchorPastesNothing) {
    Open(ModelMode::QH);
    ui.clipboard = "a\r\nb";
    ui.hasClipboard = true;
    // A click on the device column leaves no anchor.
    ClickCell(3, 1);
    QTest::keyClick(&List(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog->PasteAnchor(), -1);
    for (int32_t row = 0; row < 8; ++row)
        EXPECT_EQ(Cell(row, 2), "") << row;
}

// Comments typed with Enter after each, then the dialog closed without its
// confirm: it asks whether to save them, on every way of closing it.
TEST_F(DeviceCommentDialog, ClosingWithTypedCommentsAsksToSaveThem) {
    struct CloseCase {
        const char* what;
        bool closeBox; // the title bar's close box, else Esc twice
        int answer;
        bool saved;
        bool open; // the dialog stays
    };
    const CloseCase cases[] = {
        {"Esc, Yes", false, MsgBox::IdYes, true, false},
        {"Esc, No", false, MsgBox::IdNo, false, false},
        {"Esc, Cancel", false, MsgBox::IdCancel, false, true},
        {"close box, Yes", true, MsgBox::IdYes, true, false},
        {"close box, No", true, MsgBox::IdNo, false, false},
        {"close box, Cancel", true, MsgBox::IdCancel, false, true},
    };
    const char* typed[] = {"Start button", "Stop button", "Box sensor", "Counter reset"};
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        store.Clear();
        ui.shown.clear();
        ui.flags.clear();
        Open(ModelMode::QH);
        ClickCell(0, 2);
        for (const char* text : typed) {
            ASSERT_NE(Editor(), nullptr);
            test::TypeText(Editor(), QString::fromLatin1(text));
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        }
        ui.answers = {c.answer};
        if (c.closeBox) {
            dialog->close();
        } else {
            QTest::keyClick(Editor(), Qt::Key_Escape);
            QTest::keyClick(&List(), Qt::Key_Escape);
        }
        EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
        EXPECT_EQ(ui.flags, std::vector<unsigned>{MsgBox::YesNoCancel | MsgBox::IconQuestion});
        EXPECT_EQ(dialog->isVisible(), c.open);
        if (!c.open) {
            EXPECT_EQ(dialog->result(), c.saved ? QDialog::Accepted : QDialog::Rejected);
        }
        EXPECT_EQ(store.GetComment("X000"), c.saved ? "Start button" : "");
        EXPECT_EQ(store.GetComment("X003"), c.saved ? "Counter reset" : "");
        // Cancel keeps what was typed in the dialog.
        if (c.open) {
            EXPECT_EQ(Cell(3, 2), "Counter reset");
        }
    }
    // Without a typed comment Esc closes at once.
    ui.shown.clear();
    store.SetComment("X001", "kept");
    Open(ModelMode::QH);
    ClickCell(1, 2);
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QTest::keyClick(&List(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(store.GetComment("X001"), "kept");
}

// A one-line text pasted into an open comment cell goes in at its caret,
// over the selection, as in any text field; a Kangxi radical is stored as
// its ideograph.
TEST_F(DeviceCommentDialog, CtrlVInAnOpenCellPastesAtTheCaret) {
    struct CaretCase {
        const char* what;
        const char* clipboard;
        int caret; // -1: "ab" selected whole
        const char* cell;
    };
    const CaretCase cases[] = {
        {"after ab", "馬達", 2, "ab馬達"},
        {"between a and b", "馬達", 1, "a馬達b"},
        {"a line break at the end", "馬達\r\n", 2, "ab馬達"},
        {"over the selection", "馬達", -1, "馬達"},
        {"a Kangxi radical", "\u2FBA達", 2, "ab\u2FBA達"},
    };
    for (const CaretCase& c : cases) {
        SCOPED_TRACE(c.what);
        Open(ModelMode::QH);
        ClickCell(7, 2);
        ASSERT_NE(Editor(), nullptr);
        test::TypeText(Editor(), QStringLiteral("ab"));
        if (c.caret >= 0)
            Editor()->setCursorPosition(c.caret);
        else
            Editor()->selectAll();
        ui.SetClipboardText(c.clipboard);
        QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_NE(Editor(), nullptr) << "the cell stays open";
        EXPECT_EQ(Editor()->text(), QString::fromUtf8(c.cell));
        EXPECT_TRUE(ui.shown.empty());
        ClickControl(Dlg::kIdConfirm);
        EXPECT_EQ(store.GetComment("X007"), std::string(c.cell));
        EXPECT_EQ(store.GetComment("X010"), "") << "no line went to a row below";
    }
}

// A comment read from a file of the other code page shows its characters:
// a cell opened and closed keeps it, a character added goes with it, and
// nothing is asked.
TEST_F(DeviceCommentDialog, ACellOpenedAndClosedKeepsItsText) {
    store.SetComment("X003", "臺北");
    store.SetComment("X004", "臺北");
    Open(ModelMode::QH);
    EXPECT_EQ(Cell(3, 2), std::string("臺北"));
    ClickCell(3, 2);
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    ASSERT_NE(Editor(), nullptr);
    Editor()->end(false);
    test::TypeText(Editor(), QStringLiteral("站"));
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(ui.shown.empty());
    ClickControl(Dlg::kIdConfirm);
    EXPECT_EQ(store.GetComment("X003"), "臺北");
    EXPECT_EQ(store.GetComment("X004"), "臺北站");
}

} // namespace
} // namespace qv
