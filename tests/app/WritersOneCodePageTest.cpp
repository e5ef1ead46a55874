// The writers of a project's texts (the save, the autosave) write them in
// one code page: a copy written by the autosave, which cannot ask, reads
// back as the user last saw every text, in either interface, and the save
// asks only where the answer changes what it writes.
#include "app/AutosaveTextsNote.h"
#include "app/display/DisplaySwitch.h"

#include "RecordingSwitchFrame.h"

#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "document/ProjectTexts.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/ShownPath.h"
#include "support/ProjectFileMark.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

constexpr CodePage kWrittenGbk = CodePage::Gbk936, kWrittenBig5 = CodePage::Big5_950;

using TypedComments = std::vector<std::pair<std::string, std::string>>; // device, UTF-8 text

// A project of device comments, written by the interface of one code page
// and opened in either.
class WrittenTexts : public ::testing::Test {
protected:
    ~WrittenTexts() override { SetSystemCodePage(kWrittenGbk); }

    void Write(CodePage written, const TypedComments& comments) {
        SetSystemCodePage(written);
        ProjectDocument project;
        ASSERT_TRUE(project.AddProgram(0, "main", ProgramKind::IL));
        for (const auto& [device, utf8] : comments)
            project.GetDeviceComments().SetComment(device, FromUtf8(utf8, written));
        ASSERT_EQ(project.WriteProjectFile(path, ProjectRecords()), 1);
    }

    void Open(CodePage system, const std::string& file) {
        SetSystemCodePage(system);
        doc = std::make_unique<ProjectDocument>();
        ProjectRecords records;
        ASSERT_EQ(doc->ReadProjectFile(file, records), 1);
        frame.TakeRecords(records);
        frame.doc = doc.get();
    }

    // Typed (or pasted) in this interface.
    void Type(const TypedComments& comments) {
        for (const auto& [device, utf8] : comments)
            doc->GetDeviceComments().SetComment(device, FromUtf8(utf8, SystemCodePage()));
    }

    // The autosave's write of the copy, then the copy opened as a recovery
    // opens it.
    void AutosaveAndRecover() {
        doc->silentSave = 1;
        ASSERT_EQ(WriteAutosaveCopy(*doc, copy, frame.Records()), 1);
        Open(SystemCodePage(), copy);
        ProjectRecords records = frame.Records();
        RestoreAutosaveTexts(copy, *doc, RecordTextsOf(records));
    }

    // The comment as the interface shows it, and as read in code page cp.
    std::string Shown(const std::string& device) const { return Read(device, SystemCodePage()); }
    std::string Read(const std::string& device, CodePage cp) const {
        return ToUtf8(doc->GetDeviceComments().GetComment(device), cp);
    }

    test::TempDir dir;
    const std::string path = dir.File("plant.zrc");
    const std::string copy = dir.File("copy.zrc");
    test::ScriptedUiServices ui;
    test::RecordingFrame frame;
    std::unique_ptr<ProjectDocument> doc;
};

// Texts pasted in the simplified interface into a Big5 project that has no
// characters for them: the autosave cannot ask, and writes every text in
// GBK with its characters. The recovery makes the project again as it was
// (the file's texts in Big5, the pasted ones in GBK): the save then asks as
// it would have before the crash, and the switch converts them all, with
// nothing garbled.
TEST_F(WrittenTexts, AnAutosaveTheProjectsCodePageCannotHoldWritesTheInterfaces) {
    Write(kWrittenBig5, {{"X3", "臺北"}, {"X4", "輸送帶馬達"}, {"X5", "準備"}});
    Open(kWrittenGbk, path);
    Type({{"X100", "输出"}, {"X101", "カナ"}});
    doc->silentSave = 1;
    ASSERT_EQ(doc->WriteProjectFile(copy, frame.Records()), 1);
    {
        // The copy alone holds every text in GBK.
        ProjectDocument written;
        ProjectRecords records;
        ASSERT_EQ(written.ReadProjectFile(copy, records), 1);
        for (const auto& [device, utf8] : TypedComments{{"X3", "臺北"}, {"X100", "输出"}, {"X101", "カナ"}})
            EXPECT_EQ(ToUtf8(written.GetDeviceComments().GetComment(device), kWrittenGbk), utf8);
    }
    AutosaveAndRecover();
    EXPECT_EQ(AutosaveTextsNoteText(copy), "") << "nothing is lost, so the offer says nothing";
    EXPECT_EQ(Read("X3", kWrittenBig5), "臺北");
    EXPECT_EQ(Read("X4", kWrittenBig5), "輸送帶馬達");
    EXPECT_EQ(Shown("X100"), "输出");
    EXPECT_EQ(Shown("X101"), "カナ");
    frame.path = dir.File("saved.zrc");
    ui.answers = {MsgBox::IdNo};
    EXPECT_FALSE(frame.SaveProject());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].substr(0, ResourceString(64479).find('%')),
              ResourceString(64479).substr(0, ResourceString(64479).find('%')));
    frame.path.clear();

    ui.answers = {MsgBox::IdNo, MsgBox::IdOk};
    ASSERT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(Shown("X3"), "台北");
    EXPECT_EQ(Shown("X4"), "输送带马达");
    EXPECT_EQ(Shown("X100"), "输出");
    EXPECT_EQ(Shown("X101"), "カナ");
    // Once switched, every text is of one origin, and comes back so.
    AutosaveAndRecover();
    EXPECT_EQ(AutosaveTextsNoteText(copy), "");
    EXPECT_EQ(Shown("X3"), "台北");
    EXPECT_EQ(Shown("X101"), "カナ");
}

// A GBK project whose texts are too few to decide, opened in the
// traditional interface: 乾燥機 typed, the save's question cancelled (the
// texts read better as GBK). The autosave cannot ask: it writes the file's
// texts as they are and 乾燥機 in Big5, converting nothing on a guess, and
// names the texts it left as read. Recovered, 100Ω and 反馈 keep their
// bytes, 乾燥機 its characters, and the save asks the question again; the
// answer writes one code page with every text as the user saw it.
TEST_F(WrittenTexts, AnAutosaveOfUndecidedTextsKeepsThemAndTheTyped) {
    Write(kWrittenGbk, {{"X0", "100Ω"}, {"X1", "反馈"}});
    test::ForgetTextCodePageMark(path); // a file of another writer
    Open(kWrittenBig5, path);
    Type({{"X100", "乾燥機"}});
    frame.path = path;
    const std::string question = ResourceString(64477).substr(0, ResourceString(64477).find('%'));
    for (const int answer : {int(MsgBox::IdCancel), int(MsgBox::IdNo), int(MsgBox::IdYes)}) {
        SCOPED_TRACE(answer);
        frame.path.clear();
        AutosaveAndRecover();
        EXPECT_EQ(Read("X0", kWrittenGbk), "100Ω");
        EXPECT_EQ(Read("X1", kWrittenGbk), "反馈");
        EXPECT_EQ(Shown("X100"), "乾燥機");

        frame.path = path;
        ui.shown.clear();
        ui.answers = {answer};
        EXPECT_EQ(frame.SaveProject(), answer != int(MsgBox::IdCancel));
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].substr(0, question.size()), question);
        if (answer == int(MsgBox::IdCancel)) continue;
        // The file's texts taken for GBK or for Big5, as answered: either
        // way one code page, 乾燥機 with its characters.
        Open(kWrittenBig5, path);
        const CodePage file = Read("X100", kWrittenGbk) == "乾燥機" ? kWrittenGbk : kWrittenBig5;
        EXPECT_EQ(Read("X100", file), "乾燥機");
        if (file == kWrittenGbk) {
            EXPECT_EQ(Read("X0", file), "100Ω");
            EXPECT_EQ(Read("X1", file), "反馈");
        }
        Write(kWrittenGbk, {{"X0", "100Ω"}, {"X1", "反馈"}});
        test::ForgetTextCodePageMark(path);
        Open(kWrittenBig5, path);
        Type({{"X100", "乾燥機"}});
    }
}

// A GBK project of 100Ω and 反馈 alone (its print slots in English), opened
// in the traditional interface: read in Big5 they weigh a little more (100次,
// 毀嚏), which tells nothing. With 乾燥機 typed, the save asks which code page
// the file's texts are in rather than taking them for Big5 for good.
// The autosave's note travels inside its copy: a copy whose name leaves no
// room for a file beside it still makes the project again as it was, and a
// copy cut short or changed at its end says that its note is damaged and
// restores nothing from it.
TEST_F(WrittenTexts, TheCopyCarriesItsNoteAndADamagedOneIsSaid) {
    Write(kWrittenGbk, {{"X0", "100Ω"}, {"X1", "反馈"}});
    test::ForgetTextCodePageMark(path); // a file of another writer
    Open(kWrittenBig5, path);
    Type({{"X100", "乾燥機"}});
    const std::string longCopy = dir.File("~" + std::string(245, 'p') + ".zrc"); // 250 bytes
    doc->silentSave = 1;
    ASSERT_EQ(WriteAutosaveCopy(*doc, longCopy, frame.Records()), 1);
    EXPECT_TRUE(CarriesAutosaveTextsNote(longCopy));
    const auto recover = [&](const std::string& copy) {
        Open(kWrittenBig5, copy);
        ProjectRecords records = frame.Records();
        RestoreAutosaveTexts(copy, *doc, RecordTextsOf(records));
    };
    recover(longCopy);
    EXPECT_EQ(AutosaveTextsNoteText(longCopy), "");
    EXPECT_EQ(Read("X0", kWrittenGbk), "100Ω");
    EXPECT_EQ(Read("X1", kWrittenGbk), "反馈");
    EXPECT_EQ(Shown("X100"), "乾燥機");
    // As before the crash, the save asks which code page the file's texts
    // are in, rather than take them for Big5 (100次, 毀嚏).
    const std::string question = ResourceString(64477).substr(0, ResourceString(64477).find('%'));
    frame.path = path;
    ui.shown.clear();
    ui.answers = {MsgBox::IdCancel};
    EXPECT_FALSE(frame.SaveProject());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].substr(0, question.size()), question);
    frame.path.clear();

    std::string whole;
    ASSERT_TRUE(ReadWholeFile(longCopy, whole));
    const std::string damaged[] = {
        whole.substr(0, whole.size() - 5),                     // cut in the frame
        whole.substr(0, whole.size() - 40),                    // cut in the note
        std::string(whole).replace(whole.size() - 30, 1, "#"), // a byte changed
    };
    for (const std::string& bytes : damaged) {
        ASSERT_TRUE(WriteFileAtomically(longCopy, bytes));
        EXPECT_EQ(AutosaveTextsNoteText(longCopy), ResourceString(70850));
        EXPECT_FALSE(CarriesAutosaveTextsNote(longCopy));
    }
}

// A GBK project of 100Ω and 反馈, whose readings in GBK and Big5 weigh
// alike, written by this program (its header names the code page) or by
// another writer (nothing names it).
void WriteTextsThatDoNotTell(const std::string& path, bool named) {
    SetSystemCodePage(kWrittenGbk);
    ProjectDocument project;
    ASSERT_TRUE(project.AddProgram(0, "main", ProgramKind::IL));
    project.GetDeviceComments().SetComment("X0", FromUtf8("100Ω", kWrittenGbk));
    project.GetDeviceComments().SetComment("X1", FromUtf8("反馈", kWrittenGbk));
    ProjectRecords records;
    records.printSettings.szHeader = {"Plant", "", ""};
    records.printSettings.szFooter = {"", "Page #", ""};
    ASSERT_EQ(project.WriteProjectFile(path, records), 1);
    if (!named) test::ForgetTextCodePageMark(path);
}

TEST_F(WrittenTexts, ASaveAsksWhereTheReadingsDoNotTell) {
    WriteTextsThatDoNotTell(path, false);
    Open(kWrittenBig5, path);
    Type({{"X100", "乾燥機"}});
    frame.path = path;
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(frame.SaveProject());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].substr(0, ResourceString(64477).find('%')),
              ResourceString(64477).substr(0, ResourceString(64477).find('%')));
    Open(kWrittenBig5, path);
    const CodePage file = Read("X100", kWrittenGbk) == "乾燥機" ? kWrittenGbk : kWrittenBig5;
    EXPECT_EQ(file, kWrittenGbk) << "No reads the texts in the other code page, GBK";
    EXPECT_EQ(Read("X0", file), "100Ω");
    EXPECT_EQ(Read("X1", file), "反馈");
    EXPECT_EQ(Read("X100", file), "乾燥機");
}

// The same project as this program writes it names its code page: opened in
// the other interface with a text typed, its save asks nothing and keeps
// every text with its characters.
TEST_F(WrittenTexts, AFileThatNamesItsCodePageIsReadInItWithoutAQuestion) {
    WriteTextsThatDoNotTell(path, true);
    Open(kWrittenBig5, path);
    Type({{"X100", "乾燥機"}});
    frame.path = path;
    ui.shown.clear();
    EXPECT_TRUE(frame.SaveProject());
    EXPECT_TRUE(ui.shown.empty());
    Open(kWrittenGbk, path);
    EXPECT_EQ(Shown("X0"), "100Ω");
    EXPECT_EQ(Shown("X1"), "反馈");
    EXPECT_EQ(Shown("X100"), "乾燥機");
}

// One's own GBK project opened in the simplified interface, 温度 typed: the
// texts read no better in Big5, so they are this interface's, and the save
// asks nothing.
TEST_F(WrittenTexts, SavingOnesOwnProjectInOnesOwnInterfaceAsksNothing) {
    Write(kWrittenGbk, {{"X0", "电机"}});
    Open(kWrittenGbk, path);
    Type({{"X1", "温度"}});
    frame.path = path;
    ui.shown.clear();
    EXPECT_TRUE(frame.SaveProject());
    EXPECT_TRUE(ui.shown.empty());
    Open(kWrittenGbk, path);
    EXPECT_EQ(Shown("X0"), "电机");
    EXPECT_EQ(Shown("X1"), "温度");
}

} // namespace
} // namespace qv
