/*
 * Places the networks first and touches the modified mark, the undo snapshot and the view only
 * after success, so a failed run returns before any of them.
 */
#include "wizards/WizardRun.h"

#include "editors/ladder/LadderEditorHost.h"
#include "wizards/WizardNetworkPlacer.h"

namespace qv::wizards {

bool PlaceWizardRun(LadderEditorHost& host, const WizardNetworks& networks) {
    CLadderProgram* program = host.Program();
    if (!program) return false;
    if (!PlaceWizardNetworks(*program, networks, host.DeviceComments()).placed) return false;
    host.MarkProjectModified();
    host.TakeUndoSnapshot();
    host.UpdateScrollSizes();
    host.Redraw();
    return true;
}

} // namespace qv::wizards
