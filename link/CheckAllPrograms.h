#pragma once
// The check of the programs about to be written (or simulated), made on all
// of them as one instruction list in list order, since routines, jumps and
// devices driven twice reach across programs.
#include "compile/CBooleanChecker.h"

#include <cstdint>
#include <vector>

namespace qv {

class ProjectDocument;

namespace ProgramCheckResult {
enum : int32_t { Errors = 0, Clean = 1, Warnings = 2 };
}

// Runs the IL checker over the compiled step lists of the programs at
// 'programIndexes' (indexes into the document's program list, in that order;
// an index outside the list is passed over), with the document's I/O. The
// checker's records go to 'errors' for the error list and jump-to-error,
// their rows counted through the project's programs in project order
// (LocateProjectRow).
// Result: Errors when a record has a code other than 26, 27, 29, 30 or 31;
// else Warnings when a device is driven twice (26) and the project is not in
// step (the user has not accepted the warnings of this unmodified project);
// else Clean.
int32_t CheckAllPrograms(ProjectDocument& document, const std::vector<int32_t>& programIndexes,
                         int32_t inStep, std::vector<CheckError>& errors);

} // namespace qv
