// Pictures in memory: copies of parts, stretching and block copies cut at
// both pictures' edges.
#include "platform/Image.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A picture whose every pixel names its own position.
Image Numbered(int32_t w, int32_t h) {
    Image image(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image.SetPixel(x, y, uint32_t(y * 100 + x));
    return image;
}

TEST(Image, SizeFillAndAlphaBytes) {
    EXPECT_TRUE(Image(0, 5).IsEmpty());
    EXPECT_TRUE(Image(5, -1).IsEmpty());
    Image image(3, 2, PixelRgb(1, 2, 3));
    EXPECT_EQ(image.Pixel(2, 1), 0x010203u);
    EXPECT_EQ(image.RowBytes(), 12);
    EXPECT_FALSE(image.HasAlphaBytes());
    // PixelRgb leaves the top byte zero, so a single pixel with a bit set there is enough to
    // change the answer.
    image.SetPixel(1, 1, 0x01000000u);
    EXPECT_TRUE(image.HasAlphaBytes());
}

TEST(Image, CopyOfAPartIsCutToThePicture) {
    const Image image = Numbered(4, 3);
    // The rectangle is cut to {2, 1, 4, 3}, so the part's (0, 0) is the picture's (2, 1): 1 * 100
    // + 2 = 102.
    const Image part = CopyImageRect(image, {2, 1, 9, 9});
    ASSERT_EQ(part.GetSize(), (Size{2, 2}));
    EXPECT_EQ(part.Pixel(0, 0), 102u);
    EXPECT_EQ(part.Pixel(1, 1), 203u);
    // The rectangle starts at column 4 of a picture 4 wide, so no column is left.
    EXPECT_TRUE(CopyImageRect(image, {4, 0, 6, 3}).IsEmpty());
}

TEST(Image, StretchTakesThePixelUnderEachTarget) {
    const Image image = Numbered(2, 2);
    const Image big = StretchImage(image, 4, 3);
    ASSERT_EQ(big.GetSize(), (Size{4, 3}));
    EXPECT_EQ(big.Pixel(0, 0), 0u);
    EXPECT_EQ(big.Pixel(1, 0), 0u);
    EXPECT_EQ(big.Pixel(2, 0), 1u);
    EXPECT_EQ(big.Pixel(3, 2), 101u);
    // Source positions round down: row 1 * 2 / 3 = 0. Sampling at pixel centres would reach row 1
    // and give 100.
    EXPECT_EQ(big.Pixel(0, 1), 0u);
    const Image small = StretchImage(Numbered(4, 4), 2, 2);
    EXPECT_EQ(small.Pixel(1, 1), 202u);
    EXPECT_TRUE(StretchImage(image, 0, 3).IsEmpty());
}

TEST(Image, BlockCopyIsCutAtBothEdges) {
    struct Case {
        const char* name;
        int32_t x, y;
        Rect source;
        Point probe;       // a target pixel
        uint32_t expected; // its value afterwards
    };
    // A cut on one side must shift the other by as much: with the target at x = -1, source column
    // 0 falls off and target column 0 takes source column 1.
    const Case cases[] = {
        {"inside", 1, 1, {0, 0, 2, 2}, {2, 2}, 101},
        {"target left of the picture", -1, 0, {0, 0, 3, 1}, {0, 0}, 1},
        {"source left of its picture", 0, 0, {-1, 0, 2, 1}, {1, 0}, 0},
        {"past the right edge", 4, 0, {0, 0, 3, 1}, {4, 0}, 0},
    };
    for (const Case& c : cases) {
        // Numbered never gives the fill value, so an expected 0 proves that the pixel was copied.
        Image target(5, 3, 0xEEEEEEEEu);
        CopyPixels(target, c.x, c.y, Numbered(4, 3), c.source);
        EXPECT_EQ(target.Pixel(c.probe.x, c.probe.y), c.expected) << c.name;
    }
    // Nothing is written outside the cut area.
    Image target(5, 3, 0xEEEEEEEEu);
    // Only columns 3 and 4 of row 2 lie in the target, so (4, 2) takes source (1, 0).
    CopyPixels(target, 3, 2, Numbered(4, 3), {0, 0, 4, 3});
    EXPECT_EQ(target.Pixel(2, 2), 0xEEEEEEEEu);
    EXPECT_EQ(target.Pixel(4, 2), 1u);
    EXPECT_EQ(target.Pixel(4, 1), 0xEEEEEEEEu);
}

} // namespace
} // namespace qv
