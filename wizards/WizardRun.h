#pragma once
// The end of a wizard command after its dialog closed with OK: the networks
// go in at the cursor of the view's program, and when all of them are placed
// the project is marked modified and the view takes one undo snapshot, so
// that one undo removes the whole block. When a row operation refuses,
// nothing is left placed, nothing is marked and no snapshot is taken.
#include "wizards/GeneratedNetwork.h"

namespace qv {
class LadderEditorHost;
} // namespace qv

namespace qv::wizards {

// True when the networks were placed; false without a program or after a
// refusal (shown by the program's edit listener).
bool PlaceWizardRun(LadderEditorHost& host, const WizardNetworks& networks);

} // namespace qv::wizards
