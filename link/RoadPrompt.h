#pragma once
// The questions of the Read and Write commands, asked while the command runs
// on a worker thread: message boxes with a choice, the two selection
// dialogs, and (as TransferPrompt) the password of the transfers. The GUI
// answers each on its UI thread and hands the answer back; tests script them.
#include "link/ReadSelection.h"
#include "link/TransferPrompt.h"
#include "link/WriteSelection.h"

#include <cstdint>

namespace qv {

class RoadPrompt : public TransferPrompt {
public:
    // A message box of the text and caption of string-table numbers (caption
    // 0: none) with the buttons and icon of flags (MsgBox values); returns the
    // button pressed (MsgBox::Result).
    virtual int Ask(int32_t textId, int32_t captionId, unsigned flags) = 0;
    // The read-selection dialog for a controller of the family: selection
    // comes in as the main frame keeps it and goes out as the user left it.
    // False on Cancel.
    virtual bool ChooseReadParts(int32_t family, ReadSelection& selection) = 0;
    // The write-selection dialog for a project of the family, the same way.
    virtual bool ChooseWriteParts(int32_t family, WriteSelection& selection) = 0;
};

} // namespace qv
