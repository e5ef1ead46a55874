#pragma once
// Runs a ladder print job on the current printer or in the print preview.
class QWidget;

namespace qv {

class LadderPrintJob;
struct LadderPrintRequest;
struct PrintState;

// Prepares the job from the request and prints it (with the printer dialog
// while the state asks for it) or previews it. The job's copies are dropped
// however it ends, a cancelled dialog included. False when nothing printed.
bool RunLadderPrint(LadderPrintJob& job, const LadderPrintRequest& request, PrintState& state,
                    QWidget* parent, bool preview);

} // namespace qv
