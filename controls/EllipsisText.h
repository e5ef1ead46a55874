#pragma once
// Text cut to a width with "..." at its end, as single-line cells and header
// titles show a text too long for them.
#include "platform/DrawContext.h"

#include <string>

namespace qv {

// The text when it fits the width in the context's current font; otherwise
// the longest run of its whole characters (a double-byte character is never
// split) followed by "..." that fits, or "..." alone.
std::string EllipsisText(DrawContext& dc, const std::string& text, int32_t width);

} // namespace qv
