/*
 * Walks an expansion chain while subtracting each module's use from two running budgets, and turns
 * the positions where either falls below zero into a warning text. The starting budgets come from
 * the model tables, less the base unit's own share.
 */
#include "params/ModuleBudgetCheck.h"

#include "core/controller/ControllerModelTable.h"
#include "core/controller/ModuleBudgetTable.h"
#include "document/MessageText.h"

namespace qv {

int32_t GetModuleBudgetLeft(int32_t modelCode) {
    return GetExpansionBudget(modelCode) - GetBaseUnitShare(modelCode);
}

int32_t GetIoPointsLeft(int32_t modelCode) {
    const ControllerModelRecord* row = FindControllerModel(modelCode);
    if (!row) row = &ControllerModelTable[0];
    return GetSecondExpansionBudget(modelCode) - 8 * row->outputCount;
}

std::vector<int32_t> BudgetOverrunPositions(int32_t modelCode, std::span<const ExpansionModule> chain) {
    int32_t modules = GetModuleBudgetLeft(modelCode);
    int32_t outputs = GetIoPointsLeft(modelCode);
    std::vector<int32_t> positions;
    for (size_t i = 0; i < chain.size(); ++i) {
        const int32_t kind = chain[i].kind;
        // The credit comes before the module's own use is taken off, so such a module is measured
        // against the raised budgets.
        if (kind >= 114 && kind <= 116) {
            modules += 500;
            outputs += 300;
        }
        if (const ModuleBudgetRow* row = FindModuleBudget(kind)) {
            modules -= row->moduleUse;
            outputs -= row->outputUse;
        }
        // A budget of exactly 0 still passes. A shortfall of 10 is reported and leaves 240 for the
        // modules behind; one of 300 leaves -50, so the next module is reported too unless it
        // brings enough budget of its own.
        if (modules < 0 || outputs < 0) {
            positions.push_back(int32_t(i) + 1);
            modules += 250;
            outputs += 250;
        }
    }
    return positions;
}

std::string BudgetWarningText(int32_t modelCode, std::span<const ExpansionModule> chain) {
    const std::vector<int32_t> positions = BudgetOverrunPositions(modelCode, chain);
    if (positions.empty()) return {};
    std::string list;
    for (int32_t p : positions) {
        if (!list.empty()) list += ',';
        list += std::to_string(p);
    }
    return FormatMessageText(kMsgBudgetOverrun, list);
}

} // namespace qv
