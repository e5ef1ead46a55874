// The firmware update (command 33014 of the document, enabled for the MV300,
// MV200 and VB8 families): the updater dialog with its own port, link and
// worker, for the main frame's controller model and the images of the data
// folder.
#include "app/MainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "link/ui/CFirmwareUpdateDlg.h"

namespace qv {

void OpenFirmwareUpdate(OnlineCommands& online) {
    CFirmwareUpdateDlg dialog(online.Frame().GetModelCode(), online.Frame().ProgramDir(),
                              online.DialogParent(), FirmwarePortEntries(online.Ports()));
    dialog.exec();
}

} // namespace qv
