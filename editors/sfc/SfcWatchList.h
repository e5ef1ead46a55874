#pragma once
// The devices an SFC frame hands the monitor engine: the step relays of the
// chart ("S" and the number of every initial step and step, kept sorted
// byte by byte without duplicates, so S10 comes before S2), after the
// devices of the block shown beside the chart.
#include <string>
#include <vector>

namespace qv {

class CSFCChart;

// Adds the device in its byte-wise sorted place unless the list holds it.
void AddSfcDeviceSorted(std::vector<std::string>& list, const std::string& device);
// Adds the step relays of the chart to the list.
void CollectSfcStepDevices(const CSFCChart& chart, std::vector<std::string>& list);
// The engine's watch list: the block's devices, then the chart's relays.
std::vector<std::string> SfcWatchList(std::vector<std::string> blockDevices, const CSFCChart& chart);

} // namespace qv
