#pragma once
// The traditional/simplified display switch: after the question whether to
// save the project, every text of the project (document/ProjectTexts.h)
// passes through the display-text conversion, and the frame, the views, the
// IL list and the project tree are refreshed.
//
// With a project open the switch converts its texts between simplified and
// traditional characters and between the two system code pages
// (platform/ScriptSwitchPlan.h): a simplified project reads in traditional
// characters, one saved under the other Chinese interface reads in this
// one, and the next switch gives every text back byte for byte, also after
// the project was saved and read again. Each text is read in the code page
// it is known to be in by where it came from (platform/TextOrigins.h): the
// texts of the project file in the file's, decided once for all of them
// (where they do not tell it, the user is shown a few of them in the
// reading of each code page and picks, or cancels the switch); a text typed
// since in the interface's. A text that could not be converted and back
// exactly is left as it is, and each switch says how many it left. A switch
// into the other code page that could not take every text there converts
// none and names them.
#include "app/display/DisplaySwitchHost.h"
#include "document/ProjectTexts.h"

#include <cstdint>

namespace qv {

namespace DisplaySwitchText {
enum : int32_t { SaveQuestion = 62884, SaveCaption = 61480, TextsLeft = 64470, TextsUnwritable = 64478 };
}
// Runs the switch. Yes saves first and stops when the save does not
// succeed; No goes on without saving, the project still counting as
// modified; Cancel stops. A project whose texts the conversion changed
// counts as modified, and the editors' undo histories are emptied. Returns
// false when it stopped at a question (a save converts the project itself
// when the user chooses so: the switch then ends there).
bool OnDisplaySwitch(DisplaySwitchHost& host);

// The switch after its save question: converts the open project's texts
// (or, without a project, the print slots), refreshes the frame and says
// what it left or why it converted nothing. False when the user cancelled
// the question about the texts' code page.
bool SwitchProjectDisplay(DisplaySwitchHost& host);

// The records' texts the frame keeps beside the project's document.
ProjectRecordTexts RecordTextsOf(DisplaySwitchHost& host);

// The project was saved in this interface: its texts are the interface's
// own, and the next switch no longer takes them back into the other code
// page they came from.
void ForgetSwitchIntoOtherCodePage(ProjectDocument& doc);

} // namespace qv
