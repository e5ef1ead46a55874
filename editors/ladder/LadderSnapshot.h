#pragma once
// One state of a ladder program kept for undo and redo, in memory. Rows are
// frozen copies held by shared pointers: a snapshot taken after an edit
// shares every row the edit left unchanged with the snapshot before it, so
// taking one costs a comparison of the rows plus a copy of the changed ones.
#include "core/ladder/CLadderProgram.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv {

class LadderSnapshot {
public:
    // The program's state; rows equal to those of 'previous' (when given)
    // are shared with it rather than copied.
    static std::shared_ptr<const LadderSnapshot> Take(const CLadderProgram& program,
                                                      const LadderSnapshot* previous);
    // Puts the state back into the program, replacing its whole content (the
    // program's own rows that already equal the state's are kept).
    void RestoreInto(CLadderProgram& program) const;

    size_t RowCount() const { return rows.size(); }
    // The frozen row at an index (for tests and measurements).
    const CLadderRow& RowAt(size_t index) const { return *rows[index]; }
    // True when the row object is the one held at that index by 'other'.
    bool SharesRowWith(const LadderSnapshot& other, size_t index) const {
        return index < rows.size() && index < other.rows.size() && rows[index] == other.rows[index];
    }

private:
    std::vector<std::shared_ptr<const CLadderRow>> rows;
    std::shared_ptr<const std::vector<CompiledNetwork>> compiledNetworks;
    std::vector<RowRange> networkRanges;
    std::vector<RowRange> rowGroups;
    std::array<int32_t, 7> headerImage{};
    std::array<int32_t, 4> commentDisplayFlags{};
    std::vector<int32_t> narrowRows;
    int32_t convertedRowCells = 0;
    int32_t cursorRow = 0;
    int32_t cursorColumn = 0;
    LadderRowKind cursorRowKind = RowNormal;
    int32_t maxColumns = 0;
    int32_t pendingColumns = 0;
    int32_t nextConnectorNumber = 0;
};

// True when two rows hold the same stored content: kind, comment texts,
// cells with their elements and links (working state such as selection
// marks and device comments is not compared).
bool LadderRowsEqual(const CLadderRow& a, const CLadderRow& b);

} // namespace qv
