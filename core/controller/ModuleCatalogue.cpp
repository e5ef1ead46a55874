/*
 * Describes the attachable module kinds as constant rows and finds one by its kind number. The
 * lookup returns a pointer into the table itself, so the row and its model name stay valid for the
 * whole run and the caller owns nothing.
 */
#include "core/controller/ModuleCatalogue.h"

namespace qv {

// Rows: kind, model name, inputs, outputs, analogue inputs, analogue outputs.
const ModuleCatalogueRow ModuleCatalogue[kModuleCatalogueCount] = {
    {0, "KVX02-16EXD", 16, 0, 0, 0},    {1, "KVX02-16EYR", 0, 16, 0, 0},
    {2, "KVX02-16EYT", 0, 16, 0, 0},    {3, "KVX02-16EMR", 8, 8, 0, 0},
    {5, "KVX02-32EMR", 16, 16, 0, 0},   {6, "KVX02-4AD", 0, 0, 4, 0},
    {8, "KVX02-2DA", 0, 0, 0, 2},       {10, "KVX03-16EXD", 16, 0, 0, 0},
    {11, "KVX03-16EYR", 0, 16, 0, 0},   {12, "KVX03-32EMR-A", 16, 16, 0, 0},
    {13, "KVX03-16EYT", 0, 16, 0, 0},   {14, "KVX03-16EMR", 8, 8, 0, 0},
    {15, "KVX03-16EMT", 8, 8, 0, 0},    {30, "KVX03-8AD", 0, 0, 8, 0},
    {31, "KVX03-4TM/4PT", 0, 0, 4, 0},  {32, "KVX03-4RD", 0, 0, 4, 0},
    {33, "KVX03-4RD-K", 0, 0, 4, 0},    {34, "KVX03-4TM", 0, 0, 4, 0},
    {40, "KVX03-3MA", 0, 0, 4, 2},      {50, "KVX03-2DA", 0, 0, 0, 2},
    {100, "KVX04-8EMR", 4, 4, 0, 0},    {101, "KVX04-8EMT", 4, 4, 0, 0},
    {102, "KVX04-8EXD", 8, 0, 0, 0},    {103, "KVX04-8EYR", 0, 8, 0, 0},
    {104, "KVX04-8EYT", 0, 8, 0, 0},    {105, "KVX04-8EMP", 4, 4, 0, 0},
    {106, "KVX04-8EYP", 0, 8, 0, 0},    {107, "KVX04-16EMR", 8, 8, 0, 0},
    {108, "KVX04-16EMT", 8, 8, 0, 0},   {109, "KVX04-16EMP", 8, 8, 0, 0},
    {110, "KVX04-16EYR", 0, 16, 0, 0},  {111, "KVX04-16EYT", 0, 16, 0, 0},
    {112, "KVX04-16EYP", 0, 16, 0, 0},  {113, "KVX04-16EXD", 16, 0, 0, 0},
    {114, "KVX04-32EMR", 16, 16, 0, 0}, {115, "KVX04-32EMT", 16, 16, 0, 0},
    {116, "KVX04-32EMP", 16, 16, 0, 0}, {200, "KVX04-8AD", 0, 0, 8, 0},
    {201, "KVX04-4RD", 0, 0, 4, 0},     {202, "KVX04-4RD-K", 0, 0, 4, 0},
    {203, "KVX04-4TM", 0, 0, 4, 0},     {204, "KVX04-8ADH", 0, 0, 8, 0},
    {220, "KVX04-2DA", 0, 0, 0, 2},     {240, "KVX04-3MA", 0, 0, 4, 2},
};

const ModuleCatalogueRow* FindModuleKind(int32_t kind) {
    // The kinds have gaps (3 is followed by 5, 50 by 100), so a kind can't serve as an index and
    // the rows are compared one by one. kModuleCatalogueCount must match the rows: a larger count
    // would add zero-filled rows whose modelName is null.
    for (const auto& row : ModuleCatalogue)
        if (row.kind == kind) return &row;
    // Test for null before reading the row; kind 4, for example, ends here.
    return nullptr;
}

} // namespace qv
