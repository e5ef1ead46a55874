#pragma once
// What the Write command carries into the controller, as the write-selection
// dialog leaves it: one flag per part of the project, the programs and the
// element-memory tables chosen, and whether monitoring starts after the
// write. The main frame keeps it between commands.
#include "document/DeviceValueTable.h"

#include <cstdint>
#include <vector>

namespace qv {

struct WriteSelection {
    int32_t programs = 1;
    int32_t parameters = 0;
    int32_t comments = 0;
    int32_t documents = 0;     // the controller's document texts
    int32_t elementMemory = 0; // the element-memory tables
    int32_t monitorAfterWrite = 0;
    // The programs ticked, as indexes into the document's program list in
    // list order; empty until the dialog was confirmed once (then all
    // programs are meant).
    std::vector<int32_t> programList;
    // Copies of the element-memory tables ticked, in the main frame's order:
    // edits made after the dialog closed do not reach them.
    std::vector<DeviceValueTable> elementTables;

    bool operator==(const WriteSelection&) const = default;
};

} // namespace qv
