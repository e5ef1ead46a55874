#pragma once
// Points and rectangles in the FBD view's logical pixels (y grows downwards):
// the drawing interface's own types.
#include "platform/DrawContext.h"

namespace qv {

using ViewPoint = Point;
using ViewRect = Rect;

} // namespace qv
