#include "editors/ladder/LadderPrintGeometry.h"

#include "document/PrintSettings.h"
#include "editors/ladder/PrintPageSlicing.h"

#include <algorithm>

namespace qv {
namespace {

// Millimetres in device pixels, cut toward zero.
int32_t MmToDevice(double mm, int32_t dpi) {
    return int32_t(mm * dpi / 25.4);
}

} // namespace

LadderPrintGeometry ComputeLadderPrintGeometry(int32_t pageWidthMm, int32_t pageHeightMm, Size dpi,
                                               const PrintSettings& settings, bool sfcBlock) {
    LadderPrintGeometry g;
    g.extraMarginMm = pageHeightMm / 50;
    g.windowWidth = sfcBlock ? kPrintPageWidthSfcBlock : kPrintPageWidth;
    const int32_t pageWidth = MmToDevice(pageWidthMm, dpi.cx);
    // The window spans the width between the left and the right margin, as
    // every page does: a wider margin narrows the rows rather than pushing
    // them past the paper's edge.
    const int32_t tx = MmToDevice(int32_t(settings.fLeftMargin * 10), dpi.cx);
    const int32_t width = pageWidth - tx - MmToDevice(int32_t(settings.fRightMargin * 10), dpi.cx);
    g.scaleX = width > 0       ? double(width) / g.windowWidth
               : pageWidth > 0 ? double(pageWidth) / g.windowWidth
                               : 1.0;
    // Texts are sized by their height and widen with it: a vertical scale
    // other than the horizontal one would run them past their cells.
    g.scaleY = dpi.cx > 0 ? g.scaleX * dpi.cy / dpi.cx : g.scaleX;
    // The block of an SFC program leaves room for its owner's symbol above the rows.
    const int32_t heightMm =
        int32_t(int32_t(pageHeightMm - settings.fTopMargin * 10) - settings.fBottomMargin * 10) -
        (sfcBlock ? 3 : 2) * g.extraMarginMm;
    const int32_t height = MmToDevice(heightMm, dpi.cy);
    if (height > 0 && width > 0) g.printableHeight = int32_t(height / g.scaleY);
    int32_t ty = MmToDevice(int32_t(settings.fTopMargin * 10 + g.extraMarginMm), dpi.cy);
    if (sfcBlock) ty = int32_t(g.extraMarginMm * dpi.cy / 25.4 + ty);
    g.origin = {tx, ty};
    g.gap = int32_t(MmToDevice(g.extraMarginMm, dpi.cy) / g.scaleY);
    g.originX = int32_t(tx / g.scaleX);
    g.originY = int32_t(ty / g.scaleY);
    g.drawRect = {0, 0, int32_t(pageWidth / g.scaleX), int32_t(MmToDevice(pageHeightMm, dpi.cy) / g.scaleY)};
    return g;
}

void ReserveLadderBandRoom(LadderPrintGeometry& g, int32_t lineHeight, int32_t headerHeight,
                           int32_t footerHeight) {
    g.headerExtra = std::max(0, headerHeight - lineHeight);
    g.footerExtra = std::max(0, footerHeight - lineHeight);
    g.originY += g.headerExtra;
    g.origin.y += int32_t(g.headerExtra * g.scaleY);
    if (g.printableHeight > 0)
        g.printableHeight = std::max(0, g.printableHeight - g.headerExtra - g.footerExtra);
}

} // namespace qv
