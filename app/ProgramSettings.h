#pragma once
// The settings a program keeps when the view commands convert it into
// another notation: its protection (lock state, wrong entries, password),
// its column setting and its comment display.
#include "document/ProgramEntry.h"

#include <cstdint>
#include <string>

namespace qv {

struct ProgramSettings {
    int32_t passwordState = 0;
    int32_t failedAttempts = 0;
    std::string password = kNoProgramPassword;
    int32_t columns = 0; // 0: the program has no column setting
    int32_t commentsShown = 0;
};

// The settings of the entry's program.
ProgramSettings TakeProgramSettings(const ProgramEntry& entry);
// Gives them to the entry's program (the column setting only to a ladder
// or SFC program, and only when one was taken).
void GiveProgramSettings(ProgramEntry& entry, const ProgramSettings& settings);

// The comment display of a program, as a new program copies it from the
// project's first program: one flag for IL and SFC, the "show all comments"
// switch of a ladder program (setting it sets every kind), the FBD
// program's three flags alike.
int32_t CommentDisplayOf(const ProgramEntry& entry);
void SetCommentDisplay(ProgramEntry& entry, int32_t shown);

} // namespace qv
