// Unsaved work survives what goes wrong around a save: a failed save keeps
// the autosave file, a recovered project is never saved into the autosave
// folder, a failed save says which file and why, and the recent-project list
// and PZ.DAT reach their files when they change, not only at a clean exit.
#include "AutosaveTestSupport.h"
#include "FakeFrameWindow.h"
#include "app/AutosaveCopy.h"
#include "app/AutosaveList.h"
#include "app/AutosaveManager.h"
#include "app/MainFrame.h"
#include "compile/InstallCompileHooks.h"
#include "core/services/ResourceStrings.h"
#include "document/CNetworkNode.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/FileErrorText.h"
#include "platform/FileIdentity.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "support/ProjectFileMark.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace qv::test {
namespace {

using ::testing::HasSubstr;

std::string FileBytes(const std::string& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

bool FileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Kills and reaps the child however the test ends.
struct RunningProgram {
    pid_t pid = -1;
    void End() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~RunningProgram() { End(); }
};

// What another program, with the project at path open and unmodified, shows
// its autosave manager.
struct OtherProgramHost : AutosaveHost {
    explicit OtherProgramHost(std::string projectPath) : path(std::move(projectPath)) {}
    ProjectDocument* GetProjectDoc() override { return nullptr; }
    const ProjectRecords& GetProjectRecords() override { return records; }
    std::string ProjectPath() const override { return path; }
    bool IsModified() const override { return false; }
    bool IsPrinting() const override { return false; }
    void PostCommand(int32_t) override {}
    ProjectRecords records;
    std::string path;
};

// Its autosave environment on the test's data folder: the test program that
// forks it runs under another name than the program's, so every process
// counts as one of the program's.
AutosaveEnvironment OtherProgramEnvironment(const std::string& dataFolder) {
    AutosaveEnvironment env;
    env.dataFolder = dataFolder;
    env.isInstanceName = [](const std::string&) { return true; };
    return env;
}

// Another process, running under the program's name, that registered with
// the project at path open; returns once it has.
void StartProgramWith(RunningProgram& program, const std::string& dataFolder, const std::string& path) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    program.pid = ::fork();
    ASSERT_GE(program.pid, 0);
    if (program.pid == 0) {
        ::close(report[0]);
        ::prctl(PR_SET_NAME, "qorven");
        OtherProgramHost host(path);
        AutosaveEnvironment env = OtherProgramEnvironment(dataFolder);
        AutosaveManager autosave(host, env);
        autosave.OnStartupRecovery();
        const char ok = 1;
        if (::write(report[1], &ok, 1) != 1) ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(report[1]);
    char ok = 0;
    ASSERT_EQ(::read(report[0], &ok, 1), 1);
    ::close(report[0]);
}

// A main frame on a data folder of the test's own, registered in the
// autosave list as a started program is, with its trash in the test folder.
class SavedWorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        if (const char* old = std::getenv("QORVEN_TRASH_DIR")) oldTrash = old;
        ::setenv("QORVEN_TRASH_DIR", Trash().c_str(), 1);
    }
    void TearDown() override {
        if (oldTrash)
            ::setenv("QORVEN_TRASH_DIR", oldTrash->c_str(), 1);
        else
            ::unsetenv("QORVEN_TRASH_DIR");
    }

    // The open project written as a/line.zrc and b/line.zrc, with a/line.zrc
    // held open by another running program.
    void HoldOneOfTwoFilesOfOneName(RunningProgram& other) {
        std::filesystem::create_directories(dir.File("a"));
        std::filesystem::create_directories(dir.File("b"));
        for (const char* path : {"a/line.zrc", "b/line.zrc"})
            ASSERT_TRUE(frame.GetProjectDoc()->WriteProjectFile(dir.File(path), frame.Records()));
        StartProgramWith(other, dir.Path(), dir.File("a/line.zrc"));
    }

    std::string Trash() const { return dir.File("trash"); }
    std::string SaveFile(const std::string& name) const { return dir.File("save/" + name); }
    std::vector<AutosaveEntry> List() const { return ParseAutosaveList(FileBytes(SaveFile("save.sav"))); }
    // The file this program's entry names.
    std::string OwnEntry() const {
        for (const AutosaveEntry& entry : List())
            if (entry.pid == int32_t(::getpid())) return entry.path;
        return "(no entry)";
    }
    // A path no one can write to: its folder is a regular file.
    std::string Unwritable() {
        std::ofstream(dir.File("plain")) << "a file, not a folder";
        return dir.File("plain/p2.zrc");
    }

    // A project saved as p1.zrc whose autosave file save/~p1.zrc exists.
    void SavedProjectWithAutosave() {
        frame.OnFileNew();
        ASSERT_NE(frame.GetProjectDoc(), nullptr);
        ui.saveFiles = {dir.File("p1.zrc")};
        ASSERT_TRUE(frame.SaveProject());
        frame.MarkProjectModified();
        frame.Autosave().AutosaveStep();
        ASSERT_TRUE(FileExists(SaveFile("~p1.zrc")));
        ASSERT_EQ(OwnEntry(), SaveFile("~p1.zrc"));
    }

    ScriptedUiServices ui;
    TempDir dir;
    FakeFrameWindow window;
    MainFrame frame{window, dir.Path()};
    std::optional<std::string> oldTrash;

    void StartProgram() { ASSERT_TRUE(frame.Autosave().OnStartupRecovery()); }
    void CrashedProgramLeftACopy();
    void RecoverTheCopy();
    // The program ends without a close, as when it is killed: its entry and
    // its record stay, under a process id that no program has now.
    void KillTheProgram(MainFrame& program);
    int32_t killedPid = 0x7FFFFFF0;
};

// The texts of a project file as the file holds them in code page cp: read
// as the file of another writer, which does not name its code page, with
// that code page chosen at the open's question.
std::vector<std::string> CommentsWrittenIn(const std::string& path, CodePage cp,
                                           const std::vector<std::string>& devices) {
    const std::string copy = path + ".unmarked";
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    ForgetTextCodePageMark(copy);
    ProjectDocument read;
    read.askTextCodePage = [cp](const CodePageQuestion&) { return std::optional(cp); };
    ProjectRecords records;
    EXPECT_EQ(read.ReadProjectFile(copy, records), 1);
    std::vector<std::string> comments;
    for (const std::string& device : devices)
        comments.push_back(read.GetDeviceComments().GetComment(device));
    std::filesystem::remove(copy);
    return comments;
}

// A Big5 project opened in the simplified interface, where the user typed a
// comment with characters Big5 lacks: the save names the texts as the user
// sees them and offers what can be done. Yes to the other code page saves
// the whole project in GBK, every text as it is; the other script's form
// writes 输出 as 輸出 in Big5, changing the text; going back saves nothing.
// Where GBK lacks a text of the project (‧, which Big5 has) or a typed text
// has no form Big5 holds (ā), that way is not offered.
TEST_F(SavedWorkTest, TheSaveAsksAboutCharactersTheProjectsCodePageLacks) {
    constexpr CodePage kGbk = CodePage::Gbk936, kBig5 = CodePage::Big5_950;
    const std::vector<std::string> devices = {"X000", "X010", "X011"};
    struct Case {
        const char* what;
        std::string x010, x011;
        int32_t question;
        int answer;
        bool saved;
        CodePage file;
        std::vector<std::string> comments; // as the project then holds them
    };
    const Case cases[] = {
        {"both ways, the other code page",
         "输出",
         "",
         70860,
         MsgBox::IdYes,
         true,
         kGbk,
         {"開始按鈕", "输出", ""}},
        {"both ways, the other script",
         "输出",
         "",
         70860,
         MsgBox::IdNo,
         true,
         kBig5,
         {"開始按鈕", "輸出", ""}},
        {"both ways, back", "输出", "", 70860, MsgBox::IdCancel, false, kBig5, {"開始按鈕", "输出", ""}},
        {"the other code page alone", "ā角", "", 64479, MsgBox::IdYes, true, kGbk, {"開始按鈕", "ā角", ""}},
        {"the other code page alone, back",
         "ā角",
         "",
         64479,
         MsgBox::IdNo,
         false,
         kBig5,
         {"開始按鈕", "ā角", ""}},
        {"the other script alone",
         "输出",
         "A‧B",
         70861,
         MsgBox::IdYes,
         true,
         kBig5,
         {"開始按鈕", "輸出", "A‧B"}},
        {"the other script alone, back",
         "输出",
         "A‧B",
         70861,
         MsgBox::IdNo,
         false,
         kBig5,
         {"開始按鈕", "输出", "A‧B"}},
        {"neither way", "ā角", "A‧B", 70862, MsgBox::IdOk, false, kBig5, {"開始按鈕", "ā角", "A‧B"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("plant" + std::to_string(++n) + ".zrc");
        SetSystemCodePage(kBig5);
        frame.OnFileNew();
        ASSERT_NE(frame.GetProjectDoc(), nullptr);
        ASSERT_EQ(frame.GetProjectDoc()->textCodePage, kBig5);
        // Made in the traditional interface, whose words the print slots
        // would hold: of ASCII here.
        frame.Records().printSettings.szHeader = frame.Records().printSettings.szFooter = {"Plant", "", ""};
        frame.GetProjectDoc()->GetDeviceComments().SetComment("X000", "開始按鈕");
        ui.saveFiles = {path};
        ASSERT_TRUE(frame.SaveProject());
        frame.CloseProject();
        const std::string written = FileBytes(path);

        EXPECT_EQ(SystemCodePage(), kGbk) << "no project: the interface's code page";
        ASSERT_TRUE(frame.OpenProject(path));
        ProjectDocument* doc = frame.GetProjectDoc();
        EXPECT_EQ(doc->textCodePage, kBig5);
        EXPECT_EQ(SystemCodePage(), kBig5) << "byte rules measure in the project's code page";
        doc->GetDeviceComments().SetComment("X010", c.x010);
        doc->GetDeviceComments().SetComment("X011", c.x011);
        frame.MarkProjectModified();
        ui.shown.clear();
        ui.answers = {c.answer};
        EXPECT_EQ(frame.SaveProject(), c.saved);
        ASSERT_EQ(ui.shown.size(), 1u);
        // The text Big5 lacks, as the user sees it.
        const std::string named = c.x010;
        switch (c.question) {
        case 70860:
            EXPECT_EQ(ui.shown[0], Format(ResourceString(70860).c_str(), "Big5", 1, "Big5", named.c_str(),
                                          "GBK", "Big5", "輸出"));
            break;
        case 64479:
            EXPECT_EQ(ui.shown[0],
                      Format(ResourceString(64479).c_str(), "Big5", 1, "Big5", named.c_str(), "GBK"));
            break;
        case 70861:
            EXPECT_EQ(ui.shown[0], Format(ResourceString(70861).c_str(), "Big5", 1, "Big5", named.c_str(),
                                          "Big5", "輸出"));
            break;
        default:
            EXPECT_EQ(ui.shown[0],
                      Format(ResourceString(70862).c_str(), "Big5", 1, "Big5", named.c_str(), "Big5", "GBK"));
        }
        EXPECT_EQ(doc->textCodePage, c.file);
        std::vector<std::string> held;
        for (const std::string& device : devices)
            held.push_back(doc->GetDeviceComments().GetComment(device));
        EXPECT_EQ(held, c.comments);
        if (!c.saved) {
            EXPECT_EQ(FileBytes(path), written);
        } else {
            EXPECT_EQ(CommentsWrittenIn(path, c.file, devices), c.comments);
            // Saved in the other code page, the project measures there.
            EXPECT_EQ(SystemCodePage(), c.file);
        }
        ui.answers = {MsgBox::IdNo};
        frame.OnFileClose();
    }
    SetSystemCodePage(kGbk);
}

// A file of another writer whose few texts do not tell their code page asks
// which it is at the open, once, each text in both readings; Cancel opens
// nothing and the open project stays. A file this program wrote names its
// code page and asks nothing.
TEST_F(SavedWorkTest, TheOpenAsksOnceWhereTheTextsDoNotTellTheirCodePage) {
    // A short Big5 project, and a GBK one, of one comment and texts of
    // ASCII beside it.
    const std::string path = dir.File("short.zrc"), gbkPath = dir.File("gbk.zrc");
    for (const auto& [file, cp, comment] :
         {std::tuple{path, CodePage::Big5_950, "馬達轉速"}, {gbkPath, CodePage::Gbk936, "温度"}}) {
        ProjectDocument project;
        project.textCodePage = cp;
        ASSERT_TRUE(project.AddProgram(0, "main", ProgramKind::IL));
        project.GetDeviceComments().SetComment("X000", comment);
        ProjectRecords records;
        records.printSettings.szHeader = records.printSettings.szFooter = {"Plant", "", ""};
        records.canNodes = {MakeMasterNode()};
        records.canNodes[0].name = "Master";
        ASSERT_EQ(project.WriteProjectFile(file, records), 1);
    }
    const std::string big5 = FromUtf8("馬達轉速", CodePage::Big5_950);
    const std::string unmarked = dir.File("unmarked.zrc");
    std::filesystem::copy_file(path, unmarked);
    ForgetTextCodePageMark(unmarked);

    ui.shown.clear();
    ASSERT_TRUE(frame.OpenProject(path));
    EXPECT_TRUE(ui.shown.empty()) << "a file this program wrote asks nothing";
    EXPECT_EQ(frame.GetProjectDoc()->textCodePage, CodePage::Big5_950);
    EXPECT_EQ(frame.GetProjectDoc()->GetDeviceComments().GetComment("X000"), "馬達轉速");
    ASSERT_TRUE(frame.OpenProject(gbkPath));
    ProjectDocument* before = frame.GetProjectDoc();

    const std::string question =
        Format(ResourceString(64477).c_str(), "GBK", DecodeText(big5, CodePage::Gbk936).c_str(), "Big5",
               "馬達轉速", "GBK", "Big5");
    struct Case {
        int answer;
        bool opened;
        std::string comment;
        CodePage codePage;
    };
    const Case cases[] = {
        {MsgBox::IdCancel, false, "温度", CodePage::Gbk936},
        {MsgBox::IdYes, true, DecodeText(big5, CodePage::Gbk936), CodePage::Gbk936},
        {MsgBox::IdNo, true, "馬達轉速", CodePage::Big5_950},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ui.shown.clear();
        ui.answers = {c.answer};
        frame.OpenProject(unmarked);
        ASSERT_EQ(ui.shown, std::vector<std::string>{question});
        if (!c.opened) {
            EXPECT_EQ(frame.GetProjectDoc(), before) << "the open project stays";
            EXPECT_EQ(frame.ProjectPath(), gbkPath);
        } else {
            EXPECT_EQ(frame.ProjectPath(), unmarked);
        }
        EXPECT_EQ(frame.GetProjectDoc()->GetDeviceComments().GetComment("X000"), c.comment);
        EXPECT_EQ(frame.GetProjectDoc()->textCodePage, c.codePage);
        EXPECT_EQ(SystemCodePage(), c.codePage);
    }
    // From the recent list, Cancel keeps the file in the list.
    ASSERT_TRUE(frame.OpenProject(gbkPath));
    ASSERT_EQ(frame.Recent().Paths().at(1), unmarked);
    ui.shown.clear();
    ui.answers = {MsgBox::IdCancel};
    frame.OnOpenRecentFile(FrameCommand::RecentFirst + 1);
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_EQ(frame.ProjectPath(), gbkPath);
    EXPECT_EQ(frame.Recent().Paths().at(1), unmarked);
    SetSystemCodePage(CodePage::Gbk936);
}

// Whatever does not save the project under a new name leaves the autosave
// file where it is and the entry naming it: after a crash it is recovered.
TEST_F(SavedWorkTest, TheAutosaveFileStaysUntilASaveSucceeds) {
    StartProgram();
    SavedProjectWithAutosave();
    std::ofstream(dir.File("bad.zrc")) << "not a project";
    struct Case {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"Save As into a folder that cannot be written",
         [&] {
             ui.saveFiles = {Unwritable()};
             frame.OnFileSaveAs();
         }},
        {"Open cancelled", [&] { frame.OnFileOpen(); }},
        {"Open of a file that is no project",
         [&] {
             ui.openFiles = {dir.File("bad.zrc")};
             frame.OnFileOpen();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.answers = {MsgBox::IdNo}; // keep the changes unsaved when asked
        c.run();
        // The file may be written again (an Open autosaves first, with a new
        // time stamp), but it stays, holding the project.
        EXPECT_FALSE(FileBytes(SaveFile("~p1.zrc")).empty()) << "the autosave file is gone";
        EXPECT_EQ(OwnEntry(), SaveFile("~p1.zrc"));
        EXPECT_FALSE(FileExists(Trash() + "/files/~p1.zrc"));
        EXPECT_EQ(frame.ProjectPath(), dir.File("p1.zrc"));
    }

    // A Save As that succeeds moves the entry on and recycles the old file.
    ui.saveFiles = {dir.File("p2.zrc")};
    frame.OnFileSaveAs();
    EXPECT_EQ(OwnEntry(), SaveFile("~p2.zrc"));
    EXPECT_FALSE(FileExists(SaveFile("~p1.zrc")));
    EXPECT_TRUE(FileExists(Trash() + "/files/~p1.zrc"));
}

// A project opened from the recent list is autosaved under its own name and
// the entry names that file, as after File > Open.
TEST_F(SavedWorkTest, AProjectOpenedFromTheRecentListIsRecoverable) {
    StartProgram();
    SavedProjectWithAutosave();
    ui.answers = {MsgBox::IdNo};
    frame.OnFileNew();
    ASSERT_NE(OwnEntry(), SaveFile("~p1.zrc"));
    ASSERT_EQ(frame.Recent().Paths().front(), dir.File("p1.zrc"));

    frame.OnOpenRecentFile(FrameCommand::RecentFirst);
    ASSERT_EQ(frame.ProjectPath(), dir.File("p1.zrc"));
    EXPECT_EQ(OwnEntry(), SaveFile("~p1.zrc"));
    EXPECT_TRUE(FileExists(SaveFile("~p1.zrc")));
}

// The failed save names the file once, never its temporary file, and the
// reason in the interface language.
TEST_F(SavedWorkTest, AFailedSaveSaysWhichFileAndWhy) {
    frame.OnFileNew();
    ASSERT_NE(frame.GetProjectDoc(), nullptr);
    const std::string path = Unwritable();
    for (bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "Save As" : "Save");
        ui.shown.clear();
        ui.saveFiles = {path};
        if (saveAs)
            frame.OnFileSaveAs();
        else
            EXPECT_FALSE(frame.SaveProject());
        ASSERT_EQ(ui.shown.size(), 1u);
        const std::string& text = ui.shown[0];
        const std::string head = ResourceString(64401).substr(0, ResourceString(64401).find("%s"));
        EXPECT_EQ(text.compare(0, head.size(), head), 0) << text;
        EXPECT_EQ(text, FormatMessageArgs(64401, {QuotedPath(path), FileErrorReason(ENOTDIR)}));
        EXPECT_EQ(FileErrorReason(ENOTDIR), ResourceString(64413));
    }
}

// The autosave copy of a crashed program's p1.zrc, with that program's entry
// in the list; the project was last saved in projects/.
// The program recorded the project in its record file; the project last
// opened here is another one, elsewhere.
void SavedWorkTest::CrashedProgramLeftACopy() {
    std::filesystem::create_directories(dir.File("projects"));
    std::filesystem::create_directories(dir.File("elsewhere"));
    frame.OnFileNew();
    ASSERT_NE(frame.GetProjectDoc(), nullptr);
    ASSERT_TRUE(frame.GetProjectDoc()->WriteProjectFile(dir.File("projects/p1.zrc"), frame.Records()));
    frame.CloseProject();
    frame.AddToRecentFileList(dir.File("elsewhere/other.zrc"));
    std::filesystem::create_directories(dir.File("save"));
    ASSERT_TRUE(std::filesystem::copy_file(dir.File("projects/p1.zrc"), SaveFile("~p1.zrc")));
    const int32_t crashed = 0x7FFFFFF0; // above any process id the system gives
    ASSERT_TRUE(
        WriteFileAtomically(SaveFile("save.sav"), FormatAutosaveList({{crashed, SaveFile("~p1.zrc")}})));
    ASSERT_TRUE(WriteFileAtomically(SaveFile(std::to_string(crashed) + ".project"),
                                    CanonicalPath(dir.File("projects/p1.zrc"))));
}

void SavedWorkTest::KillTheProgram(MainFrame& program) {
    std::vector<AutosaveEntry> entries = List();
    for (AutosaveEntry& entry : entries) {
        if (entry.pid != int32_t(::getpid())) continue;
        const std::string record = program.Autosave().ProjectRecordPath(entry.pid, entry.mark);
        entry.pid = --killedPid;
        std::error_code ec;
        std::filesystem::rename(record, program.Autosave().ProjectRecordPath(entry.pid, entry.mark), ec);
    }
    ASSERT_TRUE(WriteFileAtomically(SaveFile("save.sav"), FormatAutosaveList(entries)));
}

// Start-up offers the crashed program's copy, answered OK, and the open
// dialog that follows opens it.
void SavedWorkTest::RecoverTheCopy() {
    StartProgram();
    ASSERT_EQ(window.posted, std::vector<uint32_t>{FrameCommand::FileOpen});
    ui.openFiles = {SaveFile("~p1.zrc")};
    frame.OnFileOpen();
    ASSERT_NE(frame.GetProjectDoc(), nullptr);
    ASSERT_EQ(ui.openRequests.back().initialFile, SaveFile("~p1.zrc"));
}

// A project recovered after a crash comes from the autosave folder: it is
// unsaved work without a file of its own, so Save asks where it goes. The
// question and the window name the project the copy belongs to, and Save
// starts in that project's folder with its name (not in the folder of the
// project last opened, nor the autosave folder the open dialog visited); a
// target in the autosave folder is refused.
TEST_F(SavedWorkTest, ARecoveredProjectIsSavedWhereTheUserChooses) {
    CrashedProgramLeftACopy();
    RecoverTheCopy();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_THAT(ui.shown[0], HasSubstr(QuotedPath(CanonicalPath(dir.File("projects/p1.zrc")))));
    EXPECT_TRUE(frame.ProjectPath().empty());
    EXPECT_TRUE(frame.IsModified()) << "closing asks to save the recovered work";
    EXPECT_EQ(window.title, "p1.zrc");

    ui.shown.clear();
    ui.saveFiles = {SaveFile("p1.zrc"), dir.File("save/../save/sub/p1.zrc"),
                    dir.File("projects/p1 recovered.zrc")};
    frame.OnFileSave();
    ASSERT_EQ(ui.saveRequests.size(), 3u) << "a target in the autosave folder asks again";
    for (const FileDialogRequest& request : ui.saveRequests) {
        EXPECT_EQ(CanonicalPath(request.initialFolder), CanonicalPath(dir.File("projects")));
        EXPECT_EQ(request.initialFile, "p1.zrc");
    }
    ASSERT_EQ(ui.shown.size(), 2u);
    for (const std::string& text : ui.shown)
        EXPECT_EQ(text, FormatMessageText(64440, QuotedPath(frame.Autosave().SaveFolder())));
    EXPECT_FALSE(FileExists(SaveFile("p1.zrc")));
    EXPECT_FALSE(FileExists(SaveFile("sub/p1.zrc")));
    EXPECT_EQ(frame.ProjectPath(), dir.File("projects/p1 recovered.zrc"));
    EXPECT_TRUE(FileExists(dir.File("projects/p1 recovered.zrc")));
    EXPECT_FALSE(FileExists(SaveFile("~~p1.zrc")));
    EXPECT_EQ(OwnEntry(), SaveFile("~p1 recovered.zrc"));
    EXPECT_EQ(window.title, "p1 recovered.zrc");
    EXPECT_EQ(frame.Recent().Paths().front(), dir.File("projects/p1 recovered.zrc"));

    // Save As refuses the autosave folder just the same.
    ui.shown.clear();
    ui.saveRequests.clear();
    ui.saveFiles = {SaveFile("p2.zrc")};
    frame.OnFileSaveAs();
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_FALSE(FileExists(SaveFile("p2.zrc")));
    EXPECT_EQ(frame.ProjectPath(), dir.File("projects/p1 recovered.zrc"));
}

// A GBK project opened in the traditional interface, 乾燥機 and 马达 typed
// (GBK holds both), the program killed before a save: the autosave's copy
// holds every text. Recovered, the project is again as it was before the
// crash, still a GBK project, and the save writes every text in GBK with
// its characters, asking nothing.
TEST_F(SavedWorkTest, ARecoveredCopyIsTheProjectAsItWas) {
    CrashedProgramLeftACopy();
    SetSystemCodePage(CodePage::Gbk936);
    {
        ProjectDocument written;
        ProjectRecords records;
        ASSERT_EQ(written.ReadProjectFile(dir.File("projects/p1.zrc"), records), 1);
        written.GetDeviceComments().SetComment("X000", "100Ω");
        written.GetDeviceComments().SetComment("X001", "反馈");
        ASSERT_EQ(written.WriteProjectFile(dir.File("projects/p1.zrc"), records), 1);
    }
    SetSystemCodePage(CodePage::Big5_950);
    {
        ProjectDocument crashed;
        ProjectRecords records;
        ASSERT_EQ(crashed.ReadProjectFile(dir.File("projects/p1.zrc"), records), 1);
        ASSERT_EQ(crashed.textCodePage, CodePage::Gbk936);
        crashed.GetDeviceComments().SetComment("X100", "乾燥機");
        crashed.GetDeviceComments().SetComment("X101", "马达");
        crashed.silentSave = 1;
        ASSERT_EQ(WriteAutosaveCopy(crashed, SaveFile("~p1.zrc"), records), 1);
    }
    EXPECT_FALSE(FileExists(SaveFile("~p1.zrc") + ".texts"));
    RecoverTheCopy();
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"X000", "100Ω"}, {"X001", "反馈"}, {"X100", "乾燥機"}, {"X101", "马达"}};
    ASSERT_NE(frame.GetProjectDoc(), nullptr);
    EXPECT_EQ(frame.GetProjectDoc()->textCodePage, CodePage::Gbk936);
    EXPECT_EQ(SystemCodePage(), CodePage::Gbk936);
    for (const auto& [device, text] : texts)
        EXPECT_EQ(frame.GetProjectDoc()->GetDeviceComments().GetComment(device), text) << device;

    ui.shown.clear();
    ui.saveFiles = {dir.File("projects/p1 recovered.zrc")};
    ASSERT_TRUE(frame.SaveProject());
    EXPECT_TRUE(ui.shown.empty());
    std::vector<std::string> devices, expected;
    for (const auto& [device, text] : texts) {
        devices.push_back(device);
        expected.push_back(text);
    }
    EXPECT_EQ(CommentsWrittenIn(dir.File("projects/p1 recovered.zrc"), CodePage::Gbk936, devices), expected);
    SetSystemCodePage(CodePage::Gbk936);
}

// A copy whose end, where it holds its texts, was cut or changed is offered
// with the warning that its texts may read otherwise.
TEST_F(SavedWorkTest, ACopyWhoseTextsAreDamagedSaysSo) {
    frame.OnFileNew();
    frame.GetProjectDoc()->GetDeviceComments().SetComment("X000", "马达运转");
    const std::string copy = dir.File("copy.zrc");
    ASSERT_EQ(WriteAutosaveCopy(*frame.GetProjectDoc(), copy, frame.Records()), 1);
    EXPECT_EQ(AutosaveCopyTextsText(copy), "");
    std::string bytes = FileBytes(copy);
    bytes[bytes.size() - 20] ^= 0x55;
    ASSERT_TRUE(WriteFileAtomically(copy, bytes));
    EXPECT_EQ(AutosaveCopyTextsText(copy), ResourceString(70850));
}

// The user declines the recovery, or cancels the file chooser it opens, and
// opens the project itself: the copy stays as the crashed program left it,
// its entry on offer for the next start, and the project autosaves into a
// file of its own.
TEST_F(SavedWorkTest, ADeclinedCopyStaysOnOfferWhenItsProjectIsOpened) {
    for (const int answer : {MsgBox::IdCancel, MsgBox::IdYes}) {
        SCOPED_TRACE(answer == MsgBox::IdCancel ? "declined" : "chooser cancelled");
        std::filesystem::remove_all(dir.File("save"));
        CrashedProgramLeftACopy();
        const std::string copy = FileBytes(SaveFile("~p1.zrc"));
        ui.answers = {answer};
        StartProgram();
        if (answer == MsgBox::IdYes) frame.OnFileOpen(); // the chooser is cancelled
        ui.openFiles = {dir.File("projects/p1.zrc")};
        frame.OnFileOpen();
        ASSERT_EQ(frame.ProjectPath(), dir.File("projects/p1.zrc"));
        frame.Autosave().AutosaveStep();
        EXPECT_EQ(OwnEntry(), SaveFile("~p1(2).zrc"));
        EXPECT_EQ(FileBytes(SaveFile("~p1.zrc")), copy);
        const std::vector<AutosaveEntry> entries = List();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].path, SaveFile("~p1.zrc"));
        EXPECT_EQ(entries[0].offeredBy, 0) << "free for the next start to offer";
        frame.CloseProject();
        frame.Autosave().RemoveAutosaveEntry();
        EXPECT_EQ(List().size(), 1u);
        EXPECT_EQ(FileBytes(SaveFile("~p1.zrc")), copy);
    }
}

// The recovered copy becomes the program's own autosave file: its entry
// names it, and its record the project it belongs to, so a crash before the
// save offers it again under that project's name; once the project is saved
// elsewhere it goes to the trash as any autosave file goes.
TEST_F(SavedWorkTest, TheRecoveredCopyGoesOnceTheProjectIsSaved) {
    CrashedProgramLeftACopy();
    RecoverTheCopy();
    EXPECT_EQ(OwnEntry(), SaveFile("~p1.zrc"));
    EXPECT_FALSE(FileBytes(SaveFile("~p1.zrc")).empty());
    EXPECT_EQ(List().size(), 1u) << "only this program's entry";
    std::vector<std::string> records;
    for (const auto& file : std::filesystem::directory_iterator(dir.File("save")))
        if (file.path().extension() == ".project") records.push_back(FileBytes(file.path().string()));
    EXPECT_EQ(records, std::vector<std::string>{CanonicalPath(dir.File("projects/p1.zrc"))})
        << "only this program's record, naming the project";

    // A failed save keeps it.
    ui.saveFiles = {Unwritable()};
    EXPECT_FALSE(frame.SaveProject());
    EXPECT_EQ(OwnEntry(), SaveFile("~p1.zrc"));
    EXPECT_TRUE(FileExists(SaveFile("~p1.zrc")));

    ui.saveFiles = {dir.File("projects/p2.zrc")};
    ASSERT_TRUE(frame.SaveProject());
    EXPECT_EQ(OwnEntry(), SaveFile("~p2.zrc"));
    EXPECT_FALSE(FileExists(SaveFile("~p1.zrc")));
    EXPECT_TRUE(FileExists(Trash() + "/files/~p1.zrc"));
}

// A file of the autosave folder that another running program's entry names
// stays that program's, however the path it is opened by is written (a link to the
// folder, "..", doubled slashes): opening it gives the project an autosave
// file of its own, and saving the project leaves the file where it is.
TEST_F(SavedWorkTest, AnotherProgramsAutosaveFileIsNotTakenOver) {
    StartProgram();
    frame.OnFileNew();
    ASSERT_NE(frame.GetProjectDoc(), nullptr);
    ASSERT_TRUE(frame.GetProjectDoc()->WriteProjectFile(SaveFile("~theirs.zrc"), frame.Records()));
    RunningProgram other;
    StartProgramWith(other, dir.Path(), "");
    std::vector<AutosaveEntry> entries = List();
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_EQ(entries[1].pid, other.pid);
    entries[1].path = SaveFile("~theirs.zrc");
    ASSERT_TRUE(WriteFileAtomically(SaveFile("save.sav"), FormatAutosaveList(entries)));
    std::filesystem::create_directory_symlink(dir.File("save"), dir.File("link"));
    std::filesystem::create_symlink(SaveFile("~theirs.zrc"), dir.File("theirs.lnk"));

    const std::string spellings[] = {SaveFile("~theirs.zrc"), dir.File("link/~theirs.zrc"),
                                     dir.File("theirs.lnk"), dir.File("save/../save//~theirs.zrc")};
    int saved = 0;
    for (const std::string& opened : spellings) {
        SCOPED_TRACE(opened);
        ui.answers = {MsgBox::IdNo};
        ui.openFiles = {opened};
        frame.OnFileOpen();
        ASSERT_NE(frame.GetProjectDoc(), nullptr);
        EXPECT_TRUE(frame.ProjectPath().empty()) << "a copy of unsaved work";
        for (const std::string& recent : frame.Recent().Paths())
            EXPECT_FALSE(SameFile(recent, SaveFile("~theirs.zrc"))) << "copies stay out of the recent list";
        EXPECT_FALSE(SameFile(OwnEntry(), SaveFile("~theirs.zrc")));
        ui.saveFiles = {dir.File("mine" + std::to_string(++saved) + ".zrc")};
        ASSERT_TRUE(frame.SaveProject());
        EXPECT_TRUE(FileExists(SaveFile("~theirs.zrc")));
        EXPECT_FALSE(FileExists(Trash() + "/files/~theirs.zrc"));
        EXPECT_EQ(List()[1].path, SaveFile("~theirs.zrc")) << "their entry stays";
    }
}

// A copy that no other entry names is taken over under the name the folder
// holds it by, whichever way it was opened, and goes once the project is
// saved elsewhere.
TEST_F(SavedWorkTest, ACopyOpenedThroughALinkIsTakenOverByItsOwnName) {
    CrashedProgramLeftACopy();
    StartProgram();
    std::filesystem::create_directory_symlink(dir.File("save"), dir.File("link"));
    ui.openFiles = {dir.File("link/~p1.zrc")};
    frame.OnFileOpen();
    ASSERT_NE(frame.GetProjectDoc(), nullptr);
    EXPECT_TRUE(frame.ProjectPath().empty());
    EXPECT_EQ(OwnEntry(), CanonicalPath(SaveFile("~p1.zrc")));
    EXPECT_EQ(List().size(), 1u) << "the crashed program's entry went with its copy";
    ui.saveFiles = {dir.File("projects/p2.zrc")};
    ASSERT_TRUE(frame.SaveProject());
    EXPECT_FALSE(FileExists(SaveFile("~p1.zrc")));
    EXPECT_TRUE(FileExists(Trash() + "/files/~p1.zrc"));
}

// The save dialog starts in the folder of the open project, else of the
// project last opened or saved whose folder is there (never the autosave
// folder), else in the home folder.
TEST_F(SavedWorkTest, TheSaveDialogStartsWhereTheLastProjectIs) {
    std::filesystem::create_directories(dir.File("home"));
    std::filesystem::create_directories(dir.File("older"));
    std::filesystem::create_directories(dir.File("save"));
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", dir.File("home").c_str(), 1);
    EXPECT_EQ(frame.SaveStartFolder(), dir.File("home")) << "nothing opened or saved yet";
    frame.AddToRecentFileList(dir.File("older/a.zrc"));
    frame.AddToRecentFileList(dir.File("gone/b.zrc"));
    frame.AddToRecentFileList(SaveFile("~c.zrc"));
    EXPECT_EQ(frame.SaveStartFolder(), dir.File("older"));

    frame.OnFileNew();
    ASSERT_NE(frame.GetProjectDoc(), nullptr);
    ui.saveFiles = {dir.File("p1.zrc")};
    ASSERT_TRUE(frame.SaveProject());
    EXPECT_EQ(ui.saveRequests.back().initialFolder, dir.File("older"));
    ui.saveFiles = {dir.File("home/p2.zrc")};
    frame.OnFileSaveAs();
    EXPECT_EQ(ui.saveRequests.back().initialFolder, dir.Path()) << "the open project's folder";
    EXPECT_EQ(frame.SaveStartFolder(), dir.File("home"));
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

// The recent-project list is in the settings file as soon as it changes.
TEST_F(SavedWorkTest, TheRecentListIsWrittenWhenItChanges) {
    Settings settings(dir.File("qorven.ini"));
    frame.Recent().Load(settings);
    frame.OnFileNew();
    ASSERT_NE(frame.GetProjectDoc(), nullptr);
    ui.saveFiles = {dir.File("p1.zrc")};
    ASSERT_TRUE(frame.SaveProject());
    EXPECT_EQ(Settings(dir.File("qorven.ini")).GetString(RecentProjects::kSection, "MyFile1"),
              dir.File("p1.zrc"));

    // An entry whose file is gone leaves the list, in the file too.
    frame.CloseProject();
    ASSERT_TRUE(std::filesystem::remove(dir.File("p1.zrc")));
    frame.OnOpenRecentFile(FrameCommand::RecentFirst);
    EXPECT_TRUE(frame.Recent().Paths().empty());
    EXPECT_EQ(Settings(dir.File("qorven.ini")).GetString(RecentProjects::kSection, "MyFile1"), "");
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

// Ending at a signal asks nothing: changes not saved are written to the
// autosave file, whose entry stays for the next start; a project without
// them leaves no entry and no file, as a close does.
TEST_F(SavedWorkTest, EndingAtASignalKeepsOnlyUnsavedWork) {
    StartProgram();
    SavedProjectWithAutosave(); // modified since it was saved
    std::filesystem::remove(SaveFile("~p1.zrc"));
    frame.EndUnasked();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(OwnEntry(), SaveFile("~p1.zrc"));
    EXPECT_FALSE(FileBytes(SaveFile("~p1.zrc")).empty()) << "the latest work is written";

    ASSERT_TRUE(frame.SaveProject());
    frame.EndUnasked();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(OwnEntry(), "(no entry)");
    EXPECT_FALSE(FileExists(SaveFile("~p1.zrc")));
}

// Opening a project that another running program has open says so, with the
// file; not once that program has ended, nor for another file of that name.
TEST_F(SavedWorkTest, AProjectOpenInAnotherRunningProgramIsSaid) {
    StartProgram();
    frame.OnFileNew();
    ASSERT_NE(frame.GetProjectDoc(), nullptr);
    RunningProgram other;
    ASSERT_NO_FATAL_FAILURE(HoldOneOfTwoFilesOfOneName(other));
    const std::string said = FormatMessageText(70801, QuotedPath(dir.File("a/line.zrc")));

    struct Case {
        const char* what;
        std::function<void()> open;
        bool said;
    } cases[] = {
        {"File > Open of the same file",
         [&] {
             ui.openFiles = {dir.File("a/line.zrc")};
             frame.OnFileOpen();
         },
         true},
        {"the same file by path", [&] { frame.OpenProject(dir.File("a/line.zrc")); }, true},
        {"another file of that name", [&] { frame.OpenProject(dir.File("b/line.zrc")); }, false},
        {"the other program killed",
         [&] {
             other.End();
             frame.OpenProject(dir.File("a/line.zrc"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.shown.clear();
        ui.answers = {MsgBox::IdNo}; // a changed project is closed unsaved
        c.open();
        ASSERT_NE(frame.GetProjectDoc(), nullptr);
        EXPECT_EQ(std::count(ui.shown.begin(), ui.shown.end(), said), c.said ? 1 : 0);
        EXPECT_NE(OwnEntry(), SaveFile("~line.zrc")) << "the other program's autosave file";
    }
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

// One more run of the program on the test's data folder: the next start
// after one was killed.
struct NextProgram {
    explicit NextProgram(const std::string& dataFolder) : frame(window, dataFolder) {}
    FakeFrameWindow window;
    MainFrame frame;
};

// An edit of the open project that the project file read back shows.
void Edit(MainFrame& program, const std::string& what) {
    program.GetProjectDoc()->description += what + ";";
    program.MarkProjectModified();
}

// A project file holding the edits, as another program saves it.
void WriteProject(const std::string& path, const std::string& edits) {
    ProjectDocument doc;
    ASSERT_EQ(doc.OnNewDocument(), 1);
    doc.description = edits;
    ASSERT_EQ(doc.WriteProjectFile(path, ProjectRecords{}), 1);
}

// The edits a project file holds.
std::string EditsIn(const std::string& path) {
    ProjectDocument doc;
    ProjectRecords records;
    if (!doc.ReadProjectFile(path, records)) return "(not a project)";
    return doc.description;
}

void SetWriteTime(const std::string& path, std::chrono::seconds ago) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - ago);
}

bool IsRecoveryQuestion(const std::string& text) {
    return text.rfind(ResourceString(kRecoveryQuestionText), 0) == 0;
}

// A program's autosave copy is offered at the next start only when it holds
// work its project file lacks: every save sends the copy to the trash, and
// a copy written while the project had no changes, or whose changes were
// saved since, holds nothing to recover. Each run opens line.zrc, does its
// steps and is killed; then the next start.
TEST_F(SavedWorkTest, ACopyIsOfferedOnlyWhenItHoldsWorkTheProjectFileLacks) {
    const std::string line = dir.File("line.zrc");
    struct Case {
        const char* what;
        std::function<void(MainFrame&)> steps;
        const char* offeredEdits; // null: nothing offered
        // The next start says the changes the copy lacks are lost.
        bool lost = false;
        // The project file changed after the copy's program read it.
        bool changed = false;
    } cases[] = {
        {"edit, autosave, edit, save",
         [&](MainFrame& p) {
             Edit(p, "X7");
             p.Autosave().AutosaveStep();
             Edit(p, "Y1");
             ASSERT_TRUE(p.SaveProject());
             EXPECT_FALSE(FileExists(SaveFile("~line.zrc"))) << "the save sent the copy to the trash";
             EXPECT_TRUE(FileExists(Trash() + "/files/~line.zrc"));
         },
         nullptr},
        {"edit, autosave, save, autosave",
         [&](MainFrame& p) {
             Edit(p, "X7");
             p.Autosave().AutosaveStep();
             ASSERT_TRUE(p.SaveProject());
             p.Autosave().AutosaveStep();
             EXPECT_TRUE(FileExists(SaveFile("~line.zrc")));
         },
         nullptr},
        {"opened only", [](MainFrame&) {}, nullptr},
        // The copy written at the open holds the project file as it was:
        // it goes unasked only while that file is unchanged.
        {"opened, then saved by another program", [&](MainFrame&) { WriteProject(line, "other;"); }, "",
         false, true},
        {"edit, no autosave", [&](MainFrame& p) { Edit(p, "X7"); }, nullptr, true},
        {"edit, then saved by another program",
         [&](MainFrame& p) {
             Edit(p, "X7");
             WriteProject(line, "other;");
         },
         "", true, true},
        {"edit, autosave",
         [&](MainFrame& p) {
             Edit(p, "X7");
             p.Autosave().AutosaveStep();
         },
         "X7;"},
        {"edit, save, edit, autosave",
         [&](MainFrame& p) {
             Edit(p, "X7");
             ASSERT_TRUE(p.SaveProject());
             Edit(p, "Y1");
             p.Autosave().AutosaveStep();
         },
         "X7;Y1;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.File("save"));
        std::filesystem::remove_all(Trash());
        WriteProject(line, "");
        ui.shown.clear();
        NextProgram first(dir.Path());
        ASSERT_TRUE(first.frame.Autosave().OnStartupRecovery());
        ui.openFiles = {line};
        first.frame.OnFileOpen();
        ASSERT_EQ(first.frame.ProjectPath(), line);
        c.steps(first.frame);
        KillTheProgram(first.frame);

        NextProgram next(dir.Path());
        ui.shown.clear();
        ui.answers = {MsgBox::IdYes};
        ASSERT_TRUE(next.frame.Autosave().OnStartupRecovery());
        const size_t asked = size_t(std::count_if(ui.shown.begin(), ui.shown.end(), IsRecoveryQuestion));
        EXPECT_EQ(asked, c.offeredEdits ? 1u : 0u);
        const std::string lost = FormatMessageArgs(
            kCopyLacksChangesText, {QuotedPath(CanonicalPath(line)), QuotedPath(SaveFile("~line.zrc"))});
        EXPECT_EQ(std::count(ui.shown.begin(), ui.shown.end(), lost), c.lost ? 1 : 0);
        EXPECT_EQ(ui.shown.size(), asked + (c.lost ? 1u : 0u));
        EXPECT_EQ(List().size(), c.offeredEdits ? 2u : 1u) << "a copy without work goes with its entry";
        if (!c.offeredEdits) {
            EXPECT_FALSE(FileExists(SaveFile("~line.zrc")));
            continue;
        }
        ui.openFiles = {SaveFile("~line.zrc")};
        next.frame.OnFileOpen();
        ASSERT_NE(next.frame.GetProjectDoc(), nullptr);
        EXPECT_EQ(next.frame.GetProjectDoc()->description, c.offeredEdits);
        ui.shown.clear();
        ui.saveFiles = {line};
        ui.answers = {MsgBox::IdYes};
        ASSERT_TRUE(next.frame.SaveProject());
        EXPECT_EQ(ui.shown.size(), c.changed ? 1u : 0u) << "asked only when the project file changed";
        EXPECT_EQ(EditsIn(line), c.offeredEdits);
    }
}

// The question says when the copy and its project file were written, and
// whether the project file changed after the copy's program last read or
// saved it; a recovered copy saved over a project file that changed so asks
// first: No chooses again, and the file keeps the other program's changes.
TEST_F(SavedWorkTest, ARecoveredCopyAsksBeforeReplacingChangesItLacks) {
    const std::string line = dir.File("line.zrc");
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "saved by another program since" : "unchanged since");
        std::filesystem::remove_all(dir.File("save"));
        WriteProject(line, "saved;");
        SetWriteTime(line, std::chrono::hours(3));
        NextProgram first(dir.Path());
        ASSERT_TRUE(first.frame.Autosave().OnStartupRecovery());
        ui.openFiles = {line};
        first.frame.OnFileOpen();
        Edit(first.frame, "X7");
        first.frame.Autosave().AutosaveStep();
        SetWriteTime(SaveFile("~line.zrc"), std::chrono::hours(2));
        if (changed) {
            WriteProject(line, "other;");
            SetWriteTime(line, std::chrono::hours(1));
        }
        KillTheProgram(first.frame);

        NextProgram next(dir.Path());
        ui.shown.clear();
        ui.answers = {MsgBox::IdYes};
        ASSERT_TRUE(next.frame.Autosave().OnStartupRecovery());
        ASSERT_EQ(ui.shown.size(), 1u);
        const std::string times =
            FormatMessageArgs(kCopyAndProjectTimesText, {ShownTime(SaveFile("~line.zrc")), ShownTime(line)});
        EXPECT_THAT(ui.shown[0], HasSubstr(times));
        EXPECT_EQ(ui.shown[0].find(ResourceString(kProjectChangedSinceCopyText)) != std::string::npos,
                  changed);

        const std::string copyTime = ShownTime(SaveFile("~line.zrc"));
        ui.openFiles = {SaveFile("~line.zrc")};
        next.frame.OnFileOpen();
        ASSERT_EQ(next.frame.GetProjectDoc()->description, "saved;X7;");
        const std::string replace =
            FormatMessageArgs(kReplaceChangedProjectText, {QuotedPath(line), ShownTime(line), copyTime});
        ui.shown.clear();
        ui.saveRequests.clear();
        ui.saveFiles = {line};
        ui.answers = {MsgBox::IdNo};
        EXPECT_EQ(next.frame.SaveProject(), !changed);
        if (changed) {
            EXPECT_EQ(ui.shown, std::vector<std::string>{replace});
            EXPECT_EQ(ui.saveRequests.size(), 2u) << "No chooses again";
            EXPECT_EQ(EditsIn(line), "other;");
            ui.shown.clear();
            ui.saveFiles = {line};
            ui.answers = {MsgBox::IdYes};
            ASSERT_TRUE(next.frame.SaveProject());
            EXPECT_EQ(ui.shown, std::vector<std::string>{replace});
        } else {
            EXPECT_TRUE(ui.shown.empty());
        }
        EXPECT_EQ(EditsIn(line), "saved;X7;");
    }
}

// Whether a program other than this one is told, as it opens the project
// file at path, that this one has it open.
bool AnotherProgramIsTold(const std::string& dataFolder, const std::string& path) {
    int report[2];
    if (::pipe(report) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(report[0]);
        OtherProgramHost host(path);
        AutosaveEnvironment env = OtherProgramEnvironment(dataFolder);
        AutosaveManager autosave(host, env);
        const char told = autosave.ProjectOpenElsewhere() ? 1 : 0;
        ::_exit(::write(report[1], &told, 1) == 1 ? 0 : 1);
    }
    ::close(report[1]);
    char told = 0;
    const bool read = ::read(report[0], &told, 1) == 1;
    ::close(report[0]);
    ::waitpid(child, nullptr, 0);
    return read && told == 1;
}

// File > Close ends the program's hold on the project: a program opening
// it next is not told it is open here, and its copy goes to the trash.
TEST_F(SavedWorkTest, AClosedProjectIsNoLongerSaidToBeOpenHere) {
    StartProgram();
    frame.OnFileNew();
    ASSERT_TRUE(frame.GetProjectDoc()->WriteProjectFile(dir.File("line.zrc"), frame.Records()));
    ui.openFiles = {dir.File("line.zrc")};
    frame.OnFileOpen();
    ASSERT_EQ(frame.ProjectPath(), dir.File("line.zrc"));
    ASSERT_TRUE(FileExists(SaveFile("~line.zrc")));
    EXPECT_TRUE(AnotherProgramIsTold(dir.Path(), dir.File("line.zrc")));

    frame.OnFileClose();
    ASSERT_EQ(frame.GetProjectDoc(), nullptr);
    EXPECT_FALSE(AnotherProgramIsTold(dir.Path(), dir.File("line.zrc")));
    EXPECT_FALSE(FileExists(SaveFile("~line.zrc")));
    EXPECT_NE(OwnEntry(), SaveFile("~line.zrc"));
}

// Saving the project into a file that another running program has open
// says so, as opening it does: at the first save of a new project or a
// recovered copy, and at Save As. Not for another file of that name, nor at
// a plain save of the file this program opened (its open said it).
TEST_F(SavedWorkTest, SavingOverAProjectOpenInAnotherProgramIsSaid) {
    StartProgram();
    frame.OnFileNew();
    RunningProgram other;
    ASSERT_NO_FATAL_FAILURE(HoldOneOfTwoFilesOfOneName(other));
    const std::string said = FormatMessageText(70801, QuotedPath(dir.File("a/line.zrc")));

    struct Case {
        const char* what;
        std::function<void()> save;
        bool said;
    } cases[] = {
        {"the first save of a new project",
         [&] {
             frame.OnFileNew();
             ui.saveFiles = {dir.File("a/line.zrc")};
             ASSERT_TRUE(frame.SaveProject());
         },
         true},
        {"Save As",
         [&] {
             ASSERT_TRUE(frame.OpenProject(dir.File("b/line.zrc")));
             ui.saveFiles = {dir.File("a/line.zrc")};
             frame.OnFileSaveAs();
             ASSERT_EQ(frame.ProjectPath(), dir.File("a/line.zrc"));
         },
         true},
        {"Save As into another file of that name",
         [&] {
             ui.saveFiles = {dir.File("b/line.zrc")};
             frame.OnFileSaveAs();
             ASSERT_EQ(frame.ProjectPath(), dir.File("b/line.zrc"));
         },
         false},
        {"a save of the file as opened",
         [&] {
             ASSERT_TRUE(frame.OpenProject(dir.File("a/line.zrc")));
             ui.shown.clear();
             frame.MarkProjectModified();
             ASSERT_TRUE(frame.SaveProject());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.shown.clear();
        ui.answers = {MsgBox::IdNo}; // a changed project is closed unsaved
        c.save();
        EXPECT_EQ(std::count(ui.shown.begin(), ui.shown.end(), said), c.said ? 1 : 0);
    }
}

// An autosave that cannot be written is said in the window, with the file
// and the reason. Ending at a signal with such a copy says nothing (no
// window is left to say it in), and the next start says the work is lost
// instead of dropping the program's entry silently.
TEST_F(SavedWorkTest, ALostCopyIsSaidNowAndAtTheNextStart) {
    StartProgram();
    SavedProjectWithAutosave();
    const std::string copy = SaveFile("~p1.zrc");
    // A folder where the copy goes: no file can take its place.
    std::filesystem::remove(copy);
    std::filesystem::create_directory(copy);
    ui.shown.clear();
    frame.Autosave().AutosaveStep();
    EXPECT_EQ(ui.shown, std::vector<std::string>{FormatMessageArgs(
                            kAutosaveNotWrittenText, {QuotedPath(copy), FileErrorReason(EISDIR)})});

    ui.shown.clear();
    frame.EndUnasked();
    EXPECT_TRUE(ui.shown.empty());
    KillTheProgram(frame);
    NextProgram next(dir.Path());
    ASSERT_TRUE(next.frame.Autosave().OnStartupRecovery());
    EXPECT_EQ(ui.shown,
              std::vector<std::string>{FormatMessageArgs(
                  kCopyMissingText, {QuotedPath(CanonicalPath(dir.File("p1.zrc"))), QuotedPath(copy)})});
    EXPECT_EQ(List().size(), 1u) << "only the new program's entry";
}

// The ways a program opens a project.
enum class OpenedBy { CommandLine, FileOpen, RecentList };

// Another run of the program, as a process of its own under the program's
// name, on the test's data folder: it opens the project at path from the
// command line (before its start-up recovery, as main() does), with File >
// Open or from the recent list, changes it once and reports; then it waits
// to be killed.
void StartProgramThatEdits(RunningProgram& program, const std::string& dataFolder, const std::string& path,
                           OpenedBy way, ScriptedUiServices& ui) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    program.pid = ::fork();
    ASSERT_GE(program.pid, 0);
    if (program.pid == 0) {
        ::close(report[0]);
        ::prctl(PR_SET_NAME, "qorven");
        NextProgram run(dataFolder);
        bool ok = true;
        if (way == OpenedBy::CommandLine) {
            ok = run.frame.OpenProject(path) && run.frame.Autosave().OnStartupRecovery();
        } else if (way == OpenedBy::FileOpen) {
            ok = run.frame.Autosave().OnStartupRecovery();
            ui.openFiles = {path};
            run.frame.OnFileOpen();
        } else {
            ok = run.frame.Autosave().OnStartupRecovery();
            run.frame.AddToRecentFileList(path);
            run.frame.OnOpenRecentFile(FrameCommand::RecentFirst);
        }
        ok = ok && run.frame.ProjectPath() == path;
        if (ok) Edit(run.frame, "X3");
        const char done = ok ? 1 : 0;
        if (::write(report[1], &done, 1) != 1) ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(report[1]);
    char done = 0;
    ASSERT_EQ(::read(report[0], &done, 1), 1);
    ::close(report[0]);
    ASSERT_EQ(done, 1) << "the program did not open and change the project";
}

// A program killed after its first change, before any autosave holds it:
// the next start says the changes are lost, naming the project, however the
// project was opened. The copy the open wrote holds no change and goes
// unasked, since the project file is unchanged.
TEST_F(SavedWorkTest, ChangesAKilledProgramNeverAutosavedAreSaidLost) {
    const std::string line = dir.File("line.zrc");
    struct Case {
        const char* what;
        OpenedBy way;
        int32_t lostText;
    } cases[] = {
        {"opened from the command line", OpenedBy::CommandLine, kCopyLacksChangesText},
        {"opened with File > Open", OpenedBy::FileOpen, kCopyLacksChangesText},
        {"opened from the recent list", OpenedBy::RecentList, kCopyLacksChangesText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.File("save"));
        std::filesystem::remove_all(Trash());
        WriteProject(line, "");
        RunningProgram killed;
        ASSERT_NO_FATAL_FAILURE(StartProgramThatEdits(killed, dir.Path(), line, c.way, ui));
        killed.End();

        NextProgram next(dir.Path());
        ui.shown.clear();
        ASSERT_TRUE(next.frame.Autosave().OnStartupRecovery());
        EXPECT_EQ(ui.shown,
                  std::vector<std::string>{FormatMessageArgs(
                      c.lostText, {QuotedPath(CanonicalPath(line)), QuotedPath(SaveFile("~line.zrc"))})});
        EXPECT_FALSE(FileExists(SaveFile("~line.zrc")));
        EXPECT_EQ(List().size(), 1u) << "only the new program's entry";
    }
}

// Two programs on one project, saving in turn: a save over the project file
// that another program saved after this one read or last saved it asks
// first, naming the file and when it was written. No keeps the other
// program's file (Save As chooses again), Yes replaces it; a file this
// program saved last is replaced without a question.
TEST_F(SavedWorkTest, ASaveOverAProjectFileSavedElsewhereAsksFirst) {
    const std::string line = dir.File("line.zrc");
    WriteProject(line, "");
    StartProgram();
    ASSERT_TRUE(frame.OpenProject(line));
    WriteProject(line, "B's comments;");
    Edit(frame, "X6");
    const std::string asked = FormatMessageArgs(kReplaceChangedFileText, {QuotedPath(line), ShownTime(line)});

    ui.shown.clear();
    ui.answers = {MsgBox::IdNo};
    EXPECT_FALSE(frame.SaveProject());
    EXPECT_EQ(ui.shown, std::vector<std::string>{asked});
    EXPECT_EQ(EditsIn(line), "B's comments;");
    EXPECT_TRUE(frame.IsModified());

    ui.shown.clear();
    ui.saveRequests.clear();
    ui.saveFiles = {line, line};
    ui.answers = {MsgBox::IdNo, MsgBox::IdYes};
    frame.OnFileSaveAs();
    EXPECT_EQ(ui.shown, (std::vector<std::string>{asked, asked}));
    EXPECT_EQ(ui.saveRequests.size(), 2u) << "No chooses again";
    EXPECT_EQ(EditsIn(line), "X6;");

    ui.shown.clear();
    Edit(frame, "X7");
    ASSERT_TRUE(frame.SaveProject());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(EditsIn(line), "X6;X7;");
}

// The autosave folder deleted while the program runs: the next autosave
// writes the list, the program's entry and its record again with the copy,
// so that the copy of a crash after it is offered, naming the project.
TEST_F(SavedWorkTest, TheListAndTheRecordComeBackWithTheSaveFolder) {
    const std::string line = dir.File("line.zrc");
    WriteProject(line, "");
    StartProgram();
    ui.openFiles = {line};
    frame.OnFileOpen();
    ASSERT_EQ(frame.ProjectPath(), line);
    std::filesystem::remove_all(dir.File("save"));
    Edit(frame, "X7");
    frame.Autosave().AutosaveStep();
    ASSERT_EQ(OwnEntry(), SaveFile("~line.zrc"));
    EXPECT_EQ(FileBytes(frame.Autosave().ProjectRecordPath(int32_t(::getpid()), List().front().mark)),
              CanonicalPath(line));
    KillTheProgram(frame);

    NextProgram next(dir.Path());
    ui.shown.clear();
    ui.answers = {MsgBox::IdCancel};
    ASSERT_TRUE(next.frame.Autosave().OnStartupRecovery());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(IsRecoveryQuestion(ui.shown[0]));
    EXPECT_THAT(ui.shown[0], HasSubstr(QuotedPath(CanonicalPath(line))));
}

// A program whose autosave folder became read-only cannot make a new record
// of the project it opens or makes next, nor write its copy. Killed after a
// change, the next start names that project when the old record could be
// written over in place, and no project when it could not, never the one
// open before; and it says that the changes were never written to the copy.
TEST_F(SavedWorkTest, AfterACrashInAReadOnlySaveFolderTheLostProjectIsNamedRightOrNotAtAll) {
    const std::string first = dir.File("first.zrc");
    const std::string second = dir.File("second.zrc");
    WriteProject(first, "");
    WriteProject(second, "");
    const auto openSecond = [&](MainFrame& program) {
        ui.openFiles = {second};
        program.OnFileOpen();
        ASSERT_EQ(program.ProjectPath(), second);
    };
    const auto makeNew = [](MainFrame& program) {
        program.OnFileNew();
        ASSERT_TRUE(program.ProjectPath().empty());
    };
    const std::string secondText = QuotedPath(CanonicalPath(second));
    const std::string unrecorded = ResourceString(kUnrecordedProjectText);
    const std::string unsaved = ResourceString(kUnsavedProjectText);
    struct Case {
        const char* what;
        std::function<void(MainFrame&)> next;
        bool recordTakesWrites;
        const std::string& named;
    } cases[] = {
        {"another project opened, its record written over in place", openSecond, true, secondText},
        {"another project opened, a record that takes no write", openSecond, false, unrecorded},
        {"a new project made, its record emptied in place", makeNew, true, unsaved},
        {"a new project made, a record that takes no write", makeNew, false, unsaved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.File("save"));
        NextProgram killed(dir.Path());
        ASSERT_TRUE(killed.frame.Autosave().OnStartupRecovery());
        ui.openFiles = {first};
        killed.frame.OnFileOpen();
        ASSERT_EQ(List().size(), 1u);
        const std::string record =
            killed.frame.Autosave().ProjectRecordPath(int32_t(::getpid()), List()[0].mark);
        ASSERT_EQ(FileBytes(record), CanonicalPath(first));
        ASSERT_EQ(::chmod(dir.File("save").c_str(), 0555), 0);
        if (!c.recordTakesWrites) {
            ASSERT_EQ(::chmod(record.c_str(), 0444), 0);
        }
        {
            FilePermissionsApply asAUser;
            ASSERT_NO_FATAL_FAILURE(c.next(killed.frame));
            Edit(killed.frame, "X7");
        }
        KillTheProgram(killed.frame);
        const std::string copy = List()[0].path;

        NextProgram next(dir.Path());
        ui.shown.clear();
        {
            FilePermissionsApply asAUser;
            ASSERT_TRUE(next.frame.Autosave().OnStartupRecovery());
        }
        EXPECT_EQ(ui.shown, std::vector<std::string>{
                                FormatMessageArgs(kCopyNeverWrittenText, {c.named, QuotedPath(copy)})});
        ASSERT_EQ(::chmod(dir.File("save").c_str(), 0755), 0);
    }
}

// A folder of exactly length bytes, made below base of names that fit.
std::string FolderOfLength(const std::string& base, size_t length) {
    std::string folder = base;
    while (folder.size() < length) {
        const size_t left = length - folder.size() - 1;
        folder += "/" + std::string(left > 200 ? 150 : left, 'd');
    }
    std::filesystem::create_directories(folder);
    return folder;
}

// A project whose folder's path takes 4,084 bytes or more saves, and saves
// again over its file, as any project does.
TEST_F(SavedWorkTest, AProjectDeepInFoldersIsSaved) {
    StartProgram();
    frame.OnFileNew();
    for (const size_t folderBytes : {size_t(4084), size_t(4089)}) {
        SCOPED_TRACE(folderBytes);
        const std::string path =
            FolderOfLength(dir.File(std::to_string(folderBytes)), folderBytes) + "/p.zrc";
        ui.shown.clear();
        ui.saveFiles = {path};
        frame.OnFileSaveAs();
        EXPECT_EQ(ui.shown, std::vector<std::string>{});
        ASSERT_EQ(frame.ProjectPath(), path);
        Edit(frame, "X7");
        ASSERT_TRUE(frame.SaveProject());
        EXPECT_EQ(EditsIn(path), frame.GetProjectDoc()->description);
    }
}

} // namespace
} // namespace qv::test
