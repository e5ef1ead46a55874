#include "monitor/MonitorReadPlanner.h"

#include "core/controller/ModelFamilies.h"
#include "link/CModbusMaster.h"

#include <algorithm>

namespace qv {

int32_t RegisterWindowLimit(int32_t family) {
    return family >= ModelMode::QH && family <= ModelMode::MV200 ? CModbusMaster::kBlockSmall
                                                                 : CModbusMaster::kBlockLarge;
}

std::vector<ReadWindow> PlanReadWindows(bool coils, std::vector<int32_t> addresses,
                                        const std::vector<AddressSpan>& spans, int32_t limit) {
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    std::vector<ReadWindow> windows;
    // Spans are ascending and disjoint: walk both lists together. Within a
    // span, a window opened at the first address not yet covered and
    // stretched as far as the limit allows covers the most of what follows,
    // so no plan needs fewer windows.
    size_t span = 0;
    for (size_t i = 0; i < addresses.size();) {
        const int32_t a = addresses[i];
        while (span < spans.size() && spans[span].End() <= a)
            ++span;
        if (span == spans.size()) break;
        if (a < spans[span].start) {
            ++i;
            continue;
        }
        const int32_t reach = std::min(a + limit, spans[span].End());
        size_t j = i;
        while (j + 1 < addresses.size() && addresses[j + 1] < reach)
            ++j;
        windows.push_back({coils, a, addresses[j] - a + 1});
        i = j + 1;
    }
    return windows;
}

} // namespace qv
