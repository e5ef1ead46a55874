// The main frame's commands over a fake window: projects made, saved,
// opened, closed; programs inserted, deleted, moved, imported and converted;
// the jumps to a step of the project and to the controller's error step; the
// simulation settings.
#include "app/MainFrame.h"
#include "FakeFrameWindow.h"
#include "canopen/PdoPlacement.h"
#include "compile/InstallCompileHooks.h"
#include "core/controller/ControllerModel.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCProgram.h"
#include "document/CDeviceCommentStore.h"
#include "document/CommentFileCommands.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/ShownPath.h"
#include "platform/TextCodec.h"
#include "support/CodePageCharacters.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/StepTexts.h"
#include "support/TempDir.h"
#include "support/ui/InterfaceLanguage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

namespace qv::test {
namespace {

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
    }

    // A new ladder project for the first model of the table.
    void NewProject() {
        frame.OnFileNew();
        ASSERT_NE(frame.GetProjectDoc(), nullptr);
    }
    // Writes a program file of those bytes and imports it as a program of
    // that name.
    void ImportProgramFile(const std::string& bytes, const char* name) {
        const std::string path = dir.File("program.csv");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        ui.openFiles = {path};
        window.programName = name;
        frame.OnImportProgram();
    }
    // The rows of a program as the project file gives them back.
    static test::Texts SavedRows(const ProjectDocument& saved, size_t program) {
        return test::TextsOf(saved.programs[program].program->m_steps);
    }
    // A program file of block comments holding every character of the code
    // page, twenty to a comment, between two statements; the comments'
    // rows as the import gives them.
    static std::string EveryCharacterProgramFile(CodePage file, std::vector<std::string>& rows) {
        const std::vector<std::string> characters = test::CodePageCharacters(file);
        std::string bytes = "\"0\",\"\",\"LD\",\"X0\"\r\n";
        for (size_t i = 0; i < characters.size(); i += 20) {
            std::string text;
            for (size_t k = i; k < characters.size() && k < i + 20; ++k)
                text += characters[k];
            rows.push_back("*" + DecodeText(text, file));
            bytes += "\"\",\"" + text + "\"\r\n";
        }
        return bytes + "\"1\",\"\",\"OUT\",\"Y0\"\r\n";
    }
    ProjectDocument& Doc() { return *frame.GetProjectDoc(); }
    std::vector<std::string> ProgramNames() {
        std::vector<std::string> names;
        for (const auto& entry : Doc().programs)
            names.push_back(entry.name);
        return names;
    }
    // Adds programs named p1, p2 ... after the first, through the insert command.
    void InsertPrograms(int count) {
        for (int i = 1; i <= count; ++i) {
            window.insertName = "p" + std::to_string(i);
            window.caret = TreeData::FirstProgram + int32_t(Doc().programs.size()) - 1;
            frame.OnInsertProgram();
        }
        Doc().programs[0].name = "p0";
    }

    ScriptedUiServices ui;
    TempDir dir;
    FakeFrameWindow window;
    MainFrame frame{window, dir.Path()};
};

// The node list holds the master alone: kind 0, position 0, not from an EDS
// file, with the master's name.
void ExpectMasterNodeOnly(const std::vector<CNetworkNode>& nodes) {
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].kind, 0);
    EXPECT_EQ(nodes[0].layoutPosition, 0);
    EXPECT_EQ(nodes[0].builtFromEds, 0);
    EXPECT_FALSE(nodes[0].name.empty());
    EXPECT_EQ(nodes[0].name, ResourceString(63031));
}

TEST_F(MainFrameTest, StartsWithoutProjectAndWithTheMasterNode) {
    EXPECT_EQ(frame.GetProjectDoc(), nullptr);
    EXPECT_EQ(frame.ViewKind(), ViewKind::None);
    EXPECT_EQ(frame.CurrentProgram(), -1);
    ExpectMasterNodeOnly(frame.Records().canNodes);
    const DeviceRanges& r = CurrentModel().Ranges();
    EXPECT_EQ(std::vector<int32_t>(
                  {r.cFirstMax, r.cSecondMin, r.cMax, r.dFirstMax, r.mFirstMax, r.sMax, r.tFirstMax, r.wMax}),
              std::vector<int32_t>({199, 200, 255, 7999, 7679, 4095, 511, 9999}));
}

TEST_F(MainFrameTest, EveryResetOfTheNodeListLeavesTheMaster) {
    const CNetworkNode slave(1, "slave.eds", "slave.bmp");
    frame.Records().canNodes.push_back(slave);
    NewProject();
    {
        SCOPED_TRACE("new project");
        ExpectMasterNodeOnly(frame.Records().canNodes);
    }
    frame.Records().canNodes.push_back(slave);
    ASSERT_NE(frame.NewReadDocument(), nullptr);
    {
        SCOPED_TRACE("project for a read from the controller");
        ExpectMasterNodeOnly(frame.Records().canNodes);
    }
}

TEST_F(MainFrameTest, ModelsCompatible) {
    struct Case {
        int32_t a, b;
        bool compatible;
    };
    for (const Case& c :
         {Case{0x00, 0x08, true}, Case{0x00, 0x80, false}, Case{0x40, 0x48, true}, Case{0x40, 0x00, false}})
        EXPECT_EQ(MainFrame::ModelsCompatible(c.a, c.b), c.compatible) << c.a << " " << c.b;
}

TEST_F(MainFrameTest, NewProjectShowsItsFirstProgramInTheEditorOfItsKind) {
    struct Case {
        int32_t language;
        int32_t kind;
    };
    for (const Case& c : {Case{0, ViewKind::IL}, Case{1, ViewKind::Ladder}, Case{2, ViewKind::FBD}}) {
        window.newProject.language = c.language;
        frame.SetModified(false);
        NewProject();
        EXPECT_EQ(frame.ViewKind(), c.kind);
        EXPECT_TRUE(window.HasEditorFrame(c.kind));
        EXPECT_EQ(frame.CurrentProgram(), 0);
        EXPECT_EQ(window.ProgramItemTexts().size(), 1u);
        EXPECT_EQ(window.caret, TreeData::FirstProgram);
        EXPECT_TRUE(window.projectMenu);
        EXPECT_FALSE(frame.IsModified());
        EXPECT_EQ(window.panes[1], "KVX03-20MR");
    }
}

// The editing toolbars belong to an editor: closing the project hides them.
TEST_F(MainFrameTest, ClosingTheProjectHidesTheEditingToolbars) {
    window.newProject.language = 1;
    NewProject();
    ASSERT_TRUE(window.ladderBar);
    window.sfcBar = true; // as an SFC program's chart leaves it
    frame.OnFileClose();
    EXPECT_EQ(frame.GetProjectDoc(), nullptr);
    EXPECT_FALSE(window.ladderBar);
    EXPECT_FALSE(window.sfcBar);
}

TEST_F(MainFrameTest, NewProjectCancelledOrOfUnknownModelLeavesNoProject) {
    NewProject();
    window.newProjectOk = false;
    frame.OnFileNew();
    EXPECT_EQ(frame.GetProjectDoc(), nullptr);
    EXPECT_FALSE(window.projectMenu);
    window.newProjectOk = true;
    window.newProject.modelName = "  no such model ";
    frame.OnFileNew();
    EXPECT_EQ(frame.GetProjectDoc(), nullptr);
}

TEST_F(MainFrameTest, ModifiedProjectAsksBeforeNewAndCancelKeepsIt) {
    NewProject();
    frame.MarkProjectModified();
    ui.answers = {MsgBox::IdCancel};
    frame.OnFileNew();
    EXPECT_TRUE(frame.IsModified());
    ASSERT_EQ(ui.shown.size(), 1u);
    // No: the old project goes unsaved, the new one starts unmodified.
    ui.answers = {MsgBox::IdNo};
    frame.OnFileNew();
    EXPECT_FALSE(frame.IsModified());
    EXPECT_NE(frame.GetProjectDoc(), nullptr);
}

TEST_F(MainFrameTest, TheEndOfTheSessionClosesTheProjectUnlessTheSaveQuestionIsCancelled) {
    NewProject();
    frame.MarkProjectModified();
    ui.answers = {MsgBox::IdCancel};
    EXPECT_FALSE(frame.OnQueryEndSession());
    EXPECT_NE(frame.GetProjectDoc(), nullptr);
    EXPECT_TRUE(frame.IsModified());

    // A held project refuses without asking.
    const size_t asked = ui.shown.size();
    frame.SetProjectHeld([] { return true; });
    EXPECT_FALSE(frame.OnQueryEndSession());
    EXPECT_EQ(ui.shown.size(), asked);
    frame.SetProjectHeld({});

    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(frame.OnQueryEndSession());
    EXPECT_EQ(frame.GetProjectDoc(), nullptr);
    // Without a project the session ends at once.
    EXPECT_TRUE(frame.OnQueryEndSession());
}

TEST_F(MainFrameTest, SaveAsksForAPathOnceThenWritesWithoutAsking) {
    NewProject();
    const std::string path = dir.File("first.zrc");
    ui.saveFiles = {path};
    EXPECT_TRUE(frame.SaveProject());
    EXPECT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_EQ(frame.GetProjectFileName(), "first.zrc");
    EXPECT_EQ(window.title, "first.zrc");
    frame.MarkProjectModified();
    EXPECT_TRUE(frame.SaveProject());
    EXPECT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_FALSE(frame.IsModified());
}

// A save that fails leaves the project's name as it was: the title, the
// status bar and the next Save still aim at the file the project has.
TEST_F(MainFrameTest, AFailedSaveKeepsTheProjectsName) {
    NewProject();
    const std::string nowhere = dir.File("no such folder/lost.zrc");
    ui.saveFiles = {nowhere};
    EXPECT_FALSE(frame.SaveProject());
    EXPECT_TRUE(frame.ProjectPath().empty()) << "a failed first save";
    ui.saveFiles = {dir.File("first.zrc")};
    ASSERT_TRUE(frame.SaveProject());
    EXPECT_EQ(ui.saveRequests.size(), 2u) << "the next Save asks again";

    frame.MarkProjectModified();
    ui.saveFiles = {nowhere};
    frame.OnFileSaveAs();
    EXPECT_EQ(frame.ProjectPath(), dir.File("first.zrc"));
    EXPECT_EQ(window.title, "first.zrc");
    EXPECT_EQ(window.panes[0], "first.zrc");
    EXPECT_TRUE(frame.IsModified());
    EXPECT_NE(frame.Recent().Paths().front(), nowhere);
    EXPECT_TRUE(frame.SaveProject());
    EXPECT_EQ(ui.saveRequests.size(), 3u);

    ui.saveFiles = {dir.File("second.zrc")};
    frame.OnFileSaveAs();
    EXPECT_EQ(frame.ProjectPath(), dir.File("second.zrc"));
    EXPECT_EQ(window.title, "second.zrc");
    EXPECT_EQ(window.panes[0], "second.zrc");
}

TEST_F(MainFrameTest, OpenByPathReadsTheProjectBackWithItsPrograms) {
    NewProject();
    InsertPrograms(2);
    const std::string path = dir.File("three.zrc");
    ui.saveFiles = {path};
    ASSERT_TRUE(frame.SaveProject());
    frame.CloseProject();
    EXPECT_EQ(frame.GetProjectDoc(), nullptr);
    EXPECT_TRUE(frame.OpenProject(path));
    EXPECT_EQ(ProgramNames(), (std::vector<std::string>{"p0", "p1", "p2"}));
    EXPECT_EQ(window.ProgramItemTexts(), ProgramNames());
    EXPECT_EQ(frame.ProjectPath(), path);
    EXPECT_EQ(frame.Recent().Paths().front(), path);
}

// The W notes of the network's placement live only while the project is
// open: opening it makes them again. A node stored on another's byte (as
// the version before bit lengths were kept saved it) is placed anew; the
// user is told, and the project counts as changed.
TEST_F(MainFrameTest, OpeningAProjectGivesTheWNotesBackAndPlacesOverlappingNodesAnew) {
    NewProject();
    const auto slave = [](int32_t id, int32_t position, int32_t bytes, int32_t start) {
        CNetworkNode node(1, {}, {});
        node.SetKind(1);
        node.SetPosition(position);
        node.nodeId = id;
        NodePdo pdo;
        pdo.index = 0x1800;
        pdo.direction = "Tx";
        pdo.name = "TxPDO 1";
        pdo.mapping = {{0x6041, 0, "Statusword", 0, 2}, {0x2000, 1, "Byte", 0, 1}};
        pdo.mappedLength = bytes;
        node.eds.nodePdos = {pdo};
        node.mapped = 1;
        node.txDataStart = start;
        node.eds.nodePdos[0].dataAddress = PdoDataAddresses(node)[0];
        return node;
    };
    frame.Records().canNodes.push_back(slave(1, 1, 4, 0));
    frame.Records().canNodes.push_back(slave(2, 2, 3, 3));
    const std::string path = dir.File("net.zrc");
    ui.saveFiles = {path};
    ASSERT_TRUE(frame.SaveProject());
    frame.CloseProject();

    ASSERT_TRUE(frame.OpenProject(path));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].find(ResourceString(69473).substr(0, 12)), std::string::npos);
    EXPECT_EQ(frame.Records().canNodes[2].txDataStart, 4);
    EXPECT_TRUE(frame.IsModified());
    EXPECT_EQ(Doc().specialNotes->GetComment("W1000"), "[001] TxPDO-Statusword");
    EXPECT_EQ(Doc().specialNotes->GetComment("W1002"), "[002] TxPDO-Statusword");

    // Saved so, it opens without a word, with its notes.
    ASSERT_TRUE(frame.SaveProject());
    frame.CloseProject();
    ASSERT_TRUE(frame.OpenProject(path));
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_FALSE(frame.IsModified());
    EXPECT_EQ(Doc().specialNotes->GetComment("W1003"), std::string("L：[002] TxPDO-Byte"));
}

// The file is read first: one that does not open leaves the open project
// as it was, whether it was named by path or chosen in File > Open.
TEST_F(MainFrameTest, AFailedOpenKeepsTheOpenProject) {
    NewProject();
    InsertPrograms(1);
    const std::string path = dir.File("kept.zrc");
    ui.saveFiles = {path};
    ASSERT_TRUE(frame.SaveProject());
    frame.MarkProjectModified();
    std::ofstream(dir.File("bad.zrc")) << "not a project";
    struct Case {
        const char* name;
        std::function<void()> open;
        size_t messages; // at least, after the save question
    } cases[] = {
        {"empty path", [&] { EXPECT_FALSE(frame.OpenProject("")); }, 0},
        {"not a project by path", [&] { EXPECT_FALSE(frame.OpenProject(dir.File("bad.zrc"))); }, 1},
        {"missing file by path", [&] { EXPECT_FALSE(frame.OpenProject(dir.File("gone.zrc"))); }, 1},
        {"not a project in File Open",
         [&] {
             ui.openFiles = {dir.File("bad.zrc")};
             frame.OnFileOpen();
         },
         1},
        {"File Open cancelled", [&] { frame.OnFileOpen(); }, 0},
    };
    const ProjectDocument* doc = frame.GetProjectDoc();
    const std::vector<std::string> tree = window.ProgramItemTexts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.answers = {MsgBox::IdNo}; // keep the changes unsaved
        ui.shown.clear();
        c.open();
        EXPECT_GE(ui.shown.size(), 1 + c.messages) << "the save question, then what failed";
        if (c.messages == 0) {
            EXPECT_EQ(ui.shown.size(), 1u);
        }
        EXPECT_EQ(frame.GetProjectDoc(), doc);
        EXPECT_EQ(ProgramNames(), (std::vector<std::string>{"p0", "p1"}));
        EXPECT_EQ(window.ProgramItemTexts(), tree);
        EXPECT_EQ(frame.ProjectPath(), path);
        EXPECT_EQ(window.title, "kept.zrc");
        EXPECT_TRUE(frame.IsModified());
    }
}

TEST_F(MainFrameTest, RecentEntryWhoseFileIsGoneIsRemoved) {
    frame.Recent().Add(dir.File("gone.zrc"));
    frame.Recent().Add(dir.File("other.zrc"));
    const size_t shown = ui.shown.size();
    frame.OnOpenRecentFile(FrameCommand::RecentFirst + 1);
    EXPECT_EQ(frame.Recent().Paths(), std::vector<std::string>{dir.File("other.zrc")});
    EXPECT_EQ(ui.shown.size(), shown + 1) << "a missing file is said once";
}

TEST_F(MainFrameTest, DeleteMakesThePreviousProgramCurrentWhenTheCurrentOneFollows) {
    struct Case {
        int32_t current, deleted, expectedCurrent;
    };
    for (const Case& c : {Case{5, 3, 2}, Case{3, 5, 3}, Case{3, 3, 2}}) {
        frame.SetModified(false);
        NewProject();
        InsertPrograms(5);
        frame.ActivateProgram(c.current);
        window.caret = TreeData::FirstProgram + c.deleted;
        frame.OnDeleteProgram();
        EXPECT_EQ(frame.CurrentProgram(), c.expectedCurrent) << c.current << " " << c.deleted;
        EXPECT_EQ(Doc().activeProgramIndex, c.expectedCurrent);
        EXPECT_EQ(Doc().programs.size(), 5u);
        EXPECT_EQ(window.ProgramItemTexts(), ProgramNames());
    }
}

TEST_F(MainFrameTest, FirstProgramCannotBeDeleted) {
    NewProject();
    InsertPrograms(1);
    window.caret = TreeData::FirstProgram;
    frame.OnDeleteProgram();
    EXPECT_EQ(Doc().programs.size(), 2u);
}

TEST_F(MainFrameTest, InsertAfterTheLastAppendsWithTheFirstProgramsCommentDisplay) {
    window.newProject.language = 0; // IL first program
    NewProject();
    static_cast<CBooleanProgram&>(*Doc().programs[0].program).commentsShown = 1;
    InsertPrograms(1);
    window.insertLanguage = 2; // IL
    window.insertName = "last";
    window.caret = TreeData::FirstProgram + 1;
    frame.OnInsertProgram();
    ASSERT_EQ(Doc().programs.size(), 3u);
    EXPECT_EQ(Doc().programs[2].name, "last");
    EXPECT_EQ(static_cast<CBooleanProgram&>(*Doc().programs[2].program).commentsShown, 1);
    EXPECT_EQ(frame.CurrentProgram(), 2);
    EXPECT_EQ(window.caret, TreeData::FirstProgram + 2);
    EXPECT_TRUE(frame.IsModified());
}

TEST_F(MainFrameTest, DropMovesTheProgramBehindTheTarget) {
    struct Case {
        int32_t from, onto;
        std::vector<std::string> order;
        int32_t current;
    };
    const Case cases[] = {
        {4, 1, {"p0", "p1", "p4", "p2", "p3", "p5"}, 2},
        {1, 4, {"p0", "p2", "p3", "p4", "p1", "p5"}, 4},
        {3, 2, {"p0", "p1", "p2", "p3", "p4", "p5"}, 3},
    };
    for (const Case& c : cases) {
        frame.SetModified(false);
        NewProject();
        InsertPrograms(5);
        window.caret = TreeData::FirstProgram + c.from;
        frame.OnTreeSelect(); // the press that arms the drag
        frame.OnTreeDrop(TreeData::FirstProgram + c.onto);
        EXPECT_EQ(ProgramNames(), c.order) << c.from << " onto " << c.onto;
        EXPECT_EQ(window.ProgramItemTexts(), c.order);
        EXPECT_EQ(frame.CurrentProgram(), c.current);
        EXPECT_EQ(window.caret, TreeData::FirstProgram + c.current);
        for (size_t i = 0; i < Doc().programs.size(); ++i)
            EXPECT_EQ(Doc().programs[i].position, int32_t(i));
    }
}

namespace {
// A program chosen for printing, by name, with its step range.
struct PrintChoice {
    std::string name;
    int32_t first, last;
    bool operator==(const PrintChoice&) const = default;
};
void PrintTo(const PrintChoice& c, std::ostream* out) {
    *out << c.name << "(" << c.first << "-" << c.last << ")";
}
} // namespace

// The programs chosen for printing, each with its step range, stay chosen
// when programs are inserted, deleted or moved around them; a new program
// is not chosen.
TEST_F(MainFrameTest, PrintChoicesFollowTheirPrograms) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<PrintChoice> chosen;
    };
    auto insertAfter = [this](int32_t index) {
        window.insertName = "new";
        window.caret = TreeData::FirstProgram + index;
        frame.OnInsertProgram();
    };
    auto drop = [this](int32_t from, int32_t onto) {
        window.caret = TreeData::FirstProgram + from;
        frame.OnTreeSelect();
        frame.OnTreeDrop(TreeData::FirstProgram + onto);
    };
    auto remove = [this](int32_t index) {
        window.caret = TreeData::FirstProgram + index;
        frame.OnDeleteProgram();
    };
    const Case cases[] = {
        {"a program inserted between two chosen ones",
         [&] { insertAfter(0); },
         {{"p0", -1, -1}, {"p1", 0, 1}, {"p3", -1, -1}}},
        {"a program inserted before the last",
         [&] { insertAfter(2); },
         {{"p0", -1, -1}, {"p1", 0, 1}, {"p3", -1, -1}}},
        {"a chosen program deleted", [&] { remove(1); }, {{"p0", -1, -1}, {"p3", -1, -1}}},
        {"a program deleted before a chosen one",
         [&] { remove(2); },
         {{"p0", -1, -1}, {"p1", 0, 1}, {"p3", -1, -1}}},
        {"a chosen program moved down", [&] { drop(1, 3); }, {{"p0", -1, -1}, {"p3", -1, -1}, {"p1", 0, 1}}},
        {"a program moved in front of a chosen one",
         [&] { drop(2, 0); },
         {{"p0", -1, -1}, {"p1", 0, 1}, {"p3", -1, -1}}},
    };
    for (const Case& c : cases) {
        frame.SetModified(false);
        NewProject();
        InsertPrograms(3);
        frame.GetPrintSettings().aPrograms = {{0, -1, -1}, {1, 0, 1}, {3, -1, -1}};
        c.change();
        std::vector<PrintChoice> chosen;
        for (const PrintProgramRange& range : frame.GetPrintSettings().aPrograms) {
            ASSERT_TRUE(Doc().IsValidProgramIndex(range.nProgram)) << c.what;
            chosen.push_back(
                {Doc().programs[size_t(range.nProgram)].name, range.nFirstStep, range.nLastStep});
        }
        EXPECT_EQ(chosen, c.chosen) << c.what;
    }
}

TEST_F(MainFrameTest, DropOnNoProgramOrWithoutPressMovesNothing) {
    NewProject();
    InsertPrograms(2);
    const auto before = ProgramNames();
    window.caret = TreeData::FirstProgram + 1;
    frame.OnTreeDrop(TreeData::FirstProgram + 2); // no press armed it
    frame.OnTreeSelect();
    frame.OnTreeDrop(TreeData::Comments);
    EXPECT_EQ(ProgramNames(), before);
}

TEST_F(MainFrameTest, ContextMenusByItem) {
    NewProject();
    struct Case {
        int32_t data;
        std::vector<int32_t> menus;
    };
    for (const Case& c : {Case{TreeData::ProgramBranch, {}}, Case{TreeData::Parameters, {}},
                          Case{TreeData::FirstProgram, {132}}, Case{TreeData::Comments, {272}},
                          Case{TreeData::ElementBranch, {216}}}) {
        window.menus.clear();
        window.caret = c.data;
        frame.OnTreeContextMenu();
        EXPECT_EQ(window.menus, c.menus) << c.data;
    }
    frame.Online().simulating = true;
    window.menus.clear();
    window.caret = TreeData::FirstProgram;
    frame.OnTreeContextMenu();
    EXPECT_TRUE(window.menus.empty());
}

TEST_F(MainFrameTest, RenameTakesTheDialogsName) {
    NewProject();
    window.caret = TreeData::FirstProgram;
    // The program's own title given back changes nothing.
    ASSERT_FALSE(frame.IsModified());
    window.programName = Doc().programs[0].name;
    frame.OnRenameProgram();
    EXPECT_EQ(window.programNameAsked, 1);
    EXPECT_FALSE(frame.IsModified());
    window.programName = "renamed";
    frame.OnRenameProgram();
    EXPECT_EQ(Doc().programs[0].name, "renamed");
    EXPECT_EQ(window.ProgramItemTexts(), std::vector<std::string>{"renamed"});
    EXPECT_TRUE(frame.IsModified());
}

TEST_F(MainFrameTest, GotoStepCountsStepsOverThePrograms) {
    window.newProject.language = 0;
    NewProject();
    window.insertLanguage = 2;
    InsertPrograms(2);
    const size_t lengths[] = {10, 0, 5};
    for (size_t i = 0; i < 3; ++i)
        Doc().programs[i].program->m_steps.assign(lengths[i], TextEntry{1, 1, "NOP", 0});
    struct Case {
        int32_t step;
        int32_t program;
        std::string call;
    };
    for (const Case& c : {Case{12, 2, "goto 2"}, Case{10, 2, "goto 0"}, Case{3, 0, "goto 3"}}) {
        frame.GotoProjectStep(c.step);
        EXPECT_EQ(frame.CurrentProgram(), c.program) << c.step;
        ASSERT_NE(window.View(ViewKind::IL), nullptr);
        EXPECT_EQ(window.View(ViewKind::IL)->calls.back(), c.call);
    }
    const auto calls = window.View(ViewKind::IL)->calls.size();
    frame.GotoProjectStep(15);
    EXPECT_EQ(window.View(ViewKind::IL)->calls.size(), calls);
}

// The controller counts its error step in code words over the compiled
// step lists of all programs: the entry after the statement that reaches
// it is shown, in the next program when that statement ends its own.
TEST_F(MainFrameTest, ControllerErrorStepShowsTheEntryAfterItsStatement) {
    window.newProject.language = 0;
    NewProject();
    window.insertLanguage = 2;
    InsertPrograms(2);
    auto steps = [this](size_t program, std::vector<TextEntry> entries) {
        Doc().programs[program].program->m_steps = std::move(entries);
    };
    steps(0, {{1, TextEntryKind::Statement, "LD X000", 0},
              {-1, TextEntryKind::LineComment, "; here", 0},
              {1, TextEntryKind::Statement, "OUT Y000", 0},
              {5, TextEntryKind::Statement, "DMOV K1 D0", 0}});
    steps(1, {});
    steps(2, {{1, TextEntryKind::Statement, "LD X001", 0}, {1, TextEntryKind::Statement, "END", 0}});
    struct Case {
        int32_t step;
        int32_t program; // -1: nothing shown
        const char* call;
    };
    const Case cases[] = {
        {1, 0, "goto 1"}, // the first statement's word count
        {2, 0, "goto 3"}, // a comment entry counts as an entry, not as words
        {3, 2, "goto 0"}, // inside the last statement of p0; the empty p1 is passed
        {7, 2, "goto 0"}, {8, 2, "goto 1"}, {0, -1, ""}, // no error
        {9, -1, ""},                                     // the entry after END is beyond the last program
        {99, -1, ""},                                    // never reached
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        frame.ActivateProgram(1);
        ASSERT_NE(window.View(ViewKind::IL), nullptr);
        window.View(ViewKind::IL)->calls.clear();
        frame.GotoControllerErrorStep(c.step);
        const std::vector<std::string>& calls = window.View(ViewKind::IL)->calls;
        if (c.program < 0) {
            EXPECT_EQ(frame.CurrentProgram(), 1);
            EXPECT_TRUE(calls.empty());
            continue;
        }
        EXPECT_EQ(frame.CurrentProgram(), c.program);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), c.call);
    }
}

// A comment import or clear that changes the comments is an edit of the
// project (closing asks to save it), and every editor window and the IL
// programs' comment rows show the comments as they now are; an import that
// changes nothing, a cancelled one and a refused clear leave all alone.
TEST_F(MainFrameTest, ACommentImportOrClearIsAnEditThatEveryWindowShows) {
    CommandMap map;
    frame.RegisterCommands(map);
    CommandRouter router;
    router.SetTarget(CommandLevel::MainFrame, &map);
    NewProject();
    const std::string program = dir.File("prog.txt");
    std::ofstream(program) << "LD X0\nOUT Y0\nEND\n";
    ui.openFiles = {program};
    frame.OnImportProgram();
    ASSERT_EQ(Doc().programs.size(), 2u);
    auto& il = static_cast<CBooleanProgram&>(*Doc().programs[1].program);
    const auto ilComments = [&] {
        std::vector<std::string> texts;
        for (const TextEntry& row : il.m_steps)
            if (row.kind == BoolRowDeviceComment) texts.push_back(row.text);
        return texts;
    };
    ASSERT_TRUE(ilComments().empty());
    ASSERT_TRUE(window.CreateEditorFrame(ViewKind::Ladder));
    ASSERT_TRUE(window.CreateEditorFrame(ViewKind::IL));
    const auto calls = [&](int32_t kind) {
        std::vector<std::string>& made = window.View(kind)->calls;
        std::vector<std::string> said = made;
        made.clear();
        return said;
    };
    const std::vector<std::string> shown{"comments"};
    const std::string path = dir.File("comments");
    std::ofstream(path) << "X0,'start\r\n";
    struct Step {
        const char* what;
        std::function<void()> run;
        bool edit;
    };
    const Step steps[] = {
        {"import of a file named without an extension",
         [&] {
             ui.openFiles = {path};
             ASSERT_TRUE(router.Execute(CommentFileCommandId::ImportComments));
             EXPECT_EQ(Doc().GetDeviceComments().GetComment("X0"), "start");
             ASSERT_EQ(ilComments().size(), 1u);
             EXPECT_NE(ilComments()[0].find("start"), std::string::npos);
         },
         true},
        {"import that changes nothing",
         [&] {
             ui.openFiles = {path};
             ASSERT_TRUE(router.Execute(CommentFileCommandId::ImportComments));
         },
         false},
        {"cancelled import", [&] { ASSERT_TRUE(router.Execute(CommentFileCommandId::ImportComments)); },
         false},
        {"clear refused",
         [&] {
             ui.answers = {MsgBox::IdNo};
             ASSERT_TRUE(router.Execute(CommentFileCommandId::ClearComments));
         },
         false},
        {"clear",
         [&] {
             ui.answers = {MsgBox::IdYes};
             ASSERT_TRUE(router.Execute(CommentFileCommandId::ClearComments));
             EXPECT_EQ(Doc().GetDeviceComments().GetComment("X0"), "");
             EXPECT_TRUE(ilComments().empty());
         },
         true},
        {"clear of a project without comments",
         [&] {
             ui.answers = {MsgBox::IdYes};
             ASSERT_TRUE(router.Execute(CommentFileCommandId::ClearComments));
         },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        frame.SetModified(false);
        calls(ViewKind::Ladder);
        calls(ViewKind::IL);
        step.run();
        EXPECT_EQ(frame.IsModified(), step.edit);
        EXPECT_EQ(calls(ViewKind::Ladder), step.edit ? shown : std::vector<std::string>{});
        EXPECT_EQ(calls(ViewKind::IL), step.edit ? shown : std::vector<std::string>{});
    }
    // Closing the project asks to save the imported comments.
    ui.openFiles = {path};
    ASSERT_TRUE(router.Execute(CommentFileCommandId::ImportComments));
    ui.shown.clear();
    ui.answers = {MsgBox::IdCancel};
    frame.OnFileClose();
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(frame.GetProjectDoc(), nullptr);
}

// The simulation settings: enabled with a project and its editor open, the
// program not locked, while no simulation runs;
// OK with changed rules replaces the project's and marks it modified,
// Cancel or OK without a change leaves both alone.
TEST_F(MainFrameTest, SimulationSettingsReplaceTheRulesOnOk) {
    CommandMap map;
    frame.RegisterCommands(map);
    CommandRouter router;
    router.SetTarget(CommandLevel::MainFrame, &map);
    auto enabled = [&] { return router.Query(FrameCommand::SimSettings).enabled; };
    EXPECT_FALSE(enabled());
    NewProject();
    EXPECT_TRUE(enabled());
    frame.SetProgramEditable(false);
    EXPECT_FALSE(enabled());
    frame.SetProgramEditable(true);
    frame.Online().simulating = true;
    EXPECT_FALSE(enabled());
    frame.OnSimSettings();
    EXPECT_TRUE(window.shownRules.empty());
    frame.Online().simulating = false;

    SimulationInputRule rule;
    rule.element1 = "Y000";
    rule.actionElement = "X000";
    rule.delay = 500;
    frame.Records().simulationRules = {rule};
    frame.SetModified(false);
    window.simSettingsOk = false;
    window.simSettingsAnswer = {};
    frame.OnSimSettings();
    EXPECT_EQ(window.shownRules, std::vector<SimulationInputRule>{rule});
    EXPECT_EQ(frame.Records().simulationRules.size(), 1u);
    EXPECT_FALSE(frame.IsModified());

    window.simSettingsOk = true;
    window.simSettingsAnswer = {rule};
    frame.OnSimSettings();
    EXPECT_FALSE(frame.IsModified());

    window.simSettingsAnswer = {rule, rule};
    frame.OnSimSettings();
    EXPECT_EQ(frame.Records().simulationRules.size(), 2u);
    EXPECT_TRUE(frame.IsModified());
    EXPECT_EQ(frame.SimRuleDelay(1), 500);
    EXPECT_EQ(frame.SimRuleDelay(2), -1);
    EXPECT_FALSE(frame.SimRuleActionJob(2));
}

TEST_F(MainFrameTest, ImportAppendsAnILProgramByTheFileKind) {
    NewProject();
    const std::string txt = dir.File("prog.TXT");
    std::ofstream(txt) << "LD X0\nOUT Y0\nEND\n";
    ui.openFiles = {txt};
    window.caret = TreeData::FirstProgram;
    frame.OnImportProgram();
    ASSERT_EQ(Doc().programs.size(), 2u);
    EXPECT_EQ(Doc().programs[1].kind, ProgramKind::IL);
    EXPECT_EQ(Doc().programs[1].name, "imported");
    EXPECT_EQ(frame.CurrentProgram(), 1);
    EXPECT_FALSE(Doc().programs[1].program->m_steps.empty());
    // A file that cannot be opened says so and adds nothing.
    ui.openFiles = {dir.File("missing.txt")};
    ui.shown.clear();
    frame.OnImportProgram();
    EXPECT_EQ(Doc().programs.size(), 2u);
    EXPECT_EQ(ui.shown.size(), 1u);
}

// A file that holds no program is refused before the program is named: the
// message names the file and its first line that is no instruction, or
// says that the file holds none.
TEST_F(MainFrameTest, AProgramImportChecksTheFileBeforeAskingForItsName) {
    NewProject();
    struct Case {
        const char* file;
        std::string content;
        std::string reason;
    };
    // A column file's line too long to take, after a title line, is counted
    // in the whole file and shown cut.
    const std::string longLine = "\"1\",\"\",\"LD\",\"" + std::string(300, 'x') + "\"";
    const Case cases[] = {
        {"bad.txt", "LD X0\r\nZZZ 1\r\nEND\r\n", FormatMessageArgs(65035, {2, "ZZZ 1"})},
        {"long.csv", "Step,Instruction\r\n\"0\",\"\",\"LD\",\"X0\"\r\n" + longLine + "\r\n",
         FormatMessageArgs(65035, {3, longLine.substr(0, 60)})},
        {"empty.txt", "", ResourceString(65038)},
        {"empty.csv", "", ResourceString(65038)},
        // The bad line of a UTF-8 file as it was written.
        {"utf8.txt", "LD X0\r\n温度 X1\r\nEND\r\n", FormatMessageArgs(65035, {2, "温度 X1"})},
        {"marked.txt", "\xEF\xBB\xBFLD X0\r\n温度 X1\r\n", FormatMessageArgs(65035, {2, "温度 X1"})},
        // A statement file is no column file.
        {"statements.csv", "LD X0\r\nOUT Y0\r\nEND\r\n", ResourceString(65039)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.File(c.file);
        std::ofstream(path) << c.content;
        ui.openFiles = {path};
        ui.shown.clear();
        window.programNameAsked = 0;
        frame.OnImportProgram();
        EXPECT_EQ(Doc().programs.size(), 1u);
        EXPECT_EQ(window.programNameAsked, 0);
        EXPECT_EQ(ui.shown, std::vector<std::string>{FormatMessageArgs(65034, {QuotedPath(path), c.reason})});
    }
}

// The reader of an imported program follows the file's extension when it
// is txt or csv, and else the filter the file was chosen under: a name
// typed without an extension is read as the kind the chooser showed. A
// file the reader does not take is refused, naming it, and adds nothing.
TEST_F(MainFrameTest, AProgramImportReadsAFileAsItsNameOrTheChosenFilterSays) {
    NewProject();
    const std::string statements = "LD X0\r\nOUT Y0\r\nEND\r\n";
    const std::string columns =
        "\"0\",\"\",\"LD\",\"X0\"\r\n\"1\",\"\",\"OUT\",\"Y0\"\r\n\"2\",\"\",\"END\"\r\n";
    // Beside "prog", a file of the filter's extension that must not be read.
    std::ofstream(dir.File("prog.txt")) << "LD X7\r\n";
    std::ofstream(dir.File("prog.csv")) << "\"0\",\"\",\"LD\",\"X7\"\r\n";
    struct Case {
        const char* file;
        std::string content;
        int filter;          // 0: the statement files (*.txt), 1: the column files (*.csv)
        std::string refusal; // empty: the program is imported
    };
    const Case cases[] = {
        {"prog", statements, 0, ""},
        {"table", columns, 1, ""},
        {"prog.il", statements, 0, ""},
        {"table.TXT", statements, 1, ""},
        {"prog.Csv", columns, 0, ""},
        {"prog", statements, 1, ResourceString(65039)},
        {"table", columns, 0, FormatMessageArgs(65035, {1, "\"0\",\"\",\"LD\",\"X0\""})},
        {"statements.csv", statements, 0, ResourceString(65039)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " under filter " + std::to_string(c.filter));
        const std::string path = dir.File(c.file);
        std::ofstream(path, std::ios::trunc) << c.content;
        const size_t before = Doc().programs.size();
        ui.openFiles = {path};
        ui.openFilters = {c.filter};
        ui.shown.clear();
        window.programNameAsked = 0;
        frame.OnImportProgram();
        if (!c.refusal.empty()) {
            EXPECT_EQ(Doc().programs.size(), before);
            EXPECT_EQ(window.programNameAsked, 0);
            EXPECT_EQ(ui.shown,
                      std::vector<std::string>{FormatMessageArgs(65034, {QuotedPath(path), c.refusal})});
            continue;
        }
        EXPECT_TRUE(ui.shown.empty());
        ASSERT_EQ(Doc().programs.size(), before + 1);
        EXPECT_EQ(test::TextsOf(Doc().programs.back().program->m_steps),
                  (test::Texts{"LD X000", "OUT Y000", "END"}));
    }
}

// A GBK program file imported in the traditional interface, nothing in it
// telling its code page: the import asks which it is, showing its texts read
// both ways, and takes them as their characters. The project (Big5, made in
// this interface) lacks them: the save asks, and the whole project saved in
// GBK holds every text with its characters.
TEST_F(MainFrameTest, AProgramFileOfTheOtherCodePageKeepsItsCharactersThroughTheSave) {
    InterfaceLanguageScope traditional(GlossiaTraditionalChinese);
    NewProject();
    ASSERT_EQ(Doc().textCodePage, CodePage::Big5_950);
    ui.answers = {MsgBox::IdNo}; // GBK, the second reading
    ImportProgramFile(FromUtf8("\"0\",\"\",\"LD\",\"X0\",\"\",\"\",\"马达运转\"\r\n\"\",\"反馈\"\r\n\"1\","
                               "\"\",\"OUT\",\"Y0\"\r\n",
                               CodePage::Gbk936),
                      "gbk");
    ASSERT_EQ(Doc().programs.size(), 2u);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].find("马达运转"), std::string::npos) << ui.shown[0];
    EXPECT_NE(ui.shown[0].find("鎮湛堍蛌"), std::string::npos) << "read as Big5: " << ui.shown[0];
    EXPECT_EQ(SavedRows(Doc(), 1), (test::Texts{"LD X000", "<马达运转", "*反馈", "OUT Y000"}));
    const std::string typedName = Doc().programs[0].name;
    const std::string project = dir.File("imported.zrc");
    ui.saveFiles = {project};
    ui.shown.clear();
    ui.answers = {MsgBox::IdYes}; // the whole project in GBK
    frame.OnFileSaveAs();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].find("<马达运转"), std::string::npos) << ui.shown[0];

    ProjectDocument back;
    ProjectRecords records;
    ASSERT_EQ(back.ReadProjectFile(project, records), 1);
    EXPECT_EQ(back.textCodePage, CodePage::Gbk936);
    ASSERT_EQ(back.programs.size(), 2u);
    EXPECT_EQ(SavedRows(back, 1), (test::Texts{"LD X000", "<马达运转", "*反馈", "OUT Y000"}));
    EXPECT_EQ(back.programs[0].name, typedName);
}

// A GBK program file imported into a project read from a Big5 file, in the
// traditional interface: the save offers the other script's form of what
// Big5 lacks, and No to the other code page puts the imported texts into Big5
// in the traditional script; the project's own texts keep their characters.
// Cancel at the import's question imports nothing.
TEST_F(MainFrameTest, AProgramFileOfTheOtherCodePageGoesIntoABig5ProjectInItsOtherScript) {
    InterfaceLanguageScope traditional(GlossiaTraditionalChinese);
    NewProject();
    Doc().GetDeviceComments().SetComment("X1", "輸送帶馬達");
    const std::string project = dir.File("big5.zrc");
    ui.saveFiles = {project};
    ASSERT_TRUE(frame.SaveProject());
    frame.CloseProject();
    ASSERT_TRUE(frame.OpenProject(project));
    const std::string gbk =
        FromUtf8("\"0\",\"\",\"LD\",\"X0\",\"\",\"\",\"马达运转\"\r\n\"\",\"反馈\"\r\n\"1\","
                 "\"\",\"OUT\",\"Y0\"\r\n",
                 CodePage::Gbk936);
    ui.answers = {MsgBox::IdCancel};
    ImportProgramFile(gbk, "gbk");
    EXPECT_EQ(Doc().programs.size(), 1u) << "Cancel imports nothing";
    ui.answers = {MsgBox::IdNo}; // GBK
    ImportProgramFile(gbk, "gbk");
    ASSERT_EQ(Doc().programs.size(), 2u);
    ui.shown.clear();
    ui.answers = {MsgBox::IdNo}; // the other script's form
    ASSERT_TRUE(frame.SaveProject());
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(SavedRows(Doc(), 1), (test::Texts{"LD X000", "<馬達運轉", "*反饋", "OUT Y000"}));

    ProjectDocument back;
    ProjectRecords records;
    ASSERT_EQ(back.ReadProjectFile(project, records), 1);
    EXPECT_EQ(back.textCodePage, CodePage::Big5_950);
    ASSERT_EQ(back.programs.size(), 2u);
    EXPECT_EQ(SavedRows(back, 1), (test::Texts{"LD X000", "<馬達運轉", "*反饋", "OUT Y000"}));
    EXPECT_EQ(back.GetDeviceComments().GetComment("X1"), "輸送帶馬達");
}

// There and back over every character of both code pages: a program file
// of block comments holding them all, imported in either interface, comes
// back from the project file with every comment as the file had it. Where
// the project's code page lacks some of them the save asks: a GBK file in
// the traditional interface is saved in GBK (Yes); a Big5 file in the
// simplified interface cannot be saved in one code page (the project's own
// 页码 is no Big5 text, and some of the file's characters are no GBK text
// nor have a form there): the save says so, writes nothing, and the project
// holds the file's characters still.
TEST_F(MainFrameTest, AProgramFileOfEveryCharacterComesBackAsTheFileHadIt) {
    for (const int language : {GlossiaSimplifiedChinese, GlossiaTraditionalChinese})
        for (const CodePage file : {CodePage::Gbk936, CodePage::Big5_950}) {
            SCOPED_TRACE(language * 10 + int(file == CodePage::Big5_950));
            InterfaceLanguageScope interface(language);
            NewProject();
            std::vector<std::string> comments;
            ImportProgramFile(EveryCharacterProgramFile(file, comments), "every");
            ASSERT_EQ(Doc().programs.size(), 2u);
            const std::string project = dir.File("every.zrc");
            std::remove(project.c_str());
            ui.saveFiles = {project};
            ui.shown.clear();
            ui.answers = {MsgBox::IdYes}; // the other code page, where the save offers it
            frame.OnFileSaveAs();
            const auto commentRows = [](const ProjectDocument& doc) {
                std::vector<std::string> rows;
                for (const std::string& text : test::TextsOf(doc.programs[1].program->m_steps))
                    if (text.starts_with("*")) rows.push_back(text);
                return rows;
            };
            const bool own = (language == GlossiaTraditionalChinese) == (file == CodePage::Big5_950);
            if (language == GlossiaSimplifiedChinese && file == CodePage::Big5_950) {
                ASSERT_EQ(ui.shown.size(), 1u);
                const std::string neither = ResourceString(70862);
                EXPECT_TRUE(ui.shown[0].ends_with(neither.substr(neither.rfind('%') + 2))) << ui.shown[0];
                EXPECT_FALSE(std::ifstream(project).good());
                EXPECT_EQ(commentRows(Doc()), comments);
            } else {
                EXPECT_EQ(ui.shown.size(), own ? 0u : 1u);
                ProjectDocument back;
                ProjectRecords records;
                ASSERT_EQ(back.ReadProjectFile(project, records), 1);
                EXPECT_EQ(back.textCodePage, file);
                ASSERT_EQ(back.programs.size(), 2u);
                EXPECT_EQ(commentRows(back), comments);
            }
            ui.answers.clear();
            // The next case starts a new project without asking about this one.
            frame.SetModified(false);
        }
}

// A Big5 project in the English interface: T0's preset K30 becomes K40 and
// the program goes to the ladder view and back, which makes its comment rows
// anew from the Big5 comments. They are the comments' characters: the save
// asks nothing, and the file is the project's Big5 with every comment.
TEST_F(MainFrameTest, ABig5ProjectInTheEnglishInterfaceSavesWithoutAQuestion) {
    InterfaceLanguageScope english(GlossiaEnglish);
    const std::string project = dir.File("timer.zrc");
    {
        ProjectDocument written;
        written.textCodePage = CodePage::Big5_950;
        ASSERT_TRUE(written.AddProgram(0, "main", ProgramKind::IL));
        written.GetDeviceComments().SetComment("X000", "啟動按鈕");
        written.GetDeviceComments().SetComment("T0", "延時計時器");
        ProjectRecords records;
        records.printSettings.szHeader = records.printSettings.szFooter = {"Plant", "", ""};
        ASSERT_EQ(written.WriteProjectFile(project, records), 1);
    }
    ASSERT_TRUE(frame.OpenProject(project));
    ASSERT_EQ(Doc().textCodePage, CodePage::Big5_950);
    const std::string statements = dir.File("t0.txt");
    ASSERT_TRUE(WriteFileAtomically(statements, "LD X0\r\nOUT T0 K30\r\nEND\r\n"));
    ui.openFiles = {statements};
    window.programName = "timer";
    frame.OnImportProgram();
    ASSERT_EQ(Doc().programs.size(), 2u);
    for (TextEntry& entry : Doc().programs[1].program->m_steps)
        if (const size_t at = entry.text.find("K30"); at != std::string::npos)
            entry.text.replace(at, 3, "K40");
    frame.OnViewLadder();
    frame.OnViewIL();
    ASSERT_EQ(Doc().programs[1].kind, ProgramKind::IL);
    ui.shown.clear();
    ui.saveFiles = {project};
    ASSERT_TRUE(frame.SaveProject());
    EXPECT_TRUE(ui.shown.empty()) << ui.shown[0];

    ProjectDocument back;
    ProjectRecords records;
    ASSERT_EQ(back.ReadProjectFile(project, records), 1);
    EXPECT_EQ(back.textCodePage, CodePage::Big5_950);
    EXPECT_EQ(back.GetDeviceComments().GetComment("T0"), "延時計時器");
    EXPECT_EQ(back.GetDeviceComments().GetComment("X000"), "啟動按鈕");
    bool preset = false;
    for (const std::string& text : test::TextsOf(back.programs[1].program->m_steps))
        preset = preset || text.find("K40") != std::string::npos;
    EXPECT_TRUE(preset);
}

TEST_F(MainFrameTest, LadderToILAndBackKeepsTheProgramsPassword) {
    NewProject();
    Doc().programs[0].program->m_password = "12345678";
    Doc().programs[0].program->m_passwordState = 2;
    frame.OnViewIL();
    EXPECT_EQ(frame.ViewKind(), ViewKind::IL);
    EXPECT_EQ(Doc().programs[0].kind, ProgramKind::IL);
    EXPECT_EQ(Doc().programs[0].program->m_password, "12345678");
    frame.OnViewLadder();
    EXPECT_EQ(frame.ViewKind(), ViewKind::Ladder);
    EXPECT_EQ(Doc().programs[0].kind, ProgramKind::Ladder);
    EXPECT_EQ(Doc().programs[0].program->m_password, "12345678");
    EXPECT_EQ(Doc().programs[0].program->m_passwordState, 2);
}

// The ladder's "show all comments" switch goes to the IL program and comes
// back with it, on or off; a program inserted later takes it from the first
// program.
TEST_F(MainFrameTest, LadderToILAndBackKeepsTheCommentDisplay) {
    NewProject();
    const auto ladderOfProgram = [this](size_t index) {
        return dynamic_cast<CLadderProgram*>(Doc().programs[index].program.get());
    };
    for (const int32_t shown : {1, 0}) {
        SCOPED_TRACE(shown);
        ASSERT_NE(ladderOfProgram(0), nullptr);
        ladderOfProgram(0)->commentDisplayFlags.fill(shown);
        frame.OnViewIL();
        ASSERT_EQ(Doc().programs[0].kind, ProgramKind::IL);
        EXPECT_EQ(static_cast<CBooleanProgram&>(*Doc().programs[0].program).commentsShown, shown);
        frame.OnViewLadder();
        ASSERT_NE(ladderOfProgram(0), nullptr);
        EXPECT_EQ(ladderOfProgram(0)->commentDisplayFlags,
                  (std::array<int32_t, 4>{shown, shown, shown, shown}));
    }
    ladderOfProgram(0)->commentDisplayFlags.fill(1);
    InsertPrograms(1);
    ASSERT_EQ(Doc().programs.size(), 2u);
    ASSERT_NE(ladderOfProgram(1), nullptr);
    EXPECT_EQ(ladderOfProgram(1)->commentDisplayFlags, (std::array<int32_t, 4>{1, 1, 1, 1}));
}

TEST_F(MainFrameTest, LadderToILCommandKeepsTheProtection) {
    NewProject();
    Doc().programs[0].program->m_password = "87654321";
    Doc().programs[0].program->m_passwordState = 1;
    Doc().programs[0].program->m_failedAttempts = 2;
    frame.OnLadderToIL();
    ASSERT_EQ(Doc().programs[0].kind, ProgramKind::IL);
    EXPECT_EQ(Doc().programs[0].program->m_password, "87654321");
    EXPECT_EQ(Doc().programs[0].program->m_passwordState, 1);
    EXPECT_EQ(Doc().programs[0].program->m_failedAttempts, 2);
    EXPECT_EQ(frame.ViewKind(), ViewKind::IL);
}

// IL to SFC keeps the program's protection and comment display; the view
// commands take the SFC program to IL and to ladder through its compile.
TEST_F(MainFrameTest, SfcProgramsComeFromILAndGoToILAndLadder) {
    window.newProject.language = 0;
    NewProject();
    ASSERT_EQ(Doc().programs[0].kind, ProgramKind::IL);
    const std::vector<std::string> lines = {"LD X000", "OUT Y000", "STL S0", "LD X001", "SET S20",
                                            "STL S20", "LD X002",  "OUT S0", "RET"};
    auto& il = static_cast<CBooleanProgram&>(*Doc().programs[0].program);
    il.m_steps.clear();
    for (const std::string& line : lines)
        il.m_steps.push_back({1, TextEntryKind::Statement, line, 0});
    il.commentsShown = 1;
    il.m_password = "0badcafe";
    il.m_passwordState = 2;

    frame.OnILToSFC();
    ASSERT_EQ(Doc().programs[0].kind, ProgramKind::SFC);
    auto& sfc = static_cast<CSFCProgram&>(*Doc().programs[0].program);
    EXPECT_EQ(sfc.m_password, "0badcafe");
    EXPECT_EQ(sfc.m_passwordState, 2);
    EXPECT_EQ(sfc.showComments, 1);
    EXPECT_EQ(frame.ViewKind(), ViewKind::SFC);

    frame.OnViewIL();
    ASSERT_EQ(Doc().programs[0].kind, ProgramKind::IL);
    EXPECT_EQ(frame.ViewKind(), ViewKind::IL);
    std::vector<std::string> texts;
    for (const TextEntry& row : Doc().programs[0].program->m_steps)
        texts.push_back(row.text);
    EXPECT_EQ(texts, lines);
    EXPECT_EQ(Doc().programs[0].program->m_password, "0badcafe");

    frame.OnILToSFC();
    ASSERT_EQ(Doc().programs[0].kind, ProgramKind::SFC);
    frame.OnViewLadder();
    EXPECT_EQ(Doc().programs[0].kind, ProgramKind::Ladder);
    EXPECT_EQ(frame.ViewKind(), ViewKind::Ladder);
}

} // namespace
} // namespace qv::test
