#pragma once
// Constant data of the controller base units: inputs, outputs and program
// capacity per model code, and the budgets that expansion-module chains are
// checked against.
#include <cstdint>
#include <string_view>

namespace qv {

struct ControllerModelRecord {
    int32_t modelCode;
    int32_t firstInput; // 0 in every record
    int32_t inputCount;
    int32_t firstOutput; // 0 in every record
    int32_t outputCount;
    int32_t capacity; // program capacity in steps
};

inline constexpr int kControllerModelCount = 94;
extern const ControllerModelRecord ControllerModelTable[kControllerModelCount];

// The first record with this model code, or null.
const ControllerModelRecord* FindControllerModel(int32_t modelCode);

int32_t GetExpansionBudget(int32_t modelCode);
int32_t GetBaseUnitShare(int32_t modelCode);
int32_t GetSecondExpansionBudget(int32_t modelCode);

} // namespace qv
