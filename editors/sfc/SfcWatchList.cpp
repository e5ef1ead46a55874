/*
 * Builds the monitor's watch list from two sources: step relays are read from the chart into a
 * sorted list of their own, which is then appended to the block's devices.
 */
#include "editors/sfc/SfcWatchList.h"

#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCRow.h"

#include <algorithm>

namespace qv {

void AddSfcDeviceSorted(std::vector<std::string>& list, const std::string& device) {
    // Finds the first name not less than the device, which is the device itself or its insertion
    // point, so the list must be sorted already: with S10 and S2 held, S11 goes between them.
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const std::string& name) { return !(name < device); });
    if (it != list.end() && *it == device) return;
    list.insert(it, device);
}

void CollectSfcStepDevices(const CSFCChart& chart, std::vector<std::string>& list) {
    for (const CSFCRow* row : chart.Rows())
        for (const auto& element : row->Elements())
            if (element->GetType() == SfcKind::InitialStep || element->GetType() == SfcKind::Step)
                AddSfcDeviceSorted(list, "S" + element->GetText());
}

std::vector<std::string> SfcWatchList(std::vector<std::string> blockDevices, const CSFCChart& chart) {
    std::vector<std::string> steps;
    CollectSfcStepDevices(chart, steps);
    blockDevices.insert(blockDevices.end(), steps.begin(), steps.end());
    return blockDevices;
}

} // namespace qv
