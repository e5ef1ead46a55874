#pragma once
// The ladder view's selection list. The drag and select-all code set the
// selected marks on the model; Build turns the marks of a row range into
// records, Clear resets the marks the records name and empties the list.
#include "editors/ladder/SelectionRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CLadderProgram;

class LadderSelection {
public:
    // Appends the records of the marked items of the rows between anchorRow
    // and dragRow (either order); the list is not emptied first. An
    // anchorColumn of -1 or -2 (a drag over whole rows) lists block comments.
    void Build(CLadderProgram& program, int32_t anchorRow, int32_t anchorColumn, int32_t dragRow);
    // Clears the selected mark of every listed item and empties the list.
    void Clear(CLadderProgram& program);

    // The first normal row of a selection of whole rows (every cell of each
    // normal row listed is selected, as a drag down the step-number column
    // or Select All leaves it); -1 for a selection of cells or none.
    int32_t FirstWholeRow(const CLadderProgram& program) const;

    const std::vector<SelectionRecord>& Records() const { return records; }
    bool Empty() const { return records.empty(); }
    // For callers that list an item themselves (a copy at the cursor).
    void Append(const SelectionRecord& record) { records.push_back(record); }

private:
    std::vector<SelectionRecord> records;
};

} // namespace qv
