#pragma once
// What the Write command carries into the controller, as the write-selection
// dialog leaves it: one flag per part of the project, and whether monitoring
// starts after the write. The main frame keeps it between commands.
#include <cstdint>

namespace qv {

struct WriteSelection {
    int32_t programs = 1;
    int32_t parameters = 0;
    int32_t comments = 0;
    int32_t documents = 0;     // the controller's document texts
    int32_t elementMemory = 0; // the element-memory tables
    int32_t monitorAfterWrite = 0;

    bool operator==(const WriteSelection&) const = default;
};

} // namespace qv
