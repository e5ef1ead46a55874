/*
 * Draws the tip's shape as grey on white and lets CDrawManager turn that mask into the shadow
 * overlay.
 */
#include "controls/tooltip/ToolTipShadow.h"

#include "controls/CDrawManager.h"
#include "controls/markup/MarkupValues.h"

#include <algorithm>

namespace qv {

Image ToolTipShadowImage(const Region& shape, int32_t width, int32_t height, const ToolTipShadowStyle& style,
                         int32_t step) {
    if (width <= 0 || height <= 0) return {};
    // A white mask with the shape in the shadow's grey, lighter as the tip fades.
    const int32_t darken = std::min(style.darkenPercent, 100);
    const int32_t g = MulDiv(255, 100 - darken, 100);
    // Darkening by 40 percent gives g = 153; at step 50 the grey is 153 + 102 * 50 / 100 = 204,
    // and at step 100 it equals the white around it, leaving no shadow.
    const auto grey = uint8_t(g + (255 - g) * std::clamp(step, 0, 100) / 100);
    Image mask(width, height, PixelRgb(255, 255, 255));
    for (const Rect& r : shape.Rects())
        for (int32_t y = std::max(r.top, 0); y < std::min(r.bottom, height); ++y)
            for (int32_t x = std::max(r.left, 0); x < std::min(r.right, width); ++x)
                mask.SetPixel(x, y, PixelRgb(grey, grey, grey));
    return CDrawManager::ShadowOverlay(width, height, mask, style.gradient, style.depthX, style.depthY);
}

} // namespace qv
