#pragma once
// The commands that set, change and delete the project password and the
// program passwords. The project password is the controller's: the program
// write sends it, so a change reaches the controller with the next write.
// A program password keeps its program from being shown or edited here
// until it is entered. A wrong old or current password shows 62727 and
// leaves the stored values; only a wrong old project password at a change
// counts a failed attempt. Passwords are stored exactly as typed and
// compared byte for byte.
#include "document/ProjectPasswords.h"

#include <cstdint>
#include <string>

namespace qv {

class CProgramUnit;
class ProjectDocument;

// What the password commands need of the main frame: the dialogs in which
// the passwords are typed (each true on OK, with what was typed, having
// checked it already), the project's modified mark and tree, the
// program-access flag and the editors.
class PasswordCommandHost {
public:
    virtual ~PasswordCommandHost() = default;

    // First set of the project password: the password, the level radio
    // index (0-2) and whether reading the program back is prohibited.
    virtual bool RunPasswordLevelDialog(std::string& password, int32_t& levelIndex, bool& prohibitRead) = 0;
    // Change of the project password: the old and the new one, the level
    // radio index and the read prohibition.
    virtual bool RunProjectPasswordDialog(std::string& oldPassword, std::string& newPassword,
                                          int32_t& levelIndex, bool& prohibitRead) = 0;
    // Change of a program password.
    virtual bool RunPasswordModifyDialog(std::string& oldPassword, std::string& newPassword) = 0;
    // One password: a program's first, or the current one before a delete.
    virtual bool RunPasswordInputDialog(std::string& password) = 0;

    virtual void MarkProjectModified() = 0;
    // Builds the project tree and its program items again.
    virtual void RebuildProjectTree() = 0;
    // Nonzero while the current program may be shown and edited.
    virtual int32_t ProgramAccess() const = 0;
    virtual void SetProgramAccess(int32_t access) = 0;
    // The lock state of the program identification code (0 none, 1 locked,
    // 2 unlocked): while it is locked the program-access flag stays 0.
    virtual int32_t ProgramIdState() const = 0;
    // Shows the editor of the program kind (0 IL, 1 ladder, 2 SFC, 3 FBD).
    virtual void ShowProgramEditor(int32_t kind) = 0;
    // Clears the list of the IL view (the active view of the active child
    // window) and fills it again.
    virtual void RefreshIlList() = 0;
};

// First set (state 0) or change of the project password.
void SetProjectPassword(ProjectPassword& projectPassword, PasswordCommandHost& host);
// Deletes the project password after its entry; nothing without one.
void DeleteProjectPassword(ProjectPassword& projectPassword, PasswordCommandHost& host);

// First set or change of the program's password; after a change proven by
// the old password, the access step.
void SetProgramPassword(CProgramUnit& program, const ProjectDocument& document,
                        const ProjectPassword& projectPassword, PasswordCommandHost& host);
// Deletes the program's password after its entry, then the access step;
// nothing when it has none.
void DeleteProgramPassword(CProgramUnit& program, const ProjectDocument& document,
                           const ProjectPassword& projectPassword, PasswordCommandHost& host);

// The same for the document's active program; nothing without one.
void SetActiveProgramPassword(ProjectDocument& document, const ProjectPassword& projectPassword,
                              PasswordCommandHost& host);
void DeleteActiveProgramPassword(ProjectDocument& document, const ProjectPassword& projectPassword,
                                 PasswordCommandHost& host);

// After a program password was proven: access to the current program,
// unless the project password or the identification code is still locked,
// or the active program itself is (the password proven may be another
// program's, and must not open this one). When there was no access before,
// the editor of the document's active program is shown again (with the IL
// list rebuilt when that is an IL program), whichever program the password
// belonged to.
void GrantProgramAccess(const ProjectDocument& document, const ProjectPassword& projectPassword,
                        PasswordCommandHost& host);

} // namespace qv
