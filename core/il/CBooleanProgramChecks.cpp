// Whether an IL program uses instructions that a controller family lacks.
#include "core/il/CBooleanProgram.h"

#include "core/controller/ModelFamilies.h"

namespace qv {

// Looks for the first statement whose mnemonic a given lookup knows, and turns the outcome into a
// yes or no for each controller family. A lookup result of 0 or more counts as found, and the scan
// stops there.
int32_t CBooleanProgram::FindListedInstruction(int32_t (*lookup)(std::string_view)) const {
    for (size_t r = 0; r < m_steps.size(); ++r) {
        const TextEntry& entry = m_steps[r];
        if (entry.kind != BoolRowStatement) continue;
        // The mnemonic ends at the first blank; a text without one, such as "NOP", is looked up
        // whole.
        std::string_view text = entry.text;
        if (lookup(text.substr(0, text.find(' '))) >= 0) return int32_t(r);
    }
    return -1;
}

int32_t CBooleanProgram::CheckMV300Instructions() {
    return FindListedInstruction(LookupExcludedMV300) < 0 ? 1 : 0;
}
int32_t CBooleanProgram::CheckMV200Instructions() {
    return FindListedInstruction(LookupExcludedMV200) < 0 ? 1 : 0;
}
int32_t CBooleanProgram::CheckVB8Instructions() {
    return FindListedInstruction(LookupExcludedVB8) < 0 ? 1 : 0;
}
int32_t CBooleanProgram::CheckQHInstructions() {
    return FindListedInstruction(LookupExcludedQH) < 0 ? 1 : 0;
}
// The sense is reversed here: 1 means such an instruction was found.
int32_t CBooleanProgram::UsesVB8OnlyInstructions() {
    return FindListedInstruction(LookupVB8Only) >= 0 ? 1 : 0;
}
int32_t CBooleanProgram::CheckBaseInstructions() {
    return FindListedInstruction(LookupExcludedBase) < 0 ? 1 : 0;
}

} // namespace qv
