/*
 * Sizes the view's fonts for a screen resolution; its own pens, brushes and colours keep their
 * defaults.
 */
#include "editors/fbd/FBDViewStyle.h"

namespace qv {

int32_t FBDFontHeight(int32_t dpi, int32_t divisor) {
    // 96 dpi with divisor 720: (11520 + 360) / 720 = 16.
    const int64_t product = int64_t(120) * dpi;
    return int32_t((product + divisor / 2) / divisor);
}

FBDViewStyle FBDViewStyle::ForDpi(int32_t dpi) {
    FBDViewStyle style;
    style.element = ElementViewStyle::ForDpi(dpi);
    style.normalFont.height = FBDFontHeight(dpi, 720);
    style.lineCommentFont.height = FBDFontHeight(dpi, 720);
    return style;
}

} // namespace qv
