#pragma once
// Where the step at which a connected controller stopped on a program error
// stands in the project: the controller counts code words over the compiled
// step lists of all programs in project order, so the statement at which
// the running count reaches the error step is found, and the target is the
// entry after it (the controller's step counter already stands past the
// failed statement).
#include <cstdint>

namespace qv {

struct ProjectContent;

struct ControllerErrorTarget {
    int32_t program = -1; // index in the project's program list; -1: none
    int32_t position = 0; // entry of that program's step list
};

// The target of errorStep (1 up; 0 means no error); none when the step lists
// never reach it or the entry after the statement is beyond the last
// program.
ControllerErrorTarget LocateControllerErrorStep(const ProjectContent& project, int32_t errorStep);

} // namespace qv
