// The style sheet: parsing rules and applying their properties to a style.
#include "controls/markup/MarkupStyleSheet.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Constant metrics make lengths in points or font units come out the same on every machine: 10
// points are 10 * 96 / 72 = 13.3, read as 13 pixels.
class FixedUnits : public MarkupUnits {
public:
    int32_t LogPixelsY() override { return 96; }
    int32_t FontHeight() override { return 16; }
    int32_t XHeight() override { return 16; }
};

class MarkupSheet : public ::testing::Test {
protected:
    // The context only points at table and units, so both must live as long as it does. Rgb(1, 2,
    // 3) is the colour used while colours are disabled.
    MarkupSheet() : table(DefaultSystemColours()) { ctx = {&table, true, Rgb(1, 2, 3), &units}; }
    // The style comes in by value and the changed copy is returned. A test chains steps by passing
    // the previous result back in, and the style it passed stays as it was.
    MarkupStyle Applied(std::string_view properties, MarkupStyle style = {}) {
        MarkupStyleSheet::ApplyProperties(properties, style, ctx);
        return style;
    }
    MarkupColourTable table;
    FixedUnits units;
    MarkupValueContext ctx;
};

TEST_F(MarkupSheet, DefaultRulesGiveTheLookOfTheSelectorTags) {
    MarkupStyleSheet sheet;
    sheet.Parse(MarkupStyleSheet::DefaultText());
    MarkupStyle body;
    sheet.Apply("body", body, ctx);
    EXPECT_EQ(body.fontSize, 13); // 10 points at 96 dots per inch
    EXPECT_EQ(body.face, "verdana");
    MarkupStyle pre;
    sheet.Apply("pre", pre, ctx);
    EXPECT_EQ(pre.face, "courier");
    EXPECT_TRUE(pre.opaqueBackground);
    EXPECT_EQ(pre.backgroundColour, Rgb(0xfb, 0xed, 0xbb));
    MarkupStyle h2;
    sheet.Apply("H2", h2, ctx);
    EXPECT_EQ(h2.textColour, Rgb(0xff, 0x99, 0x00));
    EXPECT_EQ(h2.weight, 700);
    MarkupStyle hover;
    sheet.Apply("a:hover", hover, ctx);
    EXPECT_TRUE(hover.underline);
    EXPECT_EQ(hover.textColour, Rgb(0, 0, 255));
    MarkupStyle comment;
    sheet.Apply(".cpp-comment", comment, ctx);
    EXPECT_TRUE(comment.italic);
    EXPECT_EQ(comment.textColour, Rgb(0, 128, 0));
    EXPECT_EQ(sheet.Find("p") != nullptr, true);
    // Find returns null for a selector without a rule, so having a default rule for "p" but none
    // for "table" is part of what is fixed here.
    EXPECT_EQ(sheet.Find("table"), nullptr);
}

// Rule a has no content and c never closes, so neither is stored. B names the same rule as b and
// replaces its whole text; the two are not merged.
TEST_F(MarkupSheet, RulesWithoutBracesOrContentAreSkippedAndLaterOnesWin) {
    MarkupStyleSheet sheet;
    sheet.Parse("a {} b {color:red} B {color:blue} c {color:green");
    EXPECT_EQ(sheet.Find("a"), nullptr);
    ASSERT_NE(sheet.Find("b"), nullptr);
    EXPECT_EQ(*sheet.Find("b"), "color:blue");
    EXPECT_EQ(sheet.Find("c"), nullptr);
}

// ParseMarkupColour itself does not know "Red", only "red". The lower-casing of the sheet is what
// makes this rule work, and it reaches into quoted values such as the font face too.
TEST_F(MarkupSheet, ValuesAreReadInLowerCase) {
    MarkupStyleSheet sheet;
    sheet.Parse("x {COLOR: Red; Font-Family: \"Courier New\"}");
    MarkupStyle s;
    sheet.Apply("x", s, ctx);
    EXPECT_EQ(s.textColour, Rgb(255, 0, 0));
    EXPECT_EQ(s.face, "courier new");
}

TEST_F(MarkupSheet, DecorationsSplitAtSpacesAndCommas) {
    const MarkupStyle s = Applied("text-decoration: underline,overline line-through");
    EXPECT_TRUE(s.underline);
    EXPECT_TRUE(s.overline);
    EXPECT_TRUE(s.strikeout);
    // An empty value is not ignored like an unknown keyword: it clears all three decorations that
    // s brought along.
    const MarkupStyle cleared = Applied("text-decoration:", s);
    EXPECT_FALSE(cleared.underline || cleared.overline || cleared.strikeout);
}

// Each step starts from the style of the one before, so the order matters. A line style brings a
// width of 1, width 0 turns the style off, and a width of 3 given through "size" turns it on again
// as style 1, which "groove" does not change.
TEST_F(MarkupSheet, BorderWidthAndStyleKeepEachOtherConsistent) {
    MarkupStyle s = Applied("border-style: dashed");
    EXPECT_EQ(s.borderStyle, 2);
    EXPECT_EQ(s.borderWidth, 1);
    s = Applied("border-width: 0", s);
    EXPECT_EQ(s.borderStyle, 0);
    s = Applied("size: 3px", s);
    EXPECT_EQ(s.borderStyle, 1);
    EXPECT_EQ(s.borderWidth, 3);
    s = Applied("border-style: groove", s);
    EXPECT_EQ(s.borderStyle, 1);
}

// The fields are set first so that the test can see them survive. "middle" is a keyword for
// vertical-align but not for text-align, and an empty font-style does clear italic.
TEST_F(MarkupSheet, UnknownKeywordsLeaveTheStyle) {
    MarkupStyle start;
    start.italic = true;
    start.align = 2;
    start.valign = 0;
    start.textTransform = 1;
    const MarkupStyle s = Applied(
        "font-style: slanted; text-align: middle; vertical-align: sideways; text-transform: x; foo: 1",
        start);
    EXPECT_TRUE(s.italic);
    EXPECT_EQ(s.align, 2);
    EXPECT_EQ(s.valign, 0);
    EXPECT_EQ(s.textTransform, 1);
    EXPECT_EQ(Applied("font-style:", start).italic, false);
    EXPECT_EQ(Applied("vertical-align: middle").valign, 1);
}

// A percentage is taken of the field's current value, so 200% of a spacing of 0 is still 0.
TEST_F(MarkupSheet, MarginIsCellPaddingAndPaddingIsCellSpacing) {
    const MarkupStyle s = Applied("margin: 5px; padding: 200%");
    EXPECT_EQ(s.cellPadding, 5);
    EXPECT_EQ(s.cellSpacing, 0); // 200 % of 0
}

TEST_F(MarkupSheet, BackgroundColourMakesTextOpaqueUnlessTransparentOrDisabled) {
    EXPECT_TRUE(Applied("background-color: yellow").opaqueBackground);
    EXPECT_FALSE(Applied("background-color: transparent").opaqueBackground);
    // This changes the shared context, so the checks with colours enabled must come first. With
    // colours off even "#00ff00" becomes the disabled colour when applied as a property, though
    // ParseMarkupColour alone still reads it as green.
    ctx.coloursEnabled = false;
    EXPECT_FALSE(Applied("background-color: yellow").opaqueBackground);
    EXPECT_EQ(Applied("color: #00ff00").textColour, Rgb(1, 2, 3));
}

} // namespace
} // namespace qv
