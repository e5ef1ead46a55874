// The value parsers of the mark-up: colours, lengths, weights, border widths.
#include "controls/markup/MarkupValues.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Units of a 96 dpi device whose current font is 16 pixels high with an "x" 16 high.
class MarkupValuesFixedUnits : public MarkupUnits {
public:
    int32_t LogPixelsY() override { return 96; }
    int32_t FontHeight() override { return 16; }
    // Differs from the font height so that em and ex can be told apart: 2em is 32 pixels, 2ex is
    // 28.
    int32_t XHeight() override { return 14; }
};

class MarkupValues : public ::testing::Test {
protected:
    // The disabled colour, Rgb(1, 2, 3), differs from kFallback, so a result shows which of the
    // two paths was taken.
    MarkupValues() : table(DefaultSystemColours()) { ctx = {&table, true, Rgb(1, 2, 3), &units}; }
    MarkupColourTable table;
    MarkupValuesFixedUnits units;
    MarkupValueContext ctx;
};

struct ColourCase {
    const char* value;
    Colour expected;
};

// The fixture supplies the context and WithParamInterface only the parameter. TestWithParam would
// bring in a second ::testing::Test base.
class MarkupColours : public MarkupValues, public ::testing::WithParamInterface<ColourCase> {};

// Passed in as the current colour; getting it back means that the value was empty or not
// understood.
constexpr Colour kFallback = Rgb(9, 9, 9);

TEST_P(MarkupColours, AreReadAsThePlatformReadsThem) {
    EXPECT_EQ(ParseMarkupColour(GetParam().value, kFallback, ctx), GetParam().expected);
}

// A plain number is a colour value with red in its lowest byte, so 255 is red and 0xff0000 is
// blue, while '#' takes the digits in the order red, green, blue. Names must match exactly, in
// case and spelling: "lightgrey" is known, "lightgray" is not. Names such as "buttonface" come
// from the system colours given to the table.
INSTANTIATE_TEST_SUITE_P(Table, MarkupColours,
                         ::testing::Values(ColourCase{"", kFallback}, ColourCase{"#ff8000", Rgb(255, 128, 0)},
                                           ColourCase{"#f80", kFallback}, // three digits keep the colour
                                           ColourCase{"255", Rgb(255, 0, 0)},
                                           ColourCase{"0xff0000", Rgb(0, 0, 255)},
                                           ColourCase{"010", Rgb(8, 0, 0)}, // a leading zero reads octal
                                           ColourCase{"red", Rgb(255, 0, 0)}, ColourCase{"Red", kFallback},
                                           ColourCase{"grey", kFallback}, ColourCase{"lightgray", kFallback},
                                           ColourCase{"lightgrey", Rgb(211, 211, 211)},
                                           ColourCase{"rebeccapurple", kFallback},
                                           ColourCase{"yellowgreen", Rgb(154, 205, 50)},
                                           ColourCase{"buttonface", Rgb(240, 240, 240)},
                                           ColourCase{"infobackground", Rgb(255, 255, 225)}));

// ParseMarkupColour replaces only names when colours are disabled; a '#' value is still read.
// Replacing those too happens when a style property is applied.
TEST_F(MarkupValues, DisabledColoursTurnNamesIntoTheDisabledColour) {
    ctx.coloursEnabled = false;
    EXPECT_EQ(ParseMarkupColour("red", kFallback, ctx), Rgb(1, 2, 3));
    EXPECT_EQ(ParseMarkupColour("#00ff00", kFallback, ctx), Rgb(0, 255, 0));
}

// The reference is the result for an empty value and the base of a percentage. fontScale decides
// how a number without a unit is read.
struct LengthCase {
    const char* value;
    int32_t reference;
    bool fontScale;
    int32_t expected;
};

class MarkupLengths : public MarkupValues, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(MarkupLengths, AreReadInPixels) {
    EXPECT_EQ(ParseMarkupLength(GetParam().value, GetParam().reference, GetParam().fontScale, ctx),
              GetParam().expected);
}

// With fontScale, the bare numbers 1, 3 and 7 are steps of a size scale giving 8, 12 and 36, while
// 8 lies beyond it and means pixels. Signs count for percentages only: "-50%" of 10 is -5, but
// "-2px" is 2. A centimetre is 96 / 2.54 = 37.8 and is cut to 37, whereas 50% of 13 is rounded up
// from 6.5 to 7. Text that is no number gives 0, not the reference. The largest cases pass 32 bits
// before they are limited: 99999999 * 96 is about 9.6 billion.
INSTANTIATE_TEST_SUITE_P(Table, MarkupLengths,
                         ::testing::Values(LengthCase{"", 7, true, 7},
                                           LengthCase{"50%", 13, false, 7}, // MulDiv rounds
                                           LengthCase{"-50%", 10, false, -5},
                                           LengthCase{"12px", 0, false, 12}, LengthCase{"2em", 0, false, 32},
                                           LengthCase{"2ex", 0, false, 28}, LengthCase{"1in", 0, false, 96},
                                           LengthCase{"1cm", 0, false, 37}, LengthCase{"10mm", 0, false, 37},
                                           LengthCase{"10pt", 0, false, 13}, LengthCase{"2pc", 0, false, 32},
                                           LengthCase{"+1", 0, true, 8}, // the sign is ignored
                                           LengthCase{"3", 0, true, 12}, LengthCase{"7", 0, true, 36},
                                           LengthCase{"8", 0, true, 8}, LengthCase{"3", 0, false, 3},
                                           LengthCase{"010", 0, false, 8}, LengthCase{"0x10", 0, false, 16},
                                           LengthCase{"-2px", 0, false, 2}, LengthCase{"x", 5, false, 0},
                                           // Held within a million pixels or so either way.
                                           LengthCase{"99999999in", 0, false, kMaxMarkupLength},
                                           LengthCase{"999999999", 0, false, kMaxMarkupLength},
                                           LengthCase{"2000000000%", 1000, false, kMaxMarkupLength},
                                           LengthCase{"-2000000000%", 1000, false, -kMaxMarkupLength}));

// 0x80001234 is above the largest signed 32-bit value, so handles need the unsigned result. The
// mark-up carries them as text, as in the icon tag's handle attribute. An empty value gives the
// default passed in.
TEST(MarkupNumbers, HandlesAreReadWhole) {
    EXPECT_EQ(ParseMarkupNumber("0x80001234", 0), 0x80001234u);
    EXPECT_EQ(ParseMarkupNumber("4660", 0), 4660u);
    EXPECT_EQ(ParseMarkupNumber("", 7), 7u);
}

// An empty weight means normal, 400, but an unknown word gives 0, so callers can tell the two
// apart.
TEST(MarkupFontWeight, NamesAndNumbers) {
    EXPECT_EQ(ParseMarkupFontWeight(""), 400);
    EXPECT_EQ(ParseMarkupFontWeight("normal"), 400);
    EXPECT_EQ(ParseMarkupFontWeight("bold"), 700);
    EXPECT_EQ(ParseMarkupFontWeight("bolder"), 900);
    EXPECT_EQ(ParseMarkupFontWeight("lighter"), 100);
    EXPECT_EQ(ParseMarkupFontWeight("600"), 600);
    EXPECT_EQ(ParseMarkupFontWeight("heavy"), 0);
}

// With a current width of 4, "thin" goes one below and "thick" one above, while "medium" and an
// empty value keep it. A length such as "2px" replaces the width outright.
TEST_F(MarkupValues, BorderWidthsByNameAreSharesOfTheCurrentWidth) {
    EXPECT_EQ(ParseMarkupBorderWidth("thin", 4, ctx), 3);
    EXPECT_EQ(ParseMarkupBorderWidth("thick", 4, ctx), 5);
    EXPECT_EQ(ParseMarkupBorderWidth("medium", 4, ctx), 4);
    EXPECT_EQ(ParseMarkupBorderWidth("2px", 4, ctx), 2);
    EXPECT_EQ(ParseMarkupBorderWidth("", 4, ctx), 4);
}

// 255 * 50 / 100 is 127.5 and becomes 128; -3 / 2 is -1.5 and becomes -2, away from zero and not
// up to -1. A zero divisor gives -1 instead of a division fault, so -1 alone does not prove a real
// quotient.
TEST(MarkupMulDiv, RoundsHalfAwayFromZero) {
    EXPECT_EQ(MulDiv(255, 50, 100), 128);
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(MulDiv(3, 1, 0), -1);
}

} // namespace
} // namespace qv
