#pragma once
// What a program write sends, made before its first frame: every program is
// compiled, checked against the controller's version and converted into the
// code image, and its directory record is built; the image is closed with
// END and checked against the capacity. A program that fails stops the plan
// before anything is written to the controller.
#include "link/InstructionAvailability.h"
#include "link/ProgramHeaderRecord.h"

#include <cstdint>
#include <vector>

namespace qv {

class ProjectDocument;

struct ProgramWritePlan {
    std::vector<ProgramHeaderBytes> records; // one per program written, in write order
    std::vector<uint8_t> image;              // the code words of the programs written
    int32_t codeWords = 0;                   // words of the image, END included
    bool programPassword = false;            // some program has a password
};

// 1 with the plan filled; 0 with the reason in the document's error text.
// Ladder programs are left in the form rebuilt from their statements.
// programs: the indexes into the document's program list to write, in write
// order; empty means every program.
int32_t PrepareProgramWrite(ProjectDocument& document, const ControllerVersions& controller,
                            ProgramWritePlan& plan, const std::vector<int32_t>& programs = {});

} // namespace qv
