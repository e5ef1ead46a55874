#pragma once
// The project values the parameter list prints.
#include "core/controller/LatchRows.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class ProjectDocument;

struct ParameterListValues {
    int32_t memoryCapacity = 0; // the program memory of the model, in steps
    int32_t commentCapacity = 0;
    // The device classes of the project's model family, as the parameter
    // dialog lists them.
    std::vector<LatchRow> deviceRows;
    // Start and end of the latch ranges of M, S, 16-bit C, 32-bit C and D;
    // empty where the project holds fewer than ten.
    std::array<std::string, 10> latchTexts;
    int32_t kvx02AdModules = 0;  // D8256
    int32_t adModules = 0;       // D8257
    int32_t kvx02DaChannels = 0; // D8258
    int32_t daChannels = 0;      // D8259
    int32_t adFilter = 0;        // D8260
    // Operation modes of the analogue input channel groups (D8261-D8276) and
    // output channel groups (D8277-D8279), as the parameter write sends them.
    std::array<int32_t, 16> adModeWords{};
    std::array<int32_t, 3> daModeWords{};
};

// The values of the project, whose model is of the family given; the device
// rows alone without a project, the rest zero and empty.
ParameterListValues ParameterValuesOf(const ProjectDocument* doc, int32_t family);

} // namespace qv
