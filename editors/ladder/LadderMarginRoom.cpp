#include "editors/ladder/LadderMarginRoom.h"

#include "document/PrintSettings.h"
#include "editors/ladder/LadderPrintGeometry.h"
#include "editors/ladder/LadderZoom.h"
#include "editors/ladder/PrintPageSlicing.h"
#include "print/ListPageDrawing.h"

#include <algorithm>

namespace qv {
namespace {

// The resolution the room is measured at: 0.1 mm a pixel.
constexpr Size kMeasureDpi{254, 254};
// The screen resolution the printed cell font follows.
constexpr int32_t kCellFontDpi = 96;

bool HoldsARow(int32_t pageWidthMm, int32_t pageHeightMm, const PrintSettings& settings) {
    const LadderPrintGeometry g =
        ComputeLadderPrintGeometry(pageWidthMm, pageHeightMm, kMeasureDpi, settings, false);
    return PrintSlotsPerPage(PrintLinesPerPage(g.printableHeight), settings.bElementComments != 0) >= 1;
}

int32_t Horizontal(const PrintSettings& settings) {
    return MarginUnits(settings.fLeftMargin) + MarginUnits(settings.fRightMargin);
}

} // namespace

int32_t LadderMinPrintWidth() {
    // A point is 254/72 tenths of a millimetre; the window's width holds the
    // cell font's height kPrintPageWidth / height times.
    const int64_t numerator = int64_t(kLadderMinTextPoints) * 254 * kPrintPageWidth;
    const int64_t denominator = int64_t(72) * LadderFontHeight(1.0f, kCellFontDpi);
    return int32_t((numerator + denominator - 1) / denominator);
}

bool LadderPageHasRoom(int32_t pageWidthMm, int32_t pageHeightMm, const PrintSettings& settings) {
    if (int64_t(pageWidthMm) * 10 - Horizontal(settings) < LadderMinPrintWidth()) return false;
    return HoldsARow(pageWidthMm, pageHeightMm, settings);
}

LadderMarginLimits LadderMarginLimitsOf(int32_t pageWidthMm, int32_t pageHeightMm,
                                        const PrintSettings& settings) {
    LadderMarginLimits limits;
    limits.horizontal = std::max(0, pageWidthMm * 10 - LadderMinPrintWidth());
    PrintSettings trial = settings;
    if (Horizontal(trial) > limits.horizontal || trial.fLeftMargin < 0 || trial.fRightMargin < 0) {
        trial.fLeftMargin = float(limits.horizontal) / 100;
        trial.fRightMargin = 0;
    }
    // The page takes its margins in whole millimetres.
    trial.fBottomMargin = 0;
    for (int32_t mm = pageHeightMm; mm > 0; --mm) {
        trial.fTopMargin = float(mm) / 10;
        if (HoldsARow(pageWidthMm, pageHeightMm, trial)) {
            limits.vertical = mm * 10;
            break;
        }
    }
    return limits;
}

} // namespace qv
