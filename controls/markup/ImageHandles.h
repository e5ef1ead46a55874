#pragma once
// Pictures named by number, as the mark-up's "handle" attributes name icons,
// bitmaps and image strips: a window registers a picture, passes its handle
// in a text ("<icon handle=0x%X>"), and releases it when it no longer shows
// it. User-interface thread only.
#include "platform/Image.h"

#include <cstdint>

namespace qv {

// Registers a copy of the picture; the handle is never 0.
uint32_t RegisterImageHandle(Image image);
// Forgets the picture; an unknown handle is ignored.
void ReleaseImageHandle(uint32_t handle);
// The picture of a handle, or null.
const Image* FindImageHandle(uint32_t handle);

} // namespace qv
