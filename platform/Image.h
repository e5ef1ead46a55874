#pragma once
// A 32-bit picture in memory, the form in which images are worked on pixel by
// pixel and handed to a DrawContext. Rows run from the top, each pixel is
// 0xAARRGGBB in one 32-bit word, so the GUI wraps the buffer without copying.
// As in the platform's 32-bit bitmaps the alpha byte carries meaning only
// where a caller asks for it: a picture without an alpha channel keeps 0
// there, and drawing it as a copy ignores the byte.
#include "platform/DrawGeometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

class Image {
public:
    Image() = default;
    // A picture of the given size with every pixel set to fill; a size of 0
    // or below in either direction gives the empty picture.
    Image(int32_t width, int32_t height, uint32_t fill = 0);

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    bool IsEmpty() const { return m_pixels.empty(); }
    Size GetSize() const { return {m_width, m_height}; }
    Rect Bounds() const { return {0, 0, m_width, m_height}; }

    // Pixel access; the point must lie inside the picture.
    uint32_t Pixel(int32_t x, int32_t y) const { return m_pixels[size_t(y) * size_t(m_width) + size_t(x)]; }
    void SetPixel(int32_t x, int32_t y, uint32_t argb) {
        m_pixels[size_t(y) * size_t(m_width) + size_t(x)] = argb;
    }
    uint32_t* Row(int32_t y) { return m_pixels.data() + size_t(y) * size_t(m_width); }
    const uint32_t* Row(int32_t y) const { return m_pixels.data() + size_t(y) * size_t(m_width); }
    uint32_t* Bits() { return m_pixels.data(); }
    const uint32_t* Bits() const { return m_pixels.data(); }
    // Bytes from one row to the next.
    int32_t RowBytes() const { return m_width * 4; }

    void Fill(uint32_t argb);
    // True when some pixel has a non-zero alpha byte.
    bool HasAlphaBytes() const;

    bool operator==(const Image&) const = default;

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint32_t> m_pixels;
};

// Pixel values as 0x00RRGGBB, the order of the picture's words.
constexpr uint32_t PixelRgb(uint8_t red, uint8_t green, uint8_t blue) {
    return (uint32_t(red) << 16) | (uint32_t(green) << 8) | uint32_t(blue);
}
constexpr uint8_t AlphaOfPixel(uint32_t p) {
    return uint8_t(p >> 24);
}

// The part of the picture inside the rectangle (cut to the picture); empty
// when nothing of it lies inside.
Image CopyImageRect(const Image& image, const Rect& rect);

// The picture resized to width x height by taking for each target pixel the
// source pixel under it (no smoothing, as the platform's default stretch of
// colour bitmaps); empty for a size of 0 or below.
Image StretchImage(const Image& image, int32_t width, int32_t height);

// Copies the source rectangle of src into dst at (x, y), cut to both
// pictures.
void CopyPixels(Image& dst, int32_t x, int32_t y, const Image& src, const Rect& source);

} // namespace qv
