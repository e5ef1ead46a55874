#pragma once
// Text cut to a width with "..." at its end, as single-line cells, header
// titles and DrawText's end-ellipsis flag show a text too long for them.
#include "platform/DrawContext.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

// The text when it fits the width; otherwise the longest run of its whole
// characters (a character is never split) followed by "..." that fits, or "..." alone. textWidth measures a
// text in the font it will be drawn in.
std::string EllipsisText(const std::string& text, int32_t width,
                         const std::function<int32_t(const std::string&)>& textWidth);
// The same measured in the context's current font.
std::string EllipsisText(DrawContext& dc, const std::string& text, int32_t width);

} // namespace qv
