#pragma once
// Consistency of a ladder program's model: rows numbered by their index,
// cells by their column, and the three network lists sorted, disjoint and
// within the rows.
#include "core/ladder/CLadderProgram.h"

#include <string>

namespace qv::test {

struct LadderInvariantOptions {
    // The row groups divide all rows into consecutive groups (not so right
    // after RebuildRowGroups when the compiled networks leave rows out).
    bool groupsCoverRows = true;
};

// "" when the program is consistent, else a description of the first fault.
std::string CheckLadderInvariants(const CLadderProgram& program, const LadderInvariantOptions& options = {});

} // namespace qv::test

#define EXPECT_LADDER_CONSISTENT(program) EXPECT_EQ(::qv::test::CheckLadderInvariants(program), "")
#define ASSERT_LADDER_CONSISTENT(program) ASSERT_EQ(::qv::test::CheckLadderInvariants(program), "")
