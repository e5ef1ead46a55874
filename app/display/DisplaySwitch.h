#pragma once
// The traditional/simplified display switch: after the question whether to
// save the project, every text of the project (document/ProjectTexts.h) is
// converted into the other script (OpenCC, with Taiwan's words) and the
// project moves into the other code page: a project in GBK into
// traditional characters in Big5, one in Big5 into simplified characters in
// GBK (platform/ScriptSwitchPlan.h). The switch after it, while the project
// stays open, gives every text it finds unchanged in its place back its own
// characters. The frame, the views, the IL list and the project tree are
// refreshed.
#include "app/display/DisplaySwitchHost.h"
#include "document/ProjectTexts.h"

#include <cstdint>

namespace qv {

namespace DisplaySwitchText {
enum : int32_t { SaveQuestion = 62884, SaveCaption = 61480 };
}
// Runs the switch. Yes saves first and stops when the save does not
// succeed; No goes on without saving, the project still counting as
// modified; Cancel stops. A project whose texts the conversion changed
// counts as modified, and the editors' undo histories are emptied. Returns
// false when it stopped at a question.
bool OnDisplaySwitch(DisplaySwitchHost& host);

// The switch after its save question: converts the open project's texts
// (without a project, only cuts the print slots to their length) and
// refreshes the frame.
void SwitchProjectDisplay(DisplaySwitchHost& host);

// The records' texts the frame keeps beside the project's document.
ProjectRecordTexts RecordTextsOf(DisplaySwitchHost& host);

// After the project's texts were rewritten in place: the device-comment
// rows follow them, the editors' histories (which hold them as they were)
// are emptied, the project counts as modified and everything that shows
// them shows them anew.
void ShowRewrittenTexts(DisplaySwitchHost& host, ProjectDocument& doc);

} // namespace qv
