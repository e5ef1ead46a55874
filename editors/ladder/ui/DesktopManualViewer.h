#pragma once
// The programming manual opened by the desktop's handler for its file type.
#include "editors/ladder/InstructionHelp.h"

namespace qv {

class DesktopManualViewer : public ManualViewer {
public:
    // False when the file is missing or no handler opened it.
    bool OpenManual(const std::string& manualPath) override;
    // The desktop cannot address a page inside the manual: the manual opens
    // at its start.
    bool ShowTopic(const std::string& manualPath, const std::string& topic) override;
};

} // namespace qv
