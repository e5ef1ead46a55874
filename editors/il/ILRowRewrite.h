#pragma once
// Rewriting many statement rows of an IL program at once, each followed by
// device-comment rows rebuilt for its operands. One pass over the rows: a
// replace over a long program would otherwise shift the whole row list once
// or twice for every statement it changes.
#include "core/program/TextEntry.h"

#include <cstdint>
#include <vector>

namespace qv {

class CBooleanProgram;

// A statement row and what it becomes.
struct ILRowRewrite {
    int32_t row = 0;
    TextEntry entry;
};

// Sets each rewrite's row (ascending rows, each a row of the program) and
// replaces the device-comment rows directly after it by those of the new
// statement, from the program's comment sources.
void RewriteRowsWithDeviceComments(CBooleanProgram& program, const std::vector<ILRowRewrite>& rewrites);

} // namespace qv
