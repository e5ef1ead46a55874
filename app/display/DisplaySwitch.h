#pragma once
// The traditional/simplified display switch: after the question whether to
// save the project, every text of the project, of its print headers and
// footers and the names of its device value tables pass through the
// display-text conversion, and the frame, the views, the IL list and the
// project tree are refreshed.
//
// With a project open the switch converts its texts between simplified and
// traditional characters and between the two system code pages
// (platform/ScriptSwitchPlan.h): a simplified project reads in traditional
// characters, one saved under the other Chinese interface reads in this
// one, and the next switch gives every text back byte for byte, also after
// the project was saved and read again. The code page and script of the
// project's texts are decided once for all of them; where the texts do not
// tell their code page, the user is shown one of them in the reading of
// each and picks, or cancels the switch. A text that could not be converted
// and back exactly, or reads better in the other code page, is left as it
// is, and each switch says how many it left. A switch into the other code
// page that could not take every text there converts none and names them.
#include "app/display/DisplaySwitchHost.h"

#include <cstdint>

namespace qv {

namespace DisplaySwitchText {
enum : int32_t {
    SaveQuestion = 62884,
    SaveCaption = 61480,
    TextsLeft = 64470,
    WhichCodePage = 64477,
    TextsUnwritable = 64478
};
}
// Runs the switch. Yes saves first and stops when the save does not
// succeed; No goes on without saving, the project still counting as
// modified; Cancel stops. A project whose texts the conversion changed
// counts as modified, and the editors' undo histories are emptied. Returns
// true when the texts were converted.
bool OnDisplaySwitch(DisplaySwitchHost& host);

// The project was saved in this interface: its texts are the interface's
// own, and the next switch no longer takes them back into the other code
// page they came from.
void ForgetSwitchIntoOtherCodePage(ProjectDocument& doc);

// Passes the three header and three footer texts, slot by slot, through the
// display-text conversion; a result is cut to fit its 100-byte slot with
// the terminator.
void ConvertPrintSlots(PrintSettings& settings);

} // namespace qv
