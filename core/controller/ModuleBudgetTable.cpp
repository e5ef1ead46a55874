/*
 * Keeps the budget figures per module kind as constant data and answers a lookup with a pointer
 * straight into that data, so nothing is copied or freed.
 */
#include "core/controller/ModuleBudgetTable.h"

namespace qv {

// Rows in search order: kind, module-budget use, outputs, output-budget use.
const ModuleBudgetRow ModuleBudgetTable[kModuleBudgetCount] = {
    {50, 30, 0, 0},     {40, 30, 0, 0},     {30, 30, 0, 0},     {32, 30, 0, 0},     {33, 30, 0, 0},
    {34, 30, 0, 0},     {10, 20, 0, 0},     {11, 40, 16, 128},  {13, 40, 16, 128},  {14, 30, 8, 64},
    {15, 30, 8, 64},    {100, 15, 4, 32},   {101, 15, 4, 32},   {102, 10, 0, 0},    {103, 25, 8, 64},
    {104, 25, 8, 64},   {105, 15, 4, 32},   {106, 25, 8, 64},   {107, 30, 8, 64},   {108, 30, 8, 64},
    {109, 30, 8, 64},   {110, 40, 16, 128}, {111, 40, 16, 128}, {112, 40, 16, 128}, {113, 20, 0, 0},
    {114, 30, 16, 128}, {115, 30, 16, 128}, {116, 30, 16, 128}, {200, 30, 0, 0},    {201, 30, 0, 0},
    {202, 30, 0, 0},    {203, 30, 0, 0},    {204, 30, 0, 0},    {220, 30, 0, 0},    {240, 30, 0, 0},
};

const ModuleBudgetRow* FindModuleBudget(int32_t kind) {
    // kModuleBudgetCount must grow with the rows: a count larger than the list leaves zero-filled
    // rows, and kind 0 would then find one instead of null.
    for (const auto& row : ModuleBudgetTable)
        if (row.kind == kind) return &row;
    return nullptr;
}

} // namespace qv
