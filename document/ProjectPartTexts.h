#pragma once
// The names under which the project tree, the write and read selections and
// the print setup show the parts of a project: numbers of the resource
// library's string table, in the display language like every other text.
// Items are found by their item data, never by these names.
#include <cstdint>

namespace qv {

namespace ProjectPartText {
enum : int32_t {
    Project = 65000,
    Programs = 65001,
    Parameters = 65002,
    Comments = 65003,
    FileRegisters = 65004, // the controller's document texts
    DeviceMemory = 65005,  // the element-memory (device value) tables
};
}

} // namespace qv
