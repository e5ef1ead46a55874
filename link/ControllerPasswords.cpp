/*
 * Sets, changes and deletes the project password and the program passwords, each kept as a lock
 * state, a count of failed attempts and the text itself. A command asks through the host first,
 * compares the entry with the stored password where there is one, and only then writes, so a
 * cancelled dialog changes nothing. Changing or deleting a program password also runs
 * GrantProgramAccess, which reads the lock states just written.
 */
#include "link/ControllerPasswords.h"

#include "core/program/CProgramUnit.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "link/PasswordDialogChecks.h"

namespace qv {

namespace {

// The level and read protection as the level dialogs give them.
void TakeLevel(ProjectPassword& projectPassword, int32_t levelIndex, bool prohibitRead) {
    // Radio indexes 0 to 2 are stored as levels 1 to 3; level 0 stays for a project without a
    // password, as DeleteProjectPassword sets it.
    projectPassword.level = levelIndex + 1;
    projectPassword.readAllowed = prohibitRead ? 0 : 1;
}

// Null for an index outside the program list; the pointer is borrowed from the document.
CProgramUnit* ActiveProgram(const ProjectDocument& document) {
    if (!document.IsValidProgramIndex(document.activeProgramIndex)) return nullptr;
    return document.programs[size_t(document.activeProgramIndex)].program.get();
}

} // namespace

void SetProjectPassword(ProjectPassword& projectPassword, PasswordCommandHost& host) {
    // Without a password there is nothing to prove, so the first set asks for no old one and
    // stores the entry at once.
    if (projectPassword.state == LockState::None) {
        std::string password;
        int32_t levelIndex = 1;
        bool prohibitRead = true;
        if (!host.RunPasswordLevelDialog(password, levelIndex, prohibitRead)) return;
        projectPassword.state = LockState::Unlocked;
        projectPassword.failedAttempts = 0;
        projectPassword.password = password;
        TakeLevel(projectPassword, levelIndex, prohibitRead);
        host.MarkProjectModified();
        return;
    }
    std::string oldPassword, newPassword;
    int32_t levelIndex = 1;
    bool prohibitRead = true;
    if (!host.RunProjectPasswordDialog(oldPassword, newPassword, levelIndex, prohibitRead)) return;
    if (oldPassword != projectPassword.password) {
        ShowMessage(kWrongPasswordText);
        ++projectPassword.failedAttempts;
        return;
    }
    // The old password was just proven, so the state becomes unlocked and earlier failed attempts
    // are cleared, even if it was locked before.
    projectPassword.state = LockState::Unlocked;
    projectPassword.failedAttempts = 0;
    projectPassword.password = newPassword;
    TakeLevel(projectPassword, levelIndex, prohibitRead);
    host.MarkProjectModified();
}

void DeleteProjectPassword(ProjectPassword& projectPassword, PasswordCommandHost& host) {
    if (projectPassword.state == LockState::None) return;
    std::string password;
    if (!host.RunPasswordInputDialog(password)) return;
    if (password != projectPassword.password) {
        ShowMessage(kWrongPasswordText);
        return;
    }
    projectPassword.state = LockState::None;
    projectPassword.failedAttempts = 0;
    projectPassword.password = kNoProgramPassword;
    projectPassword.readAllowed = 1;
    projectPassword.level = 0;
    host.MarkProjectModified();
    // Comes last, so the tree is built from the state without a password.
    host.RebuildProjectTree();
}

void SetProgramPassword(CProgramUnit& program, const ProjectDocument& document,
                        const ProjectPassword& projectPassword, PasswordCommandHost& host) {
    if (program.m_passwordState == LockState::None) {
        std::string password;
        if (!host.RunPasswordInputDialog(password)) return;
        program.m_passwordState = LockState::Unlocked;
        program.m_failedAttempts = 0;
        program.m_password = password;
        // A program without a password was not locked by one, so the first set needs no access
        // step.
        host.MarkProjectModified();
        return;
    }
    std::string oldPassword, newPassword;
    if (!host.RunPasswordModifyDialog(oldPassword, newPassword)) return;
    // The gate before a program is shown counts wrong entries; a change
    // does not.
    if (oldPassword != program.m_password) {
        ShowMessage(kWrongPasswordText);
        return;
    }
    // Unlocked must be stored before GrantProgramAccess runs, which would otherwise find a locked
    // active program and withhold access.
    program.m_passwordState = LockState::Unlocked;
    program.m_failedAttempts = 0;
    program.m_password = newPassword;
    host.MarkProjectModified();
    GrantProgramAccess(document, projectPassword, host);
}

void DeleteProgramPassword(CProgramUnit& program, const ProjectDocument& document,
                           const ProjectPassword& projectPassword, PasswordCommandHost& host) {
    if (program.m_passwordState == LockState::None) return;
    std::string password;
    if (!host.RunPasswordInputDialog(password)) return;
    if (password != program.m_password) {
        ShowMessage(kWrongPasswordText);
        return;
    }
    program.m_passwordState = LockState::None;
    program.m_failedAttempts = 0;
    program.m_password = kNoProgramPassword;
    GrantProgramAccess(document, projectPassword, host);
    host.MarkProjectModified();
}

void SetActiveProgramPassword(ProjectDocument& document, const ProjectPassword& projectPassword,
                              PasswordCommandHost& host) {
    if (CProgramUnit* program = ActiveProgram(document))
        SetProgramPassword(*program, document, projectPassword, host);
}

void DeleteActiveProgramPassword(ProjectDocument& document, const ProjectPassword& projectPassword,
                                 PasswordCommandHost& host) {
    if (CProgramUnit* program = ActiveProgram(document))
        DeleteProgramPassword(*program, document, projectPassword, host);
}

void GrantProgramAccess(const ProjectDocument& document, const ProjectPassword& projectPassword,
                        PasswordCommandHost& host) {
    // Read before the flag is set below; afterwards it could no longer tell whether access is new.
    const int32_t hadAccess = host.ProgramAccess();
    const CProgramUnit* active = ActiveProgram(document);
    // One locked part out of three is enough to withhold access: with the project and the
    // identification code unlocked but the active program locked, the flag keeps its value.
    const bool locked = projectPassword.state == LockState::Locked ||
                        host.ProgramIdState() == LockState::Locked ||
                        (active && active->m_passwordState == LockState::Locked);
    if (!locked) host.SetProgramAccess(1);
    // With access already, the editor shows the program; without an active
    // program there is no editor to show.
    if (hadAccess != 0 || !document.IsValidProgramIndex(document.activeProgramIndex)) return;
    const int32_t kind = document.programs[size_t(document.activeProgramIndex)].kind;
    host.ShowProgramEditor(kind);
    // The list is refilled after the editor is shown, since the host refreshes the view that is
    // active at that moment.
    if (kind == ProgramKind::IL && document.GetActiveILProgram() != nullptr) host.RefreshIlList();
}

} // namespace qv
