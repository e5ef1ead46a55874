// Messages that name a file, in each interface language: the name stands
// once, set apart by the language's quotation marks, as the file system
// holds it; a file that could not be saved, opened or imported is said with
// the reason in the interface language and the warning icon, and a recent
// entry that leaves the list says so. Comment files say how they were read.
#include "FakeFrameWindow.h"
#include "app/MainFrame.h"
#include "app/SettingsWriteNotice.h"
#include "canopen/EdsLibraryMessages.h"
#include "compile/InstallCompileHooks.h"
#include "core/controller/ControllerModel.h"
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "document/CommentFileCommands.h"
#include "document/DeviceValueTable.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/FileErrorText.h"
#include "platform/ShownPath.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/InterfaceLanguage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace qv::test {
namespace {

class FileMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
    }
    void NewProject() {
        ui.answers = {MsgBox::IdNo};
        frame.OnFileNew();
        ASSERT_NE(frame.GetProjectDoc(), nullptr);
        ui.answers.clear();
    }
    // The commands that may fail on a file, each on a new project (the one
    // before closed unsaved) and with the path chosen in its file chooser.
    void SaveAs(const std::string& path) {
        NewProject();
        ui.saveFiles = {path};
        frame.OnFileSaveAs();
    }
    bool ExportComments(const std::string& path) {
        NewProject();
        ui.saveFiles = {path};
        return OnExportComments(frame.GetProjectDoc());
    }
    bool ImportComments(const std::string& path) {
        NewProject();
        ui.openFiles = {path};
        return OnImportComments(frame.GetProjectDoc(), CurrentModel());
    }
    void ImportProgram(const std::string& path) {
        NewProject();
        ui.openFiles = {path};
        frame.OnImportProgram();
    }
    // A table of D0-D9, selected in the project tree, exported.
    void ExportValueTable(const std::string& path) {
        NewProject();
        DeviceValueTable table;
        table.name = "T1";
        table.lastDevice = 9;
        frame.Records().valueTables.push_back(table);
        window.caret = TreeData::FirstElementTable;
        ui.saveFiles = {path};
        frame.OnExportValueTable();
    }
    // What a command said last, as the text of a case.
    std::function<std::string()> LastSaid(std::function<void()> command) {
        return [this, command] {
            command();
            return ui.shown.back();
        };
    }
    void OpenRecent(const std::string& path) {
        frame.Recent().Add(path);
        frame.OnOpenRecentFile(FrameCommand::RecentFirst);
    }

    ScriptedUiServices ui;
    TempDir dir;
    FakeFrameWindow window;
    MainFrame frame{window, dir.Path()};
};

// How often part stands in text.
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The quotation marks of each language: Taiwan's corner brackets in
// traditional Chinese.
std::string Quoted(int32_t language, const std::string& name) {
    if (language == GlossiaEnglish) return "\"" + name + "\"";
    if (language == GlossiaTraditionalChinese) return "「" + name + "」";
    return "“" + name + "”";
}

// Every message that names a file or folder: the name once, quoted.
TEST_F(FileMessagesTest, EveryMessageSetsTheNameApart) {
    // A folder that is a plain file: nothing can be written or read below it.
    ASSERT_TRUE(WriteFileAtomically(dir.File("测试"), "a file, not a folder"));
    const std::string path = dir.File("测试/输送线.zrc");
    EdsExportResult exportFailure;
    exportFailure.failure = EdsExportResult::Failure::WriteTarget;
    exportFailure.reason = "x";
    struct Case {
        const char* what;
        std::function<std::string()> message; // the text shown
        std::string name;                     // the name it holds
    };
    const Case cases[] = {
        {"project save", LastSaid([&] { SaveAs(path); }), path},
        {"project open", LastSaid([&] { frame.OpenProject(path); }), path},
        {"recent entry", LastSaid([&] { OpenRecent(path); }), path},
        {"comment export", LastSaid([&] { ExportComments(path); }), path},
        {"comment import", LastSaid([&] { ImportComments(path); }), path},
        {"program import", LastSaid([&] { ImportProgram(path); }), path},
        {"value table export", LastSaid([&] { ExportValueTable(path); }), path},
        {"autosave folder", LastSaid([&] { SaveAs(dir.File("save/p.zrc")); }), frame.Autosave().SaveFolder()},
        {"settings",
         [&] {
             std::string said;
             SettingsWriteNotice([&](const std::string& text) { said = text; }).Written(path, false, "x");
             return said;
         },
         path},
        {"EDS file",
         [&] {
             return EdsFailureMessage({EdsLibraryFailure::Kind::ReadEds, path, "x"});
         },
         path},
        {"EDS folder", [&] { return EdsEmptyFolderMessage(path); }, path},
        {"EDS export", [&] { return EdsExportFailureMessage("/eds/a.eds", path, exportFailure); }, path},
    };
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language.name) + " " + c.what);
            frame.CloseProject();
            ui.shown.clear();
            const std::string text = ShownTextToUtf8(c.message());
            EXPECT_EQ(Occurrences(text, c.name), 1u) << text;
            EXPECT_EQ(Occurrences(text, Quoted(language.language, c.name)), 1u) << text;
        }
    }
}

// A file that could not be saved or opened is said with the reason in the
// interface language and the warning icon; said of a recent entry, the
// message says that it left the list.
TEST_F(FileMessagesTest, AFailureSaysWhyWithTheWarningIcon) {
    ASSERT_TRUE(WriteFileAtomically(dir.File("plain"), "a file, not a folder"));
    ASSERT_TRUE(WriteFileAtomically(dir.File("damaged.zrc"), "not a project"));
    ASSERT_TRUE(WriteFileAtomically(dir.File("no program.txt"), ""));
    const std::string missing = dir.File("plain/p.zrc");
    const std::string damaged = dir.File("damaged.zrc");
    struct Case {
        const char* what;
        std::function<void()> run;
        int32_t reason;  // text of the reason
        int32_t dropped; // text said only of a recent entry, else 0
    };
    const Case cases[] = {
        {"comment export", [&] { EXPECT_FALSE(ExportComments(missing)); }, 64413, 0},
        {"comment import of a moved file", [&] { EXPECT_FALSE(ImportComments(missing)); }, 64413, 0},
        {"comment import of a folder", [&] { EXPECT_FALSE(ImportComments(dir.Path())); }, 64418, 0},
        {"program import of a moved file", [&] { ImportProgram(missing); }, 64413, 0},
        {"program import of a file without a program", [&] { ImportProgram(dir.File("no program.txt")); },
         65038, 0},
        {"value table export", [&] { ExportValueTable(missing); }, 64413, 0},
        {"open of a damaged project", [&] { EXPECT_FALSE(frame.OpenProject(damaged)); }, 64416, 0},
        {"open of a moved project", [&] { EXPECT_FALSE(frame.OpenProject(missing)); }, 64413, 0},
        {"recent entry moved", [&] { OpenRecent(missing); }, 64413, 64481},
        {"recent entry damaged", [&] { OpenRecent(damaged); }, 64416, 64481},
    };
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language.name) + " " + c.what);
            frame.CloseProject();
            ui.shown.clear();
            ui.flags.clear();
            c.run();
            ASSERT_EQ(ui.shown.size(), 1u);
            const std::string& text = ui.shown.front();
            EXPECT_NE(text.find(ResourceString(c.reason)), std::string::npos) << ShownTextToUtf8(text);
            EXPECT_EQ(text.find(ResourceString(61482)), std::string::npos) << "the bare \"cannot open\"";
            EXPECT_EQ(ui.flags.front(), unsigned(MsgBox::Ok | MsgBox::IconWarning));
            if (c.dropped) {
                const std::string dropped = ResourceString(c.dropped);
                const std::string lastLine = dropped.substr(dropped.rfind('\n'));
                EXPECT_NE(text.find(lastLine), std::string::npos) << ShownTextToUtf8(text);
                EXPECT_TRUE(frame.Recent().Paths().empty()) << "the entry left the list";
            }
        }
    }
}

// Comment files without a mark, from a spreadsheet or an editor, in English
// and in the Chinese of the interface, with a damaged line and with a sign
// neither code page holds: each imported file says, in the interface
// language, which way it was read when it reads both ways and which line was
// left out as damaged, naming the lines as the user reads them; every
// comment keeps its characters (the save asks about those the project's
// code page lacks).
TEST_F(FileMessagesTest, CommentFilesSayHowTheyWereReadInEachLanguage) {
    const std::string english = "X20,Motor Müller\r\nX21,Café pump\r\n";
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        const CodePage codePage = SystemCodePage();
        const bool traditional = codePage == CodePage::Big5_950;
        const std::string units = traditional ? "溫度 30°C" : "温度 30°C";
        const std::string damagedLine = "X1," + FromUtf8(units, codePage);
        const std::string area = traditional ? "X0,面積 5m²" : "X0,面积 5m²";
        struct Case {
            const char* what;
            std::string bytes;
            std::vector<std::string> shown;
            std::pair<const char*, const char*> comment; // a device and its comment as UTF-8
            int32_t taken;                               // the count said last
        };
        const Case cases[] = {
            {"English",
             english,
             {FormatMessageArgs(65030, {CodePageName(codePage), 1, "X20,Motor Müller"})},
             {"X21", "Café pump"},
             2},
            {"units with a line in the code page",
             "X0," + units + "\r\n" + damagedLine + "\r\nX2," + units + "\r\n",
             {FormatMessageArgs(65020, {1, 2, "X1," + units})},
             {"X2", units.c_str()},
             2},
            {"a sign neither code page holds", area + "\r\n", {}, {"X0", area.c_str() + 3}, 1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language.name) + " " + c.what);
            const std::string path = dir.File("comments.csv");
            ASSERT_TRUE(WriteFileAtomically(path, c.bytes));
            ui.shown.clear();
            ASSERT_TRUE(ImportComments(path));
            std::vector<std::string> said = c.shown;
            said.push_back(FormatMessageArgs(65036, {c.taken}));
            EXPECT_EQ(ui.shown, said);
            EXPECT_EQ(frame.GetProjectDoc()->GetDeviceComments().GetComment(c.comment.first),
                      c.comment.second);
        }
    }
}

// A failed Save As of a project never saved leaves its untitled name in the
// title and the status pane, and it still has no file.
TEST_F(FileMessagesTest, AFailedFirstSaveAsKeepsTheUntitledName) {
    ASSERT_TRUE(WriteFileAtomically(dir.File("plain"), "a file, not a folder"));
    SaveAs(dir.File("plain/p.zrc"));
    const std::string untitled = ResourceString(61586); // a new ladder project
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(window.title, untitled);
    EXPECT_EQ(window.panes[0], untitled);
    EXPECT_TRUE(frame.ProjectPath().empty());
    EXPECT_TRUE(frame.Recent().Paths().empty());
}

} // namespace
} // namespace qv::test
