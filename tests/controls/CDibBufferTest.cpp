// The DIB buffer: its block layout, palette, pixel indexes counted from the
// top over rows stored from the bottom, and drawing through the palette.
#include "controls/CDibBuffer.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Rows are padded to a multiple of 4 bytes: 9 pixels of 4 bits are 36 bits and take 8 bytes, 3
// pixels of 24 bits are 9 bytes and take 12. Depths up to 8 have 2 to the power of bits palette
// entries, deeper ones none.
TEST(CDibBuffer, LayoutByBitsPerPixel) {
    struct Case {
        int32_t width, bits;
        int32_t rowBytes, palette;
    };
    const Case cases[] = {
        {5, 1, 4, 2},   {9, 4, 8, 16},  {5, 8, 8, 256}, {4, 8, 4, 256},
        {3, 24, 12, 0}, {3, 32, 12, 0}, {1, 16, 4, 0},
    };
    for (const Case& c : cases) {
        CDibBuffer dib;
        ASSERT_NE(dib.Create(c.width, 3, c.bits), nullptr) << c.bits;
        EXPECT_EQ(dib.RowBytes(), c.rowBytes) << c.width << "x" << c.bits;
        EXPECT_EQ(dib.PaletteEntries(), c.palette) << c.bits;
        // The pixels follow a 40-byte header and 4 bytes for each palette entry, so at 8 bits they
        // begin at 40 + 1024 = 1064.
        EXPECT_EQ(dib.Bits() - dib.Block().data(), 40 + 4 * c.palette) << c.bits;
        EXPECT_EQ(dib.Block().size(), size_t(40 + 4 * c.palette + 3 * c.rowBytes)) << c.bits;
    }
}

TEST(CDibBuffer, HeaderDescribesABottomUpUncompressedBitmap) {
    CDibBuffer dib;
    dib.Create(7, 5, 8);
    const std::vector<uint8_t>& b = dib.Block();
    // Puts the value together from single bytes, low byte first, so the check depends on neither
    // the machine's byte order nor alignment.
    const auto u32 = [&](size_t at) {
        return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
    };
    EXPECT_EQ(u32(0), 40u);
    EXPECT_EQ(u32(4), 7u);
    EXPECT_EQ(u32(8), 5u); // positive: rows bottom-up
    EXPECT_EQ(b[12] | b[13] << 8, 1);
    EXPECT_EQ(b[14] | b[15] << 8, 8);
    EXPECT_EQ(u32(16), 0u);
    // The image size counts padded rows: 7 pixels take 8 bytes, times 5 rows.
    EXPECT_EQ(u32(20), 8u * 5u);
    for (size_t i = 24; i < 40; ++i)
        EXPECT_EQ(b[i], 0) << i;
}

TEST(CDibBuffer, RefusedSizesLeaveNothing) {
    CDibBuffer dib;
    // Starts from a valid bitmap, so the first refusal must also drop the old block and not merely
    // fail to make a new one.
    dib.Create(4, 4, 8);
    for (auto [w, h, bits] : {std::tuple{0, 4, 8}, {4, -1, 8}, {4, 4, 7}, {4, 4, 2}}) {
        EXPECT_EQ(dib.Create(w, h, bits), nullptr) << w << "x" << h << " " << bits;
        EXPECT_EQ(dib.Bits(), nullptr);
        EXPECT_EQ(dib.Width(), 0);
    }
    test::RecordingDrawContext dc;
    dib.Draw(dc, 0, 0);
    EXPECT_TRUE(dc.calls.empty());
}

TEST(CDibBuffer, PixelIndexesCountFromTheTop) {
    CDibBuffer dib;
    dib.Create(4, 3, 8);
    dib.SetPixelIndex(1, 0, 9); // top row: stored last
    // With 3 rows the top one is stored as row 2, so pixel (1, 0) lies at 2 * 4 + 1 = 9.
    EXPECT_EQ(dib.Bits()[2 * dib.RowBytes() + 1], 9);
    EXPECT_EQ(dib.PixelIndex(1, 0), 9);
    // Outside the picture, nothing changes.
    const std::vector<uint8_t> before = dib.Block();
    // Each pair is just past one edge. Unchecked, x = -1 in the top row would reach offset 2 * 4 -
    // 1 = 7, a byte of the row below it.
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}})
        dib.SetPixelIndex(x, y, 7);
    EXPECT_EQ(dib.Block(), before);
    // Without a palette, nothing either.
    CDibBuffer direct;
    direct.Create(2, 2, 32);
    const std::vector<uint8_t> plain = direct.Block();
    direct.SetPixelIndex(0, 0, 7);
    EXPECT_EQ(direct.Block(), plain);
}

TEST(CDibBuffer, PaletteEntriesAndBlend) {
    CDibBuffer dib;
    dib.Create(2, 2, 4);
    dib.SetPaletteEntry(3, 10, 20, 30);
    // At 4 bits the entries end at 15. Entry 16 would lie at 40 + 4 * 16 = 104, where the pixels
    // begin.
    dib.SetPaletteEntry(16, 1, 1, 1); // past the palette: ignored
    EXPECT_EQ(dib.PaletteEntry(3), PixelRgb(10, 20, 30));
    const uint8_t* entry = dib.Block().data() + 40 + 4 * 3;
    EXPECT_EQ(entry[0], 30); // blue first
    EXPECT_EQ(entry[2], 10);
    EXPECT_EQ(entry[3], 0);
    // Half of the way for each channel: 10 towards 110 gives 60, 20 towards 220 gives 120. Entry 0
    // was never set and moves from black, which shows that the whole palette is blended.
    dib.BlendPalette(Rgb(110, 220, 130), 50);
    EXPECT_EQ(dib.PaletteEntry(3), PixelRgb(60, 120, 80));
    EXPECT_EQ(dib.PaletteEntry(0), PixelRgb(55, 110, 65));
    // Taken as it is, 250 percent would overshoot: 60 + 2.5 * 140 = 410 for red.
    dib.BlendPalette(Rgb(200, 200, 200), 250); // held at 100
    EXPECT_EQ(dib.PaletteEntry(3), PixelRgb(200, 200, 200));
}

TEST(CDibBuffer, DrawsItsColoursThroughThePalette) {
    CDibBuffer dib;
    dib.Create(3, 2, 8);
    dib.SetPaletteEntry(1, 255, 0, 0);
    dib.SetPaletteEntry(2, 0, 0, 255);
    dib.Fill(1);
    dib.SetPixelIndex(2, 1, 2);
    test::RecordingDrawContext dc;
    dib.Draw(dc, 10, 20);
    ASSERT_EQ(dc.images.size(), 1u);
    EXPECT_EQ(dc.calls.back(), "image 10,20-13,22 from 0,0-3,2 copy 100");
    const Image& drawn = dc.images.back();
    EXPECT_EQ(drawn.Pixel(0, 0), PixelRgb(255, 0, 0));
    EXPECT_EQ(drawn.Pixel(2, 1), PixelRgb(0, 0, 255)); // bottom right
    EXPECT_EQ(drawn.Pixel(2, 0), PixelRgb(255, 0, 0));
    // A later change shows in the next draw.
    dib.SetPixelIndex(0, 0, 2);
    // The picture must be built from the current pixels at each draw, not kept from the first one.
    dib.Draw(dc, 0, 0);
    EXPECT_EQ(dc.images.back().Pixel(0, 0), PixelRgb(0, 0, 255));
}

TEST(CDibBuffer, OtherDepthsDrawTheirColours) {
    CDibBuffer mono;
    mono.Create(9, 1, 1);
    mono.SetPaletteEntry(1, 255, 255, 255);
    // The highest bit is the leftmost pixel, so 0x80 in the second byte is pixel 8 and pixel 7
    // stays at entry 0.
    mono.Bits()[1] = 0x80; // pixel 8
    test::RecordingDrawContext dc;
    mono.Draw(dc, 0, 0);
    EXPECT_EQ(dc.images.back().Pixel(8, 0), 0xFFFFFFu);
    EXPECT_EQ(dc.images.back().Pixel(7, 0), 0u);

    CDibBuffer nibble;
    nibble.Create(2, 1, 4);
    nibble.SetPaletteEntry(5, 1, 2, 3);
    // The high half of a byte is the left pixel: 0x05 gives index 0 for pixel 0 and index 5 for
    // pixel 1.
    nibble.Bits()[0] = 0x05; // second pixel
    nibble.Draw(dc, 0, 0);
    EXPECT_EQ(dc.images.back().Pixel(1, 0), PixelRgb(1, 2, 3));
    EXPECT_EQ(dc.images.back().Pixel(0, 0), 0u);

    CDibBuffer rgb;
    // At 24 bits there is no palette; the stored bytes are the colour itself.
    rgb.Create(1, 1, 24);
    rgb.Bits()[0] = 3; // blue, green, red
    rgb.Bits()[1] = 2;
    rgb.Bits()[2] = 1;
    rgb.Draw(dc, 0, 0);
    EXPECT_EQ(dc.images.back().Pixel(0, 0), PixelRgb(1, 2, 3));
}

} // namespace
} // namespace qv
