// Every character of both code pages through the project file: a save
// writes each text in the project's code page (the file's bytes are the
// code page's, its header names it) and the read gives every text back as
// the user saw it; a character the code page lacks is written folded or as
// '?' and named; the copy made for this program alone (tokens) gives back
// every text, whatever the code page lacks, with the project's code page.
#include "document/CDeviceCommentStore.h"
#include "document/CNetworkNode.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "document/ProjectTexts.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/TextCodec.h"
#include "support/CodePageCharacters.h"
#include "support/TempDir.h"
#include "tests/document/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

class EveryCharacterWritten : public test::ProjectTest, public ::testing::WithParamInterface<CodePage> {
protected:
    ~EveryCharacterWritten() override { SetSystemCodePage(CodePage::Gbk936); }
};

// A project of code page 'cp' opened in the other interface: twenty
// characters a comment, on devices D0 on; X0 holds characters neither code
// page has.
std::vector<std::string> FillEveryCharacter(ProjectDocument& doc, CodePage cp, const std::string& program) {
    SetSystemCodePage(OtherCodePage(cp));
    doc.textCodePage = cp;
    EXPECT_TRUE(doc.AddProgram(0, program, ProgramKind::IL));
    const std::vector<std::string> characters = test::CodePageCharacters(cp);
    std::vector<std::string> comments;
    for (size_t i = 0; i < characters.size(); i += 20) {
        std::string text;
        for (size_t k = i; k < characters.size() && k < i + 20; ++k)
            text += DecodeText(characters[k], cp);
        comments.push_back(text);
        doc.GetDeviceComments().SetComment("D" + std::to_string(comments.size() - 1), text);
    }
    doc.GetDeviceComments().SetComment("X0", "한글");
    return comments;
}

TEST_P(EveryCharacterWritten, TheSaveWritesTheCodePagesBytesAndReadsEveryCharacterBack) {
    const CodePage cp = GetParam();
    ProjectDocument doc;
    const std::vector<std::string> comments = FillEveryCharacter(doc, cp, "main");
    ProjectRecords records;
    test::TempDir dir;
    const std::string path = dir.File("every.zrc");
    doc.silentSave = 1;
    ASSERT_EQ(doc.WriteProjectFile(path, records), 1);
    // The project keeps its texts; the write names what it could not carry.
    EXPECT_EQ(doc.GetDeviceComments().GetComment("D0"), comments[0]);
    EXPECT_EQ(doc.GetDeviceComments().GetComment("X0"), "한글");
    ASSERT_EQ(doc.lastWriteFolded.size(), 1u);
    EXPECT_EQ(doc.lastWriteFolded[0].text, "한글");

    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    const auto number = uint16_t(cp);
    EXPECT_EQ(bytes.substr(14, 4), std::string({'C', 'P', char(number & 0xFF), char(number >> 8)}));
    EXPECT_NE(bytes.find(*EncodeText(comments[0], cp)), std::string::npos);

    ProjectDocument back;
    ProjectRecords backRecords;
    bool asked = false;
    back.askTextCodePage = [&](const CodePageQuestion&) {
        asked = true;
        return std::optional<CodePage>{};
    };
    ASSERT_EQ(back.ReadProjectFile(path, backRecords), 1);
    EXPECT_FALSE(asked);
    EXPECT_EQ(back.textCodePage, cp);
    for (size_t n = 0; n < comments.size(); ++n)
        EXPECT_EQ(back.GetDeviceComments().GetComment("D" + std::to_string(n)), comments[n]) << n;
    EXPECT_EQ(back.GetDeviceComments().GetComment("X0"), "??");
}

TEST_P(EveryCharacterWritten, TheCopyInTokensGivesEveryTextBack) {
    const CodePage cp = GetParam();
    ProjectDocument doc;
    FillEveryCharacter(doc, cp, "主程序");
    doc.title = "乾燥機 干燥机";
    ProjectRecords records;
    records.printSettings.szHeader[0] = "页码# 頁碼#";
    records.canNodes.push_back(MakeMasterNode());
    records.canNodes[0].name = "主站 主機";
    test::TempDir dir;
    const std::string path = dir.File("copy.zrc");
    doc.silentSave = 1;
    doc.writesTextTokens = true;
    ASSERT_EQ(doc.WriteProjectFile(path, records), 1);
    EXPECT_TRUE(doc.lastWriteFolded.empty());

    ProjectDocument back;
    ProjectRecords backRecords;
    SetSystemCodePage(CodePage::Gbk936);
    ASSERT_EQ(back.ReadProjectFile(path, backRecords), 1);
    EXPECT_EQ(back.textCodePage, cp);
    const std::vector<std::string> read = CollectProjectTexts(back, RecordTextsOf(backRecords));
    const std::vector<std::string> written = CollectProjectTexts(doc, RecordTextsOf(records));
    ASSERT_EQ(read.size(), written.size());
    for (size_t n = 0; n < read.size(); ++n)
        EXPECT_EQ(read[n], written[n]) << n;
    EXPECT_EQ(back.GetDeviceComments().GetComment("X0"), "한글");
}

INSTANTIATE_TEST_SUITE_P(BothCodePages, EveryCharacterWritten,
                         ::testing::Values(CodePage::Gbk936, CodePage::Big5_950));

} // namespace
} // namespace qv
