#pragma once
// The project's texts that a write gives the controller (the device
// comments with the P-label aliases, and the documents), as the controller
// keeps them: a copy encoded into the project's code page. They are taken
// on the window's thread before the transfers start, so that the link's
// worker sends copies and the project's own texts never change.
#include "document/CDeviceCommentStore.h"
#include "document/DeviceValueTable.h"
#include "document/PLabelAlias.h"
#include "platform/CodePage.h"

#include <string>
#include <vector>

namespace qv {

class ProjectDocument;

struct ControllerTexts {
    // The code page of every text here (the project's).
    CodePage codePage = CodePage::Gbk936;
    CDeviceCommentStore comments;
    std::vector<PLabelAlias> aliases;
    std::vector<std::string> documents;
};

// The texts of the project as the controller keeps them, taken on the
// window's thread.
ControllerTexts ControllerTextsOf(ProjectDocument& document);

// Before a write, on the window's thread: says which of the texts the write
// gives the controller (the comments, aliases and documents, the program
// names when programs go, the names of the element tables sent) hold
// characters the project's code page lacks, with what the controller gets
// instead. Nothing is said when all go as they are.
struct ControllerTextsWritten {
    bool comments = false;
    bool documents = false;
    // The programs written (indexes into the project's list; empty: all),
    // none without it.
    const std::vector<int32_t>* programs = nullptr;
    const std::vector<DeviceValueTable>* elementTables = nullptr;
};
void SayControllerTextsRewritten(ProjectDocument& document, const ControllerTextsWritten& parts);

} // namespace qv
