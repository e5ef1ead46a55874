#pragma once
// The shadow a tooltip casts on what lies behind it. Its window is
// translucent, so the shadow is a black picture whose alpha darkens the
// screen below it: by the darken percent under the shape, less as the tip
// fades, with soft (blurred) edges when gradient.
#include "platform/Image.h"
#include "platform/Region.h"

#include <cstdint>

namespace qv {

struct ToolTipShadowStyle {
    int32_t offsetX = 6;
    int32_t offsetY = 6;
    int32_t darkenPercent = 50; // at most 100
    bool gradient = true;
    int32_t depthX = 7;
    int32_t depthY = 7;
};

// The shadow of the shape in a picture of width x height (the window without
// its shadow offsets), at transparency step 0 (opaque tip) to 100 (gone).
// Each pixel is black with the alpha that darkens the background to the
// shadow's grey.
Image ToolTipShadowImage(const Region& shape, int32_t width, int32_t height, const ToolTipShadowStyle& style,
                         int32_t step);

// Blurs the values (0 to 255, rows of width) over a box of boxWidth x
// boxHeight, values outside the picture counting as 255.
void BoxBlur(std::vector<uint8_t>& values, int32_t width, int32_t height, int32_t boxWidth,
             int32_t boxHeight);

} // namespace qv
