#pragma once
// The input rules as a run evaluates them at the end of every scan, in list
// order: a rule fires in the scan in which its condition becomes true
// through a change of one of its elements, and not again while the
// condition merely stays true. A bit element's change is against its
// previous-scan state; a word element's against the value it had when the
// rule was last evaluated, which each rule keeps for itself. Values of 16-bit
// elements compare as 16-bit patterns (-1 matches 65535).
#include "document/SimulationInputRule.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qv {

struct SimRunState;

struct SimInputRuleRun {
    std::vector<SimulationInputRule> rules;
    // Per rule, the values its word elements 1 and 2 had at the previous
    // evaluation (0 before the first).
    std::vector<std::array<int32_t, 2>> previousWords;
    // The list positions of the rules that fired in the latest scan.
    std::vector<int32_t> fired;

    // A run starts with these rules and nothing remembered.
    void Start(std::vector<SimulationInputRule> list);
};

// Evaluates the run's rules against the image and lists those that fire in
// state.inputRules.fired. The caller holds the image.
void EvaluateSimInputRules(SimRunState& state);

} // namespace qv
