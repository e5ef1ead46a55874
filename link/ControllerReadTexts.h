#pragma once
// The texts a read takes from the controller come as the bytes it keeps
// them in. They are decoded once, all those of one read together, in the
// code page their bytes decide (else the project's). A transfer run alone
// decodes its own texts at its end; within the Read command the transfers
// leave them as read, here, and the command decodes every part at its end,
// so that a few program names are read in the code page the comments
// decide. The project holds characters only: the names of the programs
// read stand in it decoded in the project's code page until all texts of
// the read decide theirs.
#include "document/CDeviceCommentStore.h"
#include "document/DeviceValueTable.h"
#include "document/PLabelAlias.h"
#include "platform/CodePage.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

class ProjectDocument;

// The texts read and not decoded yet.
struct ControllerReadTexts {
    // The names of the programs read, as the controller keeps them, in the
    // order of the project's programs.
    std::optional<std::vector<std::string>> programNames;
    // The comments and aliases read, for the project's.
    struct Comments {
        CDeviceCommentStore store;
        std::vector<PLabelAlias> aliases;
    };
    std::optional<Comments> comments;
    // The document texts read (from the first on), for the project's.
    std::optional<std::vector<std::string>> documents;
    // The element tables read, beside the project (their names).
    std::vector<DeviceValueTable>* elementTables = nullptr;
};

// Decodes the texts read, in the code page all of them together decide,
// and puts the comments and documents into the project; returns that code
// page. The texts read are gone from 'read' then.
CodePage DecodeControllerTexts(ProjectDocument& document, ControllerReadTexts& read);

// The same for texts read beside the project (the document dialog's).
void DecodeControllerTexts(std::vector<std::string>& texts, CodePage project);

} // namespace qv
