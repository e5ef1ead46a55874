// Reading of the mark-up: text runs and tags, tag names and attributes.
#include "controls/markup/MarkupScanner.h"
#include "controls/markup/MarkupTags.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Reads the whole text as "run|<tag>" pieces.
std::string ReadAll(std::string_view text) {
    std::string out;
    size_t pos = 0;
    // Only ReadMarkup moves pos, so every read has to consume something or this loop would never
    // end. Empty text gives an empty string without a single read.
    while (pos < text.size()) {
        const MarkupRead read = ReadMarkup(text, pos);
        out += read.run;
        // Braces stand for a tag that was recognised and the bar for the end of one read.
        // "a<b>c</b>" takes two reads, each giving the run before a tag together with that tag:
        // "a{b}|" and "c{/b}|".
        if (read.hasTag) out += "{" + read.tagBody + "}";
        out += "|";
    }
    return out;
}

struct ReadCase {
    const char* text;
    const char* pieces;
};

class MarkupReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(MarkupReading, SplitsRunsAndTags) {
    EXPECT_EQ(ReadAll(GetParam().text), GetParam().pieces);
}

// A literal or dropped '<' also ends its read, which is why "a<<b" comes back in two pieces. In
// the last case the tag ends at the first '>', even inside quotes, and the rest, "b'>", is plain
// text because a '>' on its own has no meaning.
INSTANTIATE_TEST_SUITE_P(Table, MarkupReading,
                         ::testing::Values(ReadCase{"abc", "abc|"}, ReadCase{"a<b>c</b>", "a{b}|c{/b}|"},
                                           ReadCase{"a<<b", "a<|b|"},   // a doubled '<' is one literal '<'
                                           ReadCase{"ab<", "ab<|"},     // so is a '<' at the end
                                           ReadCase{"a<b c", "a|b c|"}, // no '>': the '<' is dropped
                                           ReadCase{"a<>b", "a|>b|"},   // an empty tag likewise
                                           ReadCase{"<br><br>", "{br}|{br}|"},
                                           ReadCase{"x<font color='a>b'>", "x{font color='a}|b'>|"}));

struct TagCase {
    const char* body;
    bool valid;
    const char* name;
    bool closing;
    const char* attributes;
};

class MarkupTagBodies : public ::testing::TestWithParam<TagCase> {};

TEST_P(MarkupTagBodies, SplitIntoNameAndAttributes) {
    MarkupTagText tag;
    EXPECT_EQ(SplitTagBody(GetParam().body, tag), GetParam().valid);
    // For a refused body only the return value counts. The name, closing and attributes columns of
    // those rows are not compared.
    if (!GetParam().valid) return;
    EXPECT_EQ(tag.name, GetParam().name);
    EXPECT_EQ(tag.closing, GetParam().closing);
    EXPECT_EQ(tag.attributes, GetParam().attributes);
}

// A name ends at the first character that cannot belong to it. Spaces after it are skipped, but
// '=' stays with the attributes, so "br=3" leaves "=3" and "br 3" leaves "3". The name must start
// at once, or straight after the '/', which is why " b" is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, MarkupTagBodies,
    ::testing::Values(TagCase{"b", true, "b", false, ""}, TagCase{"/b", true, "b", true, ""},
                      TagCase{"font  color=red", true, "font", false, "color=red"},
                      TagCase{"br=3", true, "br", false, "=3"}, TagCase{"br 3", true, "br", false, "3"},
                      TagCase{" b", false, "", false, ""}, TagCase{"/", false, "", true, ""},
                      TagCase{"=x", false, "", false, ""}));

// Spaces around '=' are allowed and either kind of quote is stripped. A name without '=' gets an
// empty value, and the stray '=' before "junk" is skipped, so junk becomes a name.
TEST(MarkupAttributes, NamesValuesAndQuotes) {
    const auto attrs =
        ParseMarkupAttributes("face=\"Courier New\"  size = 3 color='#ff0000' bold .x=1 =junk");
    ASSERT_EQ(attrs.size(), 6u);
    EXPECT_EQ(attrs[0].name, "face");
    EXPECT_EQ(attrs[0].value, "Courier New");
    EXPECT_EQ(attrs[1].name, "size");
    EXPECT_EQ(attrs[1].value, "3");
    EXPECT_EQ(attrs[2].value, "#ff0000");
    EXPECT_EQ(attrs[3].name, "bold");
    EXPECT_EQ(attrs[3].value, "");
    EXPECT_EQ(attrs[4].name, ".x");
    EXPECT_EQ(attrs[4].value, "1");
    EXPECT_EQ(attrs[5].name, "junk");
}

// Inside an open quote a space does not end the value, so this is one attribute and not two.
TEST(MarkupAttributes, AnUnclosedQuoteRunsToTheEnd) {
    const auto attrs = ParseMarkupAttributes("href='http://a b");
    ASSERT_EQ(attrs.size(), 1u);
    EXPECT_EQ(attrs[0].value, "http://a b");
}

// A null result means the name is not a mark-up tag. "br" is known but carries no style, while "p"
// is unknown here even though the default style sheet has a rule for it.
TEST(MarkupTags, NamesAreCaseSensitiveAndObjectTagsHaveNoStyleName) {
    ASSERT_NE(LookUpMarkupTag("b"), nullptr);
    EXPECT_EQ(LookUpMarkupTag("b")->styleName, "bold");
    EXPECT_EQ(LookUpMarkupTag("B"), nullptr);
    EXPECT_EQ(LookUpMarkupTag("middle")->styleName, "vcenter");
    EXPECT_EQ(LookUpMarkupTag("em")->styleName, "italic");
    EXPECT_FALSE(LookUpMarkupTag("br")->IsStyleTag());
    EXPECT_EQ(LookUpMarkupTag("table"), nullptr);
    EXPECT_EQ(LookUpMarkupTag("p"), nullptr);
}

// A doubled '<' is a literal one, as it is for ReadMarkup, so the match at index 1 of "<<table
// <table" is passed over and the search goes on to index 8.
TEST(MarkupTags, ADoubledLessThanIsNoTagWhenSearching) {
    EXPECT_EQ(FindMarkupTag("<<table <table", "<table", 0), 8u);
    EXPECT_EQ(FindMarkupTag("x<table", "<table", 0), 1u);
    EXPECT_EQ(FindMarkupTag("<<table", "<table", 0), std::string_view::npos);
}

} // namespace
} // namespace qv
