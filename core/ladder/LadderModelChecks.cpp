// Whether a ladder program uses instructions that a controller family lacks.
// Only box heads (the mnemonic alone) and one-cell instructions (a mnemonic
// without operands) name instructions; contacts, coils, comparisons and the
// operand cells of a box are not looked at.
#include "core/ladder/CLadderProgram.h"

#include "core/controller/ModelFamilies.h"

namespace qv {

bool CLadderProgram::UsesListedInstruction(int32_t (*lookup)(std::string_view)) const {
    for (const auto& row : rows) {
        if (row->kind != RowNormal) continue;
        for (const auto& cell : row->cells) {
            if (cell->kind != CellBoxHead && cell->kind != CellSingleInstruction) continue;
            if (!cell->text.empty() && lookup(cell->text) >= 0) return true;
        }
    }
    return false;
}

int32_t CLadderProgram::CheckMV300Instructions() {
    return UsesListedInstruction(LookupExcludedMV300) ? 0 : 1;
}
int32_t CLadderProgram::CheckMV200Instructions() {
    return UsesListedInstruction(LookupExcludedMV200) ? 0 : 1;
}
int32_t CLadderProgram::CheckVB8Instructions() {
    return UsesListedInstruction(LookupExcludedVB8) ? 0 : 1;
}
int32_t CLadderProgram::CheckQHInstructions() {
    return UsesListedInstruction(LookupExcludedQH) ? 0 : 1;
}
int32_t CLadderProgram::UsesVB8OnlyInstructions() {
    return UsesListedInstruction(LookupVB8Only) ? 1 : 0;
}
int32_t CLadderProgram::CheckBaseInstructions() {
    return UsesListedInstruction(LookupExcludedBase) ? 0 : 1;
}

} // namespace qv
