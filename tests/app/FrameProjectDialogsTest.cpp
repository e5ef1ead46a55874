// The frame's project-wide commands over a fake window: the document's
// commands through the command table, the error check's jumps, the device
// comment dialog and the device value tables of the project tree.
#include "FakeFrameWindow.h"
#include "app/MainFrame.h"
#include "compile/InstallCompileHooks.h"
#include "core/il/CBooleanProgram.h"
#include "document/ProjectDocument.h"
#include "platform/File.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace qv::test {
namespace {

// Drives a MainFrame through its two command tables, as menus would, with the fake window and
// scripted services taking the place of the user. Each test gets a new fixture, so no project,
// caret or prepared answer carries over.
class FrameProjectDialogs : public ::testing::Test {
protected:
    // Both tables are filled before a project exists, so the registered commands have to look up
    // the document when they run, not when they are registered.
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        frame.RegisterCommands(frameMap);
        frame.RegisterDocumentCommands(documentMap);
    }

    // The language reaches the frame as the answer of the new project dialog; 0 gives a project
    // with one IL program. A failed ASSERT leaves just this helper, not the calling test.
    void NewProject(int32_t language = 0) {
        window.newProject.language = language;
        frame.OnFileNew();
        ASSERT_NE(frame.GetProjectDoc(), nullptr);
    }
    // Dereferences without a check, so it may be called only after NewProject.
    ProjectDocument& Doc() { return *frame.GetProjectDoc(); }

    // An id without an update entry counts as disabled. A false result alone therefore does not
    // show that the command is registered; Run does, as it asserts that there is a handler.
    bool Enabled(const CommandMap& map, uint32_t id) {
        const CommandMap::Update* update = map.FindUpdate(id);
        if (!update) return false;
        // This local ui hides the fixture's scripted services of the same name.
        CommandUi ui(id);
        (*update)(ui);
        return ui.Enabled();
    }
    // Does not ask Enabled first, so a test can also run the handler of a disabled command.
    void Run(const CommandMap& map, uint32_t id) {
        const CommandMap::Handler* handler = map.FindHandler(id);
        ASSERT_NE(handler, nullptr) << id;
        (*handler)(id);
    }

    ScriptedUiServices ui;
    TempDir dir;
    FakeFrameWindow window;
    // Must stay declared after window and dir: members are built in declaration order and
    // destroyed in reverse, so both exist for as long as the frame does.
    MainFrame frame{window, dir.Path()};
    CommandMap frameMap;
    CommandMap documentMap;
};

TEST_F(FrameProjectDialogs, DocumentCommandsAreDisabledWithoutAProject) {
    for (uint32_t id : {32735u, 32903u, 32750u, 32819u, 33003u, 33036u, 32741u}) {
        EXPECT_FALSE(Enabled(documentMap, id)) << id;
        // Run although disabled: the handler itself has to cope with the absent document and open
        // nothing.
        Run(documentMap, id);
    }
    EXPECT_TRUE(window.dialogs.empty());
}

TEST_F(FrameProjectDialogs, DocumentCommandsOpenTheirDialogs) {
    NewProject();
    struct Case {
        uint32_t id;
        DocumentDialog dialog;
    } cases[] = {
        {33003, DocumentDialog::PLabelAlias},
        {33036, DocumentDialog::PasswordWizard},
        {32741, DocumentDialog::DeviceReplace},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the comparison below proves exactly one dialog per
        // command.
        window.dialogs.clear();
        EXPECT_TRUE(Enabled(documentMap, c.id)) << c.id;
        Run(documentMap, c.id);
        EXPECT_EQ(window.dialogs, std::vector<DocumentDialog>{c.dialog}) << c.id;
    }
    // Project information needs a project file.
    EXPECT_FALSE(Enabled(documentMap, 32750));
}

TEST_F(FrameProjectDialogs, FindCommandsOpenTheFindDialogs) {
    NewProject();
    Run(documentMap, 32742);
    Run(documentMap, 32989);
    EXPECT_EQ(window.dialogs, (std::vector<DocumentDialog>{DocumentDialog::Find, DocumentDialog::FindAll}));
    // The "-" tells that ResetFindAll was called with a null text; without that call the field
    // would still be empty.
    EXPECT_EQ(window.findAllText, "-");
}

TEST_F(FrameProjectDialogs, AFindHitMakesItsProgramCurrentAndShowsItsRow) {
    NewProject(); // one IL program
    FindHit hit;
    hit.kind = ProgramKind::IL;
    hit.program = 0;
    hit.row = 4;
    frame.ShowFindHit(hit);
    EXPECT_EQ(frame.CurrentProgram(), 0);
    RecordingView* view = window.View(ViewKind::IL);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->calls.back(), "goto 4");
    // After the bad hit the last entry would be "goto 4" in any case, so the number of calls is
    // compared to show that nothing was sent to the view.
    const size_t calls = view->calls.size();
    hit.program = 7; // no such program
    frame.ShowFindHit(hit);
    EXPECT_EQ(view->calls.size(), calls);
}

TEST_F(FrameProjectDialogs, MemoryProgramOpensAfterASuccessfulCompileAll) {
    NewProject();
    Doc().programs[0].program->m_steps = {{1, 1, "LD X000", 0}, {1, 1, "OUT Y000", 0}};
    // The program has to compile first; the equality then shows that the memory program dialog
    // opened once and that no other document dialog came with it.
    Run(documentMap, 32819);
    EXPECT_EQ(window.dialogs, std::vector<DocumentDialog>{DocumentDialog::MemoryProgram});
}

TEST_F(FrameProjectDialogs, ErrorListLinesJumpToTheRowsOfTheirRecords) {
    NewProject();
    // Y000 driven three times: the second and third outputs are errors.
    auto& steps = Doc().programs[0].program->m_steps;
    steps = {{1, 1, "LD X000", 0}, {1, 1, "OUT Y000", 0}, {1, 1, "OUT Y000", 0}, {1, 1, "OUT Y000", 0}};
    // The rows are 0 to 3 and the two errors stand at rows 2 and 3. Click 1 picks the second
    // record and so gives "goto 3". The clicks are set before the command because the fake plays
    // them while the list is open.
    window.errorClicks = {1, 7, -1};
    Run(documentMap, 32903);
    const auto& errors = frame.ErrorList();
    // One text per record, in the same order, is what lets a clicked line number serve as an index
    // into ErrorList.
    ASSERT_EQ(window.errorTexts.size(), errors.size());
    ASSERT_EQ(errors.size(), 2u);
    RecordingView* view = window.View(ViewKind::IL);
    ASSERT_NE(view, nullptr);
    // Only the click on line 1 (the second record) jumps; 7 and -1 are no lines.
    EXPECT_EQ(view->calls.back(), "goto 3");
    EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "goto 3"), 1);
}

// Simulate refuses a program with logic errors and lists them, as the
// error check does, with the same jumps.
TEST_F(FrameProjectDialogs, SimulateRefusingAProgramShowsItsErrorList) {
    NewProject();
    // The MC has no MCR before the END, and the program yields a single error record.
    Doc().programs[0].program->m_steps = {
        {1, 1, "LD X000", 0}, {1, 1, "MC N0 M0", 0}, {1, 1, "OUT Y000", 0}, {1, 1, "END", 0}};
    window.errorClicks = {0};
    frame.OnSimulate();
    EXPECT_FALSE(frame.IsSimulating());
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back(), std::string("程序中存在逻辑错误!"));
    ASSERT_EQ(frame.ErrorList().size(), 1u);
    ASSERT_EQ(window.errorTexts.size(), 1u);
    EXPECT_FALSE(window.errorTexts[0].empty());
    RecordingView* view = window.View(ViewKind::IL);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->calls.back(), "goto " + std::to_string(frame.ErrorList()[0].row));
}

// Simulate and the error check name the program and the step of each line:
// a contact block left open at the end of IL program Pump is Pump's error,
// at the step of its LD (a comment line stands before it), not a fault of
// the SFC chart after it; a click shows Pump at that row.
TEST_F(FrameProjectDialogs, TheErrorListNamesTheProgramAndStepOfEachLine) {
    NewProject();
    Doc().programs[0].program->m_steps = {{1, 1, "LD X000", 0}, {1, 1, "OUT Y000", 0}};
    window.insertLanguage = 2; // IL
    // The selected program decides where the new one goes: with the caret on program 0, Pump
    // becomes program 1, and with the caret on program 1, the chart becomes program 2. The step
    // lists below rely on these indexes.
    window.caret = TreeData::FirstProgram;
    window.insertName = "Pump";
    frame.OnInsertProgram();
    window.caret = TreeData::FirstProgram + 1;
    window.insertName = "chart";
    frame.OnInsertProgram();
    ASSERT_EQ(Doc().programs.size(), 3u);
    // Row and step differ here. The rows are LD X001 at 0, the comment at 1, OUT Y001 at 2 and LD
    // X003 at 3; the comment takes no step number, so LD X003 is step 2. The message therefore
    // says step 2 while the jump is "goto 3".
    Doc().programs[1].program->m_steps = {{1, 1, "LD X001", 0},
                                          {-1, TextEntryKind::LineComment, "; pump", 0},
                                          {1, 1, "OUT Y001", 0},
                                          {1, 1, "LD X003", 0}};
    for (const char* line :
         {"LD X002", "OUT Y002", "STL S0", "LD X004", "SET S20", "STL S20", "LD X005", "OUT S0", "RET"})
        Doc().programs[2].program->m_steps.push_back({1, 1, line, 0});
    // Has to come before ActivateProgram(0), since the conversion works on the active program and
    // would otherwise take the first IL program.
    ASSERT_EQ(Doc().ConvertToSFC(), 1); // the chart is the active program
    // Starting on program 0 makes the later check for program 1 meaningful: the click itself must
    // have switched programs.
    frame.ActivateProgram(0);

    const std::vector<std::string> line = {std::string("程序Pump 第2步：电路块结构错误!")};
    const std::function<void()> commands[] = {[this] { frame.OnSimulate(); },
                                              [this] { Run(documentMap, 32903); }};
    for (const auto& command : commands) {
        // Emptied so that the second command has to fill the list again and cannot pass on the
        // texts of the first.
        window.errorTexts.clear();
        window.errorClicks = {0};
        command();
        EXPECT_FALSE(frame.IsSimulating());
        EXPECT_EQ(window.errorTexts, line);
        EXPECT_EQ(frame.CurrentProgram(), 1);
        RecordingView* view = window.View(ViewKind::IL);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->calls.back(), "goto 3");
        // Back to the starting program, so that the second command has to switch to Pump as well.
        frame.ActivateProgram(0);
    }
}

// A program after the main program's END never runs: Simulate (which still
// starts), Compile all and the error check each say so once, and so does
// the compile of that program.
TEST_F(FrameProjectDialogs, EachCommandSaysOnceThatAProgramAfterTheEndNeverRuns) {
    NewProject();
    // The END closes the main program, and the program inserted next lands behind it as program 1.
    Doc().programs[0].program->m_steps = {{1, 1, "LD X000", 0}, {1, 1, "OUT Y000", 0}, {1, 1, "END", 0}};
    window.insertLanguage = 2; // IL
    window.caret = TreeData::FirstProgram;
    window.insertName = "lamp";
    frame.OnInsertProgram();
    ASSERT_EQ(Doc().programs.size(), 2u);
    Doc().programs[1].program->m_steps = {{1, 1, "LD X003", 0}, {1, 1, "OUT Y003", 0}};
    const std::string warning = std::string("程序“lamp”位于END之后，永远不会执行。");
    // Counts exact matches only, so other messages of a command do not disturb the count, while a
    // warning said twice would give 2.
    const auto warnings = [&] { return std::count(ui.shown.begin(), ui.shown.end(), warning); };

    frame.ActivateProgram(0);
    ui.shown.clear();
    frame.OnSimulate();
    EXPECT_TRUE(frame.IsSimulating());
    EXPECT_EQ(warnings(), 1);
    // OnSimulate toggles: this second call stops the run, so that the compile and the error check
    // below start from a frame that is not simulating.
    frame.OnSimulate();
    ASSERT_FALSE(frame.IsSimulating());

    for (uint32_t id : {32735u, 32903u}) {
        ui.shown.clear();
        Run(documentMap, id);
        EXPECT_EQ(warnings(), 1) << id;
    }

    // The compile of the program shown, as a ladder program.
    frame.ActivateProgram(1);
    frame.OnViewLadder();
    ASSERT_EQ(frame.ViewKind(), ViewKind::Ladder);
    ui.shown.clear();
    frame.OnCompile();
    // Stricter than the counts above: the whole list is compared, so compiling this program may
    // say the warning and nothing else.
    EXPECT_EQ(ui.shown, std::vector<std::string>{warning});
}

TEST_F(FrameProjectDialogs, ErrorCheckWithoutErrorsSaysSo) {
    NewProject();
    Doc().programs[0].program->m_steps = {{1, 1, "LD X000", 0}, {1, 1, "OUT Y000", 0}, {1, 1, "END", 0}};
    Run(documentMap, 32903);
    // Empty because the error list dialog got no texts; the result is told by the message alone.
    EXPECT_TRUE(window.errorTexts.empty());
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back(), std::string("未发现错误!"));
}

TEST_F(FrameProjectDialogs, UsedDevicesAndBatchCommentsOpenTheCommentDialogWithTheUsedDevices) {
    NewProject();
    Doc().programs[0].program->m_steps = {{1, 1, "LD X000", 0}, {1, 1, "OUT Y000", 0}};
    for (uint32_t id : {32818u, 32804u})
        Run(frameMap, id);
    // Each of the two commands opens the dialog once. The used devices checked next are those of
    // the second opening, as the fake keeps the last list.
    EXPECT_EQ(window.commentDialogs, 2);
    EXPECT_EQ(window.commentUsed, (std::vector<std::string>{"X000", "Y000"}));
    // The double click posts the command instead of opening the dialog itself. The fake only
    // records posted ids, so the id is what can be checked.
    frame.OnTreeDoubleClick(TreeData::Comments);
    EXPECT_EQ(window.posted.back(), 32818u);
}

TEST_F(FrameProjectDialogs, ValueTablesAreMadeRenamedEditedAndDeletedFromTheTree) {
    NewProject();
    window.newTable = DeviceValueTable{"Main"};
    Run(frameMap, 32985);
    ASSERT_EQ(frame.Records().valueTables.size(), 1u);
    // The new table is opened at once.
    EXPECT_EQ(window.editedTables, std::vector<std::string>{"Main"});
    EXPECT_TRUE(frame.IsModified());
    // Reads the item text from the tree last given to the window, so the checks cover the rebuild
    // of the tree as well as the records. "-" stands for no table item.
    auto tableItem = [&] {
        for (const auto& item : window.tree.items)
            if (item.data == TreeData::FirstElementTable) return item.text;
        return std::string("-");
    };
    EXPECT_EQ(tableItem(), "Main");

    // Rename and delete act on the selected table item only.
    window.caret = TreeData::ElementBranch;
    EXPECT_FALSE(Enabled(frameMap, 32988));
    EXPECT_FALSE(Enabled(frameMap, 32987));
    window.caret = TreeData::FirstElementTable;
    EXPECT_TRUE(Enabled(frameMap, 32988));
    Run(frameMap, 32988);
    // The dialog opens on the table's name, which it may keep.
    EXPECT_EQ(window.shownTableName, "Main");
    // The names offered as taken leave out the table's own, so with a single table the list is
    // empty.
    EXPECT_TRUE(window.shownTableNames.empty());
    EXPECT_EQ(frame.Records().valueTables[0].name, "renamed");
    EXPECT_EQ(tableItem(), "renamed");

    frame.OnTreeDoubleClick(TreeData::FirstElementTable);
    EXPECT_EQ(window.editedTables.back(), "renamed");
    frame.OnTreeDoubleClick(TreeData::FirstElementTable + 1); // no such table
    // Two openings in total: "Main" when it was made and "renamed" on the double click. The click
    // on the absent table adds none.
    EXPECT_EQ(window.editedTables.size(), 2u);

    window.caret = TreeData::FirstElementTable;
    Run(frameMap, 32987);
    EXPECT_TRUE(frame.Records().valueTables.empty());
    EXPECT_EQ(tableItem(), "-");
}

TEST_F(FrameProjectDialogs, CancelledTableDialogsChangeNothing) {
    NewProject();
    window.newTableOk = false;
    // Cleared after the project is made, so that a set flag at the end can come only from the
    // commands under test.
    frame.SetModified(false);
    Run(frameMap, 32985);
    EXPECT_TRUE(frame.Records().valueTables.empty());
    EXPECT_TRUE(window.editedTables.empty());
    EXPECT_FALSE(frame.IsModified());

    // Put straight into the records, which leaves the modified flag alone; the check at the end of
    // the test depends on that. The tree is rebuilt before the caret is set, because a rebuild
    // replaces the caret.
    frame.Records().valueTables.push_back(DeviceValueTable{"T1"});
    frame.BuildProjectTree();
    window.caret = TreeData::FirstElementTable;
    window.tableNameOk = false;
    Run(frameMap, 32988);
    window.valueTableOk = false;
    frame.OnTreeDoubleClick(TreeData::FirstElementTable);
    EXPECT_EQ(frame.Records().valueTables[0].name, "T1");
    EXPECT_FALSE(frame.IsModified());
}

TEST_F(FrameProjectDialogs, TableMenuCommandsFollowTheSelectedItem) {
    // Without a project none of the five runs.
    for (uint32_t id : {32985u, 32986u, 32976u, 32987u, 32988u})
        EXPECT_FALSE(Enabled(frameMap, id)) << id;
    NewProject();
    frame.Records().valueTables.push_back(DeviceValueTable{"T1"});
    frame.BuildProjectTree();
    struct Case {
        int32_t caret;
        bool onTable;
    };
    // New and import (32985, 32986) need just a project, while export, delete and rename (32976,
    // 32987, 32988) act on a table and so need one selected. The caret field is set directly, past
    // the lookup in SetTreeCaretData.
    for (const Case c : {Case{TreeData::None, false}, Case{TreeData::ElementBranch, false},
                         Case{TreeData::FirstProgram, false}, Case{TreeData::FirstElementTable, true}}) {
        window.caret = c.caret;
        for (uint32_t id : {32985u, 32986u})
            EXPECT_TRUE(Enabled(frameMap, id)) << id << " at " << c.caret;
        for (uint32_t id : {32976u, 32987u, 32988u})
            EXPECT_EQ(Enabled(frameMap, id), c.onTable) << id << " at " << c.caret;
    }
}

TEST_F(FrameProjectDialogs, ATableExportsToATextFileAndImportsBackUnderTheFilesName) {
    NewProject();
    // Covers D100 to D102 with the values 1, 2 and 3, so the exported text is a header line and
    // three device lines, tab-separated and ended with CR LF.
    frame.Records().valueTables.push_back({"plant", ValueTableKind::D, 100, 102, 0, 1, {1, 2, 3}});
    frame.BuildProjectTree();
    window.caret = TreeData::FirstElementTable;
    frame.SetModified(false);
    const std::string path = dir.Path() + "/plant_table_2.txt";
    ui.saveFiles = {path};
    Run(frameMap, 32976);
    ASSERT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_EQ(ui.saveRequests[0].defaultExtension, "txt");
    EXPECT_EQ(ui.saveRequests[0].initialFile, "plant");
    EXPECT_EQ(ui.saveRequests[0].filter, std::string("文本文件(*.txt)|*.txt||"));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "DEC\t16\r\nD100\t1\r\nD101\t2\r\nD102\t3\r\n");
    // Writing a table to a file does not change the project, whereas the import further down does.
    EXPECT_FALSE(frame.IsModified());

    ui.openFiles = {path};
    Run(frameMap, 32986);
    ASSERT_EQ(frame.Records().valueTables.size(), 2u);
    DeviceValueTable imported = frame.Records().valueTables[1];
    // The name comes from the file name without its extension, cut to ten characters:
    // "plant_table_2" becomes "plant_tabl". The rest comes back equal to the exported table.
    EXPECT_EQ(imported, (DeviceValueTable{"plant_tabl", ValueTableKind::D, 100, 102, 0, 1, {1, 2, 3}}));
    EXPECT_EQ(ui.openRequests.back().defaultExtension, "txt");
    EXPECT_TRUE(frame.IsModified());
    auto tableItems = [&] {
        std::vector<std::string> texts;
        for (const auto& item : window.tree.items)
            if (IsElementTableItem(item.data)) texts.push_back(item.text);
        return texts;
    };
    EXPECT_EQ(tableItems(), (std::vector<std::string>{"plant", "plant_tabl"}));

    // The same file again: its name is taken, the name dialog asks until
    // the name is free; a cancelled dialog adds nothing.
    ui.openFiles = {path, path};
    // Must be a free name: the fake gives the same answer each time it is asked, so a taken one
    // would never settle the question.
    window.tableName = "second";
    Run(frameMap, 32986);
    EXPECT_EQ(ui.shown.back(), std::string("名称已经存在"));
    EXPECT_EQ(window.shownTableNames, (std::vector<std::string>{"plant", "plant_tabl"}));
    EXPECT_EQ(tableItems(), (std::vector<std::string>{"plant", "plant_tabl", "second"}));
    window.tableNameOk = false;
    Run(frameMap, 32986);
    EXPECT_EQ(frame.Records().valueTables.size(), 3u);

    // A cancelled chooser does nothing; a file that cannot be written or
    // read says so.
    window.caret = TreeData::FirstElementTable;
    // The one scripted save path was used up by the first export, so the chooser now comes back
    // cancelled.
    Run(frameMap, 32976);
    ui.saveFiles = {dir.Path() + "/no/such/folder.txt"};
    Run(frameMap, 32976);
    EXPECT_EQ(ui.shown.back(), std::string("无法保存文件“") + dir.Path() +
                                   std::string("/no/such/folder.txt”：文件或文件夹不存在"));
    ui.shown.clear();
    ui.openFiles = {dir.Path() + "/missing.txt"};
    Run(frameMap, 32986);
    EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("无法打开文件!")});
}

// The message names the line as the file counts it, header included, and
// says that the rest of the file was not imported.
TEST_F(FrameProjectDialogs, AnImportKeepsTheLinesBeforeABadOne) {
    struct Case {
        const char* name;
        const char* content;
        std::vector<int32_t> kept;
        int line;
    } cases[] = {
        {"partial", "D0\t1\r\nD1\t2\r\nD7\t3\r\nD3\t4\r\n", {1, 2}, 3},
        {"bad2", "DEC\t16\r\nD310\t1\r\nD311 abc\r\nD312\t3\r\n", {1}, 3},
    };
    NewProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Path() + "/" + c.name + ".txt";
        {
            // Binary mode keeps the CR LF of the content as written, and the inner block closes
            // the file before the import reads it.
            std::ofstream file(path, std::ios::binary);
            file << c.content;
        }
        frame.SetModified(false);
        ui.shown.clear();
        ui.openFiles = {path};
        Run(frameMap, 32986);
        ASSERT_FALSE(frame.Records().valueTables.empty());
        // Both cases import into the same project, so the table of the current case is the last
        // one.
        EXPECT_EQ(frame.Records().valueTables.back().values, c.kept);
        EXPECT_EQ(frame.Records().valueTables.back().name, c.name);
        EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("文件第") + std::to_string(c.line) +
                                                     std::string("行有错!\r\n此行及其后各行均未导入。")});
        EXPECT_TRUE(frame.IsModified());
    }
}

// A file without a data line adds no table and says so, without asking
// first for a name in place of a taken one.
TEST_F(FrameProjectDialogs, AnImportOfAFileWithoutValuesSaysSo) {
    NewProject();
    // Has the name that the first case's file would give its table. If the import asked for a name
    // before looking for values, this case would open the name dialog.
    frame.Records().valueTables.push_back(DeviceValueTable{"empty"});
    frame.BuildProjectTree();
    const struct {
        const char* name;
        const char* content;
    } cases[] = {{"empty", ""}, {"header", "DEC\t16\r\n"}, {"blank", "HEX\t32\r\n\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Path() + "/" + c.name + ".txt";
        {
            std::ofstream file(path, std::ios::binary);
            file << c.content;
        }
        frame.SetModified(false);
        ui.shown.clear();
        window.shownTableNames.clear();
        ui.openFiles = {path};
        Run(frameMap, 32986);
        EXPECT_EQ(frame.Records().valueTables.size(), 1u);
        EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("文件中没有数值!\r\n没有导入任何表。")});
        // An opened name dialog would have left the taken name "empty" here, so an empty list
        // shows that nothing was asked.
        EXPECT_TRUE(window.shownTableNames.empty());
        EXPECT_FALSE(frame.IsModified());
    }
}

TEST_F(FrameProjectDialogs, ARenameKeepsWhatTheProjectFileHoldsInWholeCharacters) {
    NewProject();
    frame.Records().valueTables.push_back(DeviceValueTable{"T1"});
    frame.BuildProjectTree();
    window.caret = TreeData::FirstElementTable;
    // The first Chinese character starts at byte 98 and takes more than one byte. It does not fit
    // whole, so the name has to end before it, at the 98 letters, and not in the middle of a
    // character.
    window.tableName = std::string(98, 'a') + std::string("元件");
    Run(frameMap, 32988);
    EXPECT_EQ(frame.Records().valueTables[0].name, std::string(98, 'a'));
}

TEST_F(FrameProjectDialogs, PasswordCommandsSetAndDeleteTheProjectAndProgramPasswords) {
    NewProject();
    window.passwordAnswer = "1a2B3c4D";
    Run(frameMap, 32998);
    // A reference, not a copy, so the checks after the later commands see the record as it is
    // then.
    const ProjectPassword& project = frame.Records().projectPassword;
    EXPECT_EQ(project.state, LockState::Unlocked);
    EXPECT_EQ(project.password, "1a2B3c4D");
    // The fake's dialog answers level index 1 with reading prohibited; the record holds this as
    // level 2 and readAllowed 0.
    EXPECT_EQ(project.level, 2);
    EXPECT_EQ(project.readAllowed, 0);

    window.passwordAnswer = "0000AAAA";
    Run(frameMap, 32996);
    CProgramUnit& program = *Doc().programs[0].program;
    // Setting a password leaves it unlocked, so the program is not closed to the user who has just
    // set it.
    EXPECT_EQ(program.m_passwordState, LockState::Unlocked);
    EXPECT_EQ(program.m_password, "0000AAAA");

    // Case counts: the typed password must match byte for byte.
    window.passwordAnswer = "0000aaaa";
    Run(frameMap, 32997);
    EXPECT_EQ(program.m_password, "0000AAAA");
    EXPECT_EQ(ui.shown.back(), std::string("密码出错 !"));
    window.passwordAnswer = "0000AAAA";
    Run(frameMap, 32997);
    EXPECT_EQ(program.m_passwordState, LockState::None);

    // The answer field is shared by the password dialogs, so it has to be set back to the
    // project's password before that one can be deleted.
    window.passwordAnswer = "1a2B3c4D";
    // The commands before may have set the flag; clearing it lets the last check show that the
    // deletion itself marks the project as modified.
    frame.SetModified(false);
    Run(frameMap, 32999);
    EXPECT_EQ(project.state, LockState::None);
    // Deleting also puts the level and the read permission back, to 0 and 1, so no restriction
    // outlives the password.
    EXPECT_EQ(project.level, 0);
    EXPECT_EQ(project.readAllowed, 1);
    EXPECT_TRUE(frame.IsModified());
}

} // namespace
} // namespace qv::test
