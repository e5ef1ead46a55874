/*
 * One backward scan over the program's rows picks the trailing comment rows, and the listing and
 * both removals rely on it.
 */
#include "editors/ladder/LadderTrailingRows.h"

#include "core/ladder/CLadderCell.h"

#include <algorithm>

namespace qv {

namespace {

bool RowHoldsElementOrLink(const CLadderRow& row) {
    return std::any_of(row.cells.begin(), row.cells.end(),
                       [](const auto& cell) { return cell->kind != CellEmpty || cell->verticalLink != 0; });
}

// The numbers of the comment rows after the last row that holds an
// element or a link, bottom up.
std::vector<int32_t> TrailingCommentRowNumbers(const CLadderProgram& program) {
    std::vector<int32_t> numbers;
    for (int32_t r = program.rowCount - 1; r >= 0; --r) {
        const CLadderRow& row = *program.rows[size_t(r)];
        // A row that is no comment and holds nothing is passed over without ending the scan: with
        // an element, a comment, a blank row and a comment at rows 0 to 3, the numbers are 3 and
        // 1.
        if (row.IsComment())
            numbers.push_back(r);
        else if (RowHoldsElementOrLink(row))
            break;
    }
    return numbers;
}

} // namespace

int32_t RemoveTrailingCommentRows(CLadderProgram& program) {
    const std::vector<int32_t> numbers = TrailingCommentRowNumbers(program);
    // Going from the bottom up keeps the numbers still to come valid, as a removal shifts only the
    // rows below it.
    for (const int32_t r : numbers)
        program.RemoveRowAt(r);
    return int32_t(numbers.size());
}

std::vector<const CLadderRow*> TrailingCommentRows(const CLadderProgram& program) {
    std::vector<const CLadderRow*> rows;
    for (const int32_t r : TrailingCommentRowNumbers(program))
        rows.push_back(program.rows[size_t(r)].get());
    return rows;
}

int32_t RemoveTrailingCommentRows(CLadderProgram& program, const std::vector<const CLadderRow*>& removable) {
    int32_t removed = 0;
    for (const int32_t r : TrailingCommentRowNumbers(program)) {
        // Rows are matched by address alone, so a listed row that the edit deleted is not read
        // through.
        if (std::find(removable.begin(), removable.end(), program.rows[size_t(r)].get()) == removable.end())
            continue;
        program.RemoveRowAt(r);
        ++removed;
    }
    return removed;
}

} // namespace qv
