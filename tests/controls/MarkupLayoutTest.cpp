// The mark-up renderer's passes over flowing text, with fixed metrics: line
// records and heights, breaks, tabs, rules, vertical alignment, styles and
// their stack, font attributes, wrapping and justification, hyperlinks and
// images.
#include "MarkupTestContext.h"
#include "controls/markup/CMarkupRenderer.h"
#include "controls/markup/ImageHandles.h"

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

using test::MarkupTestContext;

// The body font of the default style sheet: 10 points, 13 pixels at 96 dpi,
// so with the test metrics characters are 6 wide, ascent 10, descent 3.
constexpr int32_t kChar = 6;
constexpr int32_t kLine = 13;

class MarkupLayout : public ::testing::Test {
protected:
    // Derived fixtures pass their own settings here, so their renderer has them before the test
    // body starts.
    explicit MarkupLayout(MarkupSettings settings = {})
        : renderer(std::make_unique<CMarkupRenderer>(settings)) {}

    // Settings are given at construction, so changing them means a new renderer. Line records,
    // link areas and callbacks of the old one go with it, so call this before measuring.
    void Use(MarkupSettings settings) { renderer = std::make_unique<CMarkupRenderer>(settings); }
    Size Measure(const std::string& text) { return renderer->MeasureText(dc, text); }
    // Measures and draws into the measured size (or the given width).
    Size Draw(const std::string& text, int32_t width = -1) {
        // The measure pass has to come first, because the draw pass works from its line records.
        // Clearing the context in between leaves just the draw pass's output to compare. The
        // returned size is the measured one, even when a width is given.
        const Size size = Measure(text);
        dc.Clear();
        renderer->DrawMeasuredText(dc, {0, 0, width < 0 ? size.cx : width, size.cy});
        return size;
    }
    // Finds the first run whose whole text equals the argument. A run that was split or joined
    // differently gives null, so tests have to name the exact piece drawn. The pointer leads into
    // dc.texts and should be read before the context is used again.
    const MarkupTestContext::Text* Drawn(const std::string& text) const {
        for (const auto& t : dc.texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. A
    // missing run gives a point far outside the layouts here, so the caller's comparison fails as
    // well instead of reading through null.
    Point At(const std::string& text) const {
        const auto* t = Drawn(text);
        EXPECT_NE(t, nullptr) << text;
        return t ? t->at : Point{-999, -999};
    }

    MarkupTestContext dc;
    std::unique_ptr<CMarkupRenderer> renderer;
};

// Empty text measures 0 by 0, while text made of tags alone still gets the one extra pixel that is
// added to width and height, hence 1 by 1.
TEST_F(MarkupLayout, EmptyTextsAndTextsOfTagsAloneDrawNothing) {
    EXPECT_EQ(Draw(""), (Size{0, 0}));
    EXPECT_TRUE(dc.texts.empty());
    EXPECT_EQ(Draw("<b></b><i><font color=red></i>"), (Size{1, 1}));
    EXPECT_TRUE(dc.calls.empty());
}

// Width and height are those of the content; the test adds the extra pixel to both.
struct HeightCase {
    const char* text;
    int32_t width;
    int32_t height;
    size_t lines;
};

// WithParamInterface adds the table parameter to a fixture that already derives from the test base
// class; TestWithParam would bring in that base a second time.
class MarkupLineHeights : public MarkupLayout, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(MarkupLineHeights, FollowBreaksAndLineFeeds) {
    EXPECT_EQ(Measure(GetParam().text), (Size{GetParam().width + 1, GetParam().height + 1}));
    EXPECT_EQ(renderer->Lines().size(), GetParam().lines);
}

// For "a<br=3>b", b stands three lines of 13 below a, so the height is 3 * 13 + 13 = 52, yet there
// are just two records. Without the equals sign the number has no effect. The limit of 1000 lines
// plus b's own line gives 1001. A carriage return neither breaks the line nor takes any width.
INSTANTIATE_TEST_SUITE_P(Table, MarkupLineHeights,
                         ::testing::Values(HeightCase{"abc", 3 * kChar, kLine, 1},
                                           // A break at the end adds nothing; each further one an empty line.
                                           HeightCase{"abc<br>", 3 * kChar, kLine, 1},
                                           HeightCase{"abc<br><br>", 3 * kChar, 2 * kLine, 2},
                                           HeightCase{"abc</br>x", 3 * kChar, 2 * kLine, 2},
                                           // "=3" moves three lines down but makes one record.
                                           HeightCase{"a<br=3>b", kChar, 4 * kLine, 2},
                                           HeightCase{"a<br 3>b", kChar, 2 * kLine, 2},
                                           // At most a thousand lines a tag.
                                           HeightCase{"a<br=99999999>b", kChar, 1001 * kLine, 2},
                                           HeightCase{"ab\ncd", 2 * kChar, 2 * kLine, 2},
                                           HeightCase{"ab\rcd", 4 * kChar, kLine, 1}));

// Both control characters vanish without leaving a space: the six letters give 6 * 6 + 1 = 37
// pixels on a single line.
TEST_F(MarkupLayout, LineBreakModeOffDropsLineFeedsAndTabs) {
    Use(MarkupSettings{.lineBreakMode = false});
    EXPECT_EQ(Measure("ab\ncd\tef"), (Size{6 * kChar + 1, kLine + 1}));
}

struct TabCase {
    const char* text;
    int32_t x; // where "x" is drawn
};

class MarkupTabs : public MarkupLayout, public ::testing::WithParamInterface<TabCase> {};

TEST_P(MarkupTabs, MoveToTheNextStop) {
    // 16-pixel characters are 8 wide: five of them end at 40.
    Draw(std::string("<font size=16px>") + GetParam().text);
    EXPECT_EQ(At("x").x, GetParam().x);
}

// Stops lie 32 pixels apart, four characters at this font size. Five characters end at 40, so one
// tab goes to 64 and two go to 96, whether written as two tags or as "=2". A tab character acts
// like the tag.
INSTANTIATE_TEST_SUITE_P(Table, MarkupTabs,
                         ::testing::Values(TabCase{"abcde<t>x", 64}, TabCase{"abcde<t><t>x", 96},
                                           TabCase{"abcd<t>x", 64}, // on a stop: a whole stop on
                                           TabCase{"<t>x", 32}, TabCase{"abcde<t=2>x", 96},
                                           TabCase{"abcde\tx", 64}));

// The rule ends at 200, the drawing rectangle's right edge, so its length is settled when drawing
// and not when measuring. It lies at 4, the middle of its 9 pixels rounded down.
TEST_F(MarkupLayout, ARuleWithoutAttributesSpansTheRectangle) {
    const Size size = Measure("<hr>");
    EXPECT_EQ(size.cy, 9 + 1); // thickness 1 plus 8
    dc.Clear();
    renderer->DrawMeasuredText(dc, {0, 0, 200, size.cy});
    EXPECT_EQ(dc.Calls("line"), (std::vector<std::string>{"line 0,4-200,4 w1 #000000"}));
}

// The rule starts after the two characters, at 12, and runs 50 pixels to 62. The line is 3 + 8 + 3
// = 14 high, which puts the rule at 7. Without text there is no descent to add, so size 6 measures
// 6 + 8 + 1 = 15.
TEST_F(MarkupLayout, RuleAttributesGiveWidthThicknessAndColour) {
    // The rule's 3 + 8 pixels and the text's descent make the line 14 high.
    const Size size = Draw("ab<hr width=50 size=3 color=red>");
    EXPECT_EQ(size, (Size{2 * kChar + 50 + 1, 14 + 1}));
    EXPECT_EQ(dc.Calls("line"), (std::vector<std::string>{"line 12,7-62,7 w3 #ff0000"}));
    EXPECT_EQ(Measure("<hr size=6>").cy, 6 + 8 + 1);
}

struct AlignCase {
    const char* open;
    int32_t smallTop; // top of the 13-pixel "a" beside a 32-pixel "B"
    int32_t bigTop;
};

class MarkupVerticalAlign : public MarkupLayout, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(MarkupVerticalAlign, PlacesRunsOfDifferentFontsInTheLine) {
    // The line is 24 (B's ascent) + 8 (B's descent) = 32 high.
    Draw(std::string(GetParam().open) + "a<font size=32px>B</font>");
    EXPECT_EQ(At("a").y, GetParam().smallTop);
    EXPECT_EQ(At("B").y, GetParam().bigTop);
}

// The small font has ascent 10 and descent 3. On the common baseline its top is 24 - 10 = 14; with
// baselines at the bottom edge the tops are 32 - 10 = 22 and 32 - 24 = 8. Centred, it is (32 - 13)
// / 2, rounded down to 9, while B fills the line and stays at 0.
INSTANTIATE_TEST_SUITE_P(Table, MarkupVerticalAlign,
                         ::testing::Values(AlignCase{"", 14, 0}, // baselines coincide at 24
                                           AlignCase{"<baseline>", 14, 0},
                                           AlignCase{"<bottom>", 22, 8}, // baselines on the bottom edge
                                           AlignCase{"<top>", 0, 0}, AlignCase{"<vcenter>", 9, 0},
                                           AlignCase{"<middle>", 9, 0}));

TEST_F(MarkupLayout, AClosingTagMustMatchTheTopOfTheStack) {
    // "</middle>" does not close "<bottom>"; "</bottom>" does.
    Draw("<font size=32px>B</font><bottom>a</middle>b</bottom>c");
    EXPECT_EQ(At("a").y, 22);
    EXPECT_EQ(At("b").y, 22);
    EXPECT_EQ(At("c").y, 14);
}

// The normal weight 400 doubles to 800; a nested tag would make it 1600, which is cut to 900.
// Closing both tags brings back 400, so the weight is restored and not halved from the capped
// value.
TEST_F(MarkupLayout, BoldDoublesTheWeightUpTo900) {
    Draw("<b>x</b><b><b>y</b></b>z<B>w");
    EXPECT_EQ(Drawn("x")->font.weight, 800);
    EXPECT_EQ(Drawn("y")->font.weight, 900);
    EXPECT_EQ(Drawn("z")->font.weight, 400);
    EXPECT_EQ(Drawn("w")->font.weight, 400); // upper-case names are no tags
}

// The top of the stack is the italic tag when "</b>" arrives, so y stays bold and italic. "</i>"
// then matches and ends the italics, but nothing closes the bold tag any more, so z is still 800.
TEST_F(MarkupLayout, AnUnmatchedClosingTagIsIgnored) {
    Draw("<b><i>x</b>y</i>z");
    EXPECT_TRUE(Drawn("y")->font.italic);
    EXPECT_EQ(Drawn("y")->font.weight, 800);
    EXPECT_FALSE(Drawn("z")->font.italic);
    EXPECT_EQ(Drawn("z")->font.weight, 800);
}

// A second underline tag inside the first switches underlining off instead of keeping it. The
// strike tag is left open on purpose: the pass itself must undo it, which the empty stack of saved
// states and the restored font show.
TEST_F(MarkupLayout, DecorationTagsToggleAndUnclosedStylesEndWithThePass) {
    Draw("<u>a<u>b</u></u><s>c</s><strike>d");
    EXPECT_TRUE(Drawn("a")->font.underline);
    EXPECT_FALSE(Drawn("b")->font.underline);
    EXPECT_TRUE(Drawn("c")->font.strikeout);
    EXPECT_TRUE(Drawn("d")->font.strikeout);
    EXPECT_TRUE(dc.saved.empty());
    EXPECT_FALSE(dc.font.strikeout); // the context's own font is back
}

// Unstyled text has height 13 and colour 0. A row that expects these values shows an attribute
// that was not accepted, except for 10pt, which works out to 13 by itself.
struct FontCase {
    const char* tag;
    int32_t height;
    Colour colour;
};

class MarkupFontSizes : public MarkupLayout, public ::testing::WithParamInterface<FontCase> {};

TEST_P(MarkupFontSizes, AndColoursOfTheFontTag) {
    Draw(std::string(GetParam().tag) + "x");
    EXPECT_EQ(Drawn("x")->font.height, GetParam().height);
    EXPECT_EQ(Drawn("x")->colour, GetParam().colour);
}

// 200% doubles the current 13 to 26. A plain number is a colour value with red in its lowest byte,
// so 255 is pure red. The three-digit hash form is not understood and leaves the colour alone.
INSTANTIATE_TEST_SUITE_P(Table, MarkupFontSizes,
                         ::testing::Values(FontCase{"<font size=+1>", 8, 0}, FontCase{"<font size=3>", 12, 0},
                                           FontCase{"<font size=10pt>", 13, 0},
                                           FontCase{"<font size=010>", 8, 0}, // octal
                                           FontCase{"<font size=200%>", 26, 0},
                                           FontCase{"<font color=#ff0000>", 13, Rgb(255, 0, 0)},
                                           FontCase{"<font color=255>", 13, Rgb(255, 0, 0)},
                                           FontCase{"<font color=Red>", 13, 0}, // names are case-sensitive
                                           FontCase{"<font COLOR=red>", 13, 0},
                                           FontCase{"<font color=#f00>", 13, 0}));

// An empty face keeps the surrounding one. Bold set through the style attribute gives weight 700,
// unlike the bold tag, which doubles to 800. A transparent background inside a yellow one turns
// opaque drawing off again.
TEST_F(MarkupLayout, FontFaceStyleAndBackground) {
    Draw("<font face=Arial>a<font face=''>b</font></font><font style='b-i+u' bkgnd=yellow>c"
         "<font bkgnd=transparent>d");
    EXPECT_EQ(Drawn("a")->font.face, "Arial");
    EXPECT_EQ(Drawn("b")->font.face, "Arial");
    EXPECT_EQ(Drawn("c")->font.weight, 700);
    EXPECT_TRUE(Drawn("c")->font.underline);
    EXPECT_TRUE(Drawn("c")->opaque);
    EXPECT_FALSE(Drawn("d")->opaque);
}

// The overline is a separate line call over the run's width, two characters of 6 pixels, at the
// top of the text.
TEST_F(MarkupLayout, OverlineIsDrawnAboveTheText) {
    Draw("<font style=o>ab");
    EXPECT_EQ(dc.Calls("line"), (std::vector<std::string>{"line 0,0-12,0 w1 #000000"}));
}

// The doubly escaped sign ends up as a single "<" in a run of its own. The bare "<" before y
// starts no tag; it ends the run before it and is not drawn itself.
TEST_F(MarkupLayout, EntitiesAndStrayLessThanSigns) {
    Draw("&amp;lt;b&gt; x<y z");
    std::vector<std::string> drawn;
    for (const auto& t : dc.texts)
        drawn.push_back(t.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"<", "b> x", "y z"}));
}

TEST_F(MarkupLayout, EntitiesAreDrawnAsTheirCharacters) {
    // The copyright and trade mark signs are in no code page; the character
    // after the bullet stays whole.
    Draw("&copy; 2024 &bull;中 &trade;");
    // A fatal assertion, since the next line indexes the first run. One run also shows that
    // entities do not split the text around them.
    ASSERT_EQ(dc.texts.size(), 1u);
    EXPECT_EQ(dc.texts[0].text, "\u00A9 2024 \u2022\u4E2D \u2122");
}

// A rule can be reached through a span's class or by using its selector as a tag name. 14 points
// at 96 dpi are 18.67 pixels, cut to 18.
TEST_F(MarkupLayout, SpanClassesAndSelectorTagsApplyTheirRules) {
    Draw("<span class=cpp-comment>c</span><h1>h</h1><code>k</code>");
    EXPECT_TRUE(Drawn("c")->font.italic);
    EXPECT_EQ(Drawn("c")->colour, Rgb(0, 128, 0));
    EXPECT_EQ(Drawn("h")->font.height, 18); // 14 points
    EXPECT_EQ(Drawn("h")->font.weight, 700);
    EXPECT_EQ(Drawn("k")->font.face, "arial");
}

// A line's full width must be known before its first run can be placed, and the measure pass
// supplies it. In 48 pixels, "ab" is centred at (48 - 12) / 2 = 18 and "abcd" starts at 48 - 24 =
// 24. A line that fills the width starts at 0.
TEST_F(MarkupLayout, HorizontalAlignmentUsesTheLineRecords) {
    Draw("<center>ab</center><br><right>abcd</right><br>abcdefgh", 8 * kChar);
    EXPECT_EQ(At("ab").x, 3 * kChar);
    EXPECT_EQ(At("abcd").x, 4 * kChar);
    EXPECT_EQ(At("abcdefgh").x, 0);
}

// --- Wrapping ---------------------------------------------------------------

class MarkupWrapping : public MarkupLayout {
protected:
    // 60 pixels hold exactly ten characters of the body font.
    MarkupWrapping() : MarkupLayout(MarkupSettings{.maxWidth = 60}) {}
};

// Ten characters would reach into "three", so the cut falls back to the space before it, and that
// space is not drawn. "three four" is exactly 60 wide and still fits. The wrapped flag marks a
// line ended by wrapping, so the last one lacks it.
TEST_F(MarkupWrapping, ARunBreaksAfterTheLastSpaceThatFits) {
    EXPECT_EQ(Draw("one two three four"), (Size{61, 2 * kLine + 1}));
    EXPECT_EQ(At("one two"), (Point{0, 0}));
    EXPECT_EQ(At("three four"), (Point{0, kLine}));
    EXPECT_TRUE(renderer->Lines()[0].wrapped);
    EXPECT_FALSE(renderer->Lines()[1].wrapped);
}

TEST_F(MarkupWrapping, AWordWiderThanTheLineIsCutBetweenCharacters) {
    Draw("abcdefghijklmno");
    EXPECT_EQ(At("abcdefghij"), (Point{0, 0}));
    EXPECT_EQ(At("klmno"), (Point{0, kLine}));
}

// After "ab" only 48 pixels remain for a word of 54. Because it fits on a line of its own, it
// moves down whole instead of being cut.
TEST_F(MarkupWrapping, AWordThatDoesNotFitAfterOtherContentMovesDown) {
    Draw("ab<b>cdefghijk</b>");
    EXPECT_EQ(At("ab"), (Point{0, 0}));
    EXPECT_EQ(At("cdefghijk"), (Point{0, kLine}));
}

// Characters are half as wide as the font is high, so this one takes 100 pixels. The measured
// width is still held to 60, plus the extra pixel.
TEST_F(MarkupWrapping, MeasuredWidthIsAtMostTheMaximum) {
    // One character is placed on a line even when it is wider.
    EXPECT_EQ(Measure("<font size=200px>a").cx, 61);
}

// "aa bb cc" is 48 wide. Its words take 36, so the remaining 24 are shared by two gaps of 12,
// which puts bb at 24 and cc at 48. Stretched words are drawn one by one and can be looked up
// singly, whereas "hh ii" stays one run.
TEST_F(MarkupWrapping, JustifiedLinesEndedByWrappingFillTheWidth) {
    Draw("<justify>aa bb cc dd ee ff gg<br>hh ii</justify>", 60);
    EXPECT_EQ(At("aa"), (Point{0, 0}));
    EXPECT_EQ(At("bb"), (Point{24, 0}));
    EXPECT_EQ(At("cc"), (Point{48, 0})); // ends at 60
    EXPECT_EQ(At("ff"), (Point{48, kLine}));
    // The last line of the run and a line ended by a break are not stretched.
    EXPECT_EQ(At("gg"), (Point{0, 2 * kLine}));
    EXPECT_EQ(At("hh ii"), (Point{0, 3 * kLine}));
}

// The draw pass lays out lines the measure pass never made when its
// rectangle is narrower than measured; it must not read records that do not
// exist, and still draws everything, line under line.
TEST_F(MarkupLayout, ADrawNarrowerThanMeasuredMakesLinesBeyondTheRecords) {
    Use(MarkupSettings{.maxWidth = 400});
    const Size size = Measure("one two three four five six");
    ASSERT_EQ(renderer->Lines().size(), 1u);
    dc.Clear();
    renderer->DrawMeasuredText(dc, {0, 0, 40, size.cy});
    std::vector<std::string> drawn;
    for (const auto& t : dc.texts)
        drawn.push_back(Format("%s@%d", t.text.c_str(), t.at.y));
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"one@0", "two@13", "three@26", "four@39", "five@52", "six@65"}));
    EXPECT_EQ(renderer->Lines().size(), 1u);
}

// --- Hyperlinks ---------------------------------------------------------------

class MarkupLinks : public MarkupLayout {
protected:
    // The callbacks append to vectors, so tests can check how often and in what order they were
    // called. They belong to the renderer made by the base constructor; after Use they would have
    // to be set again.
    MarkupLinks() {
        renderer->SetHoverNotify([this](int32_t link) { hovers.push_back(link); });
        renderer->SetAddressOpener([this](const std::string& a) { opened.push_back(a); });
        renderer->SetLinkMessageNotify([this](const std::string& m) { messages.push_back(m); });
    }
    std::vector<int32_t> hovers;
    std::vector<std::string> opened;
    std::vector<std::string> messages;
};

// The second link covers 24 to 42. Moving from 30 to 32 stays inside it and reports nothing new;
// leaving reports -2 once, however often the cursor moves outside. The return value, in contrast,
// answers every call.
TEST_F(MarkupLinks, HoverNotifiesOnChangeOnly) {
    Draw("<a href=http://a>one</a> <a msg=m2>two</a>");
    ASSERT_EQ(renderer->LinkAreas().size(), 2u);
    EXPECT_EQ(renderer->LinkAreas()[1].rect, (Rect{4 * kChar, 0, 7 * kChar, kLine}));
    EXPECT_TRUE(renderer->HandleSetCursor({30, 5}));
    EXPECT_TRUE(renderer->HandleSetCursor({32, 6}));
    EXPECT_FALSE(renderer->HandleSetCursor({100, 100}));
    EXPECT_FALSE(renderer->HandleSetCursor({101, 100}));
    EXPECT_EQ(hovers, (std::vector<int32_t>{1, -2}));
    // The edges belong to the area.
    EXPECT_TRUE(renderer->HandleSetCursor({3 * kChar, kLine}));
    EXPECT_EQ(hovers.back(), 0);
}

// Hovering changes the state alone; the underline appears with the next draw, which is why the
// text is drawn again. Areas are rebuilt on each draw, so their number stays at two.
TEST_F(MarkupLinks, TheHoveredLinkIsDrawnWithTheHoverRule) {
    Draw("<a href=x>one</a> <a href=y>two</a>");
    EXPECT_FALSE(Drawn("one")->font.underline);
    EXPECT_EQ(Drawn("one")->colour, Rgb(0, 0, 255));
    renderer->HandleSetCursor({2, 2});
    dc.Clear();
    renderer->DrawMeasuredText(dc, {0, 0, 100, 20});
    EXPECT_TRUE(Drawn("one")->font.underline);
    EXPECT_FALSE(Drawn("two")->font.underline);
    EXPECT_EQ(renderer->LinkAreas().size(), 2u); // repeated draws do not pile up areas
}

// The clicks hit the links at 0 to 18, 24 to 42 and 48 to 78, then empty space. An href leads to
// the address callback and a msg to the message callback, while a link with neither triggers
// nothing. Quotes keep the space inside the address.
TEST_F(MarkupLinks, ClicksOpenAddressesAndSendMessages) {
    Draw("<a href='http://example.com/x y'>one</a> <a msg=hello>two</a> <a>three</a>");
    renderer->HandleClick({2, 2});
    renderer->HandleClick({30, 2});
    renderer->HandleClick({60, 2});
    renderer->HandleClick({200, 2});
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.com/x y"}));
    EXPECT_EQ(messages, (std::vector<std::string>{"hello"}));
}

// The hover callback still receives index 0, but the false result tells the caller that no link
// cursor is wanted here.
TEST_F(MarkupLinks, ALinkWithoutTargetRestylesButKeepsTheCursor) {
    Draw("<a>plain</a>");
    EXPECT_FALSE(renderer->HandleSetCursor({2, 2}));
    EXPECT_EQ(hovers, (std::vector<int32_t>{0}));
    dc.Clear();
    renderer->DrawMeasuredText(dc, {0, 0, 100, 20});
    EXPECT_TRUE(Drawn("plain")->font.underline);
}

// --- Images -------------------------------------------------------------------

class MarkupImages : public MarkupLayout {
protected:
    // Registered handles are not tied to the renderer, so the fixture gives them back itself.
    // Doing this in the destructor also covers a test that stops at a fatal assertion.
    ~MarkupImages() override {
        for (uint32_t h : handles)
            ReleaseImageHandle(h);
    }
    uint32_t Register(int32_t w, int32_t h) {
        handles.push_back(RegisterImageHandle(Image(w, h, 0xFF336699)));
        return handles.back();
    }
    std::vector<uint32_t> handles;
};

// The width attribute is there to show that an icon ignores it: 20 by 16 stays, plus the extra
// pixel. The doubled percent sign is a literal one for Format.
TEST_F(MarkupImages, AnIconByHandleKeepsItsOwnSize) {
    const uint32_t icon = Register(20, 16);
    EXPECT_EQ(Draw(Format("<icon handle=0x%X width=50%%>", icon)), (Size{21, 17}));
    EXPECT_EQ(dc.Calls("image"), (std::vector<std::string>{"image 20x16 0,0-20,16 from 0,0-20,16 100"}));
}

// 50% refers to the bitmap's own width, 20 to 10, while 30 is taken as pixels. The image reaching
// the context is already 10 by 30, so the source and target rectangles are equal.
TEST_F(MarkupImages, ABitmapTakesItsDisplayedSize) {
    const uint32_t bmp = Register(20, 10);
    EXPECT_EQ(Draw(Format("<bmp handle=%u width=50%% height=30>", bmp)), (Size{11, 31}));
    EXPECT_EQ(dc.Calls("image"), (std::vector<std::string>{"image 10x30 0,0-10,30 from 0,0-10,30 100"}));
}

// One image names a handle that was not registered, the other none at all. The letters therefore
// stand directly side by side at 0, 6 and 12.
TEST_F(MarkupImages, AnUnknownHandleDrawsNothingAndDoesNotAdvance) {
    Draw("a<icon handle=0x7fffffff>b<bmp>c");
    EXPECT_EQ(At("b").x, kChar);
    EXPECT_EQ(At("c").x, 2 * kChar);
    EXPECT_TRUE(dc.Calls("image").empty());
}

// The shadow style s adds 4 pixels each way: 8 + 4 + 1 = 13. The hot style counts even though
// nothing is hovered, so the layout does not shift when the cursor arrives. Style g alone needs no
// extra room.
TEST_F(MarkupImages, AShadowMakesAnImageWiderAndHigherInTheLine) {
    const uint32_t strip = Register(32, 8);
    EXPECT_EQ(Measure(Format("<ilst handle=%u cx=8>", strip)), (Size{9, 9}));
    EXPECT_EQ(Measure(Format("<ilst handle=%u cx=8 style=s>", strip)), (Size{13, 13}));
    EXPECT_EQ(Measure(Format("<ilst handle=%u cx=8 hotstyle=gs>", strip)), (Size{13, 13}));
    EXPECT_EQ(Measure(Format("<ilst handle=%u cx=8 style=g>", strip)), (Size{9, 9}));
}

// A strip 32 wide with frames of 8 has four, numbered 0 to 3. Index 4 leaves just the letter, 6 +
// 1 = 7, while index 3 gives 6 + 8 + 1 = 15.
TEST_F(MarkupImages, AnIndexPastTheLastFrameIsNotPlaced) {
    const uint32_t strip = Register(32, 8);
    EXPECT_EQ(Measure(Format("a<ilst handle=%u cx=8 index=4>", strip)).cx, kChar + 1);
    EXPECT_EQ(Measure(Format("a<ilst handle=%u cx=8 index=3>", strip)).cx, kChar + 8 + 1);
}

TEST_F(MarkupImages, AnAnimatedStripChangesFrameEverySpeedTicksAndWraps) {
    // 2 x 2 frames of 8, frame k in grey (k + 1) x 0x20.
    Image frames(16, 16);
    // Frames run left to right, then down: k = 2 starts at x 0, y 8. Its grey is 3 * 0x202020 =
    // 0x606060, so one pixel is enough to tell which frame was drawn.
    for (int32_t k = 0; k < 4; ++k)
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x)
                frames.SetPixel(k % 2 * 8 + x, k / 2 * 8 + y, 0xFF000000u | 0x202020u * uint32_t(k + 1));
    handles.push_back(RegisterImageHandle(frames));
    // Reads the first image recorded since the last Clear, so the context must be cleared before a
    // later draw is checked. The mask drops the alpha byte.
    const auto frameShown = [this] { return dc.images.at(0).Pixel(3, 3) & 0xFFFFFFu; };
    Draw(Format("<ilst handle=%u cx=8 speed=5>", handles.back()));
    EXPECT_EQ(dc.Calls("image"), (std::vector<std::string>{"image 8x8 0,0-8,8 from 0,0-8,8 100"}));
    EXPECT_EQ(frameShown(), 0x202020u);
    std::vector<bool> changed;
    // With speed 5 the frame changes on the fifth and tenth ticks, and just those calls return
    // true. Ten ticks therefore lead from frame 0 to frame 2.
    for (int i = 0; i < 10; ++i)
        changed.push_back(renderer->AdvanceAnimations());
    EXPECT_EQ(changed,
              (std::vector<bool>{false, false, false, false, true, false, false, false, false, true}));
    dc.Clear();
    renderer->DrawMeasuredText(dc, {0, 0, 9, 9});
    EXPECT_EQ(frameShown(), 0x606060u); // the third frame
    // Ten more ticks make two more changes, from frame 2 to 3 and then back to 0.
    for (int i = 0; i < 10; ++i)
        renderer->AdvanceAnimations();
    EXPECT_EQ(renderer->Animations()[0].frame, 0); // after the fourth frame, the first
}

// With colours off, named and numeric colours alike give way to the system's button shadow colour,
// so both runs must match it.
TEST_F(MarkupLayout, DisabledColoursReplaceEveryColour) {
    Use(MarkupSettings{.coloursEnabled = false});
    Draw("<font color=red>a</font><font color=#00ff00>b");
    const Colour disabled = DefaultSystemColours()[SysColour::BtnShadow];
    EXPECT_EQ(Drawn("a")->colour, disabled);
    EXPECT_EQ(Drawn("b")->colour, disabled);
}

} // namespace
} // namespace qv
