#pragma once
// The comment rows left at the end of a program after its last element row
// are dropped after a cut or a deleted row.
#include "core/ladder/CLadderProgram.h"

#include <cstdint>
#include <vector>

namespace qv {

// Removes the comment rows after the last row that holds an element or a
// link; returns how many went.
int32_t RemoveTrailingCommentRows(CLadderProgram& program);

// The comment rows RemoveTrailingCommentRows would remove now.
std::vector<const CLadderRow*> TrailingCommentRows(const CLadderProgram& program);
// As RemoveTrailingCommentRows, but only the rows among 'removable' (as
// TrailingCommentRows gave them before an edit that made no new rows) go:
// a comment row that the edit left at the end stays.
int32_t RemoveTrailingCommentRows(CLadderProgram& program, const std::vector<const CLadderRow*>& removable);

} // namespace qv
