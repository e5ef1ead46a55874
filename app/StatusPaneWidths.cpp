/*
 * Splits the client width into nine shares, then widens panes that need more at the first pane's
 * expense.
 */
#include "app/StatusPaneWidths.h"

#include <algorithm>

namespace qv {

std::array<int32_t, 9> StatusPaneWidths(int32_t w) {
    const int32_t eleventh = w / 11;
    const int32_t twoElevenths = 2 * w / 11;
    const auto twentySecond = int32_t(double(w) * (1.0 / 22.0));
    const auto threeTwentySeconds = int32_t(double(w) * (3.0 / 22.0));
    // A width of 1000 gives 181, 90, 181, 45, 90, 45, 136, 90 and 136, 994 in all.
    return {twoElevenths, eleventh,           twoElevenths, twentySecond,      eleventh,
            twentySecond, threeTwentySeconds, eleventh,     threeTwentySeconds};
}

std::array<int32_t, 9> FitStatusPaneWidths(int32_t clientWidth, const std::array<int32_t, 9>& needed,
                                           int32_t fileNameMinimum) {
    std::array<int32_t, 9> widths = StatusPaneWidths(clientWidth);
    int32_t taken = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const int32_t share = widths[i];
        widths[i] = std::max(share, needed[i]);
        if (i > 0) taken += widths[i] - share;
    }
    // At width 1000, a need of 120 in pane 1 takes 30 from pane 0, leaving 151.
    widths[0] = std::max(widths[0] - taken, fileNameMinimum);
    return widths;
}

} // namespace qv
