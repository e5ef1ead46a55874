/*
 * Changes a cell or link directly and then runs the same upkeep sequence by hand: first the edit
 * flags, then the network update, then the row groups. Each function raises a different one of the
 * five flags. Cells are reached through at(), so a bad row or column throws.
 */
#include "support/LadderEdits.h"

namespace qv::test {

void EditSetLink(CLadderProgram& program, int32_t r, int32_t c) {
    // Column c is the cell at index c + 1, and its right edge is the left edge of the next cell.
    // For column 0 the link is stored at index 2.
    program.rows.at(size_t(r))->cells.at(size_t(c + 2))->verticalLink = 1;
    program.SetEditFlags(1, 0, 0, 0, 0);
    program.UpdateNetworkAfterEdit(r, RowEdit::CellsOrLinks);
    program.UpdateRowGroups(r);
}

void EditClearLink(CLadderProgram& program, int32_t r, int32_t c) {
    program.rows.at(size_t(r))->cells.at(size_t(c + 2))->verticalLink = 0;
    program.SetEditFlags(0, 1, 0, 0, 0);
    program.UpdateNetworkAfterEdit(r, RowEdit::CellsOrLinks);
    program.UpdateRowGroups(r);
}

void EditPlaceContact(CLadderProgram& program, int32_t r, int32_t c, const std::string& operand) {
    CLadderCell& cell = *program.rows.at(size_t(r))->cells.at(size_t(c + 1));
    cell.Clear();
    cell.kind = CellOpenContact;
    cell.text = operand;
    program.SetEditFlags(0, 0, 1, 0, 0);
    program.UpdateNetworkAfterEdit(r, RowEdit::CellsOrLinks);
    program.UpdateRowGroups(r);
}

void EditSetStartConnector(CLadderProgram& program, int32_t r, const std::string& number) {
    CLadderCell& cell = *program.rows.at(size_t(r))->cells.at(1);
    cell.Clear();
    cell.kind = CellConnector;
    cell.text = number;
    program.SetEditFlags(0, 0, 0, 1, 0);
    program.UpdateNetworkAfterEdit(r, RowEdit::CellsOrLinks);
    program.UpdateRowGroups(r);
    // Connector edits need this further group update; clearing one runs it without
    // UpdateRowGroups.
    program.UpdateRowGroupsForConnector(r);
}

void EditClearStartConnector(CLadderProgram& program, int32_t r) {
    program.rows.at(size_t(r))->cells.at(1)->Clear();
    program.SetEditFlags(0, 0, 0, 0, 1);
    program.UpdateNetworkAfterEdit(r, RowEdit::CellsOrLinks);
    program.UpdateRowGroupsForConnector(r);
}

} // namespace qv::test
