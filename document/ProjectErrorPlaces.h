#pragma once
// Where a row of the project's programs, counted through all of them in
// project order as the project's checks count it, stands: its program and
// its entry there; and the error list's lines for the records of such a
// check, each naming the program and the step of its record.
#include "compile/CBooleanChecker.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct ProjectContent;

struct ProjectRowPlace {
    int32_t program = -1; // index in the program list; -1: beyond the last program
    int32_t position = 0; // entry of that program's step list
    int32_t step = 0;     // the program step at which that entry stands
};

ProjectRowPlace LocateProjectRow(const ProjectContent& project, int32_t row);

// A row of a check of some programs, counted through those at
// 'programIndexes' in that order (indexes outside the list passed over), as
// the project's counting gives it; a negative row, or one beyond those
// programs, is -1.
int32_t ProjectRowOfListRow(const ProjectContent& project, const std::vector<int32_t>& programIndexes,
                            int32_t row);

// Each record's IL error text (its code in digits without a text service),
// after the name of its program and the step of its row; a record of no row
// (a device that no statement uses) has its text alone.
std::vector<std::string> ProjectErrorTexts(const ProjectContent& project,
                                           const std::vector<CheckError>& errors);

} // namespace qv
