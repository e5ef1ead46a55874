#pragma once
// Writing the chosen programs of the open project into the controller: the
// password gate, the checks of the controller's version against the
// project, the chosen programs compiled and converted (ProgramWritePlan),
// then their directory records, the code words in blocks within a masked transfer,
// the program count word, and for families 2-5 the controller password, for
// newer family 0 and 1 controllers the save to flash.
//
// Families 0 and 1 open the masked transfer here; for families 2-5 the
// parameter write, which the Write command runs first, opened it and left
// its mask in the document.
//
// Runs on a worker thread: progress goes out through TransferProgress, the
// password question through TransferPrompt.
#include "core/program/CProgramUnit.h"
#include "document/ProjectPasswords.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class OnlineState;
class ProjectDocument;
class TransferProgress;
class TransferPrompt;

// What the write takes of the main frame, as values.
struct ProgramWriteOptions {
    ProjectPassword projectPassword;
    // Lock state of the program identification code.
    int32_t identificationState = 0;
    // The controller password sent when the project has none (families 2-5).
    std::string controllerPassword = kNoProgramPassword;
    int32_t controllerPasswordLevel = 0;
    // The flash save of family 0 and 1 controllers waits five such steps
    // before it reads the controller's reply.
    std::chrono::milliseconds flashSaveStep{400};
    // The indexes into the project's program list to write, in write order;
    // empty writes every program. The controller's directory and program
    // count hold exactly these.
    std::vector<int32_t> programs;
};

// 1 on success; 0 with the reason in the document's error text (61536 for a
// reply the controller refused), and the online state's in-step flag cleared.
int32_t WriteProgramToPlc(ProjectDocument& document, OnlineState& online, const ProgramWriteOptions& options,
                          TransferPrompt& prompt, TransferProgress& progress);

} // namespace qv
