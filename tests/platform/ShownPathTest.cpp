// File and folder names in shown texts: a name reaches the interface as the
// file system holds it, whatever the code page of the text around it, and
// the code page's own text around it reads as before.
#include "platform/ShownPath.h"
#include "support/ResourceLibrary.h"
#include "support/ui/InterfaceLanguage.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Names in the file system's bytes (UTF-8), some with characters that a
// code page lacks: kana and simplified-only characters under 950,
// half-width kana and Hangul under both.
const char* const kNames[] = {
    "/home/plc/测试/输送线.zrc", "/home/plc/輸送線.zrc", "/home/plc/コンベア.zrc",
    "/home/plc/ｺﾝﾍﾞｱ.zrc",       "/home/plc/한글/p.zrc", "/home/plc/a%sb&c.zrc",
};

TEST(ShownPath, ANameReadsAsTheFileSystemHoldsItInEitherCodePage) {
    for (CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        const std::string before = FromUtf8("无法保存文件", cp);
        const std::string after = FromUtf8("：没有访问权限", cp);
        for (const char* name : kNames) {
            SCOPED_TRACE(name);
            const std::string text = before + ShownPath(name) + after;
            EXPECT_EQ(ShownTextToUtf8(text, cp), ToUtf8(before, cp) + name + ToUtf8(after, cp)) << int(cp);
        }
    }
}

TEST(ShownPath, MarksOnlyWhatNeedsMarking) {
    // Printable ASCII reads the same in every encoding.
    EXPECT_EQ(ShownPath("/tmp/plant 1.zrc"), "/tmp/plant 1.zrc");
    EXPECT_FALSE(HoldsShownPath(ShownPath("/tmp/plant 1.zrc")));
    const std::string marked = ShownPath("/tmp/输送线.zrc");
    EXPECT_TRUE(HoldsShownPath(marked));
    EXPECT_EQ(marked.front(), kShownPathStart);
    EXPECT_EQ(marked.back(), kShownPathEnd);
    // A control character of a name (which could end the mark early or
    // break a message's line) shows as '?'.
    EXPECT_EQ(ShownTextToUtf8(ShownPath("/tmp/a\nb\x0F"
                                        "c\x0E.zrc")),
              "/tmp/a?b?c?.zrc");
    EXPECT_EQ(ShownTextToUtf8(ShownPath("/tmp/\xE8\xBE\x93\x01.zrc")), "/tmp/\xE8\xBE\x93?.zrc");
}

TEST(ShownPath, TextWithoutMarksConvertsAsTheCodePageHoldsIt) {
    const std::string gbk = FromUtf8("元件 X000", CodePage::Gbk936);
    EXPECT_EQ(ShownTextToUtf8(gbk, CodePage::Gbk936), "元件 X000");
    EXPECT_EQ(ShownTextToUtf8("", CodePage::Gbk936), "");
}

// Only a name marked as ShownPath marks it reads as the file system holds
// it. A mark byte in a project's text (a comment read from a file or a
// controller) changes nothing of how the text after it reads, in either
// code page; the byte itself is left out.
TEST(ShownPath, AStrayMarkChangesNothingAroundIt) {
    for (CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        SCOPED_TRACE(int(cp));
        const std::string before = FromUtf8("温度 X0", cp);
        // Code page text that is not UTF-8, and some that is (小 and 压
        // read as two Cyrillic letters in code page 936).
        for (const char* after : {"压力上限", "小压", "abc"}) {
            SCOPED_TRACE(after);
            const std::string text = FromUtf8(after, cp);
            const std::string expected = ToUtf8(before, cp) + ToUtf8(text, cp);
            EXPECT_EQ(ShownTextToUtf8(before + kShownPathStart + text, cp), expected);
            // Nor does a mark closed later by a name's own end mark.
            EXPECT_EQ(ShownTextToUtf8(before + kShownPathStart + text + ShownPath("/测试/a.zrc"), cp),
                      expected + "/测试/a.zrc");
            // A control character inside the span is no name either.
            EXPECT_EQ(ShownTextToUtf8(before + kShownPathStart + text + "\t" + kShownPathEnd, cp),
                      expected + "\t" + ToUtf8(std::string(1, kShownPathEnd), cp));
        }
        // A text cut short inside a name reads in the code page.
        const std::string cut = before + ShownPath("/a/测试.zrc").substr(0, 4);
        EXPECT_EQ(ShownTextToUtf8(cut, cp), ToUtf8(before, cp) + "/a/");
    }
}

// A message sets a name apart from its words with the interface language's
// quotation marks, around the name as the file system holds it.
TEST(ShownPath, AMessageQuotesTheName) {
    test::UseResourceLibrary();
    const struct {
        int32_t language;
        const char* open;
        const char* close;
    } cases[] = {
        {GlossiaSimplifiedChinese, "“", "”"},
        {GlossiaEnglish, "\"", "\""},
        {GlossiaTraditionalChinese, "「", "」"},
    };
    for (const auto& c : cases) {
        test::InterfaceLanguageScope scope(c.language);
        for (const char* name : {"/tmp/x.zrc", "/home/plc/测试/输送线.zrc", "/home/plc/ｺﾝﾍﾞｱ.zrc"}) {
            SCOPED_TRACE(std::to_string(c.language) + " " + name);
            EXPECT_EQ(ShownTextToUtf8(QuotedPath(name)), std::string(c.open) + name + c.close);
        }
    }
}

} // namespace
} // namespace qv
