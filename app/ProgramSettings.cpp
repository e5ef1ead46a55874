/*
 * Carries protection, column setting and comment display from one program to another, which may be
 * of a different kind. TakeProgramSettings reads them into a plain value and GiveProgramSettings
 * writes them back, passing over what the receiving kind has no place for. Both use the comment
 * display functions, which reduce the differing flags of the four kinds to one number. The entry's
 * kind alone selects the static casts, so it must match the real type of the program.
 */
#include "app/ProgramSettings.h"

#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "editors/ladder/LadderCommentTools.h"

namespace qv {

int32_t CommentDisplayOf(const ProgramEntry& entry) {
    if (!entry.program) return 0;
    switch (entry.kind) {
    case ProgramKind::IL:
        return static_cast<const CBooleanProgram&>(*entry.program).commentsShown;
    case ProgramKind::Ladder:
        // The ladder's "show all comments" switch.
        return static_cast<const CLadderProgram&>(*entry.program).commentDisplayFlags[kShowAllComments];
    case ProgramKind::FBD:
        // Only this flag is read, while setting writes all three. An FBD program with 1 here and 0
        // for its line comments is therefore taken as 1, and giving that to an FBD program turns
        // its line comments on too.
        return static_cast<const CFBDProgram&>(*entry.program).m_commentsShown;
    case ProgramKind::SFC:
        return static_cast<const CSFCProgram&>(*entry.program).showComments;
    default:
        return 0;
    }
}

void SetCommentDisplay(ProgramEntry& entry, int32_t shown) {
    if (!entry.program) return;
    switch (entry.kind) {
    case ProgramKind::IL:
        static_cast<CBooleanProgram&>(*entry.program).commentsShown = shown;
        break;
    case ProgramKind::Ladder:
        // As "show all comments" does: every kind of comment with it.
        static_cast<CLadderProgram&>(*entry.program).commentDisplayFlags.fill(shown);
        break;
    case ProgramKind::FBD: {
        auto& fbd = static_cast<CFBDProgram&>(*entry.program);
        fbd.m_commentsShown = shown;
        fbd.m_elementCommentsShown = shown;
        fbd.m_lineCommentsShown = shown;
        break;
    }
    case ProgramKind::SFC:
        static_cast<CSFCProgram&>(*entry.program).SetShowComments(shown);
        break;
    default:
        break;
    }
}

ProgramSettings TakeProgramSettings(const ProgramEntry& entry) {
    ProgramSettings settings;
    if (!entry.program) return settings;
    settings.passwordState = entry.program->m_passwordState;
    settings.failedAttempts = entry.program->m_failedAttempts;
    settings.password = entry.program->m_password;
    // Other kinds leave columns at 0, which GiveProgramSettings takes as nothing to set: a ladder
    // program made from an IL program keeps the column count it already has.
    if (entry.kind == ProgramKind::Ladder)
        settings.columns = static_cast<const CLadderProgram&>(*entry.program).maxColumns;
    // An SFC program's column setting is the widest of its blocks.
    if (entry.kind == ProgramKind::SFC)
        settings.columns = static_cast<CSFCProgram&>(*entry.program).GetMaxColumns();
    settings.commentsShown = CommentDisplayOf(entry);
    return settings;
}

void GiveProgramSettings(ProgramEntry& entry, const ProgramSettings& settings) {
    if (!entry.program) return;
    entry.program->m_passwordState = settings.passwordState;
    entry.program->m_failedAttempts = settings.failedAttempts;
    entry.program->m_password = settings.password;
    if (entry.kind == ProgramKind::Ladder && settings.columns > 0)
        static_cast<CLadderProgram&>(*entry.program).maxColumns = settings.columns;
    SetCommentDisplay(entry, settings.commentsShown);
    if (entry.kind == ProgramKind::SFC && settings.columns > 0) {
        auto& sfc = static_cast<CSFCProgram&>(*entry.program);
        // Setting the field alone is not enough here, unlike for a ladder program: ApplyMaxColumns
        // has to follow it.
        sfc.maxColumns = settings.columns;
        sfc.ApplyMaxColumns();
    }
}

} // namespace qv
