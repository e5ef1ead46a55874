#include "app/StatusPaneWidths.h"

namespace qv {

std::array<int32_t, 9> StatusPaneWidths(int32_t w) {
    const int32_t eleventh = w / 11;
    const int32_t twoElevenths = 2 * w / 11;
    const auto twentySecond = int32_t(double(w) * (1.0 / 22.0));
    const auto threeTwentySeconds = int32_t(double(w) * (3.0 / 22.0));
    return {twoElevenths, eleventh,           twoElevenths, twentySecond,      eleventh,
            twentySecond, threeTwentySeconds, eleventh,     threeTwentySeconds};
}

} // namespace qv
