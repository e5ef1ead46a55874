/*
 * Decides whether the main frame may show and edit the current program, and sets its access flag
 * to match. The document overload picks the active entry's program through ProgramToCheck and
 * hands it to the main check. That check keeps the lock state and the count of wrong entries on
 * the program itself, so both carry over from one check to the next.
 */
#include "simulator/ProgramPasswordCheck.h"

#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/program/CProgramUnit.h"
#include "document/ProjectDocument.h"
#include "document/ProjectPasswords.h"

namespace qv {

namespace {

// Access is given only while neither project-level lock is in force.
void GrantAccess(ProgramPasswordHost& host) {
    if (host.ProjectPasswordState() != LockState::Locked && host.ProgramIdState() != LockState::Locked)
        host.SetProgramAccess(1);
}

void ShowProgram(ProgramPasswordHost& host, int32_t kind) {
    host.ShowEditor(kind);
    if (kind == ProgramKind::IL) host.RefreshIlList();
}

} // namespace

void CheckProgramPassword(CProgramUnit* program, int32_t kind, ProgramPasswordHost& host, int32_t mayAsk) {
    if (!program) return;
    if (program->m_passwordState != LockState::Locked) {
        // Read before GrantAccess, which may overwrite the flag; the test below needs the earlier
        // value.
        const int32_t hadAccess = host.ProgramAccess();
        GrantAccess(host);
        // The editor already shows the program when it had access.
        if (hadAccess != 0 || mayAsk == 0) return;
        ShowProgram(host, kind);
        return;
    }
    // Access goes off before the returns below, so a used-up count, mayAsk 0 and a cancelled
    // question all leave it off.
    host.SetProgramAccess(0);
    if (program->m_failedAttempts >= kMaxProgramPasswordAttempts || mayAsk == 0) return;
    std::string typed;
    // Cancel does not count as a wrong entry and leaves the editor as it is.
    if (!host.AskProgramPassword(typed)) return;
    if (typed == program->m_password) {
        program->m_passwordState = LockState::Unlocked;
        GrantAccess(host);
    } else {
        ++program->m_failedAttempts;
        host.SetProgramAccess(0);
    }
    // Runs after a wrong entry too; the editor is then shown with access 0.
    ShowProgram(host, kind);
}

CProgramUnit* ProgramToCheck(const ProjectDocument* document, int32_t& kind) {
    kind = -1;
    if (!document || !document->IsValidProgramIndex(document->activeProgramIndex)) return nullptr;
    const int32_t entryKind = document->programs[size_t(document->activeProgramIndex)].kind;
    CProgramUnit* program = nullptr;
    switch (entryKind) {
    case ProgramKind::IL:
        program = document->GetActiveILProgram();
        break;
    case ProgramKind::Ladder:
        program = document->GetActiveLadderProgram();
        break;
    case ProgramKind::SFC:
        program = document->activeSfc;
        break;
    case ProgramKind::FBD:
        program = document->GetActiveFbdProgram();
        break;
    default:
        break;
    }
    // Set only once a program is found, so a null result and kind -1 go together.
    if (program) kind = entryKind;
    return program;
}

void CheckProgramPassword(const ProjectDocument* document, ProgramPasswordHost& host, int32_t mayAsk) {
    int32_t kind = -1;
    CProgramUnit* program = ProgramToCheck(document, kind);
    CheckProgramPassword(program, kind, host, mayAsk);
}

} // namespace qv
