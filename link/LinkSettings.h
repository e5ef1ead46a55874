#pragma once
// The two values of the main frame that steer every exchange of the main
// link: whether frames travel in Modbus ASCII form, and the model family,
// which sets the ASCII frame limit. The UI thread changes them (the connect
// dialog, the model selection) while workers read them, so they are atomics;
// the link reads them at every call and keeps no copy.
#include <atomic>
#include <cstdint>

namespace qv {

struct LinkSettings {
    std::atomic<int32_t> asciiMode{0};   // nonzero: Modbus ASCII form
    std::atomic<int32_t> modelFamily{0}; // 0-5, as CControllerModel::ModelMode()
};

} // namespace qv
