// The IL view's editing commands act on the rows the list shows highlighted,
// however the user chose them (a click, a drag over the step column, Select
// All) and however the command comes (a hot key, the Edit menu, the tool
// bar, the context menu): the selection the editor held before the click or
// the drag plays no part.
#include "ILViewFixture.h"

#include "editors/il/ILViewCommands.h"
#include "support/ui/WaitFor.h"

#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qv::test {
namespace {

const std::vector<std::string> kFourStatements = {"LD X000", "OUT Y000", "LD X001", "OUT Y001"};

class ILShownSelectionTest : public ILViewWindow {
protected:
    // The program of four statements, opened with the cursor on step 3.
    void OpenFourStatements() {
        CBooleanProgram& program = FillIL(kFourStatements);
        Activate(secondIL);
        program.selectedLine = 3;
        Activate(firstIL);
        ASSERT_EQ(IL()->Editor().FirstSelected(), 3);
        ASSERT_EQ(List().Content().NextSelected(), 3);
    }
    QPoint ItemPoint(int32_t item) {
        const Rect bounds = List().Geometry().RowBounds(item);
        return QPoint(20, (bounds.top + bounds.bottom) / 2);
    }
    void Click(int32_t item) {
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, ItemPoint(item));
        QApplication::processEvents();
    }
    // A press on the step column at 'from', moved row by row to 'to'.
    void Drag(int32_t from, int32_t to) {
        QTest::mousePress(List().viewport(), Qt::LeftButton, {}, ItemPoint(from));
        for (int32_t item = from + 1; item <= to; ++item)
            QTest::mouseMove(List().viewport(), ItemPoint(item));
        QTest::mouseRelease(List().viewport(), Qt::LeftButton, {}, ItemPoint(to));
        QApplication::processEvents();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        List().setFocus();
        QTest::keyClick(&List(), key, modifiers);
        QApplication::processEvents();
    }
    std::vector<std::string> Statements() {
        std::vector<std::string> texts;
        for (const TextEntry& row : ILProgram().Rows())
            if (row.kind == BoolRowStatement) texts.push_back(row.text);
        return texts;
    }
    // Chooses 'entry' of the context menu opened on 'item'.
    void ContextCommand(int32_t item, uint32_t entry) {
        bool chosen = false;
        QTimer::singleShot(0, &window, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions())
                if (action->data().toUInt() == entry) {
                    chosen = true;
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            menu->close();
        });
        QTest::mouseClick(List().viewport(), Qt::RightButton, {}, ItemPoint(item));
        QApplication::processEvents();
        EXPECT_TRUE(chosen);
    }
};

// Each way a command arrives, after the user highlighted rows 0 and 1 while
// the editor still held row 3.
TEST_F(ILShownSelectionTest, CutTakesExactlyTheDraggedRowsByEveryPath) {
    struct Case {
        const char* name;
        std::function<void()> cut;
    };
    const Case cases[] = {
        {"Ctrl+X", [this] { Key(Qt::Key_X); }},
        {"Edit menu", [this] { EXPECT_TRUE(window.RunCommand(IlCmdCut)); }},
        {"context menu", [this] { ContextCommand(1, IlMenuCut); }},
        {"Delete key", [this] { Key(Qt::Key_Delete, Qt::NoModifier); }},
        {"Edit menu delete", [this] { EXPECT_TRUE(window.RunCommand(IlCmdDeleteRow)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFourStatements();
        Drag(0, 1);
        ASSERT_EQ(Highlighted(), (std::vector<int32_t>{0, 1}));
        c.cut();
        EXPECT_EQ(Statements(), (std::vector<std::string>{"LD X001", "OUT Y001"}));
    }
}

TEST_F(ILShownSelectionTest, ADragAfterSelectAllCutsOnlyTheDraggedRows) {
    OpenFourStatements();
    ASSERT_TRUE(window.RunCommand(IlCmdSelectAll));
    ASSERT_EQ(Highlighted(), (std::vector<int32_t>{0, 1, 2, 3}));
    Drag(0, 1);
    Key(Qt::Key_X);
    EXPECT_EQ(Statements(), (std::vector<std::string>{"LD X001", "OUT Y001"}));
}

TEST_F(ILShownSelectionTest, CopyTakesTheDraggedOrClickedRows) {
    OpenFourStatements();
    Drag(0, 2);
    ASSERT_TRUE(window.RunCommand(IlCmdCopy));
    EXPECT_EQ(ui.clipboard, "LD X000\r\nOUT Y000\r\nLD X001\r\n");
    Click(1);
    Key(Qt::Key_C);
    EXPECT_EQ(ui.clipboard, "OUT Y000\r\n");
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(Statements(), kFourStatements) << "a copy changes nothing";
}

// Statements just typed at the end, then highlighted by a drag: Ctrl+C and
// Edit > Copy copy them.
TEST_F(ILShownSelectionTest, RowsJustTypedThenDraggedCopy) {
    OpenFourStatements();
    for (const char* statement : {"LD X005", "OUT Y005"}) {
        Click(List().Content().ItemCount() - 1);
        const qsizetype opened = entryTexts.size();
        AnswerEntry(QString::fromLatin1(statement));
        Key(Qt::Key_L, Qt::NoModifier);
        ASSERT_TRUE(WaitFor([&] { return entryTexts.size() > opened; }));
        DeliverPostedEvents();
    }
    ASSERT_EQ(Statements(), (std::vector<std::string>{"LD X000", "OUT Y000", "LD X001", "OUT Y001", "LD X005",
                                                      "OUT Y005"}));
    for (const bool byMenu : {false, true}) {
        SCOPED_TRACE(byMenu ? "Edit > Copy" : "Ctrl+C");
        ui.clipboard.clear();
        Drag(4, 5);
        if (byMenu)
            EXPECT_TRUE(window.RunCommand(IlCmdCopy));
        else
            Key(Qt::Key_C);
        EXPECT_EQ(ui.clipboard, "LD X005\r\nOUT Y005\r\n");
        EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
    }
}

TEST_F(ILShownSelectionTest, APasteAfterAClickOnTheRowBelowTheLastStatementAddsAtTheEnd) {
    OpenFourStatements();
    Click(2);
    Key(Qt::Key_C);
    const int32_t endItem = List().Content().ItemCount() - 1;
    Click(endItem);
    ASSERT_EQ(Highlighted(), (std::vector<int32_t>{endItem}));
    Key(Qt::Key_V);
    EXPECT_EQ(Statements(),
              (std::vector<std::string>{"LD X000", "OUT Y000", "LD X001", "OUT Y001", "LD X001"}));
}

} // namespace
} // namespace qv::test
