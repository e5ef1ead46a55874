// The main window's project dialogs: those of the document's commands, the
// error list, the device comments and the device value tables.
#include "app/ui/CMainFrame.h"
#include "document/ProjectCommandHost.h"

namespace qv {

void CMainFrame::RunDocumentDialog(DocumentDialog) {}

void CMainFrame::RunErrorListDialog(const std::vector<std::string>&, const std::function<void(int32_t)>&) {}

void CMainFrame::RunDeviceCommentDialog(CDeviceCommentStore&, const std::vector<std::string>&,
                                        const std::vector<std::string>&) {}

bool CMainFrame::RunValueTableDialog(DeviceValueTable&) {
    return false;
}

bool CMainFrame::RunNewTableDialog(std::vector<DeviceValueTable>&) {
    return false;
}

bool CMainFrame::RunTableNameDialog(const std::vector<std::string>&, std::string&) {
    return false;
}

} // namespace qv
