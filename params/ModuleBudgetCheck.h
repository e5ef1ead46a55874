#pragma once
// The budget check of an expansion chain: each module uses part of the
// model's module budget and of its output budget; the positions at which one
// of them runs out are named in the I/O page's warning.
#include "core/controller/ExpansionModule.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

inline constexpr int32_t kMsgBudgetOverrun = 63042; // takes the list of positions

// The module budget of the model less what its base unit uses.
int32_t GetModuleBudgetLeft(int32_t modelCode);
// The output budget of the model less 8 for each output of its base unit
// (the first model row's outputs for a code the table lacks).
int32_t GetIoPointsLeft(int32_t modelCode);

// The positions (from 1) of the modules after which a budget is overrun.
// The 32-point KVX04 modules bring budget of their own (500 and 300) before
// they use it; after an overrun both budgets get 250 more.
std::vector<int32_t> BudgetOverrunPositions(int32_t modelCode, std::span<const ExpansionModule> chain);
// The warning text: empty without an overrun, else message 63042 with the
// positions separated by ",".
std::string BudgetWarningText(int32_t modelCode, std::span<const ExpansionModule> chain);

} // namespace qv
