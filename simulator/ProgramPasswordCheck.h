#pragma once
// The check the main frame makes before it shows a program: an unprotected
// or unlocked program gets access, a locked one asks for its password (at
// most three wrong entries a program, while the project stays open) and gets
// access only with the right one. No access is given while the project
// password or the program identification code is still locked.
#include "simulator/ProgramPasswordHost.h"

#include <cstdint>

namespace qv {

class CProgramUnit;
class ProjectDocument;

// A program asks no more once it has this many wrong entries.
inline constexpr int32_t kMaxProgramPasswordAttempts = 3;

// Checks program, of kind (0 IL, 1 ladder, 2 SFC, 3 FBD). mayAsk is nonzero
// when the user may be asked (activating a program, opening a project) and 0
// from the frame's editor switch. A null program changes nothing.
void CheckProgramPassword(CProgramUnit* program, int32_t kind, ProgramPasswordHost& host, int32_t mayAsk);

// The program of the document's current entry, chosen by the entry's kind:
// the IL, ladder, SFC or FBD program the document shows. Null without a
// document or a current entry; kind is then -1.
CProgramUnit* ProgramToCheck(const ProjectDocument* document, int32_t& kind);

// CMainFrame::CheckProgramPassword: the check of the document's current
// program.
void CheckProgramPassword(const ProjectDocument* document, ProgramPasswordHost& host, int32_t mayAsk);

} // namespace qv
