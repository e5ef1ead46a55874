// The ladder view as an editor in the real main window: keys of the hot-key
// table and the entry dialog build a rung, the mouse moves the cursor,
// selects and opens the popup menu, and the edit commands undo, redo, copy
// and paste through the view's command map.
#include "controls/ui/CIOComboBox.h"
#include "core/ladder/LadderCellPainter.h"
#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "document/ReplaceTarget.h"
#include "editors/ladder/LadderClipboardFile.h"
#include "editors/ladder/LadderCommentTools.h"
#include "editors/ladder/LadderEditCommands.h"
#include "editors/ladder/LadderKeyHandler.h"
#include "editors/ladder/LadderZoom.h"
#include "editors/ladder/ui/CElementCommentDlg.h"
#include "editors/ladder/ui/CLadderIODlg.h"
#include "editors/ladder/ui/CMaxColumnsDlg.h"
#include "editors/ladder/ui/COutputCommentDlg.h"
#include "editors/ladder/ui/LadderViewFixture.h"
#include "hotkeys/HotKeyEntry.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/LadderRowText.h"
#include "support/ui/Screenshot.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

namespace qv::test {
namespace {

constexpr uint32_t kUndo = 57643;
constexpr uint32_t kRedo = 32796;
constexpr uint32_t kCut = 57635;
constexpr uint32_t kCopy = 57634;
constexpr uint32_t kPaste = 57637;

class LadderViewEditing : public LadderViewWindow {
protected:
    // Answers the next entry dialog with a statement (OK), or cancels it.
    void AnswerEntry(const QString& statement, bool* seen = nullptr, int32_t* picture = nullptr) {
        WhenModal<CLadderIODlg>(
            [statement, picture](CLadderIODlg& dialog) {
                if (picture) *picture = dialog.initialPicture;
                if (statement.isEmpty()) {
                    dialog.reject();
                    return;
                }
                auto* box = FindControl<CIOComboBox>(dialog, CLadderIODlg::kStatementBoxId);
                ASSERT_NE(box, nullptr);
                box->lineEdit()->setText(statement);
                box->hidePopup();
                QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
                if (dialog.isVisible()) {
                    ADD_FAILURE() << "the dialog refused " << statement.toStdString() << ": "
                                  << dialog.ErrorCode();
                    dialog.reject();
                }
            },
            seen);
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        view->setFocus();
        QTest::keyClick(view, key, modifiers);
        QApplication::processEvents();
    }

    std::string Row(int32_t row) { return DescribeRow(*Program().GetRow(row)); }
};

const std::vector<std::string> kTwoRungs = {"LD X000", "OUT Y000", "LD X001", "OUT Y001", "END"};

TEST_F(LadderViewEditing, KeysOfTheHotKeyTableAndTheEntryDialogBuildARung) {
    CLadderProgram& program = Program();
    const size_t statesBefore = view->UndoHistory().UndoStateCount();
    program.cursorRow = 0;
    program.cursorColumn = 0;
    // F9: the open contact key of the default table.
    bool seen = false;
    int32_t picture = -1;
    AnswerEntry(QStringLiteral("X000"), &seen, &picture);
    Key(Qt::Key_F9);
    EXPECT_TRUE(seen);
    EXPECT_EQ(picture, 1);
    // Ctrl+F11: the coil key.
    seen = false;
    AnswerEntry(QStringLiteral("Y000"), &seen, &picture);
    Key(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_TRUE(seen);
    EXPECT_EQ(picture, 5);
    const std::string row = Row(0);
    EXPECT_NE(row.find("X:X000"), std::string::npos) << row;
    EXPECT_NE(row.find("(:Y000"), std::string::npos) << row;
    // Each placement is an undo state of its own.
    EXPECT_EQ(view->UndoHistory().UndoStateCount(), statesBefore + 2);
    SaveScreenshot(window, QStringLiteral("ladder_view_typed_rung"));
}

// An instruction typed in capitals: Shift+L opens the entry dialog holding
// the L, the rest is typed there with Shift for its capitals, and OK
// places the whole statement.
TEST_F(LadderViewEditing, AnInstructionTypedInCapitalsWithShiftIsPlaced) {
    CLadderProgram& program = Program();
    program.cursorRow = 0;
    program.cursorColumn = 0;
    QString opened;
    bool seen = false;
    WhenModal<CLadderIODlg>(
        [&opened](CLadderIODlg& dialog) {
            auto* box = FindControl<CIOComboBox>(dialog, CLadderIODlg::kStatementBoxId);
            ASSERT_NE(box, nullptr);
            QLineEdit* edit = box->lineEdit();
            opened = edit->text();
            QTest::keyClick(edit, Qt::Key_D, Qt::ShiftModifier);
            QTest::keyClick(edit, Qt::Key_Space);
            QTest::keyClick(edit, Qt::Key_X, Qt::ShiftModifier);
            QTest::keyClick(edit, Qt::Key_0);
            box->hidePopup();
            QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the dialog refused " << edit->text().toStdString();
                dialog.reject();
            }
        },
        &seen);
    Key(Qt::Key_L, Qt::ShiftModifier);
    ASSERT_TRUE(seen);
    EXPECT_EQ(opened, QStringLiteral("L"));
    const std::string row = Row(0);
    EXPECT_NE(row.find("X:X000"), std::string::npos) << row;
}

TEST_F(LadderViewEditing, ACancelledEntryDialogPlacesNothing) {
    Fill(kTwoRungs);
    Program().cursorRow = 0;
    Program().cursorColumn = 1;
    const std::string before = Row(0);
    bool seen = false;
    AnswerEntry(QString(), &seen);
    Key(Qt::Key_F9);
    EXPECT_TRUE(seen);
    EXPECT_EQ(Row(0), before);
}

TEST_F(LadderViewEditing, EveryOpenerPlacesTheEntryDialogAsF9DoesAndCancelChangesNothing) {
    const struct {
        const char* name;
        int32_t row;
        int32_t column;
        Qt::Key key;
    } cases[] = {
        {"F9 on a contact", 0, 0, Qt::Key_F9},
        {"Enter on an empty cell", 4, 0, Qt::Key_Return},
        {"Enter on an instruction", 0, 4, Qt::Key_Return},
    };
    // Top-left corners: a dialog that opens with its details grows downwards.
    std::vector<QPoint> centres;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(kTwoRungs);
        window.Frame().SetModified(false);
        Program().cursorRow = std::min(c.row, Program().rowCount - 1);
        Program().cursorColumn = c.column;
        QRect placed;
        bool seen = false;
        WhenModal<CLadderIODlg>(
            [&placed](CLadderIODlg& dialog) {
                placed = dialog.frameGeometry();
                QTest::keyClick(&dialog, Qt::Key_Escape);
            },
            &seen);
        Key(c.key);
        ASSERT_TRUE(seen);
        centres.push_back(placed.topLeft());
        EXPECT_FALSE(window.Frame().IsModified()) << "a cancelled entry changes nothing";
    }
    for (const QPoint& centre : centres) {
        EXPECT_NEAR(centre.x(), centres.front().x(), 2);
        EXPECT_NEAR(centre.y(), centres.front().y(), 2);
    }
}

TEST_F(LadderViewEditing, ARefusedEditShowsTheLadderErrorText) {
    CLadderProgram& program = Fill(kTwoRungs);
    // A contact on the last cell of the last row is refused with ladder
    // error 31.
    program.cursorRow = program.rowCount - 1;
    program.cursorColumn = program.GetRow(program.cursorRow)->CellCount() - 2;
    Key(Qt::Key_F9);
    EXPECT_EQ(view->ErrorCode(), 31);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back(), CResTextService::Instance()->FindLadErrorStr(31));
    EXPECT_EQ(view->ErrorText(), ui.shown.back());
}

TEST_F(LadderViewEditing, InsertSwitchesTheModeTextOfTheStatusPane) {
    const QString overwrite = window.StatusPaneText(5);
    Key(Qt::Key_Insert);
    EXPECT_EQ(view->Keys().InsertMode(), 1);
    EXPECT_NE(window.StatusPaneText(5), overwrite);
    Key(Qt::Key_Insert);
    EXPECT_EQ(window.StatusPaneText(5), overwrite);
}

TEST_F(LadderViewEditing, AClickMovesTheCursorAPressBesideTheCellsDoesNotAndOneBelowGoesToTheLastRow) {
    CLadderProgram& program = Fill(kTwoRungs);
    program.cursorRow = 0;
    program.cursorColumn = -1;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(1, 0));
    EXPECT_EQ(program.cursorRow, 1);
    EXPECT_EQ(program.cursorColumn, 0);
    // Right of the widest row's output column: no used cell there.
    const QPoint output = CellPoint(0, program.GetRowCellCount(0) - 2);
    const QPoint beside(output.x() + 2 * view->Painter().Geometry().cellWidth, output.y());
    ASSERT_LT(beside.x(), view->viewport()->width());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, beside);
    EXPECT_EQ(program.cursorRow, 1);
    EXPECT_EQ(program.cursorColumn, 0);
    // Far below the last row: the cursor goes to its step number.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, view->viewport()->height() - 5));
    EXPECT_EQ(program.cursorRow, program.rowCount - 1);
    EXPECT_EQ(program.cursorColumn, -1);
}

// Networks copied down the step-number column and pasted after a click in
// the empty area under the program are added after the last one; none is
// written over (the cursor stood on the last row dragged over).
TEST_F(LadderViewEditing, NetworksPastedAfterAClickBelowTheProgramAreAddedAtTheEnd) {
    CLadderProgram& program = Fill({"LD X000", "OUT Y000", "LD X001", "OUT Y001", "LD X002", "OUT Y002"});
    const std::vector<std::string> before = DescribeRows(program);
    ASSERT_EQ(before.size(), 4u);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, CellPoint(0, -1));
    QTest::mouseMove(view->viewport(), CellPoint(1, -1));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, CellPoint(1, -1));
    ASSERT_FALSE(view->Selection().Empty());
    Key(Qt::Key_C, Qt::ControlModifier);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, view->viewport()->height() - 5));
    EXPECT_TRUE(view->Selection().Empty());
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(DescribeRows(program),
              (std::vector<std::string>{before[0], before[1], before[2], before[0], before[1], before[3]}));
    view->viewport()->repaint();
    SaveScreenshot(window, QStringLiteral("ladder_view_rows_pasted_at_the_end"));
}

// Networks pasted over networks selected down the step-number column take
// the place of exactly the selected ones, whichever way the drag went and
// however many networks were copied; the cursor, left on the row where the
// drag ended, does not move the paste onto the network below. Undo gives the
// networks back.
TEST_F(LadderViewEditing, NetworksPastedOverSelectedNetworksReplaceThem) {
    const std::vector<std::string> three = {"LD X000",  "OUT Y000", "LD X001",
                                            "OUT Y001", "LD X002",  "OUT Y002"};
    // X0, X1, X5, (X2 OR X3), X4: the fourth network takes rows 3 and 4.
    const std::vector<std::string> branched = {"LD X000",  "OUT Y000", "LD X001", "OUT Y001",
                                               "LD X005",  "OUT Y005", "LD X002", "OR X003",
                                               "OUT Y002", "LD X004",  "OUT Y004"};
    const struct {
        const char* name;
        const std::vector<std::string>& program;
        int32_t copyTo;           // rows 0 to copyTo copied
        int32_t dragFrom, dragTo; // the rows selected for the paste
        std::vector<int32_t> expected;
    } cases[] = {
        {"the copied rows at once, down", three, 1, 0, 1, {0, 1, 2, 3}},
        {"the copied rows at once, up", three, 1, 1, 0, {0, 1, 2, 3}},
        {"the rows below, down", three, 1, 1, 2, {0, 0, 1, 3}},
        {"the rows below, up", three, 1, 2, 1, {0, 0, 1, 3}},
        {"three networks over two, a two-row network below", branched, 2, 1, 2, {0, 0, 1, 2, 3, 4, 5, 6}},
    };
    auto drag = [this](int32_t from, int32_t to) {
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, CellPoint(from, -1));
        QTest::mouseMove(view->viewport(), CellPoint(to, -1));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, CellPoint(to, -1));
        ASSERT_FALSE(view->Selection().Empty());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLadderProgram& program = Fill(c.program);
        view->TakeUndoSnapshot();
        const std::vector<std::string> before = DescribeRows(program);
        drag(0, c.copyTo);
        Key(Qt::Key_C, Qt::ControlModifier);
        if (c.dragFrom != 0 || c.dragTo != c.copyTo) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(0, 0));
            drag(c.dragFrom, c.dragTo);
        }
        Key(Qt::Key_V, Qt::ControlModifier);
        std::vector<std::string> expected;
        for (const int32_t row : c.expected)
            expected.push_back(before[size_t(row)]);
        EXPECT_EQ(DescribeRows(program), expected);
        EXPECT_TRUE(view->Selection().Empty());
        EXPECT_TRUE(window.RunCommand(kUndo));
        EXPECT_EQ(DescribeRows(Program()), before);
    }
}

// A click on a step number selects nothing: a copy or cut then says so and
// leaves the clipboard as it was, by key and by the Edit menu. Networks
// selected down the step-number column take no paste of cells that are not
// whole rows: they stay, and the paste says why.
TEST_F(LadderViewEditing, ACopyOfNothingKeepsTheClipboardAndNoPartialRowReplacesNetworks) {
    CLadderProgram& program = Fill({"LD X000", "OUT Y000", "LD X001", "OUT Y001", "LD X002", "OUT Y002"});
    view->TakeUndoSnapshot();
    const std::vector<std::string> before = DescribeRows(program);
    const std::string file = LadderClipboardPath(LadderClipboardFolder());
    auto fileRecords = [&file] {
        ClipRecordList records;
        EXPECT_TRUE(ReadLadderClipboardFile(file, records));
        std::vector<std::string> texts;
        for (const ClipRecord& record : records)
            texts.push_back(std::to_string(record.column) + ":" +
                            (record.cell ? record.cell->text : record.text));
        return texts;
    };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(0, 0));
    Key(Qt::Key_C, Qt::ControlModifier);
    const std::vector<std::string> contact = fileRecords();
    ASSERT_EQ(contact.size(), 1u);
    const std::string nothing = ResourceString(kLadderNothingToCopyText);
    const struct {
        const char* name;
        std::function<void()> copy;
    } ways[] = {
        {"Ctrl+C", [this] { Key(Qt::Key_C, Qt::ControlModifier); }},
        {"Edit > Copy", [this] { EXPECT_TRUE(window.RunCommand(kCopy)); }},
        {"Ctrl+X", [this] { Key(Qt::Key_X, Qt::ControlModifier); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ui.shown.clear();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(1, -1));
        EXPECT_TRUE(view->Selection().Empty());
        way.copy();
        EXPECT_EQ(ui.shown, std::vector<std::string>{nothing});
        EXPECT_EQ(fileRecords(), contact);
        EXPECT_EQ(DescribeRows(program), before);
    }

    ui.shown.clear();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, CellPoint(1, -1));
    QTest::mouseMove(view->viewport(), CellPoint(2, -1));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, CellPoint(2, -1));
    ASSERT_FALSE(view->Selection().Empty());
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(DescribeRows(program), before);
    const CResTextService* texts = CResTextService::Instance();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(ui.shown, std::vector<std::string>{texts->FindLadErrorStr(43)});
}

// A drag down the step-number column to the next network, with the comments
// shown: from a network's step number in a program never converted (a new
// one: the drag takes the block comment above the network along) and in
// one converted from IL statements (the program keeps the drag where it
// was pressed, so the comment is left out), and from the comment itself
// there. The comment row is drawn highlighted exactly when copy and cut
// take it, and a cut leaves it exactly when it is not drawn so. A paste on
// the first row emptied gives the program back; undo does too.
TEST_F(LadderViewEditing, CopyAndCutTakeTheBlockCommentExactlyWhenItIsDrawnSelected) {
    const QColor selectionColour(RedOf(kLadderSelectionColour), GreenOf(kLadderSelectionColour),
                                 BlueOf(kLadderSelectionColour));
    // Whether the viewport shows the row in the selection colour, looked
    // at in the middle of its width and half a text line below its top.
    auto drawnSelected = [this, &selectionColour](int32_t row) {
        view->viewport()->repaint();
        const QImage image = view->viewport()->grab().toImage();
        const int32_t w = view->Painter().Geometry().cellWidth;
        const QPoint point{w * 6 - view->horizontalScrollBar()->value(),
                           Program().GetRow(row)->yPosition +
                               LadderCommentLineHeight(LadderZoomFactor()) / 2 -
                               view->verticalScrollBar()->value()};
        return image.pixelColor(point) == selectionColour;
    };
    auto commentCopied = [] {
        ClipRecordList copied;
        EXPECT_TRUE(ReadLadderClipboardFile(LadderClipboardPath(LadderClipboardFolder()), copied));
        return std::any_of(copied.begin(), copied.end(), [](const ClipRecord& record) {
            return record.kind == ClipItemKind::BlockComment && record.text == "pump";
        });
    };
    const struct {
        const char* name;
        bool converted;
        int32_t pressRow; // 1: the comment, 2: the step number below it
        bool drawn;       // the comment drawn highlighted
    } cases[] = {
        {"never converted, from the step number", false, 2, true},
        {"converted from IL, from the step number", true, 2, false},
        {"converted from IL, from the comment", true, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLadderProgram& program = Fill({"LD X000", "OUT Y000", "* pump", "LD X001", "OUT Y001", "LD X002",
                                        "OUT Y002", "LD X003", "OUT Y003"});
        ASSERT_NE(program.convertedRowCells, 0);
        if (!c.converted) program.convertedRowCells = 0;
        // Show Comments on, all kinds of comment alike.
        if (program.commentDisplayFlags[kShowAllComments] != 0) {
            ASSERT_TRUE(window.RunCommand(LadderEditCommand::ShowAllComments));
        }
        ASSERT_TRUE(window.RunCommand(LadderEditCommand::ShowAllComments));
        view->TakeUndoSnapshot();
        const std::vector<std::string> before = DescribeRows(program);
        ASSERT_EQ(before[1], "* pump");
        view->viewport()->repaint();
        ASSERT_NE(program.GetRow(1)->yPosition, -1);

        QPoint press = CellPoint(c.pressRow, -1);
        if (c.pressRow == 1)
            press.setY(program.GetRow(1)->yPosition + LadderCommentLineHeight(LadderZoomFactor()) / 2 -
                       view->verticalScrollBar()->value());
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, press);
        QTest::mouseMove(view->viewport(), CellPoint(3, -1));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, CellPoint(3, -1));
        EXPECT_TRUE(drawnSelected(2));
        EXPECT_TRUE(drawnSelected(3));
        EXPECT_FALSE(drawnSelected(4));
        const bool drawn = drawnSelected(1);
        EXPECT_EQ(drawn, c.drawn);

        Key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(commentCopied(), drawn);
        EXPECT_EQ(drawnSelected(1), drawn);
        Key(Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(commentCopied(), drawn);
        const std::vector<std::string> cut = DescribeRows(program);
        EXPECT_EQ(std::count(cut.begin(), cut.end(), "* pump"), drawn ? 0 : 1);

        // The first row the cut emptied, below the comment when it stayed.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(drawn ? 1 : 2, -1));
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(DescribeRows(program), before);
        EXPECT_TRUE(window.RunCommand(kUndo));
        EXPECT_TRUE(window.RunCommand(kUndo));
        EXPECT_EQ(DescribeRows(Program()), before);
    }
}

TEST_F(LadderViewEditing, ADragSelectsTheCellsItCrossesAndTheyPaintSelected) {
    CLadderProgram& program = Fill(kTwoRungs);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, CellPoint(0, 0));
    QTest::mouseMove(view->viewport(), CellPoint(0, 1));
    QTest::mouseMove(view->viewport(), CellPoint(1, 1));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, CellPoint(1, 1));
    ASSERT_FALSE(view->Selection().Empty());
    int32_t marked = 0;
    for (int32_t r : {0, 1})
        for (int32_t c : {0, 1})
            if (const CLadderCell* cell = program.GetRow(r)->GetCellAt(c)) marked += cell->selected;
    EXPECT_EQ(marked, 4);
    view->viewport()->repaint();
    SaveScreenshot(window, QStringLiteral("ladder_view_selection"));
    // A click elsewhere drops the selection.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(0, 0));
    EXPECT_TRUE(view->Selection().Empty());
    EXPECT_EQ(program.GetRow(1)->GetCellAt(1)->selected, 0);
}

TEST_F(LadderViewEditing, ARightClickOpensPopupMenu139WithTheUndoState) {
    Fill(kTwoRungs);
    // The filled program is the only state.
    view->ClearUndoHistory();
    view->TakeUndoSnapshot();
    bool opened = false;
    bool undoEnabled = true;
    QStringList items;
    QTimer::singleShot(100, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        opened = true;
        EXPECT_EQ(menu->objectName(), QStringLiteral("139"));
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            items << action->objectName();
            if (action->objectName() == QStringLiteral("57643")) undoEnabled = action->isEnabled();
        }
        SaveScreenshot(*menu, QStringLiteral("ladder_view_popup_menu"));
        menu->close();
    });
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, CellPoint(0, 0));
    EXPECT_TRUE(opened);
    EXPECT_EQ(items, (QStringList{"57643", "32796", "32862", "32863", "32864", "32865", "32866", "32867",
                                  "32868", "32845"}));
    // A single state: nothing to undo yet.
    EXPECT_FALSE(undoEnabled);
}

TEST_F(LadderViewEditing, APopupMenuCommandReachesTheView) {
    CLadderProgram& program = Fill(kTwoRungs);
    QTimer::singleShot(100, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        auto* copy = menu->findChild<QAction*>(QStringLiteral("32863"));
        ASSERT_NE(copy, nullptr);
        menu->setActiveAction(copy);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // The popup's copy takes the contact under the pointer (the cursor).
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(0, 0));
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, CellPoint(0, 0));
    program.cursorRow = 1;
    program.cursorColumn = 1;
    EXPECT_TRUE(window.RunCommand(kPaste));
    const CLadderCell* pasted = Program().GetRow(1)->GetCellAt(1);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(Program().GetCellStatementText(*Program().GetRow(1), *pasted), "LD X000") << Row(1);
}

TEST_F(LadderViewEditing, UndoAndRedoRestoreTheRows) {
    CLadderProgram& program = Fill(kTwoRungs);
    view->TakeUndoSnapshot();
    const std::vector<std::string> before = DescribeRows(program);
    program.cursorRow = 0;
    program.cursorColumn = 0;
    Key(Qt::Key_F5); // a horizontal line over the contact
    const std::vector<std::string> after = DescribeRows(program);
    ASSERT_NE(after, before);
    EXPECT_TRUE(window.RunCommand(kUndo));
    EXPECT_EQ(DescribeRows(Program()), before);
    EXPECT_TRUE(window.RunCommand(kRedo));
    EXPECT_EQ(DescribeRows(Program()), after);
}

// Replace all with "keep device comments" moves X000's comment to X030:
// undo gives the comments back with the program, redo moves them again.
TEST_F(LadderViewEditing, UndoAndRedoOfAReplaceTakeItsCommentsAlong) {
    CLadderProgram& program = Fill(kTwoRungs);
    view->TakeUndoSnapshot();
    CDeviceCommentStore& comments = window.Frame().GetProjectDoc()->GetDeviceComments();
    comments.SetComment("X000", "start");
    comments.SetComment("X030", "own");
    const std::vector<std::string> before = DescribeRows(program);
    view->SendReplace(ReplaceRequest{1, "X0", "X30"}, ReplaceParam::All | ReplaceParam::KeepComments);
    const std::vector<std::string> after = DescribeRows(Program());
    ASSERT_NE(after, before);
    ASSERT_EQ(comments.GetComment("X030"), "start");
    ASSERT_EQ(comments.GetComment("X000"), "");

    EXPECT_TRUE(window.RunCommand(kUndo));
    EXPECT_EQ(DescribeRows(Program()), before);
    EXPECT_EQ(comments.GetComment("X000"), "start");
    EXPECT_EQ(comments.GetComment("X030"), "own");
    EXPECT_TRUE(window.RunCommand(kRedo));
    EXPECT_EQ(DescribeRows(Program()), after);
    EXPECT_EQ(comments.GetComment("X030"), "start");
    EXPECT_EQ(comments.GetComment("X000"), "");
}

TEST_F(LadderViewEditing, CopyAndPasteAnElementThroughTheCommands) {
    CLadderProgram& program = Fill(kTwoRungs);
    program.cursorRow = 0;
    program.cursorColumn = 0;
    EXPECT_TRUE(window.RunCommand(kCopy));
    program.cursorRow = 1;
    program.cursorColumn = 1;
    EXPECT_TRUE(window.RunCommand(kPaste));
    const CLadderCell* pasted = Program().GetRow(1)->GetCellAt(1);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->kind, CellOpenContact) << Row(1);
    EXPECT_EQ(Program().GetCellStatementText(*Program().GetRow(1), *pasted), "LD X000");
}

TEST_F(LadderViewEditing, AToolCommandSetsTheToolAndItsCursorTwiceBackToTheArrow) {
    CLadderProgram& program = Fill(kTwoRungs);
    constexpr uint32_t kCoilTool = 32844;
    EXPECT_TRUE(window.RunCommand(kCoilTool));
    EXPECT_EQ(view->CurrentTool(), 9);
    QTest::mouseMove(view->viewport(), CellPoint(1, 2));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::CrossCursor);
    // A click with the coil tool opens the entry dialog with the coil picture.
    program.cursorRow = 0;
    bool seen = false;
    int32_t picture = -1;
    AnswerEntry(QString(), &seen, &picture);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(1, 2));
    EXPECT_TRUE(seen);
    EXPECT_EQ(picture, 5);
    EXPECT_TRUE(window.RunCommand(kCoilTool));
    EXPECT_EQ(view->CurrentTool(), 0);
    QTest::mouseMove(view->viewport(), CellPoint(1, 1));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(LadderViewEditing, TheElementCommentToolEditsTheDevicesCommentThroughItsDialog) {
    Fill(kTwoRungs);
    constexpr uint32_t kElementCommentTool = 32746;
    EXPECT_TRUE(window.RunCommand(kElementCommentTool));
    const size_t statesBefore = view->UndoHistory().UndoStateCount();
    bool seen = false;
    WhenModal<CElementCommentDlg>(
        [](CElementCommentDlg& dialog) {
            auto* edit = FindControl<QLineEdit>(dialog, CElementCommentDlg::kIdComment);
            ASSERT_NE(edit, nullptr);
            edit->setText(QStringLiteral("start"));
            SaveScreenshot(dialog, QStringLiteral("ladder_view_element_comment"));
            QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        },
        &seen);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(0, 0));
    EXPECT_TRUE(seen);
    EXPECT_EQ(window.Frame().GetProjectDoc()->GetDeviceComments().GetComment("X000"), "start");
    EXPECT_GT(view->UndoHistory().UndoStateCount(), statesBefore);
}

// An output comment of 25 Chinese characters (50 bytes as the project
// writes it, 75 in memory) typed into its dialog is taken whole, and stays
// whole through Undo and Redo and through Copy, Cut and Paste.
TEST_F(LadderViewEditing, AChineseOutputCommentOfFiftyBytesStaysWhole) {
    const QString typed = QString::fromUtf8("启动按钮常闭触点运行指示灯输出设定值延时十秒温度上");
    ASSERT_EQ(typed.size(), 25);
    const std::string comment = "<" + typed.toStdString();
    CLadderProgram& program = Fill(kTwoRungs);
    view->TakeUndoSnapshot();
    const std::vector<std::string> before = DescribeRows(program);
    int32_t coil = -1;
    for (const auto& cell : program.GetRow(0)->cells)
        if (cell->kind == CellCoil) coil = cell->column;
    ASSERT_GE(coil, 0);

    ASSERT_TRUE(window.RunCommand(LadderEditCommand::OutputCommentTool));
    bool seen = false;
    WhenModal<COutputCommentDlg>(
        [&typed](COutputCommentDlg& dialog) {
            auto* edit = FindControl<QLineEdit>(dialog, COutputCommentDlg::kIdComment);
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            TypeText(edit, typed);
            QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the dialog refused the comment: " << dialog.ErrorCode();
                dialog.reject();
            }
        },
        &seen);
    program.cursorRow = 0;
    program.cursorColumn = coil;
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(0, coil));
    ASSERT_TRUE(seen) << "cursor " << program.cursorRow << "," << program.cursorColumn;
    ASSERT_EQ(Program().GetRow(0)->kind, RowOutputComment);
    EXPECT_EQ(Program().GetRow(0)->outputCommentText, comment);
    const std::vector<std::string> after = DescribeRows(Program());
    ASSERT_TRUE(window.RunCommand(LadderEditCommand::OutputCommentTool)); // back to the arrow

    EXPECT_TRUE(window.RunCommand(kUndo));
    EXPECT_EQ(DescribeRows(Program()), before);
    EXPECT_TRUE(window.RunCommand(kRedo));
    EXPECT_EQ(DescribeRows(Program()), after);
    EXPECT_EQ(Program().GetRow(0)->outputCommentText, comment);

    // Copied and cut from the comment row, pasted back where it was.
    Program().cursorRow = 0;
    Program().cursorColumn = 0;
    EXPECT_TRUE(window.RunCommand(kCopy));
    ClipRecordList copied;
    ASSERT_TRUE(ReadLadderClipboardFile(LadderClipboardPath(LadderClipboardFolder()), copied));
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].text, typed.toStdString());
    EXPECT_TRUE(window.RunCommand(kCut));
    EXPECT_EQ(DescribeRows(Program()), before);
    Program().cursorRow = 0;
    Program().cursorColumn = 0;
    EXPECT_TRUE(window.RunCommand(kPaste));
    EXPECT_EQ(DescribeRows(Program()), after);
    EXPECT_EQ(Program().GetRow(0)->outputCommentText, comment);
}

// A clipboard file of an older build holds its comments as bytes and no
// table of its texts: Paste reads them in the code page of the project
// pasted into, here a Big5 project, whatever the interface's.
TEST_F(LadderViewEditing, PasteReadsAnOlderBuildsClipboardFileInTheProjectsCodePage) {
    CLadderProgram& program = Fill(kTwoRungs);
    ASSERT_EQ(SystemCodePage(), CodePage::Gbk936);
    window.Frame().GetProjectDoc()->textCodePage = CodePage::Big5_950;
    const auto int32 = [](int32_t v) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i)
            s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
        return s;
    };
    // One output comment record: kind 2, row 0, column 0, its 900-byte field.
    std::string field = FromUtf8("準備", CodePage::Big5_950);
    field.resize(900, '\0');
    ASSERT_TRUE(WriteFileAtomically(LadderClipboardPath(LadderClipboardFolder()),
                                    int32(1) + int32(2) + int32(0) + int32(0) + field));
    int32_t coil = -1;
    for (const auto& cell : program.GetRow(0)->cells)
        if (cell->kind == CellCoil) coil = cell->column;
    program.cursorRow = 0;
    program.cursorColumn = coil;
    EXPECT_TRUE(window.RunCommand(kPaste));
    ASSERT_EQ(Program().GetRow(0)->kind, RowOutputComment);
    EXPECT_EQ(Program().GetRow(0)->outputCommentText, "<準備");
}

TEST_F(LadderViewEditing, TheZoomBoxFollowsTheZoomCommands) {
    SetLadderZoomFactor(1.0f);
    QComboBox* combo = window.LadderZoomCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(window.RunCommand(CLadderView::kZoomInCommand));
    EXPECT_EQ(combo->currentText(), QStringLiteral("110%"));
    EXPECT_TRUE(window.RunCommand(CLadderView::kZoomOutCommand));
    EXPECT_TRUE(window.RunCommand(CLadderView::kZoomOutCommand));
    EXPECT_EQ(combo->currentText(), QStringLiteral("90%"));
    SetLadderZoomFactor(1.0f);
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

// The frame's compile applies the count the maximum-columns dialog saved and
// raises the tool reset that drops the output-comment tool.
TEST_F(LadderViewEditing, TheMaximumColumnsDialogWidensTheRowsThroughTheFramesCompile) {
    CLadderProgram& program = Fill(kTwoRungs);
    ASSERT_EQ(program.maxColumns, 10);
    WhenModal<CMaxColumnsDlg>([](CMaxColumnsDlg& dialog) {
        auto* edit = FindControl<QLineEdit>(dialog, CMaxColumnsDlg::kColumnsEditId);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("14"));
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    });
    ASSERT_TRUE(window.RunCommand(33004));
    EXPECT_EQ(program.maxColumns, 14);
    EXPECT_EQ(program.GetRowCellCount(0), 15);
    EXPECT_EQ(Row(0).substr(Row(0).size() - 6), "(:Y000");
}

TEST_F(LadderViewEditing, ACompileDropsTheOutputCommentTool) {
    Fill(kTwoRungs);
    constexpr uint32_t kOutputCommentTool = 32747;
    ASSERT_TRUE(window.RunCommand(kOutputCommentTool));
    EXPECT_EQ(view->CurrentTool(), 17);
    ASSERT_TRUE(window.RunCommand(32744));
    EXPECT_EQ(view->CurrentTool(), 0);
}

} // namespace
} // namespace qv::test
