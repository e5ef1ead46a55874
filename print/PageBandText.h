#pragma once
// The header and footer lines of a printed program page: each has a left, a
// centre and a right slot. The left and right texts start at their slot's
// point; the centre text is centred on its point, so that it stands in the
// middle of the page whatever its length.
#include "platform/DrawContext.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// Where a slot's text starts, in the context's current font.
int32_t PageBandTextX(DrawContext& dc, size_t slot, const std::string& text, int32_t slotX);

} // namespace qv
