// The project holds its texts as their characters: the reader decodes a file
// once (in the code page its header names, else the one its texts decide,
// else the one the user answers at the open), every save encodes a copy in
// the project's code page, and the copy made for this program alone keeps
// every text as a token with its table. So a text moved, edited or typed in
// either interface goes into the file with its own characters.
#include "core/il/CBooleanProgram.h"
#include "document/CDeviceCommentStore.h"
#include "document/ProjectDocument.h"
#include "document/ProjectFileTrailer.h"
#include "document/ProjectRecords.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/TextCodec.h"
#include "support/ProjectFileMark.h"
#include "support/TempDir.h"
#include "tests/document/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

class TextsAsCharacters : public test::ProjectTest {
protected:
    ~TextsAsCharacters() override { SetSystemCodePage(CodePage::Gbk936); }

    // A project of one IL program whose comments are given as characters,
    // saved in code page 'cp' by the interface of that code page.
    void MakeProjectFile(CodePage cp, const std::vector<std::pair<std::string, std::string>>& comments,
                         const std::vector<std::string>& lines = {"LD X1", "END"}) {
        SetSystemCodePage(cp);
        ProjectDocument made;
        ASSERT_TRUE(made.AddProgram(0, "main", ProgramKind::IL));
        static_cast<CBooleanProgram&>(*made.programs[0].program).m_steps = test::IlRows(lines);
        for (const auto& [device, text] : comments)
            made.GetDeviceComments().SetComment(device, text);
        made.silentSave = 1;
        ASSERT_EQ(made.WriteProjectFile(path, ProjectRecords()), 1);
    }

    // Opens the file in the interface of code page 'interfaceCodePage',
    // counting the questions about the texts' code page (answered with
    // 'answer').
    int32_t Open(CodePage interfaceCodePage, ProjectDocument& doc, ProjectRecords& records,
                 std::optional<CodePage> answer = std::nullopt) {
        SetSystemCodePage(interfaceCodePage);
        doc.askTextCodePage = [this, answer](const CodePageQuestion& question) {
            questions.push_back(question);
            return answer;
        };
        return doc.ReadProjectFile(path, records);
    }

    bool FileHolds(const std::string& utf8, CodePage cp) const {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes));
        return bytes.find(FromUtf8(utf8, cp)) != std::string::npos;
    }

    test::TempDir dir;
    std::string path = dir.File("plant.zrc");
    std::vector<CodePageQuestion> questions;
};

// A new project's texts are in the code page of the interface that made it:
// its file holds their bytes and names that code page.
TEST_F(TextsAsCharacters, ANewProjectIsWrittenInTheInterfacesCodePage) {
    for (const auto& [cp, typed] :
         {std::pair{CodePage::Gbk936, "温度"}, std::pair{CodePage::Big5_950, "溫度"}}) {
        SetSystemCodePage(cp);
        ProjectDocument doc;
        ASSERT_EQ(doc.OnNewDocument(), 1);
        EXPECT_EQ(doc.textCodePage, cp);
        doc.GetDeviceComments().SetComment("X0", typed);
        doc.silentSave = 1;
        ASSERT_EQ(doc.WriteProjectFile(path, ProjectRecords()), 1);
        EXPECT_TRUE(FileHolds(typed, cp)) << int(cp);
        ProjectDocument back;
        ProjectRecords records;
        ASSERT_EQ(Open(OtherCodePage(cp), back, records), 1);
        EXPECT_EQ(back.textCodePage, cp);
        EXPECT_EQ(back.GetDeviceComments().GetComment("X0"), typed);
    }
    EXPECT_TRUE(questions.empty());
}

// A text the project's code page lacks (the save asked before, and the user
// went on) is written in the code page's script where it holds that, else
// with '?': the write names it, and the project keeps it as it was.
TEST_F(TextsAsCharacters, ATextTheCodePageLacksIsWrittenFoldedAndNamed) {
    SetSystemCodePage(CodePage::Big5_950);
    ProjectDocument doc;
    ASSERT_EQ(doc.OnNewDocument(), 1);
    doc.GetDeviceComments().SetComment("X0", "温度");
    doc.GetDeviceComments().SetComment("X1", "温度");
    doc.GetDeviceComments().SetComment("X2", "한");
    doc.silentSave = 1;
    ASSERT_EQ(doc.WriteProjectFile(path, ProjectRecords()), 1);
    EXPECT_EQ(doc.lastWriteFolded,
              (std::vector<PlacedText>{{"温度", CodePage::Big5_950, 2}, {"한", CodePage::Big5_950, 1}}));
    EXPECT_EQ(doc.GetDeviceComments().GetComment("X0"), "温度");
    EXPECT_TRUE(FileHolds("溫度", CodePage::Big5_950));
    ProjectDocument back;
    ProjectRecords records;
    ASSERT_EQ(Open(CodePage::Big5_950, back, records), 1);
    EXPECT_EQ(back.GetDeviceComments().GetComment("X1"), "溫度");
    EXPECT_EQ(back.GetDeviceComments().GetComment("X2"), "?");
}

// Replace with the comments kept moves a comment read from a file of the
// other interface's code page; the save writes it in the file's code page,
// asking nothing.
TEST_F(TextsAsCharacters, ACommentMovedToAnotherDeviceSavesInTheFilesCodePage) {
    struct Case {
        CodePage file;
        const char* from;
        const char* to;
        const char* comment;
    };
    for (const Case& c :
         {Case{CodePage::Gbk936, "X1", "X10", "马达运转"}, Case{CodePage::Big5_950, "X0", "X12", "準備"}}) {
        SCOPED_TRACE(c.comment);
        MakeProjectFile(c.file, {{c.from, c.comment}});
        ProjectDocument doc;
        ProjectRecords records;
        ASSERT_EQ(Open(OtherCodePage(c.file), doc, records), 1);
        EXPECT_EQ(doc.textCodePage, c.file);
        CDeviceCommentStore& store = doc.GetDeviceComments();
        ASSERT_EQ(store.GetComment(c.from), c.comment);
        store.SetComment(c.to, store.GetComment(c.from));
        doc.silentSave = 1;
        ASSERT_EQ(doc.WriteProjectFile(path, records), 1);
        EXPECT_TRUE(doc.lastWriteFolded.empty());
        EXPECT_TRUE(FileHolds(c.comment, c.file));

        ProjectDocument back;
        ProjectRecords backRecords;
        ASSERT_EQ(Open(c.file, back, backRecords), 1);
        EXPECT_EQ(back.GetDeviceComments().GetComment(c.to), c.comment);
        EXPECT_TRUE(questions.empty());
    }
}

// A character added to a comment of a file of the other code page: the
// file holds the whole comment in its own code page.
TEST_F(TextsAsCharacters, ACharacterAddedToAFileCommentSavesWithIt) {
    MakeProjectFile(CodePage::Gbk936, {{"X1", "马达运转"}});
    ProjectDocument doc;
    ProjectRecords records;
    ASSERT_EQ(Open(CodePage::Big5_950, doc, records), 1);
    doc.GetDeviceComments().SetComment("X1", doc.GetDeviceComments().GetComment("X1") + "2");
    doc.silentSave = 1;
    ASSERT_EQ(doc.WriteProjectFile(path, records), 1);
    EXPECT_TRUE(FileHolds("马达运转2", CodePage::Gbk936));
    ProjectDocument back;
    ProjectRecords backRecords;
    ASSERT_EQ(Open(CodePage::Gbk936, back, backRecords), 1);
    EXPECT_EQ(back.GetDeviceComments().GetComment("X1"), "马达运转2");
}

// A typed 數 in a block comment above a GBK file's 计: both go into the GBK
// file as they are, and read back so.
TEST_F(TextsAsCharacters, ATypedTextAndAFileTextOfLikeBytesStayApart) {
    MakeProjectFile(CodePage::Gbk936, {}, {"*计", "LD X1", "END"});
    ProjectDocument doc;
    ProjectRecords records;
    ASSERT_EQ(Open(CodePage::Big5_950, doc, records), 1);
    auto& il = static_cast<CBooleanProgram&>(*doc.programs[0].program);
    ASSERT_EQ(il.m_steps[0].text, "*计");
    il.m_steps.insert(il.m_steps.begin(), test::IlRows({"*數"})[0]);
    doc.silentSave = 1;
    ASSERT_EQ(doc.WriteProjectFile(path, records), 1);
    EXPECT_TRUE(doc.lastWriteFolded.empty());
    for (const CodePage interfaceCodePage : {CodePage::Big5_950, CodePage::Gbk936}) {
        ProjectDocument back;
        ProjectRecords backRecords;
        ASSERT_EQ(Open(interfaceCodePage, back, backRecords), 1);
        const auto& rows = static_cast<CBooleanProgram&>(*back.programs[0].program).m_steps;
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0].text, "*數");
        EXPECT_EQ(rows[1].text, "*计");
    }
}

// A file this program wrote names its code page: it opens without a
// question in either interface. A file of another writer whose texts decide
// their code page opens without one too; one whose texts do not is asked
// about once, at the open, and a cancel reads nothing.
TEST_F(TextsAsCharacters, TheOpenAsksOnlyWhenTheFileCannotTell) {
    MakeProjectFile(CodePage::Big5_950, {{"X0", "溫度設定"}, {"X1", "馬達運轉"}, {"X2", "準備完成"}});
    for (const CodePage interfaceCodePage : {CodePage::Gbk936, CodePage::Big5_950}) {
        ProjectDocument doc;
        ProjectRecords records;
        ASSERT_EQ(Open(interfaceCodePage, doc, records), 1);
        EXPECT_EQ(doc.GetDeviceComments().GetComment("X1"), "馬達運轉");
    }
    test::ForgetTextCodePageMark(path);
    {
        ProjectDocument doc;
        ProjectRecords records;
        ASSERT_EQ(Open(CodePage::Gbk936, doc, records), 1);
        EXPECT_EQ(doc.textCodePage, CodePage::Big5_950);
        EXPECT_EQ(doc.GetDeviceComments().GetComment("X0"), "溫度設定");
    }
    EXPECT_TRUE(questions.empty());

    // Two characters that read as well in either code page.
    const std::string undecided = DecodeText("\xA4\xA4", CodePage::Gbk936);
    MakeProjectFile(CodePage::Gbk936, {{"X0", undecided}});
    test::ForgetTextCodePageMark(path);
    ProjectDocument doc;
    ProjectRecords records;
    doc.title = "kept";
    EXPECT_EQ(Open(CodePage::Gbk936, doc, records), 0);
    EXPECT_TRUE(doc.lastReadCancelled);
    EXPECT_EQ(doc.title, "kept");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].texts, std::vector<std::string>{"\xA4\xA4"});

    questions.clear();
    ASSERT_EQ(Open(CodePage::Gbk936, doc, records, CodePage::Big5_950), 1);
    EXPECT_FALSE(doc.lastReadCancelled);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(doc.textCodePage, CodePage::Big5_950);
    EXPECT_EQ(doc.GetDeviceComments().GetComment("X0"), DecodeText("\xA4\xA4", CodePage::Big5_950));
}

// The copy made for this program alone (the autosave's) carries its texts as
// tokens with their table at its end: it gives back every text, also one
// the project's code page lacks, and the code page; it needs no file beside
// it, whatever the length of its name; a copy cut or changed at its end is
// told and reads nothing.
TEST_F(TextsAsCharacters, TheCopyInTokensCarriesItsTextsInItself) {
    SetSystemCodePage(CodePage::Gbk936);
    ProjectDocument doc;
    ASSERT_TRUE(doc.AddProgram(0, "乾燥機", ProgramKind::IL));
    doc.textCodePage = CodePage::Big5_950;
    doc.GetDeviceComments().SetComment("X0", "100Ω");
    doc.GetDeviceComments().SetComment("X1", "反馈");
    doc.GetDeviceComments().SetComment("X2", "乾燥機");
    ProjectRecords records;
    const std::string copy = dir.File(std::string(240, 'n') + ".zrc");
    doc.silentSave = 1;
    doc.writesTextTokens = true;
    ASSERT_EQ(doc.WriteProjectFile(copy, records), 1);

    ProjectDocument back;
    ProjectRecords backRecords;
    ASSERT_EQ(back.ReadProjectFile(copy, backRecords), 1);
    EXPECT_EQ(back.textCodePage, CodePage::Big5_950);
    EXPECT_EQ(back.programs[0].name, "乾燥機");
    EXPECT_EQ(back.GetDeviceComments().GetComment("X0"), "100Ω");
    EXPECT_EQ(back.GetDeviceComments().GetComment("X1"), "反馈");
    EXPECT_EQ(back.GetDeviceComments().GetComment("X2"), "乾燥機");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 1u) << "no file beside the copy";

    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(copy, bytes));
    for (const std::string& damaged :
         {bytes.substr(0, bytes.size() - 3),
          bytes.substr(0, bytes.size() - 20) + bytes.substr(bytes.size() - 19)}) {
        ASSERT_TRUE(WriteFileAtomically(copy, damaged));
        EXPECT_EQ(ReadFileTrailer(copy).state, FileTrailer::State::Damaged);
        ProjectDocument none;
        ProjectRecords noRecords;
        EXPECT_EQ(none.ReadProjectFile(copy, noRecords), 0);
    }
}

} // namespace
} // namespace qv
