// Rewriting texts between the two system code pages.
#include "platform/CodePageRecode.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Lets the cases be written as readable UTF-8 literals and compared as code page bytes.
std::string InCodePage(const char* utf8, CodePage cp) {
    return FromUtf8(utf8, cp);
}

TEST(CodePageRecode, TheSameCharactersInTheOtherCodePage) {
    constexpr CodePage kGbk = CodePage::Gbk936, kBig5 = CodePage::Big5_950;
    struct Case {
        const char* what;
        std::string text;
        CodePage from, to;
        std::string expected;
    };
    // Where a character is lost the text gets shorter: 温度表 is six bytes in 936 and comes out as
    // five, one for the question mark and four for 度表.
    const Case cases[] = {
        {"936 to 950", InCodePage("主控程序 X000", kGbk), kGbk, kBig5, InCodePage("主控程序 X000", kBig5)},
        {"950 to 936", InCodePage("溫度表", kBig5), kBig5, kGbk, InCodePage("溫度表", kGbk)},
        // 温 has no place in 950; the rest of the text keeps its characters.
        {"a character 950 lacks", InCodePage("温度表", kGbk), kGbk, kBig5, "?" + InCodePage("度表", kBig5)},
        {"ASCII", "LD X000", kGbk, kBig5, "LD X000"},
        {"the same code page", InCodePage("温度表", kGbk), kGbk, kGbk, InCodePage("温度表", kGbk)},
        {"a byte that is no character", std::string("A\xFF", 2), kBig5, kGbk, "A?"},
        {"empty", "", kBig5, kGbk, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecodeText(c.text, c.from, c.to), c.expected) << c.what;
}

TEST(CodePageRecode, ACharacterThatWouldTakeMoreBytesBecomesAQuestionMark) {
    // 936's single-byte euro sign takes two bytes in 950.
    const std::string euro = "\x80";
    // Makes sure that the byte 0x80 really decodes to the euro sign; otherwise the question marks
    // below would prove nothing about length.
    ASSERT_EQ(ToUtf8(euro, CodePage::Gbk936), "\xE2\x82\xAC");
    const std::string middle = InCodePage("中", CodePage::Gbk936);
    // Four bytes go in and four come out: the euro's single byte gives one question mark, and 中
    // behind it still converts from its own first byte.
    EXPECT_EQ(RecodeText("a" + euro + middle, CodePage::Gbk936, CodePage::Big5_950),
              "a?" + InCodePage("中", CodePage::Big5_950));
    EXPECT_EQ(RecodeText(euro, CodePage::Gbk936, CodePage::Big5_950), "?");
}

TEST(CodePageRecode, ThereAndBackGivesTheTextAgain) {
    // Each character here must exist in both code pages, since one replaced by a question mark on
    // the way to 950 could not be restored on the way back.
    const std::string gbk = FromUtf8("主控程序：開始按鈕", CodePage::Gbk936);
    EXPECT_EQ(RecodeText(RecodeText(gbk, CodePage::Gbk936, CodePage::Big5_950), CodePage::Big5_950,
                         CodePage::Gbk936),
              gbk);
}

} // namespace
} // namespace qv
