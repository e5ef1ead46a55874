#pragma once
// The run preparation: the power-on state of the simulated controller and
// the flat statement list of all programs, decoded once, with its edge
// memory and label tables.
#include "core/program/TextEntry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

struct SimRunState;
struct ProjectContent;

// The number of code words of a statement (the conversion library's count).
using SimStepCounter = std::function<int32_t(const std::string&)>;

// programs: the compiled step lists of the project's programs in project
// order. parameters: the project's parameter list, whose first ten entries
// are the latch ranges (M, S, 16-bit C, 32-bit C, D; start and end each).
// Clears the image by the latch rules (nothing with M8033 set), resets the
// logic state and the error specials, and rebuilds the statement list with
// MATH statements split into their primitive statements. The RUN flag is
// left to the caller.
void PrepareSimulation(SimRunState& state, const std::vector<std::vector<TextEntry>>& programs,
                       const std::vector<std::string>& parameters, const SimStepCounter& stepCount);

// The compiled step lists of the project's programs in project order (a
// program without a program object contributes none).
std::vector<std::vector<TextEntry>> CollectSimProgramSteps(const ProjectContent& project);

} // namespace qv
