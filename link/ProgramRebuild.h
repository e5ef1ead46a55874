#pragma once
// Turns the statements decoded from a program read back from the controller
// into a program of the kind its directory record names. The statements are
// first made an IL program (with the MATH statements that came back as runs
// of arithmetic between NOPs folded into one statement again); a ladder or
// FBD program is then converted from it. A program whose IL holds errors
// that keep it from being converted (checker codes 20, 23, 28), or whose
// conversion fails, stays IL; so does an SFC program, which has no program
// class here.
#include "core/program/CProgramUnit.h"
#include "core/program/TextEntry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qv {

class CBooleanToFBD;
class CBooleanToLadder;

struct RebuiltProgram {
    int32_t kind = 0; // ProgramKind of the program made
    std::unique_ptr<CProgramUnit> program;
};

RebuiltProgram RebuildProgram(std::vector<TextEntry> statements, int32_t kind,
                              CBooleanToLadder& ladderBuilder, CBooleanToFBD& fbdConverter);

} // namespace qv
