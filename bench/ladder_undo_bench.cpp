// Undo history of a ladder program of 24,000 steps: taking the state after
// an edit, and the undo and redo of that edit. Each must stay well below a
// millisecond, since every edit of the ladder view takes a state; the cost
// should follow the size of the edit, not of the program.
#include "core/ladder/CLadderProgram.h"
#include "editors/ladder/LadderUndoHistory.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qv;

constexpr int32_t kSteps = 24'000;
constexpr int32_t kContactsPerRow = 4;
constexpr int32_t kStepsPerRow = kContactsPerRow + 1; // the contacts and the coil
constexpr int32_t kRows = kSteps / kStepsPerRow;

// Networks of one row: four contacts, lines up to the coil; each network
// compiled with its statements, as after a compile of the whole program.
void BuildProgram(CLadderProgram& program) {
    program.ClearNetworkLists();
    program.DeleteAllRows();
    for (int32_t r = 0; r < kRows; ++r) {
        auto row = std::make_unique<CLadderRow>(&program);
        row->rowNumber = r;
        std::vector<std::string> statements;
        for (int32_t c = -1; c < program.maxColumns; ++c) {
            CLadderCell& cell = row->AppendEmptyCell();
            if (c >= 0 && c < kContactsPerRow) {
                cell.kind = CellOpenContact;
                cell.text = "X" + std::to_string((r + c) % 64);
                statements.push_back((c == 0 ? "LD " : "AND ") + cell.text);
            } else if (c >= kContactsPerRow && c < program.maxColumns - 1) {
                cell.kind = CellHorizontalLine;
            }
        }
        row->cells.back()->kind = CellCoil;
        row->cells.back()->text = "Y" + std::to_string(r % 64);
        statements.push_back("OUT " + row->cells.back()->text);
        program.rows.push_back(std::move(row));
        program.compiledNetworks.push_back(
            {r, r, r * kStepsPerRow, r * kStepsPerRow + kStepsPerRow - 1, 0, 0, std::move(statements)});
    }
    program.rowCount = kRows;
    program.RebuildRowGroups();
}

// An edit of one cell in the middle of the program, noted as the editing
// paths note the rows they change.
void EditCell(CLadderProgram& program, int32_t round) {
    const int32_t row = kRows / 2 + round % 100;
    CLadderCell& cell = *program.rows[size_t(row)]->cells[2];
    cell.text = "M" + std::to_string(round % 1000);
    program.NoteRowsChanged(row, row);
}

void BM_SnapshotAfterEdit(benchmark::State& state) {
    CLadderProgram program;
    BuildProgram(program);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    int32_t round = 0;
    for (auto _ : state) {
        EditCell(program, ++round);
        history.TakeSnapshot(program);
    }
    benchmark::DoNotOptimize(history.UndoStateCount());
}
BENCHMARK(BM_SnapshotAfterEdit)->Unit(benchmark::kMicrosecond);

// The same edit after a change that was not noted row by row (a compile, a
// read): the state is found by comparing every row.
void BM_SnapshotAfterUnnotedChange(benchmark::State& state) {
    CLadderProgram program;
    BuildProgram(program);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    int32_t round = 0;
    for (auto _ : state) {
        EditCell(program, ++round);
        program.NoteAllRowsChanged();
        history.TakeSnapshot(program);
    }
    benchmark::DoNotOptimize(history.UndoStateCount());
}
BENCHMARK(BM_SnapshotAfterUnnotedChange)->Unit(benchmark::kMicrosecond);

// A row inserted in the middle: every network after it moves down a row.
void BM_SnapshotAfterRowInsertion(benchmark::State& state) {
    CLadderProgram program;
    BuildProgram(program);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    for (auto _ : state) {
        state.PauseTiming();
        history.Undo(program);
        program.InsertRow(kRows / 2);
        state.ResumeTiming();
        history.TakeSnapshot(program);
    }
    benchmark::DoNotOptimize(history.UndoStateCount());
}
BENCHMARK(BM_SnapshotAfterRowInsertion)->Unit(benchmark::kMicrosecond);

void BM_UndoOfRowInsertion(benchmark::State& state) {
    CLadderProgram program;
    BuildProgram(program);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    program.InsertRow(kRows / 2);
    history.TakeSnapshot(program);
    for (auto _ : state) {
        history.Undo(program);
        state.PauseTiming();
        history.Redo(program);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoOfRowInsertion)->Unit(benchmark::kMicrosecond);

void BM_UndoOfEdit(benchmark::State& state) {
    CLadderProgram program;
    BuildProgram(program);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    EditCell(program, 1);
    history.TakeSnapshot(program);
    for (auto _ : state) {
        history.Undo(program);
        state.PauseTiming();
        history.Redo(program);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoOfEdit)->Unit(benchmark::kMicrosecond);

void BM_RedoOfEdit(benchmark::State& state) {
    CLadderProgram program;
    BuildProgram(program);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    EditCell(program, 1);
    history.TakeSnapshot(program);
    for (auto _ : state) {
        state.PauseTiming();
        history.Undo(program);
        state.ResumeTiming();
        history.Redo(program);
    }
}
BENCHMARK(BM_RedoOfEdit)->Unit(benchmark::kMicrosecond);

} // namespace
