#pragma once
// The password wizard's work: one set and one delete for each of the three
// passwords a project reaches, the project password, the password held in
// the connected controller and a program's password. The project and
// program passwords run the same steps as their commands; the controller's
// runs what the frame hands in.
#include "link/ControllerPasswords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

namespace PasswordChoice {
enum : int32_t { None = -1, Project = 0, Controller = 1, Program = 2 };
}

class PasswordWizard {
public:
    // setPlcPassword and deletePlcPassword set and delete the controller's
    // password (each may be empty: nothing happens then).
    PasswordWizard(ProjectDocument& document, ProjectPassword& projectPassword, PasswordCommandHost& host,
                   std::function<void()> setPlcPassword, std::function<void()> deletePlcPassword);

    // The names of the project's programs, in project order.
    std::vector<std::string> ProgramNames() const;

    // Sets or changes the chosen password; programIndex picks the program
    // for PasswordChoice::Program (nothing for an index outside the list).
    void SetPassword(int32_t choice, int32_t programIndex);
    // Deletes the chosen password.
    void DeletePassword(int32_t choice, int32_t programIndex);

private:
    CProgramUnit* Program(int32_t programIndex) const;

    ProjectDocument& m_document;
    ProjectPassword& m_projectPassword;
    PasswordCommandHost& m_host;
    std::function<void()> m_setPlcPassword;
    std::function<void()> m_deletePlcPassword;
};

} // namespace qv
