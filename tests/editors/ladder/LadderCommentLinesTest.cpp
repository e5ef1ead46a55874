#include "editors/ladder/LadderCommentLines.h"
#include "editors/ladder/LadderDeviceCommentLines.h"

#include "platform/CodePage.h"
#include "platform/TextCodec.h"
#include "support/StringCopyWarnings.h"

#include <gtest/gtest.h>

QV_BEGIN_STRING_TABLE

namespace qv {
namespace {

// The project's code page, by which the lines are measured, for one case.
class LinesInCodePage {
public:
    explicit LinesInCodePage(CodePage cp) : m_saved(SystemCodePage()) { SetSystemCodePage(cp); }
    ~LinesInCodePage() { SetSystemCodePage(m_saved); }
    LinesInCodePage(const LinesInCodePage&) = delete;
    LinesInCodePage& operator=(const LinesInCodePage&) = delete;

private:
    CodePage m_saved;
};

std::string Repeated(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

TEST(LadderCommentLines, CommentRowsBreakAt110Columns) {
    const std::string han = "中";
    struct Case {
        std::string text;
        int32_t lines;
    } cases[] = {
        {"", 1},
        {std::string(110, 'a'), 1},
        {std::string(111, 'a'), 1}, // the last byte never starts a line
        {std::string(120, 'a'), 2},
        {std::string(221, 'a'), 2},
        {std::string(222, 'a'), 3},
        {"ab\r\ncd", 2},
        {std::string(109, 'a') + han + "bc", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountWrappedLines(c.text), c.lines) << c.text.size();
}

TEST(LadderCommentLines, TheBrokenCopyNeverSplitsACharacter) {
    const std::string han = "中";
    EXPECT_EQ(BreakCommentLines(std::string(120, 'a')),
              std::string(110, 'a') + "\r\n" + std::string(10, 'a'));
    // A character starting at column 109 ends the line at 111 columns.
    const std::string text = std::string(109, 'a') + han + "bc";
    EXPECT_EQ(BreakCommentLines(text), std::string(109, 'a') + han + "\r\nbc");
    EXPECT_EQ(BreakCommentLines("ab\r\ncd"), "ab\r\ncd");
}

// A Chinese character takes the two columns it is written in, in either
// code page, and a character the code page lacks the two it will take:
// comments break where their written bytes break, not where their
// characters' bytes in memory would.
TEST(LadderCommentLines, ChineseCharactersTakeTwoColumnsInEitherCodePage) {
    struct Case {
        CodePage cp;
        std::string character;
    } cases[] = {
        {CodePage::Gbk936, "马"}, {CodePage::Big5_950, "馬"}, {CodePage::Big5_950, "马"}, // lacking in Big5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character + (c.cp == CodePage::Gbk936 ? " GBK" : " Big5"));
        const LinesInCodePage scope(c.cp);
        EXPECT_EQ(CountWrappedLines(Repeated(c.character, 55)), 1);
        EXPECT_EQ(BreakCommentLines(Repeated(c.character, 56)),
                  Repeated(c.character, 55) + "\r\n" + c.character);
        EXPECT_EQ(BreakCommentLines("a" + Repeated(c.character, 56)),
                  "a" + Repeated(c.character, 55) + "\r\n" + c.character);
    }
}

TEST(LadderDeviceCommentLines, LinesByCellKind) {
    const std::string han = "中";
    const std::string ascii25 = "abcdefghijklmnopqrstuvwxy";
    struct Case {
        std::string comment;
        int32_t kind;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 3, {}},
        {ascii25, 3, {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {ascii25, 2, {"abcdefghijklmn", "opqrstuvwxy"}},
        {ascii25, 11, {"abcdefghij", "klmnopqrst", "uvwxy"}},
        // A character whose lead byte is the tenth byte goes to the next line.
        {"123456789" + han + "abcdefgh", 3, {"123456789", han + "abcdefgh"}},
        {"123456789" + han + "abcdefgh", 11, {"123456789", han + "abcdefgh"}},
        {"1234567890123" + han + "abcdefgh", 2, {"1234567890123", han + "abcdefgh"}},
        // White space around the pieces is dropped.
        {"abcdefghij   klm", 4, {"abcdefghij", "klm"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitDeviceCommentLines(c.comment, c.kind), c.lines) << c.comment << " kind " << c.kind;
}

// The lines under a cell are cut in the bytes the comment is written in:
// 25 Chinese characters (50 bytes) make five lines of five characters under
// a contact, three of seven and one of four under a label, in either code
// page; a character the code page lacks takes two bytes.
TEST(LadderDeviceCommentLines, ChineseCommentsBreakAtTheirWrittenBytes) {
    const std::string gbk25 = "启动按钮常闭触点运行指示灯输出设定值延时十秒温度上";
    const std::string big525 = "啟動按鈕常閉觸點運行指示燈輸出設定值延時十秒溫度上";
    struct Case {
        CodePage cp;
        std::string comment;
        int32_t kind;
        std::vector<int> characters; // of each line
    } cases[] = {
        {CodePage::Gbk936, gbk25, 3, {5, 5, 5, 5, 5}},
        {CodePage::Big5_950, big525, 3, {5, 5, 5, 5, 5}},
        {CodePage::Gbk936, gbk25, 2, {7, 7, 7, 4}},
        {CodePage::Big5_950, big525, 2, {7, 7, 7, 4}},
        {CodePage::Gbk936, "AB" + gbk25, 2, {8, 7, 7, 5}},
        // A coil's last line may be left empty, as it always was.
        {CodePage::Big5_950, big525, 11, {5, 5, 5, 5, 5, 0}},
        {CodePage::Big5_950, gbk25, 11, {5, 5, 5, 5, 5, 0}},
        {CodePage::Big5_950, "AB" + big525, 12, {6, 5, 5, 5, 5, 1}},
        // 温度设定 S | P2, as a GBK project shows it.
        {CodePage::Gbk936, "温度设定 SP2", 3, {6, 2}},
        // A character that would start at the tenth byte goes on.
        {CodePage::Big5_950, "A溫度設定輸出", 3, {5, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment + " kind " + std::to_string(c.kind));
        const LinesInCodePage scope(c.cp);
        const std::vector<std::string> lines = SplitDeviceCommentLines(c.comment, c.kind);
        std::vector<int> characters;
        std::string joined;
        for (const std::string& line : lines) {
            int count = 0;
            for (size_t at = 0; at < line.size();
                 at += ReadTextCharacter(std::string_view(line).substr(at)).length)
                ++count;
            characters.push_back(count);
            joined += line;
        }
        EXPECT_EQ(characters, c.characters);
        EXPECT_EQ(joined, c.comment);
    }
}

} // namespace
} // namespace qv

QV_END_STRING_TABLE
