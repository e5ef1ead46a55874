#pragma once
// Whether the margins leave a ladder page room: the rows shrink with the
// width between the left and the right margin, and a page must hold at least
// one row of them at a size that still reads.
#include <cstdint>

namespace qv {

struct PrintSettings;

// The smallest height of the printed cell texts, in points.
inline constexpr int32_t kLadderMinTextPoints = 5;

// The width between the margins (0.1 mm) at which the cell texts of a ladder
// page print kLadderMinTextPoints high.
int32_t LadderMinPrintWidth();

// The margins of the settings leave a ladder page on paper of the size
// (millimetres) the width LadderMinPrintWidth and the height of one row slot
// (two with element comments).
bool LadderPageHasRoom(int32_t pageWidthMm, int32_t pageHeightMm, const PrintSettings& settings);

// The most the margins may take together on the paper, in 0.1 mm, for a
// ladder page to have room: the left and right together, and the top and
// bottom together with the left and right of the settings (held to their
// most).
struct LadderMarginLimits {
    int32_t horizontal = 0;
    int32_t vertical = 0;
};
LadderMarginLimits LadderMarginLimitsOf(int32_t pageWidthMm, int32_t pageHeightMm,
                                        const PrintSettings& settings);

} // namespace qv
