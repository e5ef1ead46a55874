/*
 * Drives three list controls with simulated keys, presses and scroll bar actions, and compares the
 * cells, the focus and the calls logged by a recording owner. Most editor tests take one path:
 * EditSubItem opens an editor over a cell, keys are typed into it, and moving the focus to another
 * widget makes it check and store its text. The owner can refuse a text at that point, which
 * brings the editor back. Each list has its own fixture, and the key list is run in two modes, one
 * recording key combinations and one taking numbers.
 */
#include "ListTestWindow.h"
#include "controls/EditListLogic.h"
#include "controls/ui/CEditListCtrl.h"
#include "controls/ui/CKeyCellEdit.h"
#include "controls/ui/CKeyListCtrl.h"
#include "controls/ui/CListCellEdit.h"
#include "controls/ui/CMonitorListCtrl.h"
#include "core/catalogue/InstrCatalogue.h"
#include "instructions/CreateElementByMnemonic.h"

#include <QAction>
#include <QScrollBar>
#include <QWheelEvent>

namespace qv {
namespace {

using test::ListTestWindow;

// Holds an edit list of four operand rows tied to a MOV element. Only row 1 starts with a value,
// D0, so a test can tell an untouched cell from a changed one.
class EditListWidget : public ::testing::Test {
protected:
    EditListWidget() {
        block = CreateElementByMnemonic("MOV", 0, 0);
        w.list->m_pElement = block.get();
        w.Columns({60, 90, 140});
        const char* roles[] = {"EN", "S", "ENO", "D"};
        for (int32_t r = 0; r < 4; ++r) {
            w.list->InsertItem(r, roles[r]);
            w.list->SetItemText(r, 2, r == 1 ? "D0" : "");
        }
    }
    // Opens an editor over an operand cell, as the block dialog does.
    CListCellEdit* Edit(int32_t row, int32_t operand) {
        CListCellEdit* e = w.list->EditSubItem(row, 2);
        // ASSERT_NE cannot be used in a function that returns a value, so a null editor is only
        // recorded as a failure here, and the check below keeps it from being dereferenced.
        EXPECT_NE(e, nullptr);
        if (e) {
            e->m_pElement = block.get();
            e->m_nOperand = operand;
        }
        return e;
    }
    void Leave() {
        // Losing the focus is what makes the editor store its text and close. Pending events are
        // run as well, so the caller can look at the cell and at OpenEditor straight away.
        w.other->setFocus();
        QApplication::processEvents();
    }

    // Declared before the window because members are destroyed in reverse order: the list holds a
    // raw pointer to the element and must go first.
    std::unique_ptr<CElement> block;
    ListTestWindow<CEditListCtrl> w;
};

TEST_F(EditListWidget, ANumberBecomesAKConstantAndAnEmptyOperandQuestionMarks) {
    ASSERT_NE(block, nullptr);
    CListCellEdit* e = Edit(1, 0);
    EXPECT_EQ(e->objectName(), QStringLiteral("1008"));
    // The cell held D0, so the K12 expected below shows two things: typing replaces the old text,
    // and a bare number gets its K when the editor is left.
    QTest::keyClicks(e, "12");
    Leave();
    EXPECT_EQ(w.list->GetItemText(1, 2), "K12");
    EXPECT_EQ(w.owner.Starting("hidetip").size(), 1u);
    EXPECT_EQ(w.list->OpenEditor(), nullptr);

    e = Edit(3, 100);
    QTest::keyClick(e, Qt::Key_Backspace);
    Leave();
    EXPECT_EQ(w.list->GetItemText(3, 2), "??");
}

TEST_F(EditListWidget, EscLeavesTheCellAsItWas) {
    CListCellEdit* e = Edit(1, 0);
    QTest::keyClicks(e, "D5");
    QTest::keyClick(e, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(w.list->GetItemText(1, 2), "D0");
    EXPECT_EQ(w.Focus(), w.list);
    EXPECT_EQ(w.list->OpenEditor(), nullptr);
}

TEST_F(EditListWidget, EnterReportsAndStaysTabDoesNothing) {
    CListCellEdit* e = Edit(1, 0);
    QTest::keyClicks(e, "D7");
    // Enter stores D7 while the editor stays open, so the cell can be checked without leaving it.
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(w.list->GetItemText(1, 2), "D7");
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(w.list->OpenEditor(), e);
    EXPECT_EQ(w.Focus(), e);
}

TEST_F(EditListWidget, PressesGoToTheOwnerAndBrowseBoxesShow) {
    w.Click(w.CellCentre(1, 1));
    EXPECT_EQ(w.owner.Starting("lbuttondown").size(), 1u);
    EXPECT_EQ(w.list->Content().SelectedCount(), 0);
    const QImage shot = w.list->viewport()->grab().toImage();
    for (int32_t row : BrowseBoxRows(block->m_typeCode)) {
        const Rect cell = w.list->Geometry().SubItemRect(row, 2);
        // The browse box sits at the right end of column 2. Both samples are taken at half the
        // row's height: a dark one 19 pixels in from the right edge, and a white one inside the
        // box at 10.
        EXPECT_EQ(shot.pixelColor(cell.right - 19, (cell.top + cell.bottom) / 2), QColor(0, 0, 0)) << row;
        EXPECT_EQ(shot.pixelColor(cell.right - 10, (cell.top + cell.bottom) / 2), QColor(255, 255, 255))
            << row;
    }
    w.list->m_bNarrowEditColumn2 = 1;
    CListCellEdit* e = Edit(3, 100);
    const Rect cell = w.list->Geometry().CellRect(3, 2);
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to compare it with the
    // cell's edge. The narrowed editor leaves 18 pixels free at the right.
    EXPECT_EQ(e->geometry().right() + 1, cell.right - 18);
    w.SaveScreenshot("edit_list");
}

TEST_F(EditListWidget, VerticalScrollingIsReportedFirst) {
    // Rows 4 to 39 bring the list to 40, so that the scroll bar has room for a step.
    for (int32_t r = 4; r < 40; ++r)
        w.list->InsertItem(r, "x");
    QApplication::processEvents();
    w.list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w.owner.Starting("vscroll"), (std::vector<std::string>{"vscroll 1 1"}));
    EXPECT_EQ(w.Focus(), w.list);
}

class KeyListWidget : public ::testing::Test {
protected:
    // The mode is a parameter so that a derived fixture can reuse these rows. The default of 1
    // gives the key recording editor and also lets the test framework create the fixture without
    // arguments.
    explicit KeyListWidget(int32_t mode = 1) {
        w.list->Keys().m_nMode = mode;
        w.Columns({60, 90, 110, 60, 60});
        for (int32_t r = 0; r < 20; ++r) {
            w.list->InsertItem(r, std::to_string(r));
            w.list->SetItemText(r, 1, "cmd " + std::to_string(r));
            // Row 2 alone starts with F3, which lets a test tell an ignored key (still F3) from
            // one that clears the text.
            w.list->SetItemText(r, 2, r == 2 ? "F3" : "");
        }
    }
    // Gives null when no editor is open. Ask again after a key that may move or close the editor,
    // since an earlier pointer may no longer be the open one.
    CKeyCellEdit* Editor() const { return dynamic_cast<CKeyCellEdit*>(w.list->OpenEditor()); }
    CKeyCellEdit* Edit(int32_t row, int32_t column) {
        CKeyCellEdit* e = w.list->EditSubItem(row, column);
        EXPECT_NE(e, nullptr);
        return e;
    }
    void Leave() {
        w.other->setFocus();
        QApplication::processEvents();
    }

    ListTestWindow<CKeyListCtrl> w;
};

TEST_F(KeyListWidget, CtrlShiftF5IsRecorded) {
    CKeyCellEdit* e = Edit(4, 2);
    QTest::keyPress(e, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(e->text(), QStringLiteral("Ctrl+"));
    QTest::keyPress(e, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(e, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    // F5 has completed the combination, so letting go of the modifiers must not clear it. A
    // modifier released without any key does clear the text, as the first case of the next test
    // shows.
    QTest::keyRelease(e, Qt::Key_Shift, Qt::ControlModifier);
    QTest::keyRelease(e, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(e->text(), QStringLiteral("Ctrl+Shift+F5"));
    EXPECT_EQ(e->cursorPosition(), e->text().size());
    Leave();
    EXPECT_EQ(w.list->GetItemText(4, 2), "Ctrl+Shift+F5");
    // The owner is asked once, on leaving, and not for the partial texts such as Ctrl+ shown on
    // the way.
    EXPECT_EQ(w.owner.Starting("parsekey"), (std::vector<std::string>{"parsekey Ctrl+Shift+F5"}));
}

TEST_F(KeyListWidget, SingleKeysAndModifiersAlone) {
    struct Case {
        const char* what;
        std::function<void(QWidget*)> keys;
        const char* text;
    };
    // Every case starts from F3. A result of F3 means the keys were ignored, as with a plain Y,
    // while an empty one means the text was cleared. A digit is recorded alone, but a letter needs
    // a modifier: Y does nothing and Shift+Y is taken.
    const Case cases[] = {
        {"Shift pressed and released",
         [](QWidget* e) {
             QTest::keyPress(e, Qt::Key_Shift, Qt::ShiftModifier);
             QTest::keyRelease(e, Qt::Key_Shift, Qt::NoModifier);
         },
         ""},
        {"7 alone", [](QWidget* e) { QTest::keyClick(e, Qt::Key_7); }, "7"},
        {"Y alone", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Y); }, "F3"},
        {"Space", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Space); }, "F3"},
        {"Shift+Y", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Y, Qt::ShiftModifier); }, "Shift+Y"},
        {"Ctrl+2 on the keypad",
         [](QWidget* e) { QTest::keyClick(e, Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier); },
         "Ctrl+2"},
        {"Backspace", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Backspace); }, ""},
        {"Delete", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Delete); }, ""},
        {"arrows and Home",
         [](QWidget* e) {
             QTest::keyClick(e, Qt::Key_Left);
             QTest::keyClick(e, Qt::Key_Home);
             QTest::keyClick(e, Qt::Key_PageDown);
         },
         "F3"},
        {"Tab, Enter and Esc",
         [](QWidget* e) {
             QTest::keyClick(e, Qt::Key_Tab);
             QTest::keyClick(e, Qt::Key_Return);
             QTest::keyClick(e, Qt::Key_Escape);
         },
         "F3"},
    };
    for (const Case& c : cases) {
        CKeyCellEdit* e = Edit(2, 2);
        c.keys(e);
        EXPECT_EQ(e->text().toStdString(), c.text) << c.what;
        // Tab, Enter and Esc do not close the editor in this mode either, so the same object must
        // still be open.
        EXPECT_EQ(w.list->OpenEditor(), e) << c.what;
        Leave();
        // Leaving has stored the case's result in the cell, so F3 is put back for the next one.
        w.list->SetItemText(2, 2, "F3");
    }
}

TEST_F(KeyListWidget, F10IsRecordedNotTakenByTheWindow) {
    int triggered = 0;
    auto* action = new QAction(w.window.get());
    action->setShortcut(QKeySequence(Qt::Key_F10));
    // A window shortcut fires wherever the focus is inside the window, so the editor has to claim
    // F10 before the action gets it.
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, [&] { ++triggered; });
    w.window->addAction(action);
    CKeyCellEdit* e = Edit(5, 2);
    QTest::keyClick(e, Qt::Key_F10);
    EXPECT_EQ(e->text(), QStringLiteral("F10"));
    EXPECT_EQ(triggered, 0);
    QTest::keyClick(e, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(e->text(), QStringLiteral("Shift+F10"));
    // Outside the editor the window's shortcut works.
    Leave();
    // This press shows that the shortcut does work, which gives the zero count inside the editor
    // its meaning.
    QTest::keyClick(w.other, Qt::Key_F10);
    EXPECT_EQ(triggered, 1);
}

TEST_F(KeyListWidget, ARefusedKeyKeepsTheEditorOpenWithTheCheckedText) {
    w.owner.refusedKeyText = "Ctrl+K";
    w.owner.correctedKeyText = "Ctrl+K!";
    CKeyCellEdit* e = Edit(6, 2);
    QTest::keyClick(e, Qt::Key_K, Qt::ControlModifier);
    // Leaving asks the owner, who refuses Ctrl+K and supplies another text. The editor then takes
    // the focus back and shows that text selected, and the cell is not written.
    Leave();
    EXPECT_EQ(w.list->OpenEditor(), e);
    EXPECT_EQ(w.Focus(), e);
    EXPECT_EQ(e->text(), QStringLiteral("Ctrl+K!"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("Ctrl+K!"));
    EXPECT_EQ(w.list->GetItemText(6, 2), "");
    // Modifiers without a key become no key at all.
    w.owner.refusedKeyText = "\x01";
    // Control is pressed and not released, so the editor is left while it holds a modifier without
    // a key. The refused text set above no longer matches, so this time the owner accepts.
    QTest::keyPress(e, Qt::Key_Control, Qt::ControlModifier);
    Leave();
    EXPECT_EQ(w.list->GetItemText(6, 2), "");
    // The trailing space is part of the expected call: the owner is asked even for an empty key
    // text.
    EXPECT_EQ(w.owner.Starting("parsekey").back(), "parsekey ");
}

TEST_F(KeyListWidget, RowsArePaintedInColumnColoursWithPictures) {
    w.list->Keys().m_nHighlightRow = 3;
    w.list->viewport()->update();
    const QImage shot = w.list->viewport()->grab().toImage();
    const Rect pink = w.list->Geometry().CellRect(1, 2);
    // The colours are read near the lower right corner of each cell, where the background shows
    // and not the text.
    EXPECT_EQ(shot.pixelColor(pink.right - 4, pink.bottom - 3), QColor(255, 192, 192));
    const Rect grey = w.list->Geometry().CellRect(1, 0);
    EXPECT_EQ(shot.pixelColor(grey.right - 4, grey.bottom - 3), QColor(192, 192, 192));
    const Rect blue = w.list->Geometry().CellRect(1, 4);
    EXPECT_EQ(shot.pixelColor(blue.right - 4, blue.bottom - 3), QColor(192, 195, 255));
    const Rect high = w.list->Geometry().CellRect(3, 3);
    // Row 3 is the highlighted row, and its colour replaces the one its column would have.
    EXPECT_EQ(shot.pixelColor(high.right - 4, high.bottom - 3), QColor(200, 255, 255));
    // The picture of row 0 sits 14 pixels into column 1.
    const Rect picture = w.list->Geometry().CellRect(0, 1);
    // One more pixel to the right and 7 down lands inside the picture, so anything but the grey
    // background will do.
    EXPECT_NE(shot.pixelColor(picture.left + 14 + 1, picture.top + 7), QColor(192, 192, 192));
    w.SaveScreenshot("key_list_hotkeys");
}

TEST_F(KeyListWidget, PressesWheelAndScrollingReachTheOwner) {
    w.Click(w.CellCentre(2, 1));
    EXPECT_EQ(w.owner.Starting("lbuttondown").size(), 1u);
    EXPECT_EQ(w.list->Content().SelectedCount(), 0); // the list ignores the press
    QTest::mouseDClick(w.list->viewport(), Qt::LeftButton, {}, w.CellCentre(2, 1));
    EXPECT_EQ(w.owner.Starting("lbuttondblclk").size(), 1u);
    QApplication::processEvents();
    const QPoint at = w.CellCentre(2, 1);
    // The wheel event is built by hand to carry Ctrl and a turn of -120, one notch down. The owner
    // gets the Ctrl key as flag 8 and the turn unchanged.
    QWheelEvent wheel(at, w.list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.list->viewport(), &wheel);
    EXPECT_EQ(w.owner.Starting("wheel"), (std::vector<std::string>{"wheel 8 -120"}));
    EXPECT_EQ(w.Focus(), w.list);
}

// The same list and rows in mode 0, where the editor takes numbers instead of recording keys.
class NumberListWidget : public KeyListWidget {
protected:
    NumberListWidget() : KeyListWidget(0) {}
};

TEST_F(NumberListWidget, RefusesTextBeyondTheRangeWhileTyping) {
    struct Case {
        const char* keys;
        const char* text;
    };
    // The range is -32768 to 65535, and a key that would leave it is dropped. For 70000 the first
    // four keys give 7000, and the last 0 would make 70000, so it is refused. In 1-2 the minus is
    // refused because it is not the first character, which leaves 12.
    const Case cases[] = {{"70000", "7000"},  {"-40000", "-4000"}, {"-32768", "-32768"},
                          {"65535", "65535"}, {"1-2", "12"},       {"x5", "5"}};
    for (const Case& c : cases) {
        w.list->SetItemText(4, 2, "");
        CKeyCellEdit* e = Edit(4, 2);
        QTest::keyClicks(e, c.keys);
        EXPECT_EQ(e->text().toStdString(), c.text) << c.keys;
        Leave();
        EXPECT_EQ(w.list->GetItemText(4, 2), c.text) << c.keys;
    }
}

TEST_F(NumberListWidget, TheDialogMayRefuseTheValueOnLeaving) {
    w.owner.maxValue = 100;
    CKeyCellEdit* e = Edit(4, 2);
    // 500 passes the check made while typing, since it is below 65535, and is only refused by the
    // owner's limit of 100 on leaving.
    QTest::keyClicks(e, "500");
    Leave();
    EXPECT_EQ(w.list->OpenEditor(), e);
    EXPECT_EQ(w.Focus(), e);
    EXPECT_EQ(e->selectedText(), QStringLiteral("500"));
    EXPECT_EQ(w.list->GetItemText(4, 2), "");
    // The refused text came back selected, so one Backspace removes all of it.
    QTest::keyClick(e, Qt::Key_Backspace);
    // A minus alone is a valid start of a number but not a value; on leaving it becomes 0, and
    // that is what the owner is asked about.
    QTest::keyClick(e, Qt::Key_Minus);
    Leave();
    EXPECT_EQ(w.list->GetItemText(4, 2), "0");
    EXPECT_EQ(w.owner.Starting("inrange"), (std::vector<std::string>{"inrange 500", "inrange 0"}));
}

TEST_F(NumberListWidget, EscLeavesTheCellAndIsNotChecked) {
    // With this limit 999 would be refused on leaving, so an editor that closes without any
    // inrange call shows that Esc skips the check.
    w.owner.maxValue = 100;
    w.list->SetItemText(4, 2, "12");
    CKeyCellEdit* e = Edit(4, 2);
    QTest::keyClicks(e, "999");
    QTest::keyClick(e, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(w.list->GetItemText(4, 2), "12");
    EXPECT_EQ(w.list->OpenEditor(), nullptr);
    EXPECT_TRUE(w.owner.Starting("inrange").empty());
}

TEST_F(NumberListWidget, KeysMoveTheEditor) {
    struct Case {
        int32_t row, column;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int32_t toRow, toColumn;
    };
    // Taken from the list because it depends on the window's height. The PageDown case expects row
    // 4 + page, and the last row is 19, so the window must not show more than 15 rows.
    const int32_t page = w.list->Geometry().CountPerPage();
    // The editor moves between columns 1 and 2 only: Tab in column 2 and Backtab in column 1 leave
    // it where it is. Moves upwards stop at row 0.
    const Case cases[] = {
        {4, 2, Qt::Key_Up, {}, 3, 2},
        {0, 2, Qt::Key_Up, {}, 0, 2},
        {4, 2, Qt::Key_Down, {}, 5, 2},
        {4, 2, Qt::Key_End, Qt::ControlModifier, 19, 2},
        {4, 2, Qt::Key_Home, Qt::ControlModifier, 0, 2},
        {4, 2, Qt::Key_PageDown, {}, 4 + page, 2},
        {4, 2, Qt::Key_PageUp, {}, 0, 2},
        {4, 1, Qt::Key_Tab, {}, 4, 2},
        {4, 2, Qt::Key_Tab, {}, 4, 2},
        {4, 2, Qt::Key_Backtab, Qt::ShiftModifier, 4, 1},
        {4, 1, Qt::Key_Backtab, Qt::ShiftModifier, 4, 1},
        {4, 2, Qt::Key_Return, {}, 4, 2},
    };
    for (const Case& c : cases) {
        Edit(c.row, c.column);
        QTest::keyClick(Editor(), c.key, c.mods);
        QApplication::processEvents();
        // The editor is looked up again because a move may have replaced it. Enter and the moves
        // that lead nowhere must also leave one open.
        ASSERT_NE(Editor(), nullptr) << c.row << " " << c.key;
        EXPECT_EQ(Editor()->Row(), c.toRow) << c.row << " " << c.key;
        EXPECT_EQ(Editor()->Column(), c.toColumn) << c.row << " " << c.key;
    }
}

TEST_F(NumberListWidget, PastesAreReported) {
    CKeyCellEdit* e = Edit(4, 2);
    // The test puts nothing on the clipboard, so only the report counts here and not the text.
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.owner.Starting("paste").size(), 1u);
    w.SaveScreenshot("key_list_numbers");
}

class MonitorListWidget : public ::testing::Test {
protected:
    MonitorListWidget() {
        w.Columns({50, 80, 80});
        for (int32_t r = 0; r < 40; ++r) {
            w.list->InsertItem(r, std::to_string(r));
            // Rows 0, 10, 20 and 30 have a text in column 1 and are the marked rows; the others
            // are blank there. Scrolling depends on these marks.
            w.list->SetItemText(r, 1, r % 10 == 0 ? "D" + std::to_string(r) : "");
        }
        QApplication::processEvents();
    }
    ListTestWindow<CMonitorListCtrl> w;
};

TEST_F(MonitorListWidget, LineDownStopsOnABlankTopRow) {
    QScrollBar* bar = w.list->verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w.list->TopIndex(), 1); // row 0 is marked
    // The top row is now 1, which is blank, so neither a line step nor the page step after it goes
    // further down. Stepping up is still allowed.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w.list->TopIndex(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w.list->TopIndex(), 1);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(w.list->TopIndex(), 0);
}

TEST_F(MonitorListWidget, LettingGoOfTheThumbBacksUpToAMarkedRow) {
    struct Case {
        int32_t dropped, top;
    };
    // A drop on row 14 backs up to the marked row 10, and the view then starts two rows above it,
    // at 8. A drop on 7 backs up to row 0, where nothing lies above, so the top is 0.
    const Case cases[] = {{10, 8}, {14, 8}, {7, 0}, {0, 0}};
    QScrollBar* bar = w.list->verticalScrollBar();
    for (const Case& c : cases) {
        // The slider is held down while it moves, and letting it go is the release that makes the
        // list back up.
        bar->setSliderDown(true);
        bar->setSliderPosition(c.dropped);
        bar->setSliderDown(false);
        EXPECT_EQ(w.list->TopIndex(), c.top) << c.dropped;
    }
    w.SaveScreenshot("monitor_list");
}

TEST_F(MonitorListWidget, RightPressesGoToTheOwner) {
    QTest::mouseClick(w.list->viewport(), Qt::RightButton, {}, w.CellCentre(2, 1));
    EXPECT_EQ(w.owner.Starting("rbuttondown").size(), 1u);
    EXPECT_EQ(w.list->Content().SelectedCount(), 0);
    // Unlike the right press, a left press is handled by this list itself and selects the row.
    w.Click(w.CellCentre(2, 1));
    EXPECT_EQ(w.list->Content().NextSelected(), 2);
}

} // namespace
} // namespace qv
