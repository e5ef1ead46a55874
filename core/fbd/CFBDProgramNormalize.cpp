// The canonical text of an operand or statement as the FBD editor stores and
// compares it: the system's canonical form in the FBD editor's convention.
#include "core/fbd/CFBDProgram.h"
#include "core/statement/OperandText.h"

namespace qv {

std::string CFBDProgram::NormalizeOperandText(const std::string& text, int32_t mode) {
    return qv::NormalizeOperandText(text, mode, OperandTextForm::Fbd);
}

} // namespace qv
