#pragma once
// The STL statements of a large SFC program, shared by the SFC benchmark and
// the tests that pin what the conversion and the compile make of it: one
// chart of about 300 rows whose initial step diverges into ten parallel
// branches of 97 steps each, which converge into a last step; the actions
// hold enough MOV statements for the program to reach 24,000 steps. Step
// counts come from the conversion library.
#include "core/program/TextEntry.h"

#include <vector>

namespace qv::test {

// The statements, built once.
const std::vector<TextEntry>& LargeChartStatements();
// The steps the statements take.
int32_t StepsOf(const std::vector<TextEntry>& lines);

} // namespace qv::test
