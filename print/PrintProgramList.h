#pragma once
// The project's programs as the printing code lists them: one record per
// program with its full step range, the program names, the automatic choice
// of programs to print and the lookup of the current program's range.
#include "print/PrintProgramInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class ProjectDocument;
struct PrintSettings;

// Replaces list with one record per program of the document, in program-list
// order: the name cut to 31 bytes (never inside a double-byte character),
// the type, the full step range, nProgram and bChecked 0. Empty without a
// document.
void BuildPrintProgramList(const ProjectDocument* doc, std::vector<PrintProgramInfo>& list);

// Appends the name of every program of the document in program-list order;
// nothing without a document.
void GetProgramNames(const ProjectDocument* doc, std::vector<std::string>& names);

// The print command's first choice when nothing is chosen yet: every IL,
// ladder, FBD or SFC program of the list whole ({index, -1, -1}); a record
// of any other type ends the choice.
void ChooseAllPrograms(const std::vector<PrintProgramInfo>& list, PrintSettings& settings);

// The step range of the first choice of settings for the program; first and
// last are left as they were when there is none.
void LookupProgramPosition(const PrintSettings& settings, int32_t program, int32_t& first, int32_t& last);

} // namespace qv
