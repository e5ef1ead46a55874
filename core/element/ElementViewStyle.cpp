/*
 * Scales the view's font heights to a screen's dots per inch; at 96 they equal the header's
 * defaults.
 */
#include "core/element/ElementViewStyle.h"

namespace qv {
namespace {

// 120 * dpi / divisor, rounded to the nearest pixel.
int32_t FontHeight(int32_t dpi, int32_t divisor) {
    const int64_t product = int64_t(120) * dpi;
    // Adding half the divisor rounds: 96 dpi and divisor 700 give (11520 + 350) / 700 = 16.
    return int32_t((product + divisor / 2) / divisor);
}

} // namespace

ElementViewStyle ElementViewStyle::ForDpi(int32_t dpi) {
    ElementViewStyle style;
    style.boldFont.height = FontHeight(dpi, 720);
    style.smallFont.height = FontHeight(dpi, 960);
    style.labelFont.height = FontHeight(dpi, 700);
    style.operandFont.height = FontHeight(dpi, 800);
    style.commentFont.height = FontHeight(dpi, 800);
    return style;
}

} // namespace qv
