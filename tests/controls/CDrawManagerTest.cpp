// The draw manager: colour functions, gradients and pattern fills, image
// effects and masks, shadows, blends, tiling and styled lines, recorded
// through a drawing context.
#include "controls/CDrawManager.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <set>

namespace qv {
namespace {

using test::RecordingDrawContext;

constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kGreen = Rgb(0, 255, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kBlack = Rgb(0, 0, 0);

TEST(CDrawManagerColours, FunctionsOnPixelValues) {
    struct Case {
        const char* name;
        uint32_t got, expected;
    };
    const Case cases[] = {
        {"grey of white", CDrawManager::GrayColor(0xFFFFFF), 0xFFFFFF},
        {"grey of red", CDrawManager::GrayColor(0xFF0000), 0x4C4C4C},
        {"grey drops alpha", CDrawManager::GrayColor(0xFF000000), 0},
        {"invert", CDrawManager::InvertColor(0x123456), 0xEDCBA9},
        {"invert drops alpha", CDrawManager::InvertColor(0xFF000000), 0xFFFFFF},
        {"darken by 0.5", CDrawManager::DarkenColor(0x80FF01, 0.5), 0x407F00},
        {"darken by 0", CDrawManager::DarkenColor(0x80FF01, 0), 0},
        {"darken by 1 keeps", CDrawManager::DarkenColor(0x80FF01, 1), 0x80FF01},
        {"darken by -0.5 keeps", CDrawManager::DarkenColor(0x80FF01, -0.5), 0x80FF01},
        {"lighten by 0.25", CDrawManager::LightenColor(0x80C810, 0.25), 0xA0FA14},
        {"lighten is held at 255", CDrawManager::LightenColor(0xF0F0F0, 1), 0xFFFFFF},
        {"lighten by 0 keeps", CDrawManager::LightenColor(0x808080, 0), 0x808080},
        {"lighten by 2 keeps", CDrawManager::LightenColor(0x808080, 2), 0x808080},
        {"mix halves", CDrawManager::MixColors(0xFF0000, 0.5, 0x0000FF, 0.5), 0x7F007F},
        {"mix truncates", CDrawManager::MixColors(0x030303, 0.5, 0, 0.5), 0x010101},
        {"mix over 255 is held", CDrawManager::MixColors(0xFFFFFF, 1, 0xFFFFFF, 1), 0xFFFFFF},
        {"colour to pixel", CDrawManager::ColourToPixel(Rgb(1, 2, 3)), 0x010203},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(CDrawManagerFill, SolidForCodeZeroAndCodesAboveFifteen) {
    for (uint32_t code : {0u, 16u, 17u, 1000u, 0xFFFFFFFFu}) {
        CDrawManager dm;
        RecordingDrawContext dc;
        dm.FillEffect(dc, code, {2, 3, 40, 30}, kRed, kGreen, kBlue, 10, 5);
        ASSERT_EQ(dc.calls.size(), 1u) << code;
        EXPECT_EQ(dc.calls[0], "fill 2,3-40,30 #ff0000") << code;
    }
}

TEST(CDrawManagerFill, GradientSkipsEmptyBandsAndStopsShortOfTheLastColour) {
    CDrawManager dm;
    RecordingDrawContext dc;
    dm.DrawGradient(dc, {0, 0, 10, 5}, Rgb(0, 0, 0), Rgb(64, 128, 255), true);
    // 64 bands over 10 pixels: 10 of them hold a pixel; bands 0 to 5 are
    // empty, so the first one drawn is band 6.
    ASSERT_EQ(dc.calls.size(), 10u);
    EXPECT_EQ(dc.calls.front(), "fill 0,0-1,5 #060c17");
    // Band 63 is the last: 63/64 of the way.
    EXPECT_EQ(dc.calls.back(), "fill 9,0-10,5 #3f7efb");
    // With a pixel or more a band, band 0 has exactly the first colour;
    // vertical bands span the whole width.
    RecordingDrawContext vertical;
    dm.DrawGradient(vertical, {0, 0, 7, 128}, kWhite, kBlack, false);
    ASSERT_EQ(vertical.calls.size(), 64u);
    EXPECT_EQ(vertical.calls[0], "fill 0,0-7,2 #ffffff");
    EXPECT_EQ(vertical.calls[1], "fill 0,2-7,4 #fbfbfb");
}

TEST(CDrawManagerFill, GradientEffectsSplitAtTheHalves) {
    struct Case {
        uint32_t code;
        const char* first; // first band
        const char* other; // the last band, or the first of the second half
    };
    const Case cases[] = {
        {1, "fill 0,0-2,128 #ff0000", "fill 126,0-128,128 #0300fb"},
        {2, "fill 0,0-128,2 #ff0000", "fill 0,126-128,128 #0300fb"},
        {3, "fill 0,0-1,128 #ff0000", "fill 64,0-65,128 #0000ff"},
        {4, "fill 0,0-128,1 #ff0000", "fill 0,64-128,65 #0000ff"},
        {5, "fill 0,0-1,128 #ff0000", "fill 64,0-65,128 #00ff00"},
        {6, "fill 0,0-128,1 #ff0000", "fill 0,64-128,65 #00ff00"},
    };
    for (const Case& c : cases) {
        CDrawManager dm;
        RecordingDrawContext dc;
        dm.FillEffect(dc, c.code, {0, 0, 128, 128}, kRed, kGreen, kBlue, 0, 0);
        ASSERT_FALSE(dc.calls.empty()) << c.code;
        EXPECT_EQ(dc.calls.front(), c.first) << c.code;
        EXPECT_EQ(dc.CallsStartingWith(c.other).size(), 1u) << c.code;
    }
    // An odd width splits by integer division: 11 pixels give 5 and 6.
    CDrawManager dm;
    RecordingDrawContext odd;
    dm.FillEffect(odd, 3, {0, 0, 11, 9}, kRed, kGreen, kBlue, 0, 0);
    EXPECT_EQ(odd.CallsStartingWith("fill 4,0-5,9 ").size(), 1u);
    EXPECT_EQ(odd.CallsStartingWith("fill 5,0-6,9 ").size(), 1u);
    EXPECT_TRUE(odd.CallsStartingWith("fill 4,0-6,9").empty());
}

TEST(CDrawManagerPattern, PaletteRunsFromTheEndToTheBeginColour) {
    CDrawManager dm;
    dm.FillPatternEffect({4, 4}, 7, 0, 0, Rgb(255, 255, 255), Rgb(128, 0, 64), Rgb(0, 0, 0));
    CDibBuffer& dib = dm.DibBuffer();
    EXPECT_EQ(dib.PaletteEntry(0), 0u);
    EXPECT_EQ(dib.PaletteEntry(255), 0xFFFFFFu);
    EXPECT_EQ(dib.PaletteEntry(127), PixelRgb(127, 0, 63));
    // Entry 128 is the first step from the mid colour towards the begin one.
    EXPECT_EQ(dib.PaletteEntry(128), PixelRgb(128, 1, 65));
    // The blend moves every entry towards the begin colour.
    dm.FillPatternEffect({4, 4}, 7, 0, 50, Rgb(200, 200, 200), Rgb(0, 0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(dib.PaletteEntry(0), PixelRgb(100, 100, 100));
}

TEST(CDrawManagerPattern, NoiseWithoutGranularityIsAFlatFieldWithRareSteps) {
    CDrawManager dm;
    dm.FillPatternEffect({200, 200}, 7, 0, 0, kWhite, kGreen, kBlack);
    int steps = 0;
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 200; ++x) {
            const uint8_t v = dm.DibBuffer().PixelIndex(x, y);
            ASSERT_TRUE(v == 128 || v == 129) << int(v);
            steps += v == 129;
        }
    EXPECT_LT(steps, 10);
}

TEST(CDrawManagerPattern, NoiseStaysWithinTheGranularity) {
    CDrawManager dm;
    dm.FillPatternEffect({64, 64}, 7, 10, 0, kWhite, kGreen, kBlack);
    std::set<int> seen;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
            seen.insert(dm.DibBuffer().PixelIndex(x, y));
    EXPECT_GE(*seen.begin(), 118);
    EXPECT_LE(*seen.rbegin(), 138);
    EXPECT_GT(seen.size(), 15u);
}

TEST(CDrawManagerPattern, ShadesRunFromTheBottomRow) {
    // Effect 9 shades by row: row 0 of the storage is the bottom of the
    // picture and the darkest (closest to the end colour).
    CDrawManager dm;
    dm.FillPatternEffect({8, 100}, 9, 0, 0, kWhite, kGreen, kBlack);
    const CDibBuffer& dib = dm.DibBuffer();
    EXPECT_LE(dib.PixelIndex(3, 99), 1);  // bottom: 0 (+ noise)
    EXPECT_GE(dib.PixelIndex(3, 0), 250); // top: 255 * 99 / 100
    EXPECT_LT(dib.PixelIndex(3, 60), dib.PixelIndex(3, 40));
    // Effect 10 by column, brightest at the left.
    dm.FillPatternEffect({100, 4}, 10, 0, 0, kWhite, kGreen, kBlack);
    EXPECT_GE(dib.PixelIndex(0, 2), 255);
    EXPECT_LE(dib.PixelIndex(99, 2), 3);
}

TEST(CDrawManagerPattern, CubicBumps) {
    // Effect 13 without granularity: brightest at the top left, darkest at
    // the bottom right, the middle near the mid entry.
    CDrawManager dm;
    dm.FillPatternEffect({50, 50}, 13, 0, 0, kWhite, kGreen, kBlack);
    const CDibBuffer& dib = dm.DibBuffer();
    EXPECT_GE(dib.PixelIndex(0, 0), 250);
    EXPECT_LE(dib.PixelIndex(49, 49), 1);
    EXPECT_NEAR(dib.PixelIndex(25, 25), 128, 28);
    // Effect 11 with a top row near the begin colour and bottom near the end.
    dm.FillPatternEffect({4, 64}, 11, 0, 0, kWhite, kGreen, kBlack);
    EXPECT_GT(dib.PixelIndex(0, 0), 200);
    EXPECT_LT(dib.PixelIndex(0, 63), 60);
}

TEST(CDrawManagerPattern, EveryPatternFillsItsWholeRectangle) {
    for (uint32_t effect = 7; effect <= 15; ++effect) {
        CDrawManager dm;
        RecordingDrawContext dc;
        dm.FillEffect(dc, effect, {5, 6, 45, 36}, kRed, kGreen, kBlue, 10, 5);
        ASSERT_EQ(dc.calls.size(), 1u) << effect;
        EXPECT_EQ(dc.calls[0], "image 5,6-45,36 from 0,0-40,30 copy 100") << effect;
        // Not one flat colour.
        std::set<uint32_t> colours(dc.images[0].Bits(), dc.images[0].Bits() + 40 * 30);
        EXPECT_GT(colours.size(), 1u) << effect;
    }
}

TEST(CDrawManagerPattern, ShapelessBevelsAndStrokesFillSolid) {
    // The bevel of effect 14 needs 6 pixels across and 2 down; smaller
    // rectangles take the begin colour rather than divide by zero.
    struct Case {
        uint32_t effect;
        Rect rect;
    };
    const Case cases[] = {
        {14, {0, 0, 5, 20}}, {14, {0, 0, 40, 1}}, {14, {0, 0, 1, 1}}, {15, {0, 0, 40000, 2}}};
    for (const Case& c : cases) {
        CDrawManager dm;
        RecordingDrawContext dc;
        dm.FillEffect(dc, c.effect, c.rect, kRed, kGreen, kBlue, 10, 5);
        ASSERT_EQ(dc.images.size(), 1u) << c.effect << " " << c.rect.Width() << "x" << c.rect.Height();
        const Image& image = dc.images[0];
        for (int32_t i = 0; i < image.Width() * image.Height(); ++i)
            ASSERT_EQ(image.Bits()[i], 0xFF0000u)
                << c.effect << " " << c.rect.Width() << "x" << c.rect.Height();
    }
    // From 6 x 2 on the bevel is drawn.
    CDrawManager dm;
    RecordingDrawContext dc;
    dm.FillEffect(dc, 14, {0, 0, 6, 2}, kRed, kGreen, kBlue, 10, 5);
    ASSERT_EQ(dc.images.size(), 1u);
    // Empty rectangles draw nothing at all.
    for (uint32_t effect : {0u, 3u, 9u, 14u, 15u}) {
        RecordingDrawContext none;
        dm.FillEffect(none, effect, {5, 5, 5, 20}, kRed, kGreen, kBlue, 10, 5);
        EXPECT_TRUE(none.calls.empty()) << effect;
    }
}

TEST(CDrawManagerPattern, StrokesStayInsideSmallRectangles) {
    // A one-pixel-wide stroke field and tall thin ones never write outside.
    for (Size size : {Size{1, 1}, Size{1, 50}, Size{50, 1}, Size{3, 3}}) {
        CDrawManager dm;
        dm.FillPatternEffect(size, 15, 10, 0, kWhite, kGreen, kBlack);
        EXPECT_EQ(dm.DibBuffer().Width(), size.cx);
        EXPECT_EQ(dm.DibBuffer().Block().size(), size_t(40 + 1024 + dm.DibBuffer().RowBytes() * size.cy));
    }
}

// A 4 x 2 bitmap: a red pixel, a mask-coloured (magenta) pixel and greens.
Image SmallBitmap() {
    Image image(4, 2, PixelRgb(0, 255, 0));
    image.SetPixel(0, 0, PixelRgb(255, 0, 0));
    image.SetPixel(1, 0, PixelRgb(255, 0, 255));
    return image;
}

TEST(CDrawManagerImages, SilhouetteOnWhite) {
    CDrawManager dm;
    const Image s = dm.CreateImageEffect(SmallBitmap(), 4, 2, 0x8008, true, Rgb(255, 0, 255), kWhite);
    EXPECT_EQ(s.Pixel(0, 0), 0u);        // the image: black
    EXPECT_EQ(s.Pixel(1, 0), 0xFFFFFFu); // the mask colour: white
    EXPECT_EQ(s.Pixel(3, 1), 0u);
    EXPECT_FALSE(dm.HasAlpha());
}

TEST(CDrawManagerImages, EffectsOnOnePixel) {
    struct Case {
        const char* name;
        uint32_t effect;
        bool useMask;
        uint32_t pixel, expected;
    };
    const Case cases[] = {
        {"none", 0, false, 0x804020, 0x804020},
        {"grey", 1, false, 0xFF0000, 0x4C4C4C},
        {"darken", 2, false, 0x804020, 0x603018},
        {"lighten", 4, false, 0x804020, 0xA05028},
        {"grey then darken", 3, false, 0xFFFFFF, 0xBFBFBF},
        {"single colour", 8, false, 0x804020, 0x0000FF},
        {"invert", 0x8000, false, 0x804020, 0x7FBFDF},
        {"masked pixel is black", 8, true, 0xFF00FF, 0},
        {"masked pixel inverted is white", 0x8002, true, 0xFF00FF, 0xFFFFFF},
        {"mask colour not used", 0, false, 0xFF00FF, 0xFF00FF},
        {"alpha byte is kept", 0x8000, false, 0x80000000, 0x80FFFFFF},
    };
    for (const Case& c : cases) {
        CDrawManager dm;
        const Image one =
            dm.CreateImageEffect(Image(1, 1, c.pixel), 1, 1, c.effect, c.useMask, Rgb(255, 0, 255), kBlue);
        EXPECT_EQ(one.Pixel(0, 0), c.expected) << c.name;
    }
}

TEST(CDrawManagerImages, AlphaFlagAndSizes) {
    CDrawManager dm;
    Image translucent(2, 2, 0);
    translucent.SetPixel(1, 1, 0x01000000);
    dm.CreateImageEffect(translucent, 2, 2, 0, false, kBlack, kBlack);
    EXPECT_TRUE(dm.HasAlpha());
    // A larger target keeps the bitmap at its top-left corner, black around.
    const Image big = dm.CreateImageEffect(SmallBitmap(), 6, 3, 0, false, kBlack, kBlack);
    EXPECT_EQ(big.Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(big.Pixel(5, 2), 0u);
    EXPECT_TRUE(dm.CreateImageEffect(SmallBitmap(), 0, 3, 0, false, kBlack, kBlack).IsEmpty());
}

TEST(CDrawManagerImages, BitmapLeavesTheMaskColourOut) {
    CDrawManager dm;
    RecordingDrawContext dc;
    const Image bitmap = SmallBitmap();
    dm.DrawBitmap(dc, 10, 20, 4, 2, &bitmap, true, Rgb(255, 0, 255), 0, false, 0, 0, 0, 0, kBlack);
    ASSERT_EQ(dc.calls.size(), 1u);
    EXPECT_EQ(dc.calls[0], "image 10,20-14,22 from 0,0-4,2 alpha 100");
    const Image& drawn = dc.images[0];
    EXPECT_EQ(drawn.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(AlphaOfPixel(drawn.Pixel(1, 0)), 0); // where the mask colour was
    EXPECT_EQ(drawn.Pixel(2, 1), 0xFF00FF00u);
    // Without the mask every pixel shows.
    dm.DrawBitmap(dc, 0, 0, 4, 2, &bitmap, false, Rgb(255, 0, 255), 0, false, 0, 0, 0, 0, kBlack);
    EXPECT_EQ(dc.images.back().Pixel(1, 0), 0xFFFF00FFu);
    // Stretched to the size asked.
    dm.DrawBitmap(dc, 0, 0, 8, 4, &bitmap, true, Rgb(255, 0, 255), 0, false, 0, 0, 0, 0, kBlack);
    EXPECT_EQ(dc.images.back().GetSize(), (Size{8, 4}));
    EXPECT_EQ(AlphaOfPixel(dc.images.back().Pixel(3, 1)), 0);
    // Nothing without a bitmap.
    RecordingDrawContext none;
    dm.DrawBitmap(none, 0, 0, 4, 2, nullptr, false, kBlack, 0, false, 0, 0, 0, 0, kBlack);
    EXPECT_TRUE(none.calls.empty());
}

TEST(CDrawManagerImages, InvertedMaskedPixelsStayWhite) {
    // The or-transfer of a white pixel gives white whatever lies below.
    CDrawManager dm;
    RecordingDrawContext dc;
    const Image bitmap = SmallBitmap();
    dm.DrawBitmap(dc, 0, 0, 4, 2, &bitmap, true, Rgb(255, 0, 255), ImageEffect::Invert, false, 0, 0, 0, 0,
                  kBlack);
    EXPECT_EQ(dc.images[0].Pixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(dc.images[0].Pixel(0, 0), 0xFF00FFFFu);
}

TEST(CDrawManagerImages, OffsetMovesTheImageOrPlacesTheShadow) {
    const Image bitmap = SmallBitmap();
    CDrawManager dm;
    RecordingDrawContext moved;
    dm.DrawBitmap(moved, 10, 10, 4, 2, &bitmap, false, kBlack, 0, true, 3, 4, 5, 5, kBlack);
    ASSERT_EQ(moved.calls.size(), 1u);
    EXPECT_EQ(moved.calls[0], "image 13,14-17,16 from 0,0-4,2 alpha 100");

    for (uint32_t shadow : {uint32_t(ImageEffect::Shadow), uint32_t(ImageEffect::SoftShadow)}) {
        RecordingDrawContext dc;
        dm.DrawBitmap(dc, 10, 10, 4, 2, &bitmap, true, Rgb(255, 0, 255), shadow, true, 3, 4, 1, 1,
                      Rgb(128, 128, 128));
        ASSERT_EQ(dc.calls.size(), 2u) << shadow;
        EXPECT_EQ(dc.calls[0], "image 13,14-17,16 from 0,0-4,2 alpha 100") << shadow; // the shadow first
        EXPECT_EQ(dc.calls[1], "image 10,10-14,12 from 0,0-4,2 alpha 100") << shadow;
    }
    // The hard shadow of a grey single colour darkens to half under the shape
    // and leaves the mask colour's place alone.
    RecordingDrawContext dc;
    dm.DrawBitmap(dc, 0, 0, 4, 2, &bitmap, true, Rgb(255, 0, 255), ImageEffect::Shadow, true, 1, 1, 0, 0,
                  Rgb(128, 128, 128));
    const Image& overlay = dc.images[0];
    EXPECT_EQ(overlay.Pixel(0, 0), 127u << 24);
    EXPECT_EQ(overlay.Pixel(1, 0), 0u);
}

TEST(CDrawManagerImages, AlphaBitmapIsLaidOnByItsAlpha) {
    CDrawManager dm;
    RecordingDrawContext dc;
    Image translucent(2, 2, 0x80FF0000u);
    translucent.SetPixel(0, 0, 0x00FF00FFu); // mask colour, but alpha wins
    dm.DrawBitmap(dc, 0, 0, 2, 2, &translucent, true, Rgb(255, 0, 255), 0, false, 0, 0, 0, 0, kBlack);
    EXPECT_TRUE(dm.HasAlpha());
    ASSERT_EQ(dc.calls.size(), 1u);
    EXPECT_EQ(dc.images[0].Pixel(1, 1), 0x80FF0000u);
    EXPECT_EQ(dc.images[0].Pixel(0, 0), 0u);
}

TEST(CDrawManagerImages, StripCells) {
    // A strip of 3 x 2 cells of 2 x 2 pixels, each cell one colour: index i
    // has the value i + 1.
    Image strip(7, 5, 0); // a ragged edge that holds no whole cell
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 2; ++x)
                strip.SetPixel((i % 3) * 2 + x, (i / 3) * 2 + y, uint32_t(i + 1));
    struct Case {
        int32_t index;
        int32_t cellWidth, cellHeight;
        int draws;
        uint32_t value;
    };
    const Case cases[] = {
        {0, 2, 2, 1, 1},  {2, 2, 2, 1, 3}, {4, 2, 2, 1, 5},
        {5, 2, 2, 1, 6},  {6, 2, 2, 0, 0}, // past the last cell
        {-1, 2, 2, 0, 0},                  // before the first
        {0, 0, 2, 0, 0},                   // no cell size
        {0, 8, 2, 0, 0},                   // cells wider than the strip: none
    };
    for (const Case& c : cases) {
        CDrawManager dm;
        RecordingDrawContext dc;
        dm.DrawImageListItem(dc, 0, 0, 2, 2, &strip, c.index, c.cellWidth, c.cellHeight, false, kBlack, 0,
                             false, 0, 0, 0, 0, kBlack);
        ASSERT_EQ(int(dc.images.size()), c.draws) << c.index;
        if (c.draws) {
            EXPECT_EQ(dc.images[0].Pixel(1, 1) & 0xFFFFFF, c.value) << c.index;
        }
    }
}

TEST(CDrawManagerImages, IconsStretchAndShowTheirShape) {
    Image picture(4, 4, 0xFF0000FFu);
    picture.SetPixel(0, 0, 0); // a transparent corner
    const IconInfo icon = MakeIcon(picture);
    EXPECT_EQ(icon.mask.Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(icon.mask.Pixel(1, 0), 0u);
    EXPECT_EQ(CDrawManager::GetIconSize(&icon), (Size{4, 4}));
    EXPECT_EQ(CDrawManager::GetIconSize(nullptr), (Size{0, 0}));
    EXPECT_EQ(CDrawManager::GetBitmapSize(&picture), (Size{4, 4}));
    EXPECT_EQ(CDrawManager::GetBitmapSize(nullptr), (Size{0, 0}));

    const std::optional<IconInfo> big = CDrawManager::StretchIcon(icon, 8, 6);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->hotSpot, (Point{4, 3}));
    EXPECT_EQ(big->mask.Pixel(1, 1), 0xFFFFFFu);
    EXPECT_FALSE(CDrawManager::StretchIcon(IconInfo{}, 8, 8));

    CDrawManager dm;
    RecordingDrawContext dc;
    dm.DrawIcon(dc, 0, 0, 8, 8, &icon, 0, false, 0, 0, 0, 0, kBlack);
    ASSERT_EQ(dc.images.size(), 1u);
    EXPECT_EQ(dc.images[0].GetSize(), (Size{8, 8}));
    EXPECT_EQ(dc.images[0].Pixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(AlphaOfPixel(dc.images[0].Pixel(0, 0)), 0);
    // In one colour the icon's shape is painted in that colour.
    dm.DrawIcon(dc, 0, 0, 4, 4, &icon, ImageEffect::SingleColour, false, 0, 0, 0, 0, kRed);
    const Image opaque = dc.images.back();
    EXPECT_EQ(opaque.Pixel(2, 2) & 0xFFFFFF, 0xFF0000u);
}

TEST(CDrawManagerShadow, BoxBlurAveragesWithWhiteAround) {
    const std::vector<double> flat = CDrawManager::BoxBlur(3, 3, std::vector<uint8_t>(9, 255), 3, 3);
    for (double f : flat)
        EXPECT_DOUBLE_EQ(f, 1.0);
    std::vector<uint8_t> dark(9, 255);
    dark[4] = 0;
    const std::vector<double> one = CDrawManager::BoxBlur(3, 3, dark, 3, 3);
    for (double f : one)
        EXPECT_DOUBLE_EQ(f, 8.0 / 9.0); // every box holds the centre
    const std::vector<double> wide = CDrawManager::BoxBlur(5, 1, {0, 0, 0, 0, 0}, 3, 1);
    EXPECT_DOUBLE_EQ(wide[0], 1.0 / 3.0); // one white neighbour outside
    EXPECT_DOUBLE_EQ(wide[2], 0.0);
    const std::vector<double> plain = CDrawManager::BoxBlur(2, 2, {0, 51, 102, 255}, 1, 1);
    EXPECT_DOUBLE_EQ(plain[1], 0.2);
}

TEST(CDrawManagerShadow, OverlayDarkensByTheMask) {
    Image mask(4, 4, 0xFFFFFFu);
    mask.SetPixel(1, 1, 0x808080u);
    const Image hard = CDrawManager::ShadowOverlay(4, 4, mask, false, 3, 3);
    EXPECT_EQ(hard.Pixel(0, 0), 0u);         // white: unchanged
    EXPECT_EQ(hard.Pixel(1, 1), 127u << 24); // 128 / 255 of the brightness kept
    // Soft: the shape is shrunk by the depths and blurred over them.
    Image shape(9, 9, 0);
    const Image soft = CDrawManager::ShadowOverlay(9, 9, shape, true, 3, 3);
    EXPECT_EQ(AlphaOfPixel(soft.Pixel(4, 4)), 255); // deep inside: black
    EXPECT_LT(AlphaOfPixel(soft.Pixel(0, 0)), AlphaOfPixel(soft.Pixel(2, 2)));
    // Even depths count as the next odd ones.
    EXPECT_EQ(CDrawManager::ShadowOverlay(9, 9, shape, true, 2, 2), soft);

    CDrawManager dm;
    RecordingDrawContext dc;
    dm.DrawShadow(dc, 5, 6, 4, 4, mask, false, 0, 0);
    EXPECT_EQ(dc.calls, std::vector<std::string>{"image 5,6-9,10 from 0,0-4,4 alpha 100"});
}

TEST(CDrawManagerBlend, PercentAndAlphaTransfers) {
    const Image source(6, 6, 0x00112233u);
    struct Case {
        int32_t percent;
        const char* call; // nullptr: nothing drawn
    };
    const Case cases[] = {
        {100, "image 1,2-4,6 from 2,1-5,5 copy 100"},
        {250, "image 1,2-4,6 from 2,1-5,5 copy 100"},
        {50, "image 1,2-4,6 from 2,1-5,5 copy 50"},
        {0, nullptr},
        {-5, nullptr},
    };
    for (const Case& c : cases) {
        CDrawManager dm;
        RecordingDrawContext dc;
        dm.AlphaBitBlt(dc, 1, 2, 3, 4, source, 2, 1, c.percent);
        if (c.call)
            EXPECT_EQ(dc.calls, std::vector<std::string>{c.call}) << c.percent;
        else
            EXPECT_TRUE(dc.calls.empty()) << c.percent;
    }
    CDrawManager dm;
    RecordingDrawContext dc;
    dm.AlphaChannelBitBlt(dc, 1, 2, 3, 4, source, 0, 0);
    EXPECT_EQ(dc.calls, std::vector<std::string>{"image 1,2-4,6 from 0,0-3,4 alpha 100"});
}

TEST(CDrawManagerTiling, TilesAreCutAtTheRightAndBottom) {
    Image src(5, 5, 0);
    src.SetPixel(1, 1, 1);
    src.SetPixel(2, 1, 2);
    src.SetPixel(3, 1, 3);
    Image dst(10, 4, 9);
    CDrawManager dm;
    dm.MultipleCopy(dst, 1, 1, 7, 2, src, 1, 1, 3, 1);
    // Columns 1..7 of rows 1 and 2 repeat 1 2 3; the last tile holds one pixel.
    const uint32_t expected[10] = {9, 1, 2, 3, 1, 2, 3, 1, 9, 9};
    for (int32_t row : {1, 2})
        for (int32_t x = 0; x < 10; ++x)
            EXPECT_EQ(dst.Pixel(x, row), expected[x]) << x << "," << row;
    for (int32_t x = 0; x < 10; ++x) {
        EXPECT_EQ(dst.Pixel(x, 0), 9u);
        EXPECT_EQ(dst.Pixel(x, 3), 9u);
    }
    // A source without width or height copies nothing.
    Image untouched(4, 4, 9);
    dm.MultipleCopy(untouched, 0, 0, 4, 4, src, 0, 0, 0, 1);
    dm.MultipleCopy(untouched, 0, 0, 4, 4, src, 0, 0, 2, -1);
    EXPECT_EQ(untouched, Image(4, 4, 9));
}

TEST(CDrawManagerLines, RectangleSidesByColourAndStyle) {
    CDrawManager dm;
    RecordingDrawContext dc;
    dm.DrawRectangle(dc, {10, 10, 30, 20}, kRed, kBlue, LineStyle::Solid, 2);
    EXPECT_EQ(dc.calls, (std::vector<std::string>{"pen 0 2 #ff0000", "polyline 11,19 11,11 29,11",
                                                  "pen 0 2 #0000ff", "polyline 29,11 29,19 11,19"}));
    // One colour: one pen.
    RecordingDrawContext same;
    dm.DrawRectangle(same, {0, 0, 10, 10}, kRed, kRed, LineStyle::Dot, 1);
    EXPECT_EQ(same.CallsStartingWith("pen").size(), 1u);
    EXPECT_EQ(same.calls[0], "pen 2 1 #ff0000");
    // Double: the same path again 2 x width further in.
    RecordingDrawContext twice;
    dm.DrawRectangle(twice, {0, 0, 20, 20}, kRed, kBlue, LineStyle::Double, 1);
    const std::vector<std::string> paths = twice.CallsStartingWith("polyline");
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[2], "polyline 2,18 2,2 18,2");
    // Nothing for style 0 or a width of 0 or below.
    for (auto [style, width] : {std::pair{0, 1}, {1, 0}, {1, -2}}) {
        RecordingDrawContext none;
        dm.DrawRectangle(none, {0, 0, 9, 9}, kRed, kRed, style, width);
        EXPECT_TRUE(none.calls.empty()) << style << " " << width;
    }
}

TEST(CDrawManagerLines, PenStylesAndDoubleLines) {
    struct Case {
        int32_t style;
        const char* pen;
    };
    const Case styles[] = {{1, "pen 0 1 #000000"}, {2, "pen 1 1 #000000"}, {3, "pen 2 1 #000000"},
                           {4, "pen 4 1 #000000"}, {5, "pen 5 1 #000000"}, {6, "pen 0 1 #000000"},
                           {7, "pen 0 1 #000000"}, {-3, "pen 0 1 #000000"}};
    for (const Case& c : styles) {
        CDrawManager dm;
        RecordingDrawContext dc;
        dm.DrawLine(dc, 0, 0, 10, 0, kBlack, c.style, 1);
        ASSERT_FALSE(dc.calls.empty()) << c.style;
        EXPECT_EQ(dc.calls[0], c.pen) << c.style;
    }
    struct Line {
        Point from, to;
        const char* second;
    };
    const Line lines[] = {
        {{0, 5}, {20, 5}, "line 0,9-20,9"},   // horizontal: moved down
        {{5, 0}, {5, 20}, "line 9,0-9,20"},   // vertical: moved right
        {{0, 0}, {10, 10}, "line 4,4-14,14"}, // slanted: both
    };
    for (const Line& l : lines) {
        CDrawManager dm;
        RecordingDrawContext dc;
        dm.DrawLine(dc, l.from.x, l.from.y, l.to.x, l.to.y, kBlack, LineStyle::Double, 2);
        const std::vector<std::string> drawn = dc.CallsStartingWith("line");
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[1], l.second);
    }
    CDrawManager dm;
    RecordingDrawContext none;
    dm.DrawLine(none, 0, 0, 5, 5, kBlack, LineStyle::None, 3);
    dm.DrawLine(none, 0, 0, 5, 5, kBlack, LineStyle::Solid, 0);
    EXPECT_TRUE(none.calls.empty());
}

} // namespace
} // namespace qv
