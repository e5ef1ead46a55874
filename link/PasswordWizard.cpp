/*
 * Routes a set or delete request to the handler for the chosen password. Project and program
 * passwords go to the shared command functions together with the host, while the controller's goes
 * to a callback given at construction. Programs are looked up in the document on each call, so
 * changes to its list are seen.
 */
#include "link/PasswordWizard.h"

#include "document/ProjectDocument.h"

#include <utility>

namespace qv {

// The document, project password and host are kept by reference and must outlive the wizard; the
// two callbacks are moved in and owned.
PasswordWizard::PasswordWizard(ProjectDocument& document, ProjectPassword& projectPassword,
                               PasswordCommandHost& host, std::function<void()> setPlcPassword,
                               std::function<void()> deletePlcPassword)
    : m_document(document), m_projectPassword(projectPassword), m_host(host),
      m_setPlcPassword(std::move(setPlcPassword)), m_deletePlcPassword(std::move(deletePlcPassword)) {}

std::vector<std::string> PasswordWizard::ProgramNames() const {
    std::vector<std::string> names;
    names.reserve(m_document.programs.size());
    // Each name's position is the programIndex that SetPassword and DeletePassword take, so no
    // entry may be skipped or reordered here.
    for (const ProgramEntry& entry : m_document.programs)
        names.push_back(entry.name);
    return names;
}

CProgramUnit* PasswordWizard::Program(int32_t programIndex) const {
    if (!m_document.IsValidProgramIndex(programIndex)) return nullptr;
    // Lends the pointer while the program entry keeps ownership; both callers test it for null
    // before use.
    return m_document.programs[size_t(programIndex)].program.get();
}

void PasswordWizard::SetPassword(int32_t choice, int32_t programIndex) {
    switch (choice) {
    case PasswordChoice::Project:
        SetProjectPassword(m_projectPassword, m_host);
        break;
    case PasswordChoice::Controller:
        if (m_setPlcPassword) m_setPlcPassword();
        break;
    case PasswordChoice::Program:
        if (CProgramUnit* program = Program(programIndex))
            SetProgramPassword(*program, m_document, m_projectPassword, m_host);
        break;
    default:
        break;
    }
}

void PasswordWizard::DeletePassword(int32_t choice, int32_t programIndex) {
    switch (choice) {
    case PasswordChoice::Project:
        DeleteProjectPassword(m_projectPassword, m_host);
        break;
    case PasswordChoice::Controller:
        if (m_deletePlcPassword) m_deletePlcPassword();
        break;
    case PasswordChoice::Program:
        if (CProgramUnit* program = Program(programIndex))
            DeleteProgramPassword(*program, m_document, m_projectPassword, m_host);
        break;
    default:
        break;
    }
}

} // namespace qv
