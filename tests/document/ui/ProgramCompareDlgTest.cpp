// The program compare dialog in a test window: rows in black or red with
// their step addresses and the total, the verdict, the go-to of a project
// instruction (never of the total row) and the wheel that scrolls both lists
// together by one row.
#include "DialogTestSupport.h"
#include "controls/ui/CXHeaderCtrl.h"
#include "controls/ui/CXListCtrl.h"
#include "document/ui/CProgramCompareDlg.h"
#include "platform/qt/QtText.h"
#include "support/ui/Screenshot.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

using test::Gbk;

constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlack = Rgb(0, 0, 0);

// A nonzero differs marks an instruction the other program does not match; the tests expect such a
// row in red and a row with 0 in black. The dialog is given these marks ready made, so a test must
// set them on both lists itself.
TextEntry Instruction(int32_t steps, const std::string& text, int32_t differs = 0) {
    return {steps, TextEntryKind::Statement, text, differs};
}

// A comment carries -1 where an instruction carries its step count, and it gets no row in the
// dialog's lists.
TextEntry Comment(const char* text) {
    return {-1, TextEntryKind::LineComment, text, 0};
}

// The project's step list: a comment before every third instruction, so that
// step indexes and instruction rows differ.
std::vector<TextEntry> StepsOf(const std::vector<TextEntry>& instructions) {
    std::vector<TextEntry> steps;
    for (size_t i = 0; i < instructions.size(); ++i) {
        // Instruction i therefore lands at step index i + i / 3 + 1: instruction 0 at 1,
        // instruction 2 at 3, instruction 3 at 5. A go-to that sent the row number instead of the
        // step index would be caught even on the first row.
        if (i % 3 == 0) steps.push_back(Comment("* part"));
        // The differs mark is left at 0 here, so the red rows can only come from the instruction
        // list handed to the dialog beside the steps.
        steps.push_back({instructions[i].stepCount, TextEntryKind::Statement, instructions[i].text, 0});
    }
    return steps;
}

// Each test calls Open first, which builds and shows the dialog and fills the list pointers; the
// click, wheel and verdict helpers work on that one dialog. What the dialog asks to go to arrives
// in sent through the callback.
class ProgramCompareDialog : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }

    void Open(bool same, std::vector<TextEntry> project, std::vector<TextEntry> controller) {
        // The steps are built from project before the next statement moves project away;
        // afterwards its contents could no longer be relied on.
        std::vector<TextEntry> steps = StepsOf(project);
        dialog = std::make_unique<CProgramCompareDlg>(same, std::move(project), std::move(steps),
                                                      std::move(controller),
                                                      [this](int32_t index) { sent.push_back(index); });
        // ASSERT_TRUE needs a function that returns void, so Open hands its results back through
        // the fields.
        ASSERT_TRUE(test::ShowActive(*dialog));
        projectList = FindControl<CXListCtrl>(*dialog, CProgramCompareDlg::kIdProjectList);
        controllerList = FindControl<CXListCtrl>(*dialog, CProgramCompareDlg::kIdControllerList);
        ASSERT_TRUE(projectList && controllerList);
    }

    // The point is the middle of the cell in column 1, the instruction text. It is used as a
    // viewport position, because the mouse events are sent to the list's viewport and not to the
    // list itself.
    static QPoint RowCentre(const CXListCtrl& list, int32_t row) {
        const Rect r = list.Geometry().SubItemRect(row, 1);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void ClickRow(int32_t row) {
        QTest::mouseClick(projectList->viewport(), Qt::LeftButton, {}, RowCentre(*projectList, row));
    }
    // A plain click goes first, as with a real mouse, where a press and release come before the
    // double click.
    void DoubleClickRow(int32_t row) {
        const QPoint at = RowCentre(*projectList, row);
        QTest::mouseClick(projectList->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(projectList->viewport(), Qt::LeftButton, {}, at);
    }
    void ClickGoto() {
        QTest::mouseClick(FindControl<QPushButton>(*dialog, CProgramCompareDlg::kIdGoto), Qt::LeftButton);
    }
    // The colour of each row's text, both cells alike.
    static std::vector<Colour> RowColours(const CXListCtrl& list) {
        // The helper returns a value, so it can use only EXPECT checks and must step over a bad
        // row itself. The result has one colour for each good row, the total row included.
        std::vector<Colour> colours;
        for (int32_t row = 0; row < list.Content().ItemCount(); ++row) {
            const auto& records = list.X().RecordsOf(row);
            EXPECT_EQ(records.size(), 2u) << row;
            // Without this the lines below would read past a short record list. The skipped row
            // also leaves the result one colour short, so the caller's comparison fails as well.
            if (records.size() != 2) continue;
            EXPECT_EQ(records[0].crText, records[1].crText) << row;
            EXPECT_EQ(records[0].crBackground, Rgb(255, 255, 255)) << row;
            colours.push_back(records[0].crText);
        }
        return colours;
    }
    static std::vector<std::string> Column(const CXListCtrl& list, int32_t column) {
        std::vector<std::string> texts;
        for (int32_t row = 0; row < list.Content().ItemCount(); ++row)
            texts.push_back(list.GetItemText(row, column));
        return texts;
    }
    std::string Verdict() const {
        return ToCodePage(FindControl<QLabel>(*dialog, CProgramCompareDlg::kIdVerdict)->text());
    }
    // The event is aimed at the middle of the target. Delta is the vertical turn in Qt's units,
    // 120 for one notch, and a negative value scrolls down. sendEvent returns after the event has
    // been handled, so a test can read TopIndex straight away.
    void Wheel(QWidget* target, int delta) {
        const QPoint at(target->width() / 2, target->height() / 2);
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }

    std::unique_ptr<CProgramCompareDlg> dialog;
    // Both list pointers refer to controls inside the dialog. They are null until Open has run and
    // must not be used once the dialog is gone.
    CXListCtrl* projectList = nullptr;
    CXListCtrl* controllerList = nullptr;
    // The step indexes passed to the go-to callback, in order of arrival. It stays empty when a
    // click leads to no go-to.
    std::vector<int32_t> sent;
};

// The counts 1, 5, 1 and 1 make the second instruction five steps long, so step addresses and row
// numbers part from the third row on.
const std::vector<TextEntry> kProgram = {Instruction(1, "LD X000"), Instruction(5, "MOV K10 D0"),
                                         Instruction(1, "OUT Y000"), Instruction(1, "END")};

TEST_F(ProgramCompareDialog, IdenticalProgramsAreAllBlack) {
    Open(true, kProgram, kProgram);
    for (const CXListCtrl* list : {projectList, controllerList}) {
        ASSERT_EQ(list->Content().ColumnCount(), 2);
        EXPECT_EQ(list->Content().Column(0).heading, std::string("步数"));
        EXPECT_EQ(list->Content().Column(1).heading, std::string("指令名称"));
        // Each address is the sum of the step counts above it: 0, 0 + 1 = 1, 1 + 5 = 6, 6 + 1 = 7.
        // The last row holds the total, 7 + 1 = 8, and has no instruction text.
        EXPECT_EQ(Column(*list, 0), (std::vector<std::string>{"0", "1", "6", "7", "8"}));
        EXPECT_EQ(Column(*list, 1),
                  (std::vector<std::string>{"LD X000", "MOV K10 D0", "OUT Y000", "END", ""}));
        EXPECT_EQ(RowColours(*list), std::vector<Colour>(5, kBlack));
    }
    EXPECT_EQ(Verdict(), std::string("两个程序相同!"));
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_30725_compare_same")).isEmpty());
}

TEST_F(ProgramCompareDialog, LongerControllerProgramShowsItsSurplusInRed) {
    // Rows are compared by position: END is marked here because the controller has LD X001 in the
    // same place, although both programs end with END.
    const std::vector<TextEntry> project = {Instruction(1, "LD X000"), Instruction(1, "OUT Y000", 1),
                                            Instruction(1, "END", 1)};
    const std::vector<TextEntry> controller = {Instruction(1, "LD X000"), Instruction(1, "OUT Y001", 1),
                                               Instruction(1, "LD X001", 1), Instruction(1, "OUT Y002", 1),
                                               Instruction(1, "END", 1)};
    Open(false, project, controller);
    // Three instructions give four rows. The total row stays black even though the programs differ
    // and their totals, 3 and 5, are not the same.
    EXPECT_EQ(RowColours(*projectList), (std::vector<Colour>{kBlack, kRed, kRed, kBlack}));
    EXPECT_EQ(Column(*projectList, 0), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(RowColours(*controllerList), (std::vector<Colour>{kBlack, kRed, kRed, kRed, kRed, kBlack}));
    EXPECT_EQ(Column(*controllerList, 0), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(Verdict(), std::string("两个程序不同!"));
    // The picture is taken with one of the red rows selected.
    ClickRow(1);
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_30725_compare_differ")).isEmpty());
}

TEST_F(ProgramCompareDialog, GotoSendsTheStepIndexOfTheInstruction) {
    // Steps: 0 comment, 1 LD, 2 MOV, 3 OUT, 4 comment, 5 END.
    Open(true, kProgram, kProgram);
    // The cases share one dialog, and a selection lasts from one to the next, so the case with
    // nothing selected has to run first. An empty sent means the callback must not be called at
    // all.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<int32_t> sent;
    } cases[] = {
        {"nothing selected", [&] { ClickGoto(); }, {}},
        {"button on the first row", [&] { ClickRow(0), ClickGoto(); }, {1}},
        {"button on the last instruction", [&] { ClickRow(3), ClickGoto(); }, {5}},
        {"button on the total row", [&] { ClickRow(4), ClickGoto(); }, {}},
        {"double click", [&] { DoubleClickRow(2); }, {3}},
        {"double click on the total row", [&] { DoubleClickRow(4); }, {}},
        {"double click in the controller list",
         [&] {
             const QPoint at = RowCentre(*controllerList, 1);
             // Only the project list answers a double click. Row 1 is a real instruction here, so
             // the empty result is due to the list and not to the row.
             QTest::mouseDClick(controllerList->viewport(), Qt::LeftButton, {}, at);
         },
         {}},
    };
    for (const Case& c : cases) {
        // Drops what the case before has sent, so each comparison sees its own go-to alone.
        sent.clear();
        c.act();
        EXPECT_EQ(sent, c.sent) << c.what;
        // A go-to leaves the dialog open, so the user can move on to the next difference.
        EXPECT_TRUE(dialog->isVisible()) << c.what;
    }
    // A double click selects the row it hits, so the button goes to it too.
    DoubleClickRow(1);
    // The double click has already sent index 2 itself. Clearing it makes sure that the 2 expected
    // below comes from the button.
    sent.clear();
    ClickGoto();
    EXPECT_EQ(sent, std::vector<int32_t>{2});
}

TEST_F(ProgramCompareDialog, WheelScrollsBothListsByOneRow) {
    std::vector<TextEntry> project, controller;
    // Eighty equal rows are more than the lists show at once, which gives the wheel room to move.
    for (int i = 0; i < 80; ++i) {
        project.push_back(Instruction(1, "LD X" + std::to_string(i)));
        controller.push_back(Instruction(1, "LD X" + std::to_string(i)));
    }
    Open(true, project, controller);
    // The cases build on each other: top is the first visible row after all turns so far, running
    // 1, 2, 3, 4, 5 and back to 0. Adding, removing or moving a case changes the rows expected
    // after it. A delta of -360 is three notches and still moves one row, from 2 to 3.
    struct Case {
        const char* what;
        QWidget* over;
        int delta;
        int32_t top;
    } cases[] = {
        {"down over the project list", projectList->viewport(), -120, 1},
        {"down over the controller list", controllerList->viewport(), -120, 2},
        {"a large turn is still one row", controllerList->viewport(), -360, 3},
        {"down over the verdict", FindControl<QLabel>(*dialog, CProgramCompareDlg::kIdVerdict), -120, 4},
        {"down over the dialog between its controls", dialog.get(), -120, 5},
        {"up over the go-to button", FindControl<QPushButton>(*dialog, CProgramCompareDlg::kIdGoto), 120, 4},
        {"up over a scroll bar", projectList->verticalScrollBar(), 120, 3},
        {"up over the other scroll bar", controllerList->verticalScrollBar(), 120, 2},
        {"up over the header", &projectList->Header(), 120, 1},
        {"up", projectList->viewport(), 120, 0},
        {"up at the top stays", projectList->viewport(), 120, 0},
    };
    for (const Case& c : cases) {
        // Some targets are looked up by control id; a null one must stop the test here, since
        // Wheel reads the target's size.
        ASSERT_NE(c.over, nullptr) << c.what;
        Wheel(c.over, c.delta);
        // Both lists are checked after each turn, whichever widget was under the wheel, so a list
        // that scrolls alone or twice shows up at once.
        EXPECT_EQ(projectList->TopIndex(), c.top) << c.what;
        EXPECT_EQ(controllerList->TopIndex(), c.top) << c.what;
    }
    // Two notches down from the top, so that the picture shows both lists starting at row 2.
    Wheel(projectList->viewport(), -120);
    Wheel(projectList->viewport(), -120);
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_30725_compare_scrolled")).isEmpty());
}

} // namespace
} // namespace qv
