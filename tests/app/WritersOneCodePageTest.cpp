// The writers of a project's texts (the save, the autosave) write them in
// one code page, the project's: a copy written by the autosave, which cannot
// ask, holds every text as it is and reads back as the user last saw every
// text, in either interface; the open asks only where the file's texts do
// not tell their code page, and the save only where the project's code page
// lacks some character.
#include "app/AutosaveCopy.h"
#include "app/display/DisplaySwitch.h"
#include "app/display/ProjectTextMessages.h"

#include "RecordingSwitchFrame.h"

#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/TextCodec.h"
#include "support/ProjectFileMark.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

constexpr CodePage kGbk = CodePage::Gbk936, kBig5 = CodePage::Big5_950;

using Comments = std::vector<std::pair<std::string, std::string>>; // device, text

// A project of device comments written in one code page, opened in either
// interface as the main frame opens it (asking where its texts do not tell
// their code page).
class WrittenTexts : public ::testing::Test {
protected:
    ~WrittenTexts() override { SetSystemCodePage(kGbk); }

    void Write(CodePage written, const Comments& comments) {
        SetSystemCodePage(written);
        ProjectDocument project;
        ASSERT_TRUE(project.AddProgram(0, "main", ProgramKind::IL));
        for (const auto& [device, text] : comments)
            project.GetDeviceComments().SetComment(device, text);
        ProjectRecords records;
        records.printSettings.szHeader = {"Plant", "", ""};
        records.printSettings.szFooter = {"", "Page #", ""};
        ASSERT_EQ(project.WriteProjectFile(path, records), 1);
    }

    void Open(CodePage interface, const std::string& file) {
        SetSystemCodePage(interface);
        doc = std::make_unique<ProjectDocument>();
        doc->askTextCodePage = [](const CodePageQuestion& question) { return AskCodePage(question); };
        ProjectRecords records;
        ASSERT_EQ(doc->ReadProjectFile(file, records), 1);
        SetSystemCodePage(doc->textCodePage);
        frame.TakeRecords(records);
        frame.doc = doc.get();
    }

    // Typed (or pasted).
    void Type(const Comments& comments) {
        for (const auto& [device, text] : comments)
            doc->GetDeviceComments().SetComment(device, text);
    }

    // The autosave's write of the copy, then the copy opened as a recovery
    // opens it.
    void AutosaveAndRecover(const std::string& copy) {
        doc->silentSave = 1;
        ASSERT_EQ(WriteAutosaveCopy(*doc, copy, frame.Records()), 1);
        EXPECT_EQ(AutosaveCopyTextsText(copy), "");
        Open(kGbk, copy);
    }

    std::string Comment(const std::string& device) const {
        return doc->GetDeviceComments().GetComment(device);
    }
    void ExpectComments(const Comments& comments) const {
        for (const auto& [device, text] : comments)
            EXPECT_EQ(Comment(device), text) << device;
    }

    test::TempDir dir;
    const std::string path = dir.File("plant.zrc");
    test::ScriptedUiServices ui;
    test::RecordingFrame frame;
    std::unique_ptr<ProjectDocument> doc;
};

// Texts pasted into a Big5 project that has no characters for them: the
// autosave cannot ask, and its copy holds every text as it is. Recovered in
// either interface, the project is a Big5 project again with every text as
// the user saw it, and the save asks as it would have before the crash
// (カナ has no form Big5 holds: only GBK can take the project).
TEST_F(WrittenTexts, AnAutosaveKeepsTextsTheProjectsCodePageLacks) {
    const Comments read = {{"X3", "臺北"}, {"X4", "輸送帶馬達"}, {"X5", "準備"}};
    const Comments typed = {{"X100", "输出"}, {"X101", "カナ"}};
    Write(kBig5, read);
    Open(kGbk, path);
    Type(typed);
    // The note an older program kept beside its copy goes when the copy is
    // written again.
    ASSERT_TRUE(WriteFileAtomically(dir.File("copy.zrc.texts"), "936 936\n0\n0\n"));
    AutosaveAndRecover(dir.File("copy.zrc"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("copy.zrc.texts")));
    EXPECT_EQ(doc->textCodePage, kBig5);
    ExpectComments(read);
    ExpectComments(typed);

    frame.path = path;
    ui.shown.clear();
    ui.answers = {MsgBox::IdNo};
    EXPECT_FALSE(frame.SaveProject());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], Format(ResourceString(64479).c_str(), "Big5", 2, "Big5", "输出\nカナ", "GBK"));
}

// The copy carries all it needs inside itself: a copy whose name leaves no
// room for a file beside it makes the project again as it was, and a copy
// cut short or changed at its end says that its texts are damaged.
TEST_F(WrittenTexts, TheCopyCarriesItsTextsAndADamagedOneIsSaid) {
    const Comments texts = {{"X0", "100Ω"}, {"X1", "反馈"}, {"X100", "乾燥機"}};
    Write(kGbk, {texts[0], texts[1]});
    Open(kBig5, path);
    Type({texts[2]});
    const std::string longCopy = dir.File("~" + std::string(245, 'p') + ".zrc"); // 250 bytes
    AutosaveAndRecover(longCopy);
    EXPECT_EQ(doc->textCodePage, kGbk);
    ExpectComments(texts);

    std::string whole;
    ASSERT_TRUE(ReadWholeFile(longCopy, whole));
    const std::string damaged[] = {
        whole.substr(0, whole.size() - 5),                     // cut in the frame
        whole.substr(0, whole.size() - 40),                    // cut in the texts
        std::string(whole).replace(whole.size() - 30, 1, "#"), // a byte changed
    };
    for (const std::string& bytes : damaged) {
        ASSERT_TRUE(WriteFileAtomically(longCopy, bytes));
        EXPECT_EQ(AutosaveCopyTextsText(longCopy), ResourceString(70850));
    }
}

// A GBK project of 100Ω and 反馈, whose readings in GBK and Big5 weigh alike,
// written by another writer (nothing names its code page) and opened in the
// traditional interface: the open asks once, each text in both readings;
// the answer reads every text, and the save asks nothing more and writes
// them all with 乾燥機 typed in that code page.
TEST_F(WrittenTexts, TheOpenAsksWhereTheReadingsDoNotTell) {
    Write(kGbk, {{"X0", "100Ω"}, {"X1", "反馈"}});
    test::ForgetTextCodePageMark(path);
    ui.answers = {MsgBox::IdYes}; // GBK, the first reading
    Open(kBig5, path);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].substr(0, ResourceString(64477).find('%')),
              ResourceString(64477).substr(0, ResourceString(64477).find('%')));
    EXPECT_EQ(doc->textCodePage, kGbk);
    Type({{"X100", "乾燥機"}});
    frame.path = path;
    ui.shown.clear();
    EXPECT_TRUE(frame.SaveProject());
    EXPECT_TRUE(ui.shown.empty());
    Open(kBig5, path);
    EXPECT_TRUE(ui.shown.empty()) << "the saved file names its code page";
    EXPECT_EQ(doc->textCodePage, kGbk);
    ExpectComments({{"X0", "100Ω"}, {"X1", "反馈"}, {"X100", "乾燥機"}});
}

// One's own short projects, of a comment or two with ASCII program names,
// opened in either interface with a text typed that their code page holds:
// nothing is asked, at the open or at the save.
TEST_F(WrittenTexts, SavingOnesOwnProjectAsksNothing) {
    const Comments own[] = {
        {{"X0", "电机"}}, {{"X0", "温度"}}, {{"X0", "急停"}, {"X1", "反馈"}}, {{"X0", "臺北"}}};
    for (const CodePage written : {kGbk, kBig5})
        for (const Comments& comments : own) {
            if (!std::all_of(comments.begin(), comments.end(),
                             [written](const auto& comment) { return CanEncode(comment.second, written); }))
                continue;
            for (const CodePage interface : {kGbk, kBig5}) {
                Write(written, comments);
                ui.shown.clear();
                Open(interface, path);
                Type({{"X10", "溫度"}});
                frame.path = path;
                EXPECT_TRUE(frame.SaveProject());
                EXPECT_TRUE(ui.shown.empty()) << comments[0].second;
                Open(interface, path);
                ExpectComments(comments);
                ExpectComments({{"X10", "溫度"}});
            }
        }
}

} // namespace
} // namespace qv
