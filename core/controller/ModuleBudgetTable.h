#pragma once
// What each expansion-module kind uses of a model's two budgets: the module
// budget and the output budget (8 a digital output). Kinds without a row
// use nothing of either.
#include <cstdint>

namespace qv {

struct ModuleBudgetRow {
    int32_t kind;
    int32_t moduleUse;
    int32_t outputs;
    int32_t outputUse;
};

inline constexpr int kModuleBudgetCount = 35;
extern const ModuleBudgetRow ModuleBudgetTable[kModuleBudgetCount];

// The row of a module kind, or null.
const ModuleBudgetRow* FindModuleBudget(int32_t kind);

} // namespace qv
