#pragma once
// What the join of continued rows changed in a program, so that a failed
// compile can put the drawing back exactly. Each row the join changes is
// noted once, before its first change: its cells by identity, with the
// owner, column and link each had. Cells and rows the join would delete
// are kept here instead, and the row order and the network lists are
// saved. No cell is copied, and a row the join leaves alone costs nothing,
// so a compile that succeeds pays only for the notes.
#include "core/ladder/LadderTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class CLadderCell;
class CLadderProgram;
class CLadderRow;

class LadderJoinUndo {
public:
    explicit LadderJoinUndo(const CLadderProgram& program);
    ~LadderJoinUndo();
    LadderJoinUndo(const LadderJoinUndo&) = delete;
    LadderJoinUndo& operator=(const LadderJoinUndo&) = delete;

    // Called before the join changes the row's cells or any field of them.
    // A row that took a new version since the undo began was noted already
    // (every change the join makes gives its row one), or is new.
    void NoteRow(const CLadderRow& row);
    // Called before the join clears the element of a cell.
    void NoteElement(const CLadderCell& cell);
    // Called before the join erases entries of the compiled list.
    void NoteCompiledNetworks(const std::vector<CompiledNetwork>& networks);
    // Keeps what the join takes out of the program.
    void Keep(std::unique_ptr<CLadderCell> cell);
    void Keep(std::unique_ptr<CLadderRow> row);

    // Puts the rows, their cells, the lists and the column count back as
    // they were when the undo began; cells and rows the join made are
    // deleted. Every row it takes back gets a new version.
    void Restore(CLadderProgram& program);

private:
    struct CellState {
        CLadderCell* cell;
        CLadderRow* owner;
        int32_t column;
        int32_t link;
    };
    struct RowState {
        CLadderRow* row;
        size_t firstCell; // into m_cells
        size_t cellCount;
    };
    // The element fields Clear resets.
    struct ElementState {
        CLadderCell* cell;
        LadderCellKind kind;
        std::string text;
        std::string commentText;
        int32_t span;
        int32_t isLast;
        int32_t selected;
    };

    uint64_t m_startVersion;
    std::vector<CLadderRow*> m_order; // every row, in order
    std::vector<RowState> m_rows;
    std::vector<CellState> m_cells;
    std::vector<ElementState> m_elements;
    std::vector<std::unique_ptr<CLadderCell>> m_keptCells;
    std::vector<std::unique_ptr<CLadderRow>> m_keptRows;
    std::vector<RowRange> m_networkRanges;
    std::vector<RowRange> m_rowGroups;
    std::vector<RowRange> m_compiledRanges;
    bool m_compiledSaved = false;
    std::vector<CompiledNetwork> m_compiledNetworks; // only when entries were erased
    int32_t m_maxColumns = 0;
};

} // namespace qv
