/*
 * Fills, tests, cuts out, resizes and copies 32-bit pictures. Sizes and rectangles are checked or
 * cut before a row is touched, because Row does no range check of its own. CopyImageRect cuts its
 * rectangle first and leaves the copying to CopyPixels.
 */
#include "platform/Image.h"

#include <algorithm>

namespace qv {

Image::Image(int32_t width, int32_t height, uint32_t fill) {
    if (width <= 0 || height <= 0) return;
    m_width = width;
    m_height = height;
    m_pixels.assign(size_t(width) * size_t(height), fill);
}

void Image::Fill(uint32_t argb) {
    std::fill(m_pixels.begin(), m_pixels.end(), argb);
}

bool Image::HasAlphaBytes() const {
    return std::any_of(m_pixels.begin(), m_pixels.end(), [](uint32_t p) { return (p >> 24) != 0; });
}

Image CopyImageRect(const Image& image, const Rect& rect) {
    const Rect r = rect.Intersected(image.Bounds());
    if (r.IsEmpty()) return {};
    Image out(r.Width(), r.Height());
    CopyPixels(out, 0, 0, image, r);
    return out;
}

Image StretchImage(const Image& image, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || image.IsEmpty()) return {};
    if (width == image.Width() && height == image.Height()) return image;
    Image out(width, height);
    for (int32_t y = 0; y < height; ++y) {
        // Multiplied in 64 bits, since the product can exceed 32. Rounding down keeps sy below the
        // source height: 2 rows stretched to 5 take rows 0, 0, 0, 1, 1.
        const int32_t sy = int32_t(int64_t(y) * image.Height() / height);
        const uint32_t* src = image.Row(sy);
        uint32_t* dst = out.Row(y);
        for (int32_t x = 0; x < width; ++x)
            dst[x] = src[int64_t(x) * image.Width() / width];
    }
    return out;
}

void CopyPixels(Image& dst, int32_t x, int32_t y, const Image& src, const Rect& source) {
    // Cut the source to its picture, then the target to its own.
    Rect s = source.Intersected(src.Bounds());
    if (s.IsEmpty()) return;
    // What was cut off the source's left and top shifts the target point by as much: a source from
    // -2 placed at x = 10 starts at 12 with column 0.
    x += s.left - source.left;
    y += s.top - source.top;
    const Rect target = Rect{x, y, x + s.Width(), y + s.Height()}.Intersected(dst.Bounds());
    if (target.IsEmpty()) return;
    s.left += target.left - x;
    s.top += target.top - y;
    for (int32_t row = 0; row < target.Height(); ++row)
        std::copy_n(src.Row(s.top + row) + s.left, target.Width(), dst.Row(target.top + row) + target.left);
}

} // namespace qv
