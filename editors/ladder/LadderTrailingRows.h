#pragma once
// The comment rows left at the end of a program after its last element row
// are dropped after a cut or a deleted row.
#include "core/ladder/CLadderProgram.h"

#include <cstdint>

namespace qv {

// Removes the comment rows after the last row that holds an element or a
// link; returns how many went.
int32_t RemoveTrailingCommentRows(CLadderProgram& program);

} // namespace qv
