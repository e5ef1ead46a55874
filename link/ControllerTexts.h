#pragma once
// The project's texts that a write gives the controller (the device
// comments with the P-label aliases, and the documents), as the controller
// keeps them: in the one code page the project's writers write its texts in.
// They are taken on the window's thread before the transfers start, so that
// the link's worker sends copies and the project's own texts never change
// while the window shows them.
#include "document/CDeviceCommentStore.h"
#include "document/PLabelAlias.h"

#include <string>
#include <vector>

namespace qv {

class ProjectDocument;

struct ControllerTexts {
    CDeviceCommentStore comments;
    std::vector<PLabelAlias> aliases;
    std::vector<std::string> documents;
};

// The texts of the project, taken on the window's thread.
ControllerTexts ControllerTextsOf(ProjectDocument& document);

} // namespace qv
