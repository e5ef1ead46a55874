#pragma once
// The document's menu commands: each with its command id, what it does and
// when it is enabled. The main frame routes these ids to the document after
// the active view and before itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class ProjectCommandHost;
class ProjectDocument;

namespace DocumentCommandId {
enum : int32_t {
    CompileAll = 32735,
    ErrorCheck = 32903,
    PurgeComments = 32751,
    ProjectInfo = 32750,
    MemoryProgram = 32819,
    Find = 32742,
    FindAlternate = 32787,
    Replace = 32741,
    ListFind = 32989,
    PLabelAlias = 33003,
    FirmwareUpdate = 33014,
    PasswordWizard = 33036,
};
}

struct DocumentCommand {
    int32_t id = 0;
    std::function<void()> run;
    std::function<bool()> enabled;
};

// Shows the find-in-all-programs dialog with its results cleared, its search
// text preset when one is given (the views' list-find command).
void OpenFindDialog(ProjectCommandHost& host, const std::string* text = nullptr);

// The commands of a document; both must outlive the table.
std::vector<DocumentCommand> MakeDocumentCommands(ProjectDocument& doc, ProjectCommandHost& host);

} // namespace qv
