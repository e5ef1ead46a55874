/*
 * Builds the table that pairs command ids with an action and an enabling test. The entries are
 * closures over pointers to the document and the host, so they look at the current state when they
 * run, not when the table is built. An action works on the document, asks the host for a dialog,
 * or compiles first and lets the result decide what follows.
 */
#include "document/DocumentCommands.h"

#include "core/controller/ModelFamilies.h"
#include "document/ProjectCommandHost.h"
#include "document/ProjectDocument.h"

#include <algorithm>

namespace qv {

namespace {

// An index that names no program gives false, so a missing active program does not by itself
// disable Find or Replace. The index test must come first because it guards the element access.
bool ActiveIsSfc(const ProjectDocument& doc) {
    return doc.IsValidProgramIndex(doc.activeProgramIndex) &&
           doc.programs[size_t(doc.activeProgramIndex)].kind == ProgramKind::SFC;
}

// False for a document without programs.
bool AnyProgramLocked(const ProjectDocument& doc) {
    return std::any_of(doc.programs.begin(), doc.programs.end(),
                       [](const ProgramEntry& e) { return e.program->m_passwordState == 1; });
}

} // namespace

// The reset comes first so that the dialog opens on the cleared results and the preset text.
void OpenFindDialog(ProjectCommandHost& host, const std::string* text) {
    host.ResetFindAll(text);
    host.ShowDialog(DocumentDialog::FindAll);
}

std::vector<DocumentCommand> MakeDocumentCommands(ProjectDocument& doc, ProjectCommandHost& host) {
    ProjectDocument* d = &doc;
    ProjectCommandHost* h = &host;
    auto always = [] { return true; };
    auto compileEnabled = [d] { return !d->programs.empty() && d->syncUpdate == 0; };
    auto findEnabled = [d, h] { return h->ProgramAccess() == 1 && !ActiveIsSfc(*d); };
    // Returns a closure with its own copy of the host pointer and the dialog id, so it stays
    // usable after this function has returned.
    auto show = [h](DocumentDialog dialog) { return [h, dialog] { h->ShowDialog(dialog); }; };

    return {
        {DocumentCommandId::CompileAll,
         [d, h] {
             if (d->CompileAll(*h) == 1) d->WarnOfProgramsAfterEnd();
         },
         compileEnabled},
        {DocumentCommandId::ErrorCheck, [d, h] { d->ErrorCheck(*h); },
         [d, h] { return d->syncUpdate == 0 && !h->IsMonitoring(); }},
        {DocumentCommandId::PurgeComments, [d] { d->PurgeUnusedComments(); }, always},
        {DocumentCommandId::ProjectInfo, show(DocumentDialog::ProjectInfo),
         [h] { return !h->ProjectPath().empty(); }},
        {DocumentCommandId::MemoryProgram,
         [d, h] {
             // Any compile result but 1 ends the command without the dialog.
             if (d->CompileAll(*h) == 1) h->ShowDialog(DocumentDialog::MemoryProgram);
         },
         [d, h] { return h->ProgramAccess() == 1 && !AnyProgramLocked(*d); }},
        {DocumentCommandId::Find, show(DocumentDialog::Find), findEnabled},
        {DocumentCommandId::FindAlternate, show(DocumentDialog::Find), findEnabled},
        {DocumentCommandId::Replace, show(DocumentDialog::DeviceReplace),
         [d, h] { return !ActiveIsSfc(*d) && h->ProgramAccess() == 1 && !h->IsSimulating(); }},
        {DocumentCommandId::ListFind, [h] { OpenFindDialog(*h); }, [h] { return h->ProgramAccess() != 0; }},
        {DocumentCommandId::PLabelAlias, show(DocumentDialog::PLabelAlias), compileEnabled},
        {DocumentCommandId::FirmwareUpdate, show(DocumentDialog::FirmwareUpdate),
         [h] {
             const int32_t code = h->ModelCode();
             return IsModelMV300(code) || IsModelMV200(code) || IsModelVB8(code);
         }},
        {DocumentCommandId::PasswordWizard, show(DocumentDialog::PasswordWizard), always},
    };
}

} // namespace qv
