#pragma once
// Turns an instruction list in step-ladder form into an SFC program: every
// step-ladder structure that starts at an initial step (STL S0 to S9)
// becomes a chart block whose steps and transitions carry their actions and
// conditions as ladder blocks; the statements outside those structures
// become ladder blocks (IL blocks when they cannot be drawn as ladder) in
// program order. The inverse of the chart compile.
//
// The caller sets statements, program and ladderConverter, then calls
// Convert. A structure that cannot be drawn as a chart (or that the chart
// check refuses) is no error: its statements stay in the block around it.
#include "core/program/TextEntry.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qv {

class CBooleanToLadder;
class CLadderProgram;
class CSFCChart;
class CSFCElement;
class CSFCProgram;

// A step-ladder statement of the input.
struct STLStepRef {
    int32_t kind = 0; // 1 STL, 2 SET, 3 OUT, 4 RST
    int32_t number = 0;
    int32_t statement = 0; // index in the input list
};

// Statements strictly between first and end form a block.
struct STLStatementRange {
    int32_t first = -1;
    int32_t end = -1;
};

struct CellLink {
    int32_t row = 0;
    int32_t kind = 0;
    int32_t key = 0; // step number of a step, serial of a jump or an end
};

struct LayoutCell {
    int32_t kind = 0;
    int32_t serial = 0;
    int32_t column = 0;
    int32_t number = -1;
    int32_t visited = 0;
    STLStatementRange range; // steps: the STL statement to the first target
    int32_t flowRole = 0;
    std::vector<CellLink> successors;
    CSFCElement* placed = nullptr; // the chart element FillChart made of it
};

struct LayoutRow {
    int32_t row = 0;
    std::vector<LayoutCell> cells;
};

// A cell named by where it stands in the layout (row number, kind, key).
struct STLCellKey {
    int32_t kind = 0;
    int32_t key = 0;
};

struct STLBranchRecord {
    int32_t kind =
        0; // 1 selection divergence, 2 selection convergence, 3 parallel divergence, 4 parallel convergence
    STLCellKey step; // the diverging step, or the convergence's target
    std::vector<STLCellKey> branches;
    std::vector<STLStatementRange> ranges; // per branch
    // A parallel convergence: the common condition (from the last STL of
    // the run to the target).
    STLStatementRange condition;
};

struct STLBlockRecord {
    int32_t row = 0;
    int32_t column = 0;
    int32_t role = 0; // 1 transition condition, 2 step action
    std::vector<TextEntry> statements;
};

struct ChartRange {
    int32_t first = 0;
    int32_t last = 0;
    std::unique_ptr<CSFCChart> chart;
};

class CSTLToSFCConverter {
public:
    CSTLToSFCConverter();
    virtual ~CSTLToSFCConverter();
    CSTLToSFCConverter(const CSTLToSFCConverter&) = delete;
    CSTLToSFCConverter& operator=(const CSTLToSFCConverter&) = delete;

    // Fills program from the statements; 1 in every case.
    int32_t Convert();

    // ---- Set by the caller (not owned) --------------------------------------
    std::vector<TextEntry>* statements = nullptr;
    CSFCProgram* program = nullptr;
    CBooleanToLadder* ladderConverter = nullptr;

    // ---- Work data ------------------------------------------------------------
    std::vector<STLStepRef> stepRefs;
    std::vector<STLBranchRecord> branchRecords;
    std::vector<LayoutRow> layoutRows;
    // The row of each step, jump and end cell, by kind and key (each stands
    // once in a layout): the layout is looked up by them on every shape.
    std::unordered_map<uint64_t, int32_t> keyedCellRows;
    int32_t jumpSerial = 0;
    std::vector<STLBlockRecord> blockRecords;
    std::vector<ChartRange> chartRanges;
    // The programs the checks of one conversion run against: standalone,
    // SFC block.
    std::unique_ptr<CLadderProgram> checkPrograms[2];

    // ---- Passes ---------------------------------------------------------------
    void CollectStepRefs();
    // Builds the layout of the chart of the initial step at reference
    // start; next gets the reference where building stopped. 1 on success.
    int32_t BuildChart(int32_t start, int32_t& next);
    // The shape of the step at reference s: 1 sequence, 2 divergence,
    // 3 parallel convergence, 0 none (no target). targets gets the target
    // references, merge the STL references of a merge, next the reference
    // where the next step begins.
    int32_t ScanStep(int32_t s, std::vector<int32_t>& targets, std::vector<int32_t>& merge,
                     int32_t& next) const;
    void AssignColumns();
    int32_t LayoutBranches();
    int32_t CompleteOpenSteps();
    // type 1 condition, 2 action, 3 action and condition below, 4 action and
    // condition two rows below; 0 when a block cannot be drawn as ladder.
    int32_t MakeBlockRecords(const STLStatementRange& range, int32_t row, int32_t column, int32_t type);
    int32_t FillChart(CSFCChart& chart);
    void AssembleBlocks();
    void MakeOuterBlock(std::vector<TextEntry> list);

private:
    bool IsInitialStl(size_t ref) const;
    LayoutRow& RowAt(int32_t row);
    // The layout row of that number; null when none.
    LayoutRow* FindLayoutRow(int32_t row);
    LayoutCell* CellAt(int32_t row, int32_t column);
    // The cell of that kind and key, first in row order; its row in *row.
    LayoutCell* FindCell(int32_t kind, int32_t key, int32_t* row = nullptr);
    LayoutCell& AddCell(int32_t row, LayoutCell cell);
    // Empties the layout and its index.
    void ClearLayout();
    // Adds a cell at (row, column) unless one stands there.
    void PutCell(int32_t row, int32_t column, int32_t kind, int32_t flowRole);
    // The cell a target reference makes in row; 0 when it cannot be made.
    int32_t MakeTargetCell(const STLStepRef& target, int32_t row, CellLink& link);
    void MoveCell(int32_t kind, int32_t key, int32_t toRow);
    int32_t WalkColumns(int32_t kind, int32_t key, int32_t& counter, bool mark);
    int32_t ShapeSequence(LayoutCell& step, int32_t row, size_t stlRef, int32_t target);
    int32_t ShapeDivergence(LayoutCell& step, int32_t row, size_t stlRef,
                            const std::vector<int32_t>& targets);
    int32_t ShapeMerge(const std::vector<int32_t>& merge, int32_t target);
    // 1 when a statement list can be drawn as a ladder program of that kind
    // and role (checked against a throw-away program, which is not drawn);
    // the list takes the texts the conversion leaves.
    int32_t ConvertsToLadder(std::vector<TextEntry>& list, int32_t kind, int32_t role);
    std::vector<TextEntry> Slice(int32_t first, int32_t end) const;
};

} // namespace qv
