/*
 * Keeps the one zoom factor in the process-wide settings and derives the drawing sizes and the
 * cell font from a zoom passed in. Conversion to an integer cuts off the fraction, so 0.5 is added
 * where the nearest value is wanted. The zoom commands step through combo box item indexes.
 */
#include "editors/ladder/LadderZoom.h"

#include "core/ladder/CLadderCell.h"
#include "core/services/PzSettings.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kLastZoomItem = 15; // 200 %

// MulDiv of the platform: the product divided, rounded to the nearest.
int32_t MulDivRounded(int32_t a, int32_t b, int32_t c) {
    // The 64-bit product cannot overflow, and half the divisor added to it rounds values that are
    // not negative.
    const int64_t product = int64_t(a) * b;
    return int32_t((product + c / 2) / c);
}

} // namespace

float LadderZoomFactor() {
    return Pz().ladderZoom;
}

void SetLadderZoomFactor(float zoom) {
    Pz().ladderZoom = std::clamp(zoom, kMinZoom, kMaxZoom);
}

int32_t LadderLeftMargin(int32_t cellWidth) {
    return int32_t(cellWidth * 1.3);
}

int32_t LadderCommentLineHeight(float zoom) {
    return int32_t(zoom * 18.0f + 0.5f);
}

int32_t LadderElementRowStep(float zoom, bool elementComments) {
    const int32_t r = int32_t(zoom * (elementComments ? 146.0f : 73.0f) + 0.5f);
    // Multiplying before dividing keeps precision: at zoom 1.0, 73 gives 58 and 146 gives 116.
    return 4 * r / 5;
}

LadderMetrics LadderMetricsAt(float zoom) {
    LadderMetrics m;
    m.cellWidth = LadderCellWidth(zoom);
    m.rowHeight = int32_t(m.cellWidth * 1.3);
    m.leftMargin = LadderLeftMargin(m.cellWidth);
    m.rowPitch = LadderRowPitch(m.cellWidth);
    m.commentLineHeight = LadderCommentLineHeight(zoom);
    return m;
}

int32_t LadderFontHeight(float zoom, int32_t dpiY) {
    // The unzoomed height is rounded first: 96 dpi gives 16, which zoom 1.5 makes 24.
    return int32_t(MulDivRounded(120, dpiY, 720) * zoom + 0.5f);
}

Font LadderCellFont(float zoom, int32_t dpiY, int32_t weight) {
    Font font;
    font.face = "Times New Roman";
    font.height = LadderFontHeight(zoom, dpiY);
    font.weight = weight;
    return font;
}

bool CanZoomIn(float zoom) {
    return ZoomComboItem(zoom) < kLastZoomItem;
}

bool CanZoomOut(float zoom) {
    return ZoomComboItem(zoom) > 0;
}

float ZoomedIn(float zoom) {
    return ZoomOfComboItem(std::min(ZoomComboItem(zoom) + 1, kLastZoomItem));
}

float ZoomedOut(float zoom) {
    return ZoomOfComboItem(std::max(ZoomComboItem(zoom) - 1, 0));
}

} // namespace qv
