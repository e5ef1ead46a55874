#pragma once
// A simulation run for tests: a run state of one model family on a scripted
// clock, prepared from IL statements.
#include "simulator/SimClock.h"
#include "simulator/SimDeviceRanges.h"
#include "simulator/SimRunState.h"
#include "simulator/SimStatementList.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {

// Reads now; with step set, every reading moves the clock on by step ms.
// The local time is the one set here.
class ScriptedSimClock : public SimClock {
public:
    uint32_t now = 0;
    uint32_t step = 0;
    SimLocalTime local;
    SimLocalTime LocalTime() override { return local; }
    uint32_t Milliseconds() override {
        const uint32_t reading = now;
        now += step;
        return reading;
    }
};

inline DeviceRanges SimRigLimits(int32_t family) {
    CControllerModel model;
    model.SetDeviceRanges(family);
    return model.Ranges();
}

// Direct access to one image cell by a test name: X and Y octal, M, S, D,
// W, V, Z; T and C their current values, t and c their contacts.
inline void PokeSim(SimDeviceImage& im, const std::string& device, int64_t value) {
    const char letter = device.at(0);
    const size_t n = std::stoul(device.substr(1), nullptr, letter == 'X' || letter == 'Y' ? 8 : 10);
    switch (letter) {
    case 'X':
        im.x.at(n) = int32_t(value);
        break;
    case 'Y':
        im.y.at(n) = int32_t(value);
        break;
    case 'M':
        im.m.at(n) = int32_t(value);
        break;
    case 'S':
        im.s.at(n) = int32_t(value);
        break;
    case 'D':
        im.d.at(n) = uint16_t(value);
        break;
    case 'W':
        im.w.at(n) = uint16_t(value);
        break;
    case 'V':
        im.v.at(n) = uint16_t(value);
        break;
    case 'Z':
        im.z.at(n) = uint16_t(value);
        break;
    case 'T':
        im.tValue.at(n) = uint16_t(value);
        break;
    case 'C':
        im.cValue.at(n) = int32_t(value);
        break;
    case 't':
        im.tContact.at(n) = int32_t(value);
        break;
    case 'c':
        im.cContact.at(n) = int32_t(value);
        break;
    default:
        throw std::invalid_argument(device);
    }
}

inline int64_t PeekSim(const SimDeviceImage& im, const std::string& device) {
    const char letter = device.at(0);
    const size_t n = std::stoul(device.substr(1), nullptr, letter == 'X' || letter == 'Y' ? 8 : 10);
    switch (letter) {
    case 'X':
        return im.x.at(n);
    case 'Y':
        return im.y.at(n);
    case 'M':
        return im.m.at(n);
    case 'S':
        return im.s.at(n);
    case 'D':
        return im.d.at(n);
    case 'W':
        return im.w.at(n);
    case 'V':
        return im.v.at(n);
    case 'Z':
        return im.z.at(n);
    case 'T':
        return im.tValue.at(n);
    case 'C':
        return im.cValue.at(n);
    case 't':
        return im.tContact.at(n);
    case 'c':
        return im.cContact.at(n);
    default:
        throw std::invalid_argument(device);
    }
}

struct SimRig {
    ScriptedSimClock clock;
    SimRunState state;

    explicit SimRig(int32_t family = 0, SimDecodeMode mode = SimDecodeMode::Once) {
        state.ranges = SimDeviceRanges::ForFamily(family, SimRigLimits(family));
        state.clock = &clock;
        state.decodeMode = mode;
    }
    SimRig(const SimRig&) = delete;
    SimRig& operator=(const SimRig&) = delete;

    // One program of these statements; RUN on.
    void Load(const std::vector<std::string>& statements, const std::vector<std::string>& parameters = {}) {
        std::vector<TextEntry> steps;
        for (const std::string& text : statements)
            steps.push_back(TextEntry{1, TextEntryKind::Statement, text, 0});
        PrepareSimulation(state, {steps}, parameters, nullptr);
        state.runFlag = 1;
        state.previousRunFlag = 0;
    }
};

} // namespace qv
