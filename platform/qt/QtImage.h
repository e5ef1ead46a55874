#pragma once
// Pictures of the drawing interface as Qt images and back.
#include "platform/Image.h"

#include <QtGui/QImage>

namespace qv {

// A QImage over the picture's own pixels (no copy), in the format whose words
// are 0xAARRGGBB. Valid while the picture lives and keeps its size; what is
// painted on it lands in the picture.
QImage WrapImage(Image& image);
// The same, read-only.
QImage WrapImage(const Image& image);

// The picture of a QImage. An image with an alpha channel keeps its alpha
// bytes; one without gets 0 there, as a bitmap without alpha.
Image ImageFromQImage(const QImage& image);

} // namespace qv
