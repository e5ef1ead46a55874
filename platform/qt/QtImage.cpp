/*
 * Passes pictures to Qt by sharing their pixel memory and takes Qt images back by copying. Both
 * ways use 32-bit words of the same channel layout, so no colour is reordered.
 */
#include "platform/qt/QtImage.h"

#include <algorithm>

namespace qv {

QImage WrapImage(Image& image) {
    if (image.IsEmpty()) return {};
    return QImage(reinterpret_cast<uchar*>(image.Bits()), image.Width(), image.Height(), image.RowBytes(),
                  QImage::Format_ARGB32);
}

QImage WrapImage(const Image& image) {
    if (image.IsEmpty()) return {};
    return QImage(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(),
                  image.RowBytes(), QImage::Format_ARGB32);
}

Image ImageFromQImage(const QImage& source) {
    if (source.isNull()) return {};
    const bool alpha = source.hasAlphaChannel();
    const QImage q = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    Image out(q.width(), q.height());
    // Each side gives its own row start, so the two strides need not agree.
    for (int y = 0; y < q.height(); ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(q.constScanLine(y));
        uint32_t* dst = out.Row(y);
        // RGB32 words carry 0xFF in the top byte, which is cleared: 0xFF102030 becomes 0x00102030.
        if (alpha)
            std::copy_n(src, q.width(), dst);
        else
            std::transform(src, src + q.width(), dst, [](uint32_t p) { return p & 0x00FFFFFFu; });
    }
    return out;
}

} // namespace qv
