#pragma once
// A saved project file holds its texts in one code page, the project's
// (ProjectDocument::textCodePage). Before a save the user learns of the
// texts that hold characters that code page lacks, named as the user sees
// them, and chooses: save the whole project in the other code page (when
// every text has its characters there), write those characters in their
// other script's form that the code page holds (FoldIntoCodePage: the
// texts change, as the message shows them), or go back without saving.
#include "app/display/DisplaySwitchHost.h"

#include <cstdint>

namespace qv {

namespace SaveCodePageText {
enum : int32_t {
    OtherCodePageOnly = 64479,
    OtherCodePageOrFolded = 70860,
    FoldedOnly = 70861,
    NeitherWay = 70862,
};
}

// False when the project is not to be saved now.
bool SettleCodePageForSave(DisplaySwitchHost& host);

} // namespace qv
