/*
 * Sends mouse, key and focus events to a CCJTreeCtrl and checks what it tells its listeners, along
 * with its hit testing, selection, check boxes and searches. Two recorders, one set as owner and
 * one as notify target, append to one log, each entry with the selection at that moment, so
 * comparing the log shows who was told, in what order, and whether the selection had changed by
 * then. The fixture empties the log once the window is shown, and tests empty it again after their
 * own preparations. Points on a row are looked up with HitTest, so they do not rely on fixed
 * widths.
 */
#include "controls/ui/CCJTreeCtrl.h"
#include "controls/TreeHitTest.h"
#include "platform/CodePage.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace qv {
namespace {

// Writes down every call, in order, with the tree's selection at that moment.
class Recorder : public CJTreeListener {
public:
    // Takes a reference to the pointer because the recorders are built with the fixture, when the
    // tree is still null; they see the tree that SetUp assigns later.
    Recorder(const char* role, std::vector<std::string>& log, const CCJTreeCtrl*& tree)
        : m_role(role), m_log(log), m_tree(tree) {}

    void OnTreeSelect() override { Log("select"); }
    void OnTreeItemPress(QTreeWidgetItem* item, unsigned flags) override {
        Log("press " + Item(item), flags);
    }
    void OnTreeItemClick(QTreeWidgetItem* item, unsigned flags) override {
        Log("click " + Item(item), flags);
    }
    void OnTreeDoubleClick(int32_t data) override { Log("double " + std::to_string(data)); }
    void OnTreeContextMenu(QTreeWidgetItem* item) override { Log("menu " + Item(item)); }
    void OnTreeDrop(int32_t, int32_t) override { Log("drop"); }
    void OnTreeDropOutside(QPoint global) override {
        Log("drop outside " + std::to_string(global.x()) + "," + std::to_string(global.y()));
    }
    void OnTreeDragCursor(unsigned keys, int32_t data) override {
        Log("move " + std::to_string(keys) + " " + std::to_string(data));
    }
    void OnTreeKeyDown(int key) override { Log("key " + std::to_string(key)); }

private:
    std::string Item(QTreeWidgetItem* item) const { return item ? m_tree->GetItemText(item) : "(none)"; }
    // Zero flags are left out, as in "target move 0 2 [Project]"; with no item selected the
    // brackets stay empty.
    void Log(const std::string& what, unsigned flags = 0) {
        std::string entry = m_role + std::string(" ") + what;
        if (flags) {
            char hex[16];
            std::snprintf(hex, sizeof hex, " %#x", flags);
            entry += hex;
        }
        QTreeWidgetItem* current = m_tree->GetSelectedItem();
        m_log.push_back(entry + " [" + (current ? m_tree->GetItemText(current) : "") + "]");
    }

    const char* m_role;
    std::vector<std::string>& m_log;
    const CCJTreeCtrl*& m_tree;
};

class TreeCtrl : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(260, 240);
        auto* layout = new QVBoxLayout(&m_window);
        m_tree = new CCJTreeCtrl(&m_window, 1000);
        m_other = new QLineEdit(&m_window);
        layout->addWidget(m_tree);
        layout->addWidget(m_other);
        m_treeRef = m_tree;
        m_tree->SetCheckBoxes(true);
        // The last argument is the item data that moves, double clicks and FindItemByData work
        // with. From top to bottom the rows are Project 1, Programs 2, MAIN 3, Comments 4,
        // Parameters 5.
        m_project = m_tree->InsertItem("Project", nullptr, 1);
        m_programs = m_tree->InsertItem("Programs", m_project, 2);
        m_main = m_tree->InsertItem("MAIN", m_programs, 3);
        m_tree->InsertItem("Comments", m_project, 4);
        m_tree->InsertItem("Parameters", nullptr, 5);
        m_tree->expandAll();
        m_tree->SetOwner(&m_ownerRecorder);
        m_tree->SetNotifyTarget(&m_targetRecorder);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_log.clear();
    }
    // The hook belongs to the class, not to one tree, and the focus test's hook refers to a local
    // variable, so it must be gone before the window closes or the next test runs.
    void TearDown() override { CCJTreeCtrl::SetFocusLossHook(nullptr); }

    QWidget* Viewport() const { return m_tree->viewport(); }
    // A point of the item's row whose hit-test flags are `part`.
    QPoint PointOn(QTreeWidgetItem* item, unsigned part) const {
        // Tries each x along the middle of the row and takes the first whose flags equal `part`
        // exactly.
        const QRect row = m_tree->visualItemRect(item);
        for (int x = 0; x < Viewport()->width(); ++x) {
            unsigned flags = 0;
            const QPoint at(x, row.center().y());
            if (m_tree->HitTest(at, &flags) == item && flags == part) return at;
        }
        // The failure does not stop the test, which goes on with the point (0, 0).
        ADD_FAILURE() << "no point with flags " << part;
        return {};
    }
    // Holds only while the rows end above the bottom of the viewport: enough extra rows in SetUp
    // would put an item here.
    QPoint BelowTheLastItem() const { return QPoint(20, Viewport()->height() - 5); }

    QWidget m_window;
    CCJTreeCtrl* m_tree = nullptr;
    const CCJTreeCtrl* m_treeRef = nullptr;
    QLineEdit* m_other = nullptr;
    QTreeWidgetItem* m_project = nullptr;
    QTreeWidgetItem* m_programs = nullptr;
    QTreeWidgetItem* m_main = nullptr;
    std::vector<std::string> m_log;
    Recorder m_ownerRecorder{"owner", m_log, m_treeRef};
    Recorder m_targetRecorder{"target", m_log, m_treeRef};
};

TEST_F(TreeCtrl, HitTestFindsEachPartOfARow) {
    unsigned flags = 0;
    for (unsigned part : {TreeHit::OnItemIndent, TreeHit::OnItemButton, TreeHit::OnItemStateIcon,
                          TreeHit::OnItemLabel, TreeHit::OnItemRight}) {
        const QPoint at = PointOn(m_programs, part);
        EXPECT_EQ(m_tree->HitTest(at, &flags), m_programs);
        EXPECT_EQ(flags, part);
    }
    EXPECT_EQ(m_tree->HitTest(BelowTheLastItem(), &flags), nullptr);
    EXPECT_EQ(flags, unsigned(TreeHit::Nowhere));
}

TEST_F(TreeCtrl, LeftPressesByPartOfTheRow) {
    struct Case {
        const char* name;
        unsigned part;
        bool selects;
        bool flipsCheck;
        bool collapses;
    } cases[] = {
        {"label", TreeHit::OnItemLabel, true, false, false},
        {"check box", TreeHit::OnItemStateIcon, true, true, false},
        {"expand button", TreeHit::OnItemButton, false, false, true},
        {"indent", TreeHit::OnItemIndent, false, false, false},
        {"right of the label", TreeHit::OnItemRight, false, false, false},
    };
    for (const Case& c : cases) {
        // Undoes the case before: the expand button leaves Programs collapsed, with MAIN hidden.
        m_tree->expandAll();
        m_tree->SelectItem(m_main);
        m_tree->SetCheck(m_programs, false);
        const QPoint at = PointOn(m_programs, c.part);
        m_log.clear();
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, at);
        // The target's select entry comes even when nothing new is selected: a press on the indent
        // logs "target select [MAIN]", one on the label "target select [Programs]". The owner's
        // click is also logged at the press, before the release.
        const std::string selected = c.selects ? "Programs" : "MAIN";
        char flags[16];
        std::snprintf(flags, sizeof flags, "%#x", c.part);
        // The check box has flipped before anyone hears of the press.
        EXPECT_EQ(m_log, (std::vector<std::string>{
                             "target select [" + selected + "]",
                             "owner press Programs " + std::string(flags) + " [" + selected + "]",
                             "owner click Programs " + std::string(flags) + " [" + selected + "]"}))
            << c.name;
        EXPECT_EQ(m_tree->GetCheck(m_programs), c.flipsCheck) << c.name;
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(m_tree->GetSelectedItem(), c.selects ? m_programs : m_main) << c.name;
        EXPECT_EQ(m_tree->GetCheck(m_programs), c.flipsCheck) << c.name << ": the release flips nothing";
        // Read after the release, because Qt styles differ in whether the press or the release
        // toggles a branch.
        EXPECT_EQ(m_programs->isExpanded(), !c.collapses) << c.name;
    }
}

TEST_F(TreeCtrl, PressOnEmptySpaceTellsOnlyTheTarget) {
    m_tree->SelectItem(m_main);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, BelowTheLastItem());
    EXPECT_EQ(m_log, (std::vector<std::string>{"target select [MAIN]"}));
    EXPECT_EQ(m_tree->GetSelectedItem(), m_main) << "the selection stays";
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, BelowTheLastItem());
    EXPECT_EQ(m_log.size(), 1u) << "no drop away from the items";
}

TEST_F(TreeCtrl, RightPresses) {
    m_tree->SelectItem(m_main);
    QTest::mousePress(Viewport(), Qt::RightButton, {}, BelowTheLastItem());
    EXPECT_EQ(m_log, (std::vector<std::string>{"target menu (none) [MAIN]"}));
    m_log.clear();
    QTest::mousePress(Viewport(), Qt::RightButton, {}, PointOn(m_programs, TreeHit::OnItemRight));
    EXPECT_EQ(m_log, (std::vector<std::string>{"target menu (none) [MAIN]"}))
        << "right of the label is not on the item";
    m_log.clear();
    QTest::mousePress(Viewport(), Qt::RightButton, {}, PointOn(m_programs, TreeHit::OnItemLabel));
    EXPECT_EQ(m_log, (std::vector<std::string>{"target menu Programs [Programs]",
                                               "owner menu Programs [Programs]"}));
    QTest::mouseRelease(Viewport(), Qt::RightButton, {}, PointOn(m_programs, TreeHit::OnItemLabel));
}

TEST_F(TreeCtrl, DoubleClicksCarryTheItemData) {
    // QTest's double click on a widget leaves the button down: each ends
    // with the release a user's double click ends with.
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, PointOn(m_main, TreeHit::OnItemLabel));
    // A double click also logs the presses before it, so only the last entry is compared: 3 is
    // MAIN's data, and the empty space below gives -1.
    EXPECT_EQ(m_log.back(), "target double 3 [MAIN]");
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, PointOn(m_main, TreeHit::OnItemLabel));
    m_log.clear();
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, BelowTheLastItem());
    EXPECT_EQ(m_log.back(), "target double -1 [MAIN]");
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, BelowTheLastItem());
}

TEST_F(TreeCtrl, ReleaseOverARowIsADropBeforeTheTreeHandlesIt) {
    const QPoint on = PointOn(m_main, TreeHit::OnItemRight);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointOn(m_project, TreeHit::OnItemLabel));
    m_log.clear();
    QTest::mouseMove(Viewport(), on);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, on);
    // The move entry holds 1, with the left button held, and 3, the data of MAIN. The drop still
    // shows Project, the pressed item: dragging over MAIN selects nothing, and the target hears of
    // the drop before the tree handles the release.
    EXPECT_EQ(m_log, (std::vector<std::string>{"target move 1 3 [Project]", "target drop [Project]"}));
}

// A release over a row is a drop only after a drag: a press on an item and
// a move of the pointer by the platform's drag distance or more.
TEST_F(TreeCtrl, OnlyADragFromAnItemEndsInADrop) {
    const int distance = QApplication::startDragDistance();
    const QRect programs = m_tree->visualItemRect(m_programs);
    const int x = PointOn(m_programs, TreeHit::OnItemLabel).x();
    // From the bottom edge of one row onto the top edge of the next.
    const QPoint edge(x, programs.bottom());
    const QPoint nextRow(x, programs.bottom() + 2);
    // The two points are 2 pixels apart but on different rows, so the case below tests the
    // distance alone; the asserts stop the test where a platform's drag distance or row layout
    // breaks that.
    ASSERT_LT((nextRow - edge).manhattanLength(), distance);
    ASSERT_EQ(m_tree->itemAt(nextRow), m_main);
    struct Case {
        const char* name;
        QPoint press;
        QPoint release;
        bool drops;
    } cases[] = {
        {"a drag onto the next rows", PointOn(m_programs, TreeHit::OnItemLabel),
         PointOn(m_main, TreeHit::OnItemLabel) + QPoint(0, distance), true},
        {"a move short of the drag distance", edge, nextRow, false},
        {"a press off the items", PointOn(m_programs, TreeHit::OnItemIndent),
         PointOn(m_main, TreeHit::OnItemLabel), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a row under the release, a case could pass with no drop for that reason alone.
        ASSERT_NE(m_tree->itemAt(c.release), nullptr);
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, c.press);
        QTest::mouseMove(Viewport(), c.release);
        m_log.clear();
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, c.release);
        const bool dropped = std::any_of(m_log.begin(), m_log.end(), [](const std::string& entry) {
            return entry.rfind("target drop", 0) == 0;
        });
        EXPECT_EQ(dropped, c.drops);
    }
}

// A drag let go beside the tree is a drop on whatever lies there: the
// target learns the screen point, and the tree's own drop stays out.
TEST_F(TreeCtrl, ADragReleasedBesideTheTreeTellsTheScreenPoint) {
    // The point is 30 pixels past the right edge; a real release there reaches the viewport too,
    // since Qt keeps sending the mouse to the pressed widget until the button is up.
    const QPoint beside(Viewport()->width() + 30, PointOn(m_main, TreeHit::OnItemLabel).y());
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointOn(m_programs, TreeHit::OnItemLabel));
    QTest::mouseMove(Viewport(), beside);
    m_log.clear();
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, beside);
    const QPoint global = Viewport()->mapToGlobal(beside);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].rfind("target drop outside " + std::to_string(global.x()) + "," +
                                 std::to_string(global.y()) + " [",
                             0),
              0u)
        << m_log[0];
}

// A row appearing above the tree between press and release moves another
// item under the still pointer: no drag, no drop.
TEST_F(TreeCtrl, ATreeMovedUnderAStillPointerDropsNothing) {
    const QPoint press = PointOn(m_programs, TreeHit::OnItemLabel);
    const QPoint pointer = Viewport()->mapToGlobal(press);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, press);
    auto* row = new QWidget;
    // As high as one tree row, so the tree moves down until Project, the row above Programs, lies
    // under the pointer.
    row->setFixedHeight(m_tree->visualItemRect(m_programs).height());
    static_cast<QVBoxLayout*>(m_window.layout())->insertWidget(0, row);
    // The layout moves the tree only when events are handled, so wait until the pressed spot has
    // left the pointer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Viewport()->mapToGlobal(press) != pointer; }, 10000));
    // In viewport coordinates the release is about a row above the press, though the pointer is
    // still; a drag measured there could see a move.
    const QPoint release = Viewport()->mapFromGlobal(pointer);
    ASSERT_EQ(m_tree->itemAt(release), m_project);
    m_log.clear();
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, release);
    for (const std::string& entry : m_log)
        EXPECT_NE(entry.rfind("target drop", 0), 0u) << entry;
    EXPECT_EQ(m_tree->GetSelectedItem(), m_programs);
}

// A toolbar row appearing after the first click of a double click (an SFC
// program shown) moves the tree under the still pointer: the second press
// and the double click belong to the item the first press was on. A press
// after the double-click time acts on the item now under the pointer.
TEST_F(TreeCtrl, ADoubleClickBelongsToTheItemItsFirstPressWasOn) {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    struct Case {
        const char* name;
        int secondPressAfter;
        bool onTheFirstItem; // else on the item now under the pointer
    } cases[] = {
        {"the second press of a double click", interval / 2, true},
        {"a press after the double-click time", interval + 1, false},
    };
    const QPoint first = PointOn(m_programs, TreeHit::OnItemLabel);
    const QPoint pointer = Viewport()->mapToGlobal(first);
    // Made-up event times, so the test sets the gap between two presses without waiting.
    quint64 time = 1000000;
    // The screen point stays fixed and the viewport point is worked out anew for each event, so
    // the same pointer falls on another item once the tree has moved.
    const auto send = [&](QEvent::Type type, quint64 at) {
        QMouseEvent event(type, Viewport()->mapFromGlobal(pointer), pointer, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(at);
        QApplication::sendEvent(Viewport(), &event);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        send(QEvent::MouseButtonPress, time);
        send(QEvent::MouseButtonRelease, time + 1);
        QWidget row;
        row.setFixedHeight(m_tree->visualItemRect(m_programs).height());
        static_cast<QVBoxLayout*>(m_window.layout())->insertWidget(0, &row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Viewport()->mapToGlobal(first) != pointer; }, 10000));
        ASSERT_EQ(m_tree->itemAt(Viewport()->mapFromGlobal(pointer)), m_project);
        m_log.clear();
        time += quint64(c.secondPressAfter);
        send(QEvent::MouseButtonPress, time);
        // Events sent this way make no double click by themselves, so the test sends it, and only
        // when the second press is in time.
        if (c.secondPressAfter <= interval) send(QEvent::MouseButtonDblClick, time);
        send(QEvent::MouseButtonRelease, time + 1);
        const QPoint under = Viewport()->mapFromGlobal(pointer);
        unsigned flags = 0;
        // `first` is in viewport coordinates and moves with the tree, so it still lies on
        // Programs; `under` is the spot now below the pointer, on Project.
        m_tree->HitTest(c.onTheFirstItem ? first : under, &flags);
        char hex[16];
        std::snprintf(hex, sizeof hex, " %#x", flags);
        const std::string item = c.onTheFirstItem ? "Programs" : "Project";
        // Within the time the second press counts for Programs and a double click with its data,
        // 2, follows; later, the press selects Project and no double click comes.
        std::vector<std::string> log{"target select [" + item + "]",
                                     "owner press " + item + hex + " [" + item + "]",
                                     "owner click " + item + hex + " [" + item + "]"};
        if (c.onTheFirstItem) log.push_back("target double 2 [Programs]");
        EXPECT_EQ(m_log, log);

        // Puts the tree back where it was, so `first` and `pointer` name the same spot for the
        // next case.
        m_window.layout()->removeWidget(&row);
        row.setParent(nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Viewport()->mapToGlobal(first) == pointer; }, 10000));
        // Far beyond the double-click time, so the next case's first press starts anew.
        time += quint64(10 * interval);
    }
}

TEST_F(TreeCtrl, MouseMovesReportTheKeysAndTheItemData) {
    QWindow* window = m_window.windowHandle();
    QTest::mouseMove(window, Viewport()->mapTo(&m_window, PointOn(m_programs, TreeHit::OnItemLabel)));
    QTest::mouseMove(window, Viewport()->mapTo(&m_window, BelowTheLastItem()));
    // No button is down, so the keys are 0; empty space gives -1. Project is already the selected
    // item without a SelectItem call.
    EXPECT_EQ(m_log, (std::vector<std::string>{"target move 0 2 [Project]", "target move 0 -1 [Project]"}));
}

TEST_F(TreeCtrl, KeysReachTheTargetBeforeTheTreeMoves) {
    m_tree->setFocus();
    m_tree->SelectItem(m_project);
    QTest::keyClick(m_tree, Qt::Key_Down);
    EXPECT_EQ(m_log, (std::vector<std::string>{"target key " + std::to_string(Qt::Key_Down) + " [Project]"}));
    EXPECT_EQ(m_tree->GetSelectedItem(), m_programs);
    QTest::keyClick(m_tree, Qt::Key_Space);
    EXPECT_TRUE(m_tree->GetCheck(m_programs)) << "space flips the check box";
}

TEST_F(TreeCtrl, LosingTheFocusRunsTheFramesHook) {
    int ran = 0;
    CCJTreeCtrl::SetFocusLossHook([&] { ++ran; });
    // A widget has the focus only in an active window; without this the tree might have none to
    // lose.
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    m_tree->setFocus();
    ASSERT_TRUE(test::WaitFor([&] { return m_tree->hasFocus(); }));
    EXPECT_EQ(ran, 0);
    m_other->setFocus();
    EXPECT_TRUE(test::WaitFor([&] { return ran == 1; }));
}

TEST_F(TreeCtrl, FindsByTextAndData) {
    // The first flag, when false, ignores case, the second picks down or up, and the third wants
    // the whole word.
    EXPECT_EQ(m_tree->FindItem("programs", false, true, true, nullptr), m_programs);
    EXPECT_EQ(m_tree->FindItem("Program", false, true, true, nullptr), nullptr) << "not a whole word";
    EXPECT_EQ(m_tree->FindItem("Pa", false, true, false, m_main), m_tree->topLevelItem(1));
    // From MAIN the search passes Comments and Parameters without a match, starts again at the top
    // and meets Project before Programs.
    EXPECT_EQ(m_tree->FindItem("Pro", true, true, false, m_main), m_project) << "wraps round";
    EXPECT_EQ(m_tree->FindItem("MAIN", true, false, false, nullptr), m_main) << "up from the last item";
    EXPECT_EQ(m_tree->FindItemByData(3), m_main);
    EXPECT_EQ(m_tree->FindItemByData(42), nullptr);
    EXPECT_EQ(m_tree->GetLastTreeItem(), m_tree->topLevelItem(1));
    // The item before Parameters is Comments, the last child of Project, not Project itself: the
    // walk follows the rows from top to bottom.
    EXPECT_EQ(m_tree->GetPrevTreeItem(m_tree->topLevelItem(1)), m_tree->topLevelItem(0)->child(1));
    // Deletes the items, so m_project and the other item pointers must not be used after it.
    m_tree->clear();
    EXPECT_EQ(m_tree->FindItemByData(1), nullptr);
    EXPECT_EQ(m_tree->FindItem("x", false, true, false, nullptr), nullptr);
}

// A tree that finds only items with odd data.
class OddTree : public CCJTreeCtrl {
protected:
    // Refusing an item does not end the search: "Rule 2" matches the text first but has even data,
    // so the search goes on to "Rule 3".
    bool AcceptFoundItem(QTreeWidgetItem* item) override { return GetItemData(item) % 2 == 1; }
};

TEST(TreeCtrlFind, OnlyAcceptedMatchesAreFound) {
    OddTree tree;
    tree.InsertItem("Rule 2", nullptr, 2);
    QTreeWidgetItem* three = tree.InsertItem("Rule 3", nullptr, 3);
    EXPECT_EQ(tree.FindItem("rule", false, true, false, nullptr), three);
}

TEST_F(TreeCtrl, ChineseTexts) {
    const std::string programs = "程序";
    // The text goes in as UTF-8 and comes back as the same bytes; the whole-word search has to
    // work on it too.
    QTreeWidgetItem* item = m_tree->InsertItem(programs, m_project, 7);
    EXPECT_EQ(item->text(0), QString::fromUtf8("程序"));
    EXPECT_EQ(m_tree->GetItemText(item), programs);
    EXPECT_EQ(m_tree->FindItem(programs, false, true, true, nullptr), item);
}

TEST_F(TreeCtrl, Screenshot) {
    m_tree->SetCheck(m_programs, true);
    m_tree->SelectItem(m_main);
    m_programs->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
    qv::test::SaveScreenshot(m_window, "tree_ctrl");
}

} // namespace
} // namespace qv
