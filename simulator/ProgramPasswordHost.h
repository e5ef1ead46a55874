#pragma once
// What the program password check needs of the main frame: its
// program-access flag, the two project-level locks that keep that flag off,
// the editor switch and the password question. The Qt main frame implements
// it; the question opens the password input dialog.
#include <cstdint>
#include <string>

namespace qv {

class ProgramPasswordHost {
public:
    virtual ~ProgramPasswordHost() = default;

    // Nonzero while the shown program may be displayed and edited.
    virtual int32_t ProgramAccess() const = 0;
    virtual void SetProgramAccess(int32_t access) = 0;
    // The lock states of the project password and of the program
    // identification code (0 none, 1 locked, 2 unlocked).
    virtual int32_t ProjectPasswordState() const = 0;
    virtual int32_t ProgramIdState() const = 0;
    // Shows the editor of the program kind (0 IL, 1 ladder, 2 SFC, 3 FBD).
    // The frame's own editor switch checks the password again without
    // asking (CheckProgramPassword with mayAsk 0), which changes nothing
    // here: that check ends before it could show an editor.
    virtual void ShowEditor(int32_t kind) = 0;
    // Rebuilds the rows of the IL view when the active view is one, so that
    // it shows the program with its new access.
    virtual void RefreshIlList() = 0;
    // Asks for the program's password: true with the text typed on OK, false
    // on Cancel. The dialog itself takes only 8 hexadecimal digits.
    virtual bool AskProgramPassword(std::string& password) = 0;
};

} // namespace qv
