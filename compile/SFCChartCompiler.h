#pragma once
// Turns one SFC chart into STL statement lines in the chart's step list.
// The structure checks run first (initial step, transition conditions,
// branch records, pairing, nesting); then a walk down the chart gives every
// step, jump and end an order record, which groups the steps into output
// levels; then the levels are written out one after the other, each step
// with the shape of what leaves it: a plain sequence, a selection or
// parallel divergence, or the end of a branch at a selection or parallel
// convergence.
//
// A failure writes the chart's error slot {code, row, column} where the
// failing check knows the cell. A step or transition whose block does not
// compile fails the output with code 2 at the element's cell: an STL list
// without the block's statements would run the step with no condition.
#include "core/sfc/CSFCChart.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CSFCElement;

// The code the output writes for a step or transition block that does not
// compile (the structure-error code of the checks).
inline constexpr int32_t kSfcBlockCompileError = SfcError::Structure;

class SFCChartCompiler {
public:
    explicit SFCChartCompiler(CSFCChart& chart) : m_chart(chart) {}

    // The checks, the walk and the output; 1 on success.
    int32_t Run();

    // ---- Walk: order records ------------------------------------------------
    int32_t WalkColumn(int32_t row, int32_t column, int32_t counter);
    int32_t WalkDivergence(int32_t row, int32_t column, int32_t counter);
    // Sets counter to the level after the joined branches.
    int32_t WalkConvergence(int32_t row, int32_t column, int32_t& counter);

    // ---- Output ---------------------------------------------------------------
    int32_t EmitInOrder();
    int32_t EmitLevel(std::vector<SFCOrderRecord>& current, std::vector<SFCOrderRecord>& next);
    // 1 plain sequence, 2 selection divergence, 3 parallel divergence,
    // 4 selection convergence, 5 parallel convergence; 0 failure.
    int32_t ClassifyStepExit(const SFCOrderRecord& step, const SFCOrderRecord& successor);
    int32_t EmitSimple(std::vector<SFCOrderRecord>& current, const SFCOrderRecord& step,
                       const SFCOrderRecord& successor);
    int32_t EmitSelectionDivergence(std::vector<SFCOrderRecord>& current, std::vector<SFCOrderRecord>& next,
                                    const SFCOrderRecord& step, const SFCOrderRecord& successor);
    int32_t EmitParallelDivergence(std::vector<SFCOrderRecord>& current, std::vector<SFCOrderRecord>& next,
                                   const SFCOrderRecord& step, const SFCOrderRecord& successor);
    int32_t EmitSelectionConvergence(std::vector<SFCOrderRecord>& current, const SFCOrderRecord& step,
                                     const SFCOrderRecord& successor);
    int32_t EmitParallelConvergence(std::vector<SFCOrderRecord>& current, const SFCOrderRecord& step,
                                    const SFCOrderRecord& successor);

private:
    int32_t Fail(int32_t code, int32_t row, int32_t column);
    // The SET, OUT or RST line of a transition that leads to the element at
    // (row, column); empty, with code 13 written, for any other element.
    std::string TargetLine(int32_t row, int32_t column);
    // The transitions of a column in the rows first to last; the first
    // one found in *transition.
    int32_t CountTransitions(int32_t column, int32_t first, int32_t last, CSFCElement** transition) const;
    // The condition of a transition: its block without a final TRAN.
    int32_t EmitCondition(CSFCElement& transition);
    // The branch record of the line that leaves or joins the step's column
    // between the step and its successor; null when none.
    const SFCBranchRecord* FindBranchBetween(int32_t column, int32_t stepRow, int32_t successorRow) const;
    // The columns of a branch line from left to right: start, joined, end.
    static std::vector<int32_t> BranchColumns(const SFCBranchRecord& record);
    static const SFCOrderRecord* RecordInColumn(const std::vector<SFCOrderRecord>& records, int32_t column);
    static void RemoveRecord(std::vector<SFCOrderRecord>& records, int32_t row, int32_t column);
    SFCOrderRecord* FindOrderRecord(int32_t row, int32_t column);

    CSFCChart& m_chart;
};

} // namespace qv
