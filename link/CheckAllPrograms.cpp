#include "link/CheckAllPrograms.h"

#include "document/ProjectDocument.h"
#include "document/ProjectErrorPlaces.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kDrivenTwice = 26;

// Findings that let a write go on: a device driven twice (a warning), X or Y
// outside the configured I/O, and inputs or pulse outputs claimed twice.
bool IsTolerated(int32_t code) {
    return code == kDrivenTwice || code == 27 || code == 29 || code == 30 || code == 31;
}

} // namespace

int32_t CheckAllPrograms(ProjectDocument& document, const std::vector<int32_t>& programIndexes,
                         int32_t inStep, std::vector<CheckError>& errors) {
    errors = document.CheckProgramsAsOneList(programIndexes);
    // The error list and its jumps count rows through the project's
    // programs in project order; the check counted them in the order given.
    for (CheckError& error : errors)
        if (error.row >= 0) error.row = ProjectRowOfListRow(document, programIndexes, error.row);

    const auto has = [&](auto predicate) { return std::any_of(errors.begin(), errors.end(), predicate); };
    if (has([](const CheckError& e) { return !IsTolerated(e.code); })) return ProgramCheckResult::Errors;
    if (inStep == 0 && has([](const CheckError& e) { return e.code == kDrivenTwice; }))
        return ProgramCheckResult::Warnings;
    return ProgramCheckResult::Clean;
}

} // namespace qv
