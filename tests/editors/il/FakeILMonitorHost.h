#pragma once
// A monitor host for the IL value tests: records the watch lists, keeps the
// monitoring flag in the editor host's fake and serves a simulated image from
// a map.
#include "editors/il/ILMonitorHost.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "tests/editors/il/FakeILEditorHost.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace qv::test {

// Device values by letter (or bit-group text), number and read mode; every
// read is logged as "device number mode".
class FakeSimulationImage : public SimulationImageReader {
public:
    std::map<std::tuple<std::string, int32_t, int32_t>, int32_t> values;
    mutable std::vector<std::string> reads;

    bool GetSimDeviceValue(const std::string& device, int32_t number, int32_t& value,
                           int32_t mode) const override {
        reads.push_back(device + " " + std::to_string(number) + " " + std::to_string(mode));
        const auto found = values.find({device, number, mode});
        if (found == values.end()) return false;
        value = found->second;
        return true;
    }
    bool GetPreviousScanBit(char, int32_t, int32_t&) const override { return false; }
};

class FakeILMonitorHost : public ILMonitorHost {
public:
    explicit FakeILMonitorHost(FakeILEditorHost& view) : m_view(view) {}

    bool hex = false;
    std::vector<std::vector<std::string>> watchLists;
    std::vector<std::vector<std::string>> watchTexts;
    FakeSimulationImage image;
    bool imageRunning = true;

    bool HexDisplay() override { return hex; }
    void SetWatchList(std::vector<std::string> texts) override { watchLists.push_back(std::move(texts)); }
    void SetWatchTexts(std::vector<std::string> texts) override { watchTexts.push_back(std::move(texts)); }
    const SimulationImageReader* SimulationImage() override { return imageRunning ? &image : nullptr; }
    void SetMonitoring(bool on) override { m_view.monitoring = on; }

private:
    FakeILEditorHost& m_view;
};

} // namespace qv::test
