#pragma once
// What the parameter dialog and its pages need of the main frame: the
// project, the model family, the connection with the controller's versions
// and identification values, and the controller password commands.
#include "link/StationIdentifications.h"

#include <cstdint>
#include <functional>

namespace qv {

class ProjectDocument;

struct ParamDialogContext {
    ProjectDocument* doc = nullptr;
    int32_t family = 0;
    bool connected = false;
    int32_t hardwareVersion = -1;
    int32_t firmwareVersion = -1;
    // The main frame's identification values; null keeps the page from
    // storing any.
    StationIdentifications* ids = nullptr;
    // Runs a controller password command of the main frame (set 32962,
    // enter 32963, delete 32964).
    std::function<void(uint32_t)> runPasswordCommand;
};

} // namespace qv
