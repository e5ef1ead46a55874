#pragma once
// The print command and the logic of the print preview command of the main
// frame.
#include <cstdint>
#include <functional>

namespace qv {

class PrintHost;
struct PrintState;

// The print command (57607): prints every program the settings choose, one
// after another through its editor (print-all mode), then the device comment
// list and the parameter list when chosen, through the editor of the program
// that was current. Nothing chosen yet (no program, no list, and no choice
// confirmed in the print setup): every program is chosen whole. The
// first print of a project runs the print setup first (runPrintSetup,
// whatever its outcome). Nothing to print shows message 61677. Chosen
// programs that cannot print (UnprintablePrograms.h) are named before the
// printer is asked for: with nothing else to print, nothing prints; else the
// user chooses between printing the rest (Yes) and nothing (No). The printer
// is asked for once (askPrinter, before any program is made current, so the
// screen stays as it is under the printer dialog; without askPrinter the
// first job asks); a cancelled printer dialog ends the run. The programs
// print between the host's BeginPrintRun and EndPrintRun.
void RunFilePrint(PrintHost& host, const std::function<void()>& runPrintSetup,
                  const std::function<bool()>& askPrinter = {});

// The print preview command after its choice dialog (value 0 the program,
// 1 the device comment list, 2 the parameter list; negative when cancelled):
// sets the list modes. True when the active view is to preview (57609).
bool ApplyPreviewChoice(PrintState& state, int32_t choice);

} // namespace qv
