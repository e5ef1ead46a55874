#pragma once
// The master and node dialogs as the network view opens them: the master
// settings for Properties on the master, the node configuration for a
// slave, the device choice of Modify Device. Each runs over the copy the
// view hands it and fills it only on OK. The placement on PLC words and the
// parameter editor are not among them (the base opens nothing).
#include "canopen/ui/NetworkDialogs.h"

namespace qv {

class NodeDialogSet : public NetworkDialogs {
public:
    bool EditMaster(QWidget* parent, const std::vector<CNetworkNode>& nodes,
                    MasterSettings& settings) override;
    bool EditNode(QWidget* parent, const std::vector<CNetworkNode>& nodes, size_t index,
                  NodeConfiguration& configuration) override;
    bool ModifyDevice(QWidget* parent, std::vector<CNetworkNode>& nodes, size_t index,
                      const std::vector<EdsCatalogueEntry>& catalogue) override;
    bool MapPdos(QWidget* parent, std::vector<CNetworkNode>& nodes, CDeviceCommentStore& notes) override;
    bool EditParameters(QWidget* parent, std::vector<CNetworkNode>& nodes, size_t index) override;
};

// Installs the dialogs for the network view (SetNetworkDialogs); once at
// start-up.
void InstallNodeDialogs();

} // namespace qv
