#pragma once
// A monitor host for the IL value tests: records the watch lists and the
// engine start, keeps the monitoring flag in the editor host's fake, answers
// the password dialog from a queue and serves a simulated image from a map.
#include "document/ProjectDocument.h"
#include "editors/il/ILMonitorHost.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "link/OnlineState.h"
#include "tests/editors/il/FakeILEditorHost.h"

#include <deque>
#include <map>
#include <optional>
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
    explicit FakeILMonitorHost(FakeILEditorHost& view, OnlineState* online = nullptr)
        : m_view(view), m_online(online ? online : &m_ownOnline) {}

    bool hex = false;
    std::vector<std::vector<std::string>> watchLists;
    std::vector<std::vector<std::string>> watchTexts;
    FakeSimulationImage image;
    bool imageRunning = true;
    int32_t engineStarts = 0;
    int32_t projectModel = 0;
    ProjectDocument document;
    std::deque<std::optional<std::string>> passwords; // nullopt: Cancel
    int32_t passwordDialogs = 0;

    bool HexDisplay() override { return hex; }
    void SetWatchList(std::vector<std::string> texts) override { watchLists.push_back(std::move(texts)); }
    void SetWatchTexts(std::vector<std::string> texts) override { watchTexts.push_back(std::move(texts)); }
    const SimulationImageReader* SimulationImage() override { return imageRunning ? &image : nullptr; }
    void SetMonitoring(bool on) override { m_view.monitoring = on; }
    void StartMonitor() override { ++engineStarts; }
    OnlineState& Online() override { return *m_online; }
    ProjectDocument& Document() override { return document; }
    int32_t ProjectModelCode() override { return projectModel; }
    bool AskPassword(std::string& password) override {
        ++passwordDialogs;
        if (passwords.empty() || !passwords.front()) {
            if (!passwords.empty()) passwords.pop_front();
            return false;
        }
        password = *passwords.front();
        passwords.pop_front();
        return true;
    }

private:
    FakeILEditorHost& m_view;
    OnlineState m_ownOnline;
    OnlineState* m_online;
};

} // namespace qv::test
