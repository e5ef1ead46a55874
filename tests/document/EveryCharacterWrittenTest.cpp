// Every character of a code page through the writers' one code-page step:
// an autosave of a Big5 project that the simplified interface typed kana
// into writes every text in GBK, and the copy reads back with every
// character the user saw, but for those GBK lacks, which it names; with its
// note, the project comes back as it was.
#include "document/CDeviceCommentStore.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "document/ProjectTexts.h"
#include "document/ProjectTextsInOneCodePage.h"
#include "platform/CodePage.h"
#include "support/CodePageCharacters.h"
#include "support/TempDir.h"
#include "tests/document/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

class EveryCharacterWritten : public test::ProjectTest {
protected:
    ~EveryCharacterWritten() override { SetSystemCodePage(CodePage::Gbk936); }
};

TEST_F(EveryCharacterWritten, AnAutosaveInTheInterfacesCodePageKeepsEveryCharacterItCan) {
    SetSystemCodePage(CodePage::Gbk936);
    const std::vector<std::string> characters = test::CodePageCharacters(CodePage::Big5_950);
    ProjectDocument doc;
    ASSERT_TRUE(doc.AddProgram(0, "main", ProgramKind::IL));
    // Twenty characters a comment, on devices D0 on.
    std::vector<std::string> comments;
    for (size_t i = 0; i < characters.size(); i += 20) {
        std::string text;
        for (size_t k = i; k < characters.size() && k < i + 20; ++k)
            text += characters[k];
        comments.push_back(text);
        doc.GetDeviceComments().SetComment("D" + std::to_string(comments.size() - 1), text);
    }
    ProjectRecords records;
    doc.textOrigins.AddSource(CollectPlacedProjectTexts(doc, RecordTextsOf(records)),
                              {CodePage::Big5_950, ChineseScript::Traditional});
    doc.GetDeviceComments().SetComment("X0", FromUtf8("カナ", CodePage::Gbk936));

    test::TempDir dir;
    const std::string copy = dir.File("copy.zrc");
    doc.silentSave = 1;
    ASSERT_EQ(doc.WriteProjectFile(copy, records), 1);
    EXPECT_EQ(doc.lastTextsWrite.codePage, CodePage::Gbk936);
    std::set<std::string> notCarried;
    for (const PlacedText& text : doc.lastTextsWrite.notCarried)
        notCarried.insert(text.text);
    // The project keeps its texts as they were.
    EXPECT_EQ(doc.GetDeviceComments().GetComment("D0"), comments[0]);

    ProjectDocument back;
    ProjectRecords backRecords;
    ASSERT_EQ(back.ReadProjectFile(copy, backRecords), 1);
    EXPECT_EQ(ToUtf8(back.GetDeviceComments().GetComment("X0"), CodePage::Gbk936), "カナ");
    size_t carried = 0;
    for (size_t n = 0; n < comments.size(); ++n) {
        const std::string& text = comments[n];
        const std::string read = back.GetDeviceComments().GetComment("D" + std::to_string(n));
        if (notCarried.contains(text)) {
            EXPECT_NE(ToUtf8(read, CodePage::Gbk936), ToUtf8(text, CodePage::Big5_950)) << n;
            continue;
        }
        EXPECT_EQ(ToUtf8(read, CodePage::Gbk936), ToUtf8(text, CodePage::Big5_950)) << n;
        ++carried;
    }
    // GBK holds the Big5 hanzi: most comments come through whole.
    EXPECT_GT(carried, comments.size() / 2);

    // With what the autosave noted beside it, the copy makes the project
    // again as it was, every character byte for byte, and of its origin:
    // written again, the same copy.
    ASSERT_TRUE(RestoreTextsAsHeld(back, RecordTextsOf(backRecords), doc.lastTextsWrite));
    for (size_t n = 0; n < comments.size(); ++n)
        EXPECT_EQ(back.GetDeviceComments().GetComment("D" + std::to_string(n)), comments[n]) << n;
    EXPECT_EQ(back.GetDeviceComments().GetComment("X0"), FromUtf8("カナ", CodePage::Gbk936));
    const std::string again = dir.File("again.zrc");
    back.silentSave = 1;
    ASSERT_EQ(back.WriteProjectFile(again, backRecords), 1);
    ProjectDocument first, second;
    ProjectRecords firstRecords, secondRecords;
    ASSERT_EQ(first.ReadProjectFile(copy, firstRecords), 1);
    ASSERT_EQ(second.ReadProjectFile(again, secondRecords), 1);
    EXPECT_EQ(CollectProjectTexts(first, RecordTextsOf(firstRecords)),
              CollectProjectTexts(second, RecordTextsOf(secondRecords)));
}

} // namespace
} // namespace qv
