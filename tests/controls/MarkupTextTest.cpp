// Preparation of mark-up texts: entities, line feeds and tabs, and the text
// transforms.
#include "controls/markup/MarkupText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct EntityCase {
    const char* text;
    const char* prepared; // UTF-8
};

class MarkupEntities : public ::testing::TestWithParam<EntityCase> {};

TEST_P(MarkupEntities, GiveTheirCharacters) {
    EXPECT_EQ(PrepareMarkupUtf8(GetParam().text, true), GetParam().prepared);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkupEntities,
    ::testing::Values(EntityCase{"&amp;", "&"}, EntityCase{"&bull;", "\u2022"},
                      EntityCase{"&copy;", "\u00A9"}, EntityCase{"&euro;", "\u20AC"}, EntityCase{"&gt;", ">"},
                      EntityCase{"&iquest;", "\u00BF"}, EntityCase{"&lt;", "<<"}, EntityCase{"&nbsp;", " "},
                      EntityCase{"&para;", "\u00B6"}, EntityCase{"&pound;", "\u00A3"},
                      EntityCase{"&quot;", "\""}, EntityCase{"&reg;", "\u00AE"},
                      EntityCase{"&trade;", "\u2122"},
                      // "&amp;" goes first, so what it leaves is read as an entity again.
                      EntityCase{"&amp;lt;", "<<"}, EntityCase{"&amp;bull;", "\u2022"},
                      EntityCase{"&AMP; &bull", "&AMP; &bull"},
                      EntityCase{"a&copy;&copy;b", "a\u00A9\u00A9b"}));

// The characters of the entities follow a Chinese character unharmed, and
// the transforms leave the characters of a text as they are.
TEST(MarkupTextPreparation, EntitiesNextToChineseTextStayWholeCharacters) {
    EXPECT_EQ(PrepareMarkupUtf8("中&bull;文&trade;", true), "\u4E2D\u2022\u6587\u2122");
    // 也 and 地 are A4 5D and A6 61 in Big5 (a ']' and an 'a' trail byte).
    EXPECT_EQ(TransformText("也地a", 1), "也地A");
}

struct MarkupTextBreakCase {
    const char* text;
    bool lineBreakMode;
    const char* prepared;
};

class MarkupLineFeeds : public ::testing::TestWithParam<MarkupTextBreakCase> {};

TEST_P(MarkupLineFeeds, AreTagsOrDropped) {
    EXPECT_EQ(PrepareMarkupUtf8(GetParam().text, GetParam().lineBreakMode), GetParam().prepared);
}

INSTANTIATE_TEST_SUITE_P(Table, MarkupLineFeeds,
                         ::testing::Values(MarkupTextBreakCase{"a\r\nb", true, "a<br>b"},
                                           MarkupTextBreakCase{"a\rb", true, "ab"},
                                           MarkupTextBreakCase{"a\tb", true, "a<t>b"},
                                           MarkupTextBreakCase{"a\r\n\tb", false, "ab"},
                                           MarkupTextBreakCase{"", true, ""}));

TEST(MarkupTextPreparation, CharactersAreCountedWhole) {
    const std::string text = "a\u4E2D\u2022b";
    EXPECT_EQ(Utf8CharCount(text), 4u);
    EXPECT_EQ(Utf8PrefixBytes(text, 2), 4u);
    EXPECT_EQ(Utf8CharLength(text, 1), 3u);
    EXPECT_EQ(Utf8CharLength("\xE4", 0), 1u); // cut short at the end
}

TEST(MarkupTextPreparation, TransformsChangeAsciiLettersOnly) {
    EXPECT_EQ(TransformText("hello World \u00E9t\u00E9", 1), "HELLO WORLD \u00E9T\u00E9");
    EXPECT_EQ(TransformText("Hello WORLD", 2), "hello world");
    EXPECT_EQ(TransformText("hELLO  wORLD x", 3), "Hello  World X");
    EXPECT_EQ(TransformText("aB", 0), "aB");
}

} // namespace
} // namespace qv
