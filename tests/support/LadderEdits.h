#pragma once
// Cell and link edits made the way the row editing operations make them:
// change the row, set the five edit flags, run the network upkeep.
#include "core/ladder/CLadderProgram.h"

#include <string>

namespace qv::test {

// Sets / clears the link at the right edge of column c of row r.
void EditSetLink(CLadderProgram& program, int32_t r, int32_t c);
void EditClearLink(CLadderProgram& program, int32_t r, int32_t c);
// Puts an open contact with the operand into column c of row r.
void EditPlaceContact(CLadderProgram& program, int32_t r, int32_t c, const std::string& operand);
// Puts a start connector into column 0 of row r / clears it again.
void EditSetStartConnector(CLadderProgram& program, int32_t r, const std::string& number);
void EditClearStartConnector(CLadderProgram& program, int32_t r);

} // namespace qv::test
