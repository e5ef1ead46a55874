/*
 * Turns fills, pictures, icons, shadows and lines into calls on a DrawContext, doing the pixel
 * work beforehand in memory pictures or in the indexed buffer m_dib. A strip cell is cut out and
 * drawn as a bitmap; bitmaps and icons are scaled, recoloured by CreateImageEffect, given an
 * optional shadow and laid down by BlitMasked. FillEffect paints gradients band by band, but
 * renders its patterns as palette indices into m_dib first. Two fields carry state between calls:
 * m_alpha, which CreateImageEffect sets without clearing, so the drawing methods reset it first,
 * and m_seed, which Rand advances on each call.
 */
#include "controls/CDrawManager.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// White with a zero alpha byte: it marks the transparent pixels of an icon mask and the undarkened
// surround of a soft shadow.
constexpr uint32_t kWhitePixel = 0x00FFFFFFu;

// The narrowing to a byte drops the higher channels, so an alpha byte does no harm: 0xFF102030
// gives 0x10 here, 0x20 from G and 0x30 from B.
uint8_t R(uint32_t p) {
    return uint8_t(p >> 16);
}
uint8_t G(uint32_t p) {
    return uint8_t(p >> 8);
}
uint8_t B(uint32_t p) {
    return uint8_t(p);
}

// Double falls to the default and gets a solid pen; its second line is drawn by DrawRectangle and
// DrawLine themselves.
PenStyle PenStyleOf(int32_t lineStyle) {
    switch (lineStyle) {
    case LineStyle::Dash:
        return PenStyle::Dash;
    case LineStyle::Dot:
        return PenStyle::Dot;
    case LineStyle::DashDot:
        return PenStyle::DashDot;
    case LineStyle::DashDotDot:
        return PenStyle::DashDotDot;
    default:
        return PenStyle::Solid;
    }
}

// The cube of t over 128 twice, truncating towards zero.
int32_t Cube(int32_t t) {
    // The callers pass t from -127 to 128, so the product stays near two million and fits: -127
    // gives -2048383 / 16384 = -125.
    return t * t * t / 16384;
}

} // namespace

IconInfo MakeIcon(const Image& picture) {
    IconInfo icon;
    icon.colour = picture;
    // The mask starts black, which means shown everywhere. Only pixels with alpha 0 turn white
    // below; partly transparent ones still count as shown.
    icon.mask = Image(picture.Width(), picture.Height(), 0);
    if (picture.HasAlphaBytes())
        for (int32_t y = 0; y < picture.Height(); ++y)
            for (int32_t x = 0; x < picture.Width(); ++x)
                if (AlphaOfPixel(picture.Pixel(x, y)) == 0) icon.mask.SetPixel(x, y, kWhitePixel);
    // GetIconSize and StretchIcon derive the icon's size by doubling this point, so it must stay
    // at the centre. An odd width is rounded down: 17 gives 8 and reads back as 16.
    icon.hotSpot = {picture.Width() / 2, picture.Height() / 2};
    return icon;
}

int32_t CDrawManager::Rand() {
    // The unsigned product wraps modulo 2 to the 32nd, which the generator relies on. Seed 1
    // becomes 2745024, and its bits 16 to 30 give 41 as the first result.
    m_seed = m_seed * 214013u + 2531011u;
    return int32_t((m_seed >> 16) & 0x7FFF);
}

// Colour functions.

uint32_t CDrawManager::GrayColor(uint32_t c) {
    // The weighted sum is truncated, not rounded: pure red gives 76.245, hence 0x4C4C4C.
    const auto v = uint32_t(0.299 * R(c) + 0.587 * G(c) + 0.114 * B(c));
    return (v << 16) | (v << 8) | v;
}

uint32_t CDrawManager::InvertColor(uint32_t c) {
    return PixelRgb(255 - R(c), 255 - G(c), 255 - B(c));
}

uint32_t CDrawManager::DarkenColor(uint32_t c, double factor) {
    // The factor is the share of brightness kept: 200 at 0.75 becomes 150. A factor outside the
    // range leaves the colour as it is, apart from clearing the alpha byte.
    if (factor >= 0 && factor < 1)
        return PixelRgb(uint8_t(R(c) * factor), uint8_t(G(c) * factor), uint8_t(B(c) * factor));
    return c & 0x00FFFFFFu;
}

uint32_t CDrawManager::LightenColor(uint32_t c, double factor) {
    if (factor > 0 && factor <= 1) {
        // The factor is the share added, held at 255: with 0.25, 200 becomes 250 and 220 would be
        // 275 but stops at 255. Black stays black, since the change is a product.
        const auto up = [factor](uint8_t v) { return uint8_t(std::min(255.0, v * (1 + factor))); };
        return PixelRgb(up(R(c)), up(G(c)), up(B(c)));
    }
    return c & 0x00FFFFFFu;
}

// The factors are independent weights and need not add up to 1: 200 at 0.5 with 100 at 0.25 gives
// 125.
uint32_t CDrawManager::MixColors(uint32_t a, double factorA, uint32_t b, double factorB) {
    // Factors that add up to more than 1 would overflow a byte: the sum is
    // held at 255 rather than wrapped.
    const auto mix = [&](uint8_t x, uint8_t y) {
        return uint8_t(std::clamp(x * factorA + y * factorB, 0.0, 255.0));
    };
    return PixelRgb(mix(R(a), R(b)), mix(G(a), G(b)), mix(B(a), B(b)));
}

// Fills.

void CDrawManager::DrawGradient(DrawContext& dc, const Rect& rect, Colour from, Colour to, bool horizontal) {
    const int32_t start = horizontal ? rect.left : rect.top;
    const int32_t size = horizontal ? rect.Width() : rect.Height();
    for (int32_t i = 0; i < 64; ++i) {
        // Both edges come from the full size rather than from a rounded band width, so
        // neighbouring bands share an edge and the last one ends exactly at the far side. A size
        // of 100 gives bands 0 to 1, 1 to 3 and so on.
        const int32_t a = start + i * size / 64;
        const int32_t b = start + (i + 1) * size / 64;
        // Below 64 pixels some bands have no width: at size 10 the first runs from 0 to 0.
        if (a == b) continue;
        // The first band is exactly the from colour, while the last stops one step short of the
        // other: from 0 to 255 it is 255 * 63 / 64 = 251.
        const auto channel = [i](uint8_t f, uint8_t t) { return uint8_t((f * (64 - i) + t * i) / 64); };
        const Colour c = Rgb(channel(RedOf(from), RedOf(to)), channel(GreenOf(from), GreenOf(to)),
                             channel(BlueOf(from), BlueOf(to)));
        dc.FillRect(horizontal ? Rect{a, rect.top, b, rect.bottom} : Rect{rect.left, a, rect.right, b}, c);
    }
}

void CDrawManager::FillEffect(DrawContext& dc, uint32_t effect, const Rect& rect, Colour begin, Colour mid,
                              Colour end, uint8_t granularity, int32_t blendPercent) {
    if (rect.IsEmpty()) return;
    // Both halves of a split gradient use this same edge, so an odd size leaves no gap; the second
    // half takes the extra pixel.
    const int32_t halfX = rect.left + rect.Width() / 2;
    const int32_t halfY = rect.top + rect.Height() / 2;
    switch (effect) {
    case 1:
        DrawGradient(dc, rect, begin, end, true);
        return;
    case 2:
        DrawGradient(dc, rect, begin, end, false);
        return;
    // Effects 3 and 4 mirror one gradient, so the end colour lies in the middle and the begin
    // colour at both sides. Effects 5 and 6 go from begin to end by way of mid instead.
    case 3:
        DrawGradient(dc, {rect.left, rect.top, halfX, rect.bottom}, begin, end, true);
        DrawGradient(dc, {halfX, rect.top, rect.right, rect.bottom}, end, begin, true);
        return;
    case 4:
        DrawGradient(dc, {rect.left, rect.top, rect.right, halfY}, begin, end, false);
        DrawGradient(dc, {rect.left, halfY, rect.right, rect.bottom}, end, begin, false);
        return;
    case 5:
        DrawGradient(dc, {rect.left, rect.top, halfX, rect.bottom}, begin, mid, true);
        DrawGradient(dc, {halfX, rect.top, rect.right, rect.bottom}, mid, end, true);
        return;
    case 6:
        DrawGradient(dc, {rect.left, rect.top, rect.right, halfY}, begin, mid, false);
        DrawGradient(dc, {rect.left, halfY, rect.right, rect.bottom}, mid, end, false);
        return;
    default:
        break;
    }
    if (effect >= 7 && effect <= 15) {
        // The pattern is rendered anew on each call from the running generator, so repeated fills
        // can differ in their grain unless SeedRand is called before each.
        FillPatternEffect({rect.Width(), rect.Height()}, effect, granularity, blendPercent, begin, mid, end);
        m_dib.Draw(dc, rect.left, rect.top);
        return;
    }
    dc.FillRect(rect, begin);
}

void CDrawManager::FillPatternEffect(Size size, uint32_t effect, uint8_t granularity, int32_t blendPercent,
                                     Colour begin, Colour mid, Colour end) {
    const int32_t w = size.cx;
    const int32_t h = size.cy;
    // One byte a pixel: the patterns below write only palette indices, and the palette set up next
    // decides the colours.
    if (!m_dib.Create(w, h, 8)) return;

    // Palette: end colour at 0 through the mid colour near 128 to the begin
    // colour at 255.
    const auto blend = [](uint8_t a, uint8_t b, int32_t i) { return uint8_t((a * (128 - i) + b * i) / 128); };
    for (int32_t i = 0; i <= 128; ++i)
        m_dib.SetPaletteEntry(i, blend(RedOf(end), RedOf(mid), i), blend(GreenOf(end), GreenOf(mid), i),
                              blend(BlueOf(end), BlueOf(mid), i));
    // The first step rewrites entry 128, so that the last one, 127 + 128, lands on entry 255 with
    // the pure begin colour.
    for (int32_t j = 1; j <= 128; ++j)
        m_dib.SetPaletteEntry(127 + j, blend(RedOf(mid), RedOf(begin), j),
                              blend(GreenOf(mid), GreenOf(begin), j), blend(BlueOf(mid), BlueOf(begin), j));
    // This has to follow both loops, which between them overwrite all 256 entries.
    m_dib.BlendPalette(begin, blendPercent);

    // The bevel of effect 14 divides by w / 6 and h * h / 4, the strokes of
    // effect 15 by 32767 / w and 32767 / h: where those are 0 the pattern has
    // no shape, and the rectangle is filled with the begin colour (entry 255).
    const bool shapeless = (effect == 14 && (w < 6 || h < 2)) || (effect == 15 && (w > 32767 || h > 32767));
    if (shapeless) {
        m_dib.Fill(255);
        return;
    }

    const int32_t gran = granularity;
    // At least 1, because granularity 0 would otherwise divide by zero on the next line.
    const int32_t q = std::max(1, 2 * gran);
    const int32_t noiseStep = 32767 / q;
    // Noise is centred on 0. Granularity 10 gives q = 20 and a step of 1638, so Rand() / 1638 runs
    // from 0 to 20 and the result from -10 to 10.
    const auto noise = [&]() { return Rand() / noiseStep - gran; };
    // Keeps a margin of gran levels at both ends for the noise. With granularity 10 the range is
    // 235, so the ramps run from 10 to 245 before noise of up to 10 either way. It is positive up
    // to granularity 127.
    const int32_t range = 255 - 2 * gran;
    const int32_t half = range / 2;
    uint8_t* bits = m_dib.Bits();
    const int32_t rowBytes = m_dib.RowBytes();
    // Row r counts in storage order: r = 0 is the bottom row.
    const auto pixel = [&](int32_t x, int32_t r) -> uint8_t& {
        // Rows are stepped by the buffer's own row length, which need not equal the width.
        return bits[size_t(r) * size_t(rowBytes) + size_t(x)];
    };
    // The cube keeps a broad middle near index 128 and changes quickly towards the edges. With
    // granularity 28, t = 0 gives 128 and t = -127 gives -125 * 100 / 128 + 128 = 31.
    const auto bump = [&](int32_t t) { return Cube(t) * (128 - gran) / 128 + 128; };

    switch (effect) {
    case 7:
        for (int32_t r = 0; r < h; ++r)
            for (int32_t x = 0; x < w; ++x)
                pixel(x, r) = uint8_t(128 + noise());
        break;
    // Each axis contributes half the range, giving a diagonal ramp: low indices (end colour) at
    // the bottom right, high ones (begin colour) at the top left.
    case 8:
        for (int32_t r = 0; r < h; ++r)
            for (int32_t x = 0; x < w; ++x)
                pixel(x, r) = uint8_t(gran + half * (w - x) / w + half * r / h + noise());
        break;
    case 9:
        for (int32_t r = 0; r < h; ++r)
            for (int32_t x = 0; x < w; ++x)
                pixel(x, r) = uint8_t(gran + range * r / h + noise());
        break;
    // Counting w - x puts the high indices, and so the begin colour, on the left.
    case 10:
        for (int32_t r = 0; r < h; ++r)
            for (int32_t x = 0; x < w; ++x)
                pixel(x, r) = uint8_t(gran + range * (w - x) / w + noise());
        break;
    case 11:
        for (int32_t r = 0; r < h; ++r) {
            // The curve depends on the row alone, so it is worked out once per row; only the noise
            // differs from pixel to pixel.
            const int32_t v = bump(255 * r / h - 127);
            for (int32_t x = 0; x < w; ++x)
                pixel(x, r) = uint8_t(v + noise());
        }
        break;
    case 12:
        for (int32_t r = 0; r < h; ++r)
            for (int32_t x = 0; x < w; ++x)
                pixel(x, r) = uint8_t(bump(255 * (w - x) / w - 127) + noise());
        break;
    case 13:
        for (int32_t r = 0; r < h; ++r) {
            const int32_t a = Cube(255 * r / h - 127);
            for (int32_t x = 0; x < w; ++x) {
                const int32_t b = Cube(255 * (w - x) / w - 127);
                // Two cubes add up here and can leave the byte range, hence the limits below. With
                // granularity 28 and both cubes at 100 this is 156 + 128 = 284, held at 227 so
                // that the noise still has room.
                int32_t v = (a + b) * (128 - gran) / 128 + 128;
                if (v < gran) v = gran;
                if (v > 255 - gran) v = 255 - gran;
                pixel(x, r) = uint8_t(v + noise());
            }
        }
        break;
    case 14: {
        for (int32_t r = 0; r < h; ++r) {
            const int32_t v = Cube(255 * r / h - 127) * (64 - gran) * 2 / 128 + 128;
            for (int32_t x = 0; x < w; ++x)
                pixel(x, r) = uint8_t(v + noise());
        }
        // The widest extent of the bevel, a sixth of the width but at most 16. The shapeless test
        // above guarantees that l and n are not 0.
        const int32_t l = std::min(w / 6, 16);
        const int32_t n = h * h / 4;
        for (int32_t k = 0; k < h; ++k) {
            // A parabola over the rows: the bevel is l wide at the middle row and narrows to
            // nothing at top and bottom. For 60 by 40, l is 10 and n is 400; row 20 gives m = 20,
            // so the bevel covers x below 10 and above 50, while row 0 gives m = 30.
            const int32_t m = (k * l - (h / 2) * l) * (k - h / 2) / n - l + w / 2;
            for (int32_t x = 0; x < w; ++x) {
                const int32_t d = x - w / 2;
                uint8_t& p = pixel(x, k);
                // The right bevel falls towards the end colour at the edge and the left one rises
                // towards the begin colour. Pixels between them keep the ramp written above.
                if (d > m)
                    p = uint8_t(128 * (w - x) / l + gran);
                else if (m + d < 0)
                    p = uint8_t((255 - gran) - 128 * x / l);
                p = uint8_t(p + noise());
            }
        }
        break;
    }
    case 15: {
        // The strokes touch only some pixels, and the last loop adds to whatever index is there,
        // so the buffer must start from a known value.
        m_dib.Fill(0);
        for (int32_t i = 0; i < 200; ++i) {
            const int32_t x = Rand() / (32767 / w);
            const int32_t y = Rand() / (32767 / h);
            // A stroke is at most about half the shorter side long.
            const int32_t length = Rand() / (32767 / std::min(w, h)) / 2;
            // An index from 0 to 40, since 32767 / 819 is 40; the shading below reserves 40 levels
            // for it.
            const auto index = uint8_t(Rand() / 819);
            for (int32_t k = 0; k < length; ++k) {
                if (x - k > 0 && y + k < h) m_dib.SetPixelIndex(x - k, y + k, index);
                if (x + k < w && y - k > 0) m_dib.SetPixelIndex(w - x + k, y - k, index);
            }
        }
        // Splits what the strokes leave of the range between the two axes. With granularity 10
        // this is (235 - 40) / 2 = 97, so stroke, shading and grain add up to at most 40 + 97 + 97
        // + 20 = 254. The grain here is not centred: it runs from 0 to 20.
        const int32_t shade = (range - 40) / 2;
        for (int32_t r = 0; r < h; ++r)
            for (int32_t x = 0; x < w; ++x) {
                uint8_t& p = pixel(x, r);
                p = uint8_t(p + shade * r / h + shade * (w - x) / w);
                p = uint8_t(p + Rand() / noiseStep);
            }
        break;
    }
    default:
        break;
    }
}

void CDrawManager::MultipleCopy(Image& dst, int32_t x, int32_t y, int32_t width, int32_t height,
                                const Image& src, int32_t srcX, int32_t srcY, int32_t srcWidth,
                                int32_t srcHeight) {
    // Without this the loops below would not advance.
    if (srcWidth <= 0 || srcHeight <= 0) return;
    for (int32_t tx = x; tx < x + width; tx += srcWidth) {
        // The last column is narrowed to fit: a width of 25 with tiles of 10 copies 10, 10 and 5.
        const int32_t w = std::min(srcWidth, x + width - tx);
        for (int32_t ty = y; ty < y + height; ty += srcHeight) {
            const int32_t h = std::min(srcHeight, y + height - ty);
            CopyPixels(dst, tx, ty, src, {srcX, srcY, srcX + w, srcY + h});
        }
    }
}

// Images.

Image CDrawManager::CreateImageEffect(const Image& bitmap, int32_t width, int32_t height, uint32_t effect,
                                      bool useMask, Colour maskColour, Colour singleColour) {
    Image out(width, height, 0);
    if (out.IsEmpty()) return out;
    // Nothing is scaled here, so callers stretch the picture beforehand; any area the bitmap does
    // not cover stays zero.
    CopyPixels(out, 0, 0, bitmap, bitmap.Bounds());
    const uint32_t mask = ColourToPixel(maskColour);
    const uint32_t single = ColourToPixel(singleColour);
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = out.Row(y);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = row[x];
            // The flag is only raised, never lowered, so it also reflects earlier pictures unless
            // the caller clears it first.
            if (c >> 24) m_alpha = true;
            uint32_t d = 0;
            // The comparison ignores the alpha byte. A pixel of the mask colour skips the colour
            // effects and stays 0.
            if (!(useMask && (c & 0x00FFFFFFu) == mask)) {
                d = (effect & ImageEffect::Grey) ? GrayColor(c) : (c & 0x00FFFFFFu);
                // The effects run in this order and do not cancel out: with both flags 200 becomes
                // 150, then 187. A single colour replaces whatever came before.
                if (effect & ImageEffect::Darken) d = DarkenColor(d, 0.75);
                if (effect & ImageEffect::Lighten) d = LightenColor(d, 0.25);
                if (effect & ImageEffect::SingleColour) d = single;
            }
            // Invert also reaches the masked pixels, turning their black to white. Together with a
            // white single colour this yields a mask: white where the mask colour was, black
            // elsewhere.
            if (effect & ImageEffect::Invert) d = InvertColor(d);
            row[x] = (c & 0xFF000000u) | d;
        }
    }
    return out;
}

void CDrawManager::BlitMasked(DrawContext& dc, int32_t x, int32_t y, const Image& mask, const Image& image) {
    // With alpha bytes the picture carries its own transparency, and the mask is not consulted.
    if (m_alpha) {
        AlphaChannelBitBlt(dc, x, y, image.Width(), image.Height(), image, 0, 0);
        return;
    }
    // Where the mask is black the and-transfer clears the surface and the
    // or-transfer puts the image there; elsewhere the surface stays and only
    // the image's non-black pixels are laid on it (white ones exactly; other
    // colours would mix with the surface and are laid on solid).
    Image overlay(image.Width(), image.Height(), 0);
    for (int32_t row = 0; row < image.Height(); ++row)
        for (int32_t col = 0; col < image.Width(); ++col) {
            const uint32_t colour = image.Pixel(col, row) & 0x00FFFFFFu;
            // A pixel beyond the mask's bounds does not count as shown, so it is laid down only if
            // it is not black.
            const bool shown =
                col < mask.Width() && row < mask.Height() && (mask.Pixel(col, row) & 0x00FFFFFFu) == 0;
            if (shown || colour != 0) overlay.SetPixel(col, row, 0xFF000000u | colour);
        }
    dc.DrawImage(overlay, {x, y}, ImageBlend::AlphaChannel);
}

void CDrawManager::DrawBitmap(DrawContext& dc, int32_t x, int32_t y, int32_t width, int32_t height,
                              const Image* bitmap, bool useMask, Colour maskColour, uint32_t effect,
                              bool offsetOn, int32_t offsetX, int32_t offsetY, int32_t shadowDepthX,
                              int32_t shadowDepthY, Colour singleColour) {
    // Cleared before the argument checks, so HasAlpha reports false after a call that draws
    // nothing.
    m_alpha = false;
    if (!bitmap || bitmap->IsEmpty() || width <= 0 || height <= 0) return;
    // Scaling comes first, so the mask colour is compared with the scaled pixels, and mask, image
    // and shadow share one size.
    const Image copy = StretchImage(*bitmap, width, height);
    const Image mask = CreateImageEffect(copy, width, height, ImageEffect::Invert | ImageEffect::SingleColour,
                                         useMask, maskColour, Rgb(255, 255, 255));
    const Image image = CreateImageEffect(copy, width, height, effect, useMask, maskColour, singleColour);
    int32_t at_x = x, at_y = y;
    if (offsetOn) {
        // With a shadow flag the offset moves the shadow and the picture stays at (x, y); without
        // one it moves the picture. A shadow flag has no effect while offsetOn is false.
        if (effect & (ImageEffect::Shadow | ImageEffect::SoftShadow)) {
            // Inverted here and again by CreateImageEffect, so the shape ends up in the single
            // colour itself and the rest in white, which darkens nothing. The blue byte sets the
            // strength: 64 keeps 64 / 255 of the brightness.
            const uint32_t inverted = InvertColor(ColourToPixel(singleColour));
            const Image shadow =
                CreateImageEffect(copy, width, height, ImageEffect::Invert | ImageEffect::SingleColour,
                                  useMask, maskColour, Rgb(R(inverted), G(inverted), B(inverted)));
            DrawShadow(dc, x + offsetX, y + offsetY, width, height, shadow,
                       (effect & ImageEffect::SoftShadow) != 0, shadowDepthX, shadowDepthY);
        } else {
            at_x = x + offsetX;
            at_y = y + offsetY;
        }
    }
    BlitMasked(dc, at_x, at_y, mask, image);
}

void CDrawManager::DrawIcon(DrawContext& dc, int32_t x, int32_t y, int32_t width, int32_t height,
                            const IconInfo* icon, uint32_t effect, bool offsetOn, int32_t offsetX,
                            int32_t offsetY, int32_t shadowDepthX, int32_t shadowDepthY,
                            Colour singleColour) {
    m_alpha = false;
    if (!icon || width <= 0 || height <= 0) return;
    // Owns the scaled icon that use may point to, so it has to live until the last drawing call.
    std::optional<IconInfo> stretched;
    const IconInfo* use = icon;
    if (GetIconSize(icon) != Size{width, height}) {
        stretched = StretchIcon(*icon, width, height);
        if (!stretched) return;
        use = &*stretched;
    }
    const Colour white = Rgb(255, 255, 255);
    const Colour black = Rgb(0, 0, 0);
    // With a single colour the icon's shape (its mask) is painted; otherwise
    // its colours, black counting as transparent.
    const Image image =
        (effect & ImageEffect::SingleColour)
            ? CreateImageEffect(use->mask, width, height, effect, true, white, singleColour)
            : CreateImageEffect(use->colour, width, height, effect, true, black, singleColour);
    // Saved because making the shadow calls CreateImageEffect on the mask, whose alpha bytes could
    // raise the flag. BlitMasked must go by the picture alone.
    const bool alpha = m_alpha;
    int32_t at_x = x, at_y = y;
    if (offsetOn) {
        if (effect & (ImageEffect::Shadow | ImageEffect::SoftShadow)) {
            const uint32_t inverted = InvertColor(ColourToPixel(singleColour));
            const Image shadow =
                CreateImageEffect(use->mask, width, height, ImageEffect::Invert | ImageEffect::SingleColour,
                                  true, white, Rgb(R(inverted), G(inverted), B(inverted)));
            DrawShadow(dc, x + offsetX, y + offsetY, width, height, shadow,
                       (effect & ImageEffect::SoftShadow) != 0, shadowDepthX, shadowDepthY);
        } else {
            at_x = x + offsetX;
            at_y = y + offsetY;
        }
    }
    m_alpha = alpha;
    BlitMasked(dc, at_x, at_y, use->mask, image);
}

void CDrawManager::DrawImageListItem(DrawContext& dc, int32_t x, int32_t y, int32_t width, int32_t height,
                                     const Image* strip, int32_t index, int32_t cellWidth, int32_t cellHeight,
                                     bool useMask, Colour maskColour, uint32_t effect, bool offsetOn,
                                     int32_t offsetX, int32_t offsetY, int32_t shadowDepthX,
                                     int32_t shadowDepthY, Colour singleColour) {
    // The cell sizes are divisors below, so zero has to be turned away here.
    if (!strip || cellWidth <= 0 || cellHeight <= 0) return;
    const int32_t perRow = strip->Width() / cellWidth;
    const int32_t rows = strip->Height() / cellHeight;
    // Only whole cells count. A strip narrower than a cell has none, so this also keeps perRow = 0
    // away from the division below.
    if (index < 0 || index >= perRow * rows) return;
    // Cells are numbered left to right, then down: in a strip of 64 by 32 with cells of 16, index
    // 5 lies at left 16, top 16.
    const int32_t left = (index % perRow) * cellWidth;
    const int32_t top = (index / perRow) * cellHeight;
    const Image cell = CopyImageRect(*strip, {left, top, left + cellWidth, top + cellHeight});
    DrawBitmap(dc, x, y, width, height, &cell, useMask, maskColour, effect, offsetOn, offsetX, offsetY,
               shadowDepthX, shadowDepthY, singleColour);
}

// Shadows.

std::vector<double> CDrawManager::BoxBlur(int32_t width, int32_t height, const std::vector<uint8_t>& values,
                                          int32_t boxWidth, int32_t boxHeight) {
    // The result has one factor for each pixel, row by row, and stays all zero for a box below 1.
    // The values must hold width * height bytes in the same order.
    std::vector<double> out(size_t(std::max(0, width)) * size_t(std::max(0, height)));
    if (out.empty() || boxWidth < 1 || boxHeight < 1) return out;
    // The picture is thought of as padded so that each pixel has a full box: a box 5 wide adds 2
    // columns on the left and 4 in all.
    const int32_t padX = (boxWidth - 1) / 2;
    const int32_t padY = (boxHeight - 1) / 2;
    const int32_t pw = width + boxWidth - 1;
    const int32_t ph = height + boxHeight - 1;
    const auto value = [&](int32_t px, int32_t py) -> int32_t {
        const int32_t x = px - padX, y = py - padY;
        if (x < 0 || x >= width || y < 0 || y >= height) return 255;
        return values[size_t(y) * size_t(width) + size_t(x)];
    };
    // Running sums along each padded row, then down each column of those.
    std::vector<int64_t> rowSums(size_t(width) * size_t(ph));
    for (int32_t py = 0; py < ph; ++py) {
        int64_t sum = 0;
        for (int32_t px = 0; px < boxWidth; ++px)
            sum += value(px, py);
        for (int32_t x = 0; x < width; ++x) {
            rowSums[size_t(py) * size_t(width) + size_t(x)] = sum;
            // Slides the box by adding the entering value and dropping the leaving one, so the
            // cost per pixel does not grow with the box. The test stops at the end of the padded
            // row, where nothing more enters.
            if (x + boxWidth < pw) sum += value(x + boxWidth, py) - value(x, py);
        }
    }
    // The number of values in the box times 255, so a box full of 255 gives exactly 1.
    const double divisor = double(boxWidth) * boxHeight * 255.0;
    for (int32_t x = 0; x < width; ++x) {
        int64_t sum = 0;
        for (int32_t py = 0; py < boxHeight; ++py)
            sum += rowSums[size_t(py) * size_t(width) + size_t(x)];
        for (int32_t y = 0; y < height; ++y) {
            out[size_t(y) * size_t(width) + size_t(x)] = double(sum) / divisor;
            if (y + boxHeight < ph)
                sum += rowSums[size_t(y + boxHeight) * size_t(width) + size_t(x)] -
                       rowSums[size_t(y) * size_t(width) + size_t(x)];
        }
    }
    return out;
}

Image CDrawManager::ShadowOverlay(int32_t width, int32_t height, const Image& mask, bool soft, int32_t depthX,
                                  int32_t depthY) {
    Image section(width, height, 0);
    if (section.IsEmpty()) return section;
    std::vector<double> factors(size_t(width) * size_t(height));
    if (soft) {
        // Odd depths centre the box on its pixel.
        depthX = std::max(0, depthX);
        depthY = std::max(0, depthY);
        // Depth 4 becomes 5 and 0 becomes 1, so a zero depth still has a valid box of one pixel.
        if (depthX % 2 == 0) ++depthX;
        if (depthY % 2 == 0) ++depthY;
        section.Fill(kWhitePixel);
        // The mask is shrunk so that the blurred edge fades out inside the area: width 40 with
        // depth 5 leaves 35, placed 2 from the left with 3 free on the right.
        const Image shrunk = StretchImage(mask, width - depthX, height - depthY);
        CopyPixels(section, depthX / 2, depthY / 2, shrunk, shrunk.Bounds());
        std::vector<uint8_t> blue(factors.size());
        for (size_t i = 0; i < blue.size(); ++i)
            blue[i] = uint8_t(section.Bits()[i]);
        factors = BoxBlur(width, height, blue, depthX, depthY);
    } else {
        // The section starts out black, so anything the mask does not cover would be darkened
        // fully; the mask should fill the whole size.
        CopyPixels(section, 0, 0, mask, mask.Bounds());
        for (size_t i = 0; i < factors.size(); ++i)
            factors[i] = uint8_t(section.Bits()[i]) / 255.0;
    }
    // A pixel keeps factor of its brightness: black laid over it with alpha
    // 1 - factor.
    Image overlay(width, height, 0);
    for (size_t i = 0; i < factors.size(); ++i) {
        const double f = std::clamp(factors[i], 0.0, 1.0);
        // Only the alpha byte is set, which leaves the colour black: factor 0.25 gives 191.25,
        // rounded to 191, or 0xBF000000.
        overlay.Bits()[i] = uint32_t(std::lround((1.0 - f) * 255.0)) << 24;
    }
    return overlay;
}

void CDrawManager::DrawShadow(DrawContext& dc, int32_t x, int32_t y, int32_t width, int32_t height,
                              const Image& mask, bool soft, int32_t depthX, int32_t depthY) {
    const Image overlay = ShadowOverlay(width, height, mask, soft, depthX, depthY);
    if (!overlay.IsEmpty()) dc.DrawImage(overlay, {x, y}, ImageBlend::AlphaChannel);
}

// Blends.

void CDrawManager::AlphaBitBlt(DrawContext& dc, int32_t x, int32_t y, int32_t width, int32_t height,
                               const Image& src, int32_t srcX, int32_t srcY, int32_t percent) {
    if (width <= 0 || height <= 0 || percent <= 0) return;
    // Both rectangles have the same size, so nothing is scaled; a percent above 100 is held at
    // 100.
    dc.DrawImage(src, {x, y, x + width, y + height}, {srcX, srcY, srcX + width, srcY + height},
                 ImageBlend::Copy, std::min(percent, 100));
}

void CDrawManager::AlphaChannelBitBlt(DrawContext& dc, int32_t x, int32_t y, int32_t width, int32_t height,
                                      const Image& src, int32_t srcX, int32_t srcY) {
    if (width <= 0 || height <= 0) return;
    dc.DrawImage(src, {x, y, x + width, y + height}, {srcX, srcY, srcX + width, srcY + height},
                 ImageBlend::AlphaChannel, 100);
}

// Lines.

void CDrawManager::DrawRectangle(DrawContext& dc, const Rect& rect, Colour leftTop, Colour rightBottom,
                                 int32_t lineStyle, int32_t lineWidth) {
    if (lineStyle == LineStyle::None || lineWidth <= 0) return;
    const PenStyle style = PenStyleOf(lineStyle);
    const auto path = [&](int32_t inset) {
        const Rect r{rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset};
        // Set again on every pass, because the first pass of a double frame may leave the second
        // colour's pen selected.
        dc.SetPen({style, lineWidth, leftTop});
        dc.DrawPolyline({{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}});
        if (rightBottom != leftTop) dc.SetPen({style, lineWidth, rightBottom});
        dc.DrawPolyline({{r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}});
    };
    path(lineWidth / 2);
    // The two paths lie two pen widths apart, leaving a gap as wide as the line: width 3 uses
    // insets 1 and 7.
    if (lineStyle == LineStyle::Double) path(lineWidth / 2 + 2 * lineWidth);
}

void CDrawManager::DrawLine(DrawContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour,
                            int32_t lineStyle, int32_t lineWidth) {
    if (lineStyle == LineStyle::None || lineWidth <= 0) return;
    dc.SetPen({PenStyleOf(lineStyle), lineWidth, colour});
    dc.DrawLine({x1, y1}, {x2, y2});
    // The second line reuses the pen. A horizontal line of width 1 is repeated 2 lower, and a
    // slanted one is shifted both ways.
    if (lineStyle == LineStyle::Double) {
        const int32_t dy = x1 != x2 ? 2 * lineWidth : 0; // not vertical: moved down
        const int32_t dx = y1 != y2 ? 2 * lineWidth : 0; // not horizontal: moved right
        dc.DrawLine({x1 + dx, y1 + dy}, {x2 + dx, y2 + dy});
    }
}

// Sizes.

Size CDrawManager::GetIconSize(const IconInfo* icon) {
    if (!icon) return {};
    return {2 * icon->hotSpot.x, 2 * icon->hotSpot.y};
}

Size CDrawManager::GetBitmapSize(const Image* bitmap) {
    if (!bitmap) return {};
    return bitmap->GetSize();
}

std::optional<IconInfo> CDrawManager::StretchIcon(const IconInfo& icon, int32_t width, int32_t height) {
    if (icon.colour.IsEmpty() || width <= 0 || height <= 0) return std::nullopt;
    // The source area follows from the hot spot, as in GetIconSize, not from the picture's own
    // bounds.
    const Rect from{0, 0, 2 * icon.hotSpot.x, 2 * icon.hotSpot.y};
    IconInfo out;
    out.colour = StretchImage(CopyImageRect(icon.colour, from), width, height);
    out.mask = StretchImage(CopyImageRect(icon.mask, from), width, height);
    if (out.colour.IsEmpty()) return std::nullopt;
    // Without a usable mask the icon becomes opaque, since black means shown.
    if (out.mask.IsEmpty()) out.mask = Image(width, height, 0);
    // Puts the hot spot back at the centre of the new size, which GetIconSize depends on.
    out.hotSpot = {width / 2, height / 2};
    return out;
}

} // namespace qv
