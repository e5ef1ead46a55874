#pragma once
// The drawing toolbox of the rich tooltip and the mark-up renderer: gradient
// and pattern fills, bitmaps, icons and cells of bitmap strips with colour
// effects, masks, soft shadows and per-pixel alpha, blends by a percentage,
// tiling, and styled rectangles and lines. Pixel work happens on 32-bit
// pictures in memory (0xAARRGGBB); what reaches a surface goes through its
// DrawContext. A shadow darkens what lies below by a black picture whose
// alpha is the darkening, so it needs nothing read back from the surface
// (and works on a translucent window as well as on a bitmap).
#include "controls/CDibBuffer.h"
#include "platform/DrawContext.h"
#include "platform/Image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

// Colour effect flags of CreateImageEffect, DrawBitmap and DrawIcon.
namespace ImageEffect {
enum : uint32_t {
    Grey = 0x1,
    Darken = 0x2,
    Lighten = 0x4,
    SingleColour = 0x8,
    Shadow = 0x100,     // DrawBitmap and DrawIcon only
    SoftShadow = 0x200, // DrawBitmap and DrawIcon only
    Invert = 0x8000,
};
} // namespace ImageEffect

// Line styles of DrawRectangle and DrawLine; any other value above 0 draws
// solid.
namespace LineStyle {
enum : int32_t { None = 0, Solid = 1, Dash = 2, Dot = 3, DashDot = 4, DashDotDot = 5, Double = 6 };
} // namespace LineStyle

// An icon: its colour picture, its mask (white where the icon is
// transparent, black where it shows) and its hot spot, which lies at the
// centre of an icon.
struct IconInfo {
    Image colour;
    Image mask;
    Point hotSpot;
};

// The icon of a picture: transparent where its alpha byte is 0 when it has
// alpha bytes, opaque everywhere otherwise.
IconInfo MakeIcon(const Image& picture);

class CDrawManager {
public:
    virtual ~CDrawManager() = default;

    // Fills the rectangle with effect 0 to 15 (solid, six gradients, nine
    // patterns; codes above 15 solid) from the begin, mid and end colours.
    void FillEffect(DrawContext& dc, uint32_t effect, const Rect& rect, Colour begin, Colour mid, Colour end,
                    uint8_t granularity, int32_t blendPercent);
    // 64 bands from one colour to the other along x (horizontal) or y.
    void DrawGradient(DrawContext& dc, const Rect& rect, Colour from, Colour to, bool horizontal);
    // Renders pattern effect 7 to 15 of the size into the DIB buffer.
    void FillPatternEffect(Size size, uint32_t effect, uint8_t granularity, int32_t blendPercent,
                           Colour begin, Colour mid, Colour end);
    // Tiles the source rectangle over the destination rectangle, row by row
    // within each column, the last tiles cut at the destination's right and
    // bottom. Nothing for a source width or height below 1.
    void MultipleCopy(Image& dst, int32_t x, int32_t y, int32_t width, int32_t height, const Image& src,
                      int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight);

    void DrawBitmap(DrawContext& dc, int32_t x, int32_t y, int32_t width, int32_t height, const Image* bitmap,
                    bool useMask, Colour maskColour, uint32_t effect, bool offsetOn, int32_t offsetX,
                    int32_t offsetY, int32_t shadowDepthX, int32_t shadowDepthY, Colour singleColour);
    void DrawIcon(DrawContext& dc, int32_t x, int32_t y, int32_t width, int32_t height, const IconInfo* icon,
                  uint32_t effect, bool offsetOn, int32_t offsetX, int32_t offsetY, int32_t shadowDepthX,
                  int32_t shadowDepthY, Colour singleColour);
    void DrawImageListItem(DrawContext& dc, int32_t x, int32_t y, int32_t width, int32_t height,
                           const Image* strip, int32_t index, int32_t cellWidth, int32_t cellHeight,
                           bool useMask, Colour maskColour, uint32_t effect, bool offsetOn, int32_t offsetX,
                           int32_t offsetY, int32_t shadowDepthX, int32_t shadowDepthY, Colour singleColour);
    // Darkens width x height at (x, y) by the mask's blue bytes: a pixel
    // keeps blue / 255 of its brightness, averaged over a depth x by depth y
    // box around it when soft.
    void DrawShadow(DrawContext& dc, int32_t x, int32_t y, int32_t width, int32_t height, const Image& mask,
                    bool soft, int32_t depthX, int32_t depthY);
    // The black picture of alpha 255 - 255 x factor that DrawShadow lays
    // over the area.
    static Image ShadowOverlay(int32_t width, int32_t height, const Image& mask, bool soft, int32_t depthX,
                               int32_t depthY);
    // The average of each value's depth x by depth y box (values outside the
    // picture count as 255), divided by 255: a factor from 0 to 1 a pixel.
    static std::vector<double> BoxBlur(int32_t width, int32_t height, const std::vector<uint8_t>& values,
                                       int32_t boxWidth, int32_t boxHeight);

    // A width x height copy of the bitmap with the colour effects applied;
    // pixels of the mask colour become black (white with Invert). Sets the
    // alpha flag when a pixel has a non-zero alpha byte. Empty for a size
    // below 1.
    Image CreateImageEffect(const Image& bitmap, int32_t width, int32_t height, uint32_t effect, bool useMask,
                            Colour maskColour, Colour singleColour);

    // The source laid over the destination with the percent of opacity (100
    // or more: a plain copy; 0: nothing).
    void AlphaBitBlt(DrawContext& dc, int32_t x, int32_t y, int32_t width, int32_t height, const Image& src,
                     int32_t srcX, int32_t srcY, int32_t percent);
    // The source laid over the destination by each pixel's alpha byte.
    void AlphaChannelBitBlt(DrawContext& dc, int32_t x, int32_t y, int32_t width, int32_t height,
                            const Image& src, int32_t srcX, int32_t srcY);

    // The left and top sides in the first colour, the right and bottom sides
    // in the second, on the rectangle inset by width / 2; Double adds the
    // same path 2 x width further in.
    void DrawRectangle(DrawContext& dc, const Rect& rect, Colour leftTop, Colour rightBottom,
                       int32_t lineStyle, int32_t lineWidth);
    void DrawLine(DrawContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour,
                  int32_t lineStyle, int32_t lineWidth);

    // Twice the hot spot; (0, 0) without an icon.
    static Size GetIconSize(const IconInfo* icon);
    static Size GetBitmapSize(const Image* bitmap);
    // The icon stretched to the size; nothing without a picture.
    static std::optional<IconInfo> StretchIcon(const IconInfo& icon, int32_t width, int32_t height);

    // Colour functions on 0x00RRGGBB pixel values; results carry no alpha.
    static uint32_t GrayColor(uint32_t c);
    static uint32_t InvertColor(uint32_t c);
    static uint32_t DarkenColor(uint32_t c, double factor);
    static uint32_t LightenColor(uint32_t c, double factor);
    static uint32_t MixColors(uint32_t a, double factorA, uint32_t b, double factorB);
    // A colour (0x00BBGGRR) as a pixel value (0x00RRGGBB).
    static uint32_t ColourToPixel(Colour c) { return PixelRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

    // Set when the last picture made by CreateImageEffect had alpha bytes.
    bool HasAlpha() const { return m_alpha; }
    CDibBuffer& DibBuffer() { return m_dib; }

    // The pattern noise comes from this generator (0 to 32767 a call); a
    // new manager starts from seed 1.
    int32_t Rand();
    void SeedRand(uint32_t seed) { m_seed = seed; }

private:
    // Draws the image where the mask is black and, elsewhere, its non-black
    // pixels (the mask-and, image-or pair of block transfers); by alpha when
    // the alpha flag is set.
    void BlitMasked(DrawContext& dc, int32_t x, int32_t y, const Image& mask, const Image& image);

    CDibBuffer m_dib;
    bool m_alpha = false;
    uint32_t m_seed = 1;
};

} // namespace qv
