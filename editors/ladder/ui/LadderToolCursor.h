#pragma once
// The screen cursor of a ladder editing tool. The tools name cursor
// resources; the program has no cursor images, so each resource maps to the
// Qt shape that tells the same: placing an element, drawing a line or a
// link, removing a link, writing a comment.
#include <Qt>

#include <cstdint>

namespace qv {

// The shape of a tool's cursor resource; 0 and unknown resources: the arrow.
Qt::CursorShape ToolCursorShape(int32_t resource);

} // namespace qv
