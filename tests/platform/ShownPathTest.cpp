// File and folder names in shown texts: a name reaches the interface as the
// file system holds it, and the text around it reads as it is.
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

TEST(ShownPath, ANameReadsAsTheFileSystemHoldsIt) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const std::string text = "无法保存文件" + ShownPath(name) + "：沒有存取權限";
        EXPECT_EQ(ShownTextToUtf8(text), std::string("无法保存文件") + name + "：沒有存取權限");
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
    EXPECT_EQ(ShownTextToUtf8("元件 X000"), "元件 X000");
    EXPECT_EQ(ShownTextToUtf8(""), "");
}

// Only a name marked as ShownPath marks it counts. A mark byte in a
// project's text (a comment read from a file or a controller) changes
// nothing of the text after it; the byte itself is left out.
TEST(ShownPath, AStrayMarkChangesNothingAroundIt) {
    const std::string before = "温度 X0";
    for (const std::string after : {"压力上限", "小压", "abc"}) {
        SCOPED_TRACE(after);
        const std::string expected = before + after;
        EXPECT_EQ(ShownTextToUtf8(before + kShownPathStart + after), expected);
        // Nor does a mark closed later by a name's own end mark.
        EXPECT_EQ(ShownTextToUtf8(before + kShownPathStart + after + ShownPath("/测试/a.zrc")),
                  expected + "/测试/a.zrc");
        // A control character inside the span is no name either.
        EXPECT_EQ(ShownTextToUtf8(before + kShownPathStart + after + "\t" + kShownPathEnd),
                  expected + "\t" + kShownPathEnd);
    }
    // A text cut short inside a name keeps the name's start.
    const std::string cut = before + ShownPath("/a/测试.zrc").substr(0, 4);
    EXPECT_EQ(ShownTextToUtf8(cut), before + "/a/");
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
