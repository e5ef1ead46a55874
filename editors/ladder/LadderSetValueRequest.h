#pragma once
// What a double click on an element opens while the program runs: the
// set-value dialog with the element's mnemonic and width (comparison
// contacts and boxes) and the bit and word devices it names.
#include "editors/ladder/LadderEditorHost.h"

#include <cstdint>
#include <optional>

namespace qv {

class CLadderProgram;
class CLadderRow;

// The request for the element at 'column' of a normal row; nothing for
// empty cells, lines, inverters, one-cell and END instructions or no cell.
// On a comparison contact or box the program cursor moves to its head.
std::optional<SetValueRequest> SetValueRequestAt(CLadderProgram& program, const CLadderRow& row,
                                                 int32_t column);

} // namespace qv
