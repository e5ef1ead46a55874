/*
 * Sizes the page from paper and margins first; header and footer texts taller than their bands
 * then take line space from that same result.
 */
#include "editors/il/ILPrintMetrics.h"

#include "document/PrintSettings.h"
#include "print/ListPageDrawing.h"

#include <algorithm>

namespace qv {

ILPrintMetrics ComputeILPrintMetrics(int32_t pageWidthMm, int32_t pageHeightMm,
                                     const PrintSettings& settings) {
    ILPrintMetrics m;
    m.pageHeight = pageHeightMm * 10;
    m.band = m.pageHeight / 50;
    m.left = MarginUnits(settings.fLeftMargin);
    m.top = MarginUnits(settings.fTopMargin);
    m.width = pageWidthMm * 10 - m.left - MarginUnits(settings.fRightMargin);
    // With zero margins, a 297 mm page has P 2970 and B 59, so H is 2852 and L 59.
    m.height = m.pageHeight - m.top - MarginUnits(settings.fBottomMargin) - 2 * m.band;
    m.linesPerPage = m.height / kILPrintLinePitch;
    return m;
}

void ReserveILBandRoom(ILPrintMetrics& m, int32_t headerHeight, int32_t footerHeight) {
    // Gives back what an earlier call took, so a repeated call replaces the reservation instead of
    // adding to it.
    m.height += m.headerExtra + m.footerExtra;
    m.headerExtra = std::max(0, headerHeight - m.band);
    m.footerExtra = std::max(0, footerHeight - m.band);
    m.height -= m.headerExtra + m.footerExtra;
    m.linesPerPage = m.height / kILPrintLinePitch;
}

Font ILPrintFont() {
    Font font;
    font.face = "Courier New";
    font.height = -36;
    font.width = 22;
    font.weight = 400;
    return font;
}

} // namespace qv
