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
    // A text cut short inside a name shows the name's part that is left.
    const std::string cut = FromUtf8("文件", CodePage::Gbk936) + ShownPath("/测试/a.zrc").substr(0, 5);
    EXPECT_EQ(ShownTextToUtf8(cut, CodePage::Gbk936), "文件/\xE6\xB5\x8B");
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
        {GlossiaTraditionalChinese, "“", "”"},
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
