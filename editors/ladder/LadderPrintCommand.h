#pragma once
// Whether a ladder print may start: how it was asked for decides the checks.
#include <cstdint>

namespace qv {

class CLadderProgram;

enum class LadderPrintStart : int32_t {
    Print = 0,   // command 32882: compile check, then the question while printConfirm is 1
    Preview = 1, // command 57609: compile check only
    Titled = 2,  // an SFC ladder block printed by the print-all run: no check, no question
};

// False when networks wait to be compiled (message 61676) or the user does
// not answer Yes to message 62853.
bool ConfirmLadderPrint(const CLadderProgram& program, LadderPrintStart start, int32_t printConfirm);

} // namespace qv
