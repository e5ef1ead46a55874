#pragma once
// Turns the statements decoded from a program read back from the controller
// into a program of the kind its directory record names. The statements are
// first made an IL program (with the MATH statements that came back as runs
// of arithmetic between NOPs folded into one statement again); a ladder or
// FBD program is then converted from it. A program whose IL holds errors
// that keep it from being converted (checker codes 20, 23, 28), or whose
// conversion fails, stays IL. An SFC program is made by the caller's
// converter (the document's); without one it stays IL.
#include "core/program/CProgramUnit.h"
#include "core/program/TextEntry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qv {

class CBooleanToFBD;
class CBooleanToLadder;
class CLadderProgram;

struct RebuiltProgram {
    int32_t kind = 0; // ProgramKind of the program made
    std::unique_ptr<CProgramUnit> program;
};

// Makes the SFC program of a statement list (with its master chart built).
using SfcProgramMaker = std::function<std::unique_ptr<CProgramUnit>(const std::vector<TextEntry>&)>;

RebuiltProgram RebuildProgram(std::vector<TextEntry> statements, int32_t kind,
                              CBooleanToLadder& ladderBuilder, CBooleanToFBD& fbdConverter,
                              const SfcProgramMaker& makeSfc = {});

// Ladder programs whose rows the conversion made wider than their column
// count get the columns they use.
void WidenLadderColumns(CLadderProgram& ladder);

} // namespace qv
