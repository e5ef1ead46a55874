// The project tree's context menus on the real main window, opened with a
// right click and with the menu key: the item clicked stays the tree's
// selection while its menu is open, the menu offers its commands with their
// enable rules, and a command chosen acts on that item. A tour of every
// item of a new ladder project and of an IL project reaches every command
// of the tree's menus.
#include "MainWindowFixture.h"
#include "app/MainFrame.h"
#include "app/ProjectTree.h"
#include "controls/TreeHitTest.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "document/CDeviceCommentStore.h"
#include "document/CommentFileCommands.h"
#include "document/DeviceValueTable.h"
#include "document/ProjectDocument.h"
#include "platform/File.h"
#include "platform/qt/QtCommandActions.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QtWidgets/QMenu>

#include <map>
#include <set>

namespace qv::test {
namespace {

// The frame with the table dialogs answered by the test: New makes tab1
// with D100-D102, the table editor is closed at once, the name dialog
// gives the name set.
class TableFrame : public NewProjectFrame<1> {
public:
    using NewProjectFrame::NewProjectFrame;
    bool RunNewTableDialog(std::vector<DeviceValueTable>& tables) override {
        DeviceValueTable table;
        table.name = "tab1";
        table.kind = 0;
        table.firstDevice = 100;
        table.lastDevice = 102;
        table.values = {1, 2, 3};
        tables.push_back(table);
        return true;
    }
    bool RunValueTableDialog(DeviceValueTable&) override { return false; }
    bool RunTableNameDialog(const std::vector<std::string>&, std::string& name) override {
        name = nextName;
        return true;
    }
    bool RunProgramNameDialog(std::string& name) override {
        name = nextName;
        return true;
    }
    bool RunInsertProgramDialog(std::string& name, int32_t& kind) override {
        name = insertName;
        kind = insertKind;
        return true;
    }
    std::string nextName = "renamed";
    std::string insertName;
    int32_t insertKind = 1; // 0 SFC, 1 ladder, 2 IL
};

// What a menu showed: each command with its enable state, and the tree's
// selection while it was open.
struct MenuSeen {
    std::map<uint32_t, bool> commands;
    int32_t selection = TreeData::None;
    QString screenshot; // when set, the menu is saved under this name
};

class ProjectTreeMenus : public MainWindowTest<TableFrame> {
protected:
    CCJTreeCtrl& Tree() { return *window.ProjectTree(); }
    // A point on the item's label, where a press selects it.
    QPoint LabelPoint(int32_t data) {
        QTreeWidgetItem* item = Tree().FindItemByData(data);
        EXPECT_NE(item, nullptr) << data;
        if (!item) return {};
        Tree().scrollToItem(item);
        const QRect row = Tree().visualItemRect(item);
        for (int x = 0; x < Tree().viewport()->width(); ++x) {
            unsigned flags = 0;
            const QPoint at(x, row.center().y());
            if (Tree().HitTest(at, &flags) == item && flags == TreeHit::OnItemLabel) return at + QPoint(4, 0);
        }
        ADD_FAILURE() << "no label point for " << data;
        return row.center();
    }
    // Opens the item's menu (a right press on its label, or a left click
    // and the menu key), notes what it shows once the frame's idle update
    // has run over it, then chooses the command (0: closes the menu).
    // False when no menu showed.
    bool OpenMenu(int32_t data, bool menuKey, uint32_t choose, MenuSeen* seen = nullptr) {
        bool shown = false;
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible()) return;
            timer->stop();
            timer->deleteLater();
            shown = true;
            // The menu stays open across the frame's idle updates.
            window.Actions().UpdateAll();
            MenuSeen noted;
            noted.selection = window.TreeCaretData();
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                const uint32_t id = QtCommandActions::CommandId(action);
                if (id == 0) continue;
                noted.commands[id] = action->isEnabled();
                if (id == choose) chosen = action;
            }
            if (seen && !seen->screenshot.isEmpty()) {
                EXPECT_FALSE(SaveScreenshot(*menu, seen->screenshot).isEmpty());
            }
            if (seen) *seen = noted;
            if (chosen && chosen->isEnabled())
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
            else
                menu->close();
        });
        timer->start();
        // As with a user, the window is the active one (a menu closing may
        // leave none active offscreen), so the press gives the tree the focus.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        if (menuKey) {
            QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, LabelPoint(data));
            Tree().setFocus();
            QTest::keyClick(&Tree(), Qt::Key_Menu);
        } else {
            // The menu runs within the press; the command may take the item.
            const QPoint at = LabelPoint(data);
            QTest::mousePress(Tree().viewport(), Qt::RightButton, {}, at);
            QTest::mouseRelease(Tree().viewport(), Qt::RightButton, {}, at);
        }
        if (!shown) delete timer;
        DeliverPostedEvents();
        return shown;
    }
    std::vector<std::string> ProgramNames() {
        std::vector<std::string> names;
        for (const ProgramEntry& entry : window.Frame().GetProjectDoc()->programs)
            names.push_back(entry.name);
        return names;
    }
    // A left click on the program's item, which shows the program.
    void ShowProgram(int32_t index) {
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, LabelPoint(TreeData::FirstProgram + index));
        DeliverPostedEvents();
        ASSERT_EQ(window.Frame().CurrentProgram(), index);
    }
    std::vector<std::string> TableNames() {
        std::vector<std::string> names;
        for (const DeviceValueTable& table : window.Frame().Records().valueTables)
            names.push_back(table.name);
        return names;
    }

    QueuedUiServices ui;
};

TEST_F(ProjectTreeMenus, ATableItemsMenuActsOnThatTable) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    MenuSeen seen;
    ASSERT_TRUE(OpenMenu(TreeData::ElementBranch, false, FrameCommand::NewTable, &seen));
    EXPECT_EQ(seen.selection, TreeData::ElementBranch);
    EXPECT_EQ(seen.commands, (std::map<uint32_t, bool>{{FrameCommand::NewTable, true},
                                                       {FrameCommand::ImportTable, true},
                                                       {FrameCommand::ExportTable, false},
                                                       {FrameCommand::DeleteTable, false},
                                                       {FrameCommand::RenameTable, false}}));
    ASSERT_EQ(TableNames(), std::vector<std::string>{"tab1"});
    ASSERT_NE(Tree().FindItemByData(TreeData::FirstElementTable), nullptr);

    // Right click on tab1: Export, Delete and Rename are offered for it.
    for (bool menuKey : {false, true}) {
        SCOPED_TRACE(menuKey ? "menu key" : "right click");
        seen.screenshot = menuKey ? QString() : QStringLiteral("menu_216_table_item");
        ASSERT_TRUE(OpenMenu(TreeData::FirstElementTable, menuKey, 0, &seen));
        EXPECT_EQ(seen.selection, TreeData::FirstElementTable);
        for (uint32_t id : {FrameCommand::NewTable, FrameCommand::ImportTable, FrameCommand::ExportTable,
                            FrameCommand::DeleteTable, FrameCommand::RenameTable})
            EXPECT_TRUE(seen.commands[id]) << id;
    }

    const std::string path = dir.File("tab1.txt");
    ui.saveFiles.push_back(path);
    ASSERT_TRUE(OpenMenu(TreeData::FirstElementTable, false, FrameCommand::ExportTable));
    std::string exported;
    ASSERT_TRUE(ReadWholeFile(path, exported));
    EXPECT_EQ(exported, "HEX\t16\r\nD100\t1\r\nD101\t2\r\nD102\t3\r\n");

    ASSERT_TRUE(OpenMenu(TreeData::FirstElementTable, true, FrameCommand::RenameTable));
    EXPECT_EQ(TableNames(), std::vector<std::string>{"renamed"});
    ASSERT_TRUE(OpenMenu(TreeData::FirstElementTable, false, FrameCommand::DeleteTable));
    EXPECT_TRUE(TableNames().empty());
}

TEST_F(ProjectTreeMenus, TheCommentsMenuActsOnTheProjectsComments) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    window.Frame().GetProjectDoc()->GetDeviceComments().SetComment("D100", "level");
    const std::string path = dir.File("comments.csv");
    ui.saveFiles.push_back(path);
    MenuSeen seen;
    ASSERT_TRUE(OpenMenu(TreeData::Comments, false, CommentFileCommandId::ExportComments, &seen));
    EXPECT_EQ(seen.selection, TreeData::Comments);
    EXPECT_EQ(seen.commands, (std::map<uint32_t, bool>{{CommentFileCommandId::ExportComments, true},
                                                       {CommentFileCommandId::ImportComments, true},
                                                       {CommentFileCommandId::ClearComments, true}}));
    std::string exported;
    EXPECT_TRUE(ReadWholeFile(path, exported));

    ASSERT_TRUE(OpenMenu(TreeData::Comments, true, CommentFileCommandId::ClearComments));
    EXPECT_EQ(window.Frame().GetProjectDoc()->GetDeviceComments().GetComment("D100"), "");
    ui.openFiles.push_back(path);
    ASSERT_TRUE(OpenMenu(TreeData::Comments, false, CommentFileCommandId::ImportComments));
    EXPECT_EQ(window.Frame().GetProjectDoc()->GetDeviceComments().GetComment("D100"), "level");
}

// A right click on a program of another kind shows it, which shows or
// hides the SFC tool bar and moves the tree under the pointer: the menu,
// the highlight and the command chosen still belong to the item clicked.
TEST_F(ProjectTreeMenus, AProgramsMenuActsOnTheProgramClickedWhateverTheLayoutDoes) {
    window.language = 1;
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    const std::string main = ProgramNames().at(0);
    // main (ladder), chart (SFC), lad (ladder), list (IL).
    const std::pair<const char*, int32_t> added[] = {{"chart", 0}, {"lad", 1}, {"list", 2}};
    for (size_t i = 0; i < std::size(added); ++i) {
        window.insertName = added[i].first;
        window.insertKind = added[i].second;
        window.SetTreeCaretData(TreeData::FirstProgram + int32_t(i));
        ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    }
    ASSERT_EQ(ProgramNames(), (std::vector<std::string>{main, "chart", "lad", "list"}));

    const struct {
        const char* what;
        int32_t shown;
        int32_t clicked;
        uint32_t command;
        std::vector<std::string> after;
    } cases[] = {
        {"rename the chart from the ladder",
         0,
         1,
         FrameCommand::RenameProgram,
         {main, "renamed", "lad", "list"}},
        {"rename a ladder from the chart",
         1,
         2,
         FrameCommand::RenameProgram,
         {main, "renamed", "renamed", "list"}},
        {"delete a ladder from the chart", 1, 2, FrameCommand::DeleteProgram, {main, "renamed", "list"}},
        {"insert after the chart from the list",
         2,
         1,
         FrameCommand::InsertProgram,
         {main, "renamed", "new", "list"}},
        {"delete the list from the chart", 1, 3, FrameCommand::DeleteProgram, {main, "renamed", "new"}},
    };
    window.insertName = "new";
    window.insertKind = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShowProgram(c.shown);
        const int32_t data = TreeData::FirstProgram + c.clicked;
        MenuSeen seen;
        ASSERT_TRUE(OpenMenu(data, false, c.command, &seen));
        EXPECT_EQ(seen.selection, data);
        EXPECT_TRUE(seen.commands[c.command]);
        EXPECT_EQ(ProgramNames(), c.after);
    }
}

// Every item of a new project, right clicked: the menus together offer
// every command of the tree's menus, enabled where its rule allows.
TEST_F(ProjectTreeMenus, ATourOfEveryItemReachesEveryCommand) {
    for (int32_t language : {1, 0}) {
        SCOPED_TRACE(language == 1 ? "ladder" : "IL");
        window.language = language;
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        std::set<uint32_t> enabled;
        std::vector<int32_t> items;
        for (QTreeWidgetItem* item = Tree().topLevelItem(0); item; item = Tree().GetNextTreeItem(item))
            items.push_back(Tree().GetItemData(item));
        for (int32_t data : items) {
            MenuSeen seen;
            const bool shown = OpenMenu(data, false, 0, &seen);
            EXPECT_EQ(shown, TreeContextMenuFor(data) != 0) << data;
            if (!shown) continue;
            EXPECT_EQ(seen.selection, data);
            for (const auto& [id, on] : seen.commands)
                if (on) enabled.insert(id);
        }
        const uint32_t all[] = {32772,
                                32777,
                                32779,
                                32996,
                                32997,
                                FrameCommand::NewTable,
                                FrameCommand::ImportTable,
                                CommentFileCommandId::ExportComments,
                                CommentFileCommandId::ImportComments,
                                CommentFileCommandId::ClearComments};
        for (uint32_t id : all)
            EXPECT_EQ(enabled.count(id), 1u) << id;
        window.Frame().SetModified(false);
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileClose));
    }
}

} // namespace
} // namespace qv::test
