#pragma once
// The high-speed counters the wizard offers: which counters a counting mode
// lists on a model family, and the inputs each counter uses.
#include <array>
#include <string>
#include <vector>

namespace qv::wizards {

// Counting modes, by radio index.
enum HscMode { HscOnePhase = 0, HscUpDown = 1, HscTwoPhase = 2 };

// Role text message ids of the input labels.
enum HscInputRole {
    HscRoleNone = 0,
    HscRolePulse = 62785,
    HscRoleClear = 62786,
    HscRoleStart = 62787,
    HscRoleUp = 62788,
    HscRoleDown = 62789,
    HscRolePhaseA = 62790,
    HscRolePhaseB = 62791,
};

struct HscInput {
    int role = HscRoleNone; // HscRoleNone: the position has no input
    const char* device = "";
};

// The four input positions of a counter, in label order.
struct HscCounterInputs {
    const char* counter;
    int mode;
    std::array<HscInput, 4> inputs;
};

// The counters of a mode on a model family, in list order.
std::vector<std::string> HscCounterList(int mode, int modelFamily);

// The inputs of a counter ("C235"); every position empty for a name the
// table does not hold.
HscCounterInputs HscInputsOf(const std::string& counter);

} // namespace qv::wizards
