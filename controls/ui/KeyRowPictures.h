#pragma once
// The pictures of the hot-key table's rows, by bitmap resource id (279, 277,
// 278 and 30997 to 31007): small key caps of the key list's picture size,
// each with its own mark.
#include <QImage>

#include <cstdint>

namespace qv {

// A null image for an id that has no picture.
QImage KeyRowPicture(int32_t id);

} // namespace qv
