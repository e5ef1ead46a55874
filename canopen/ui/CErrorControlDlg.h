#pragma once
// A node's error control by heartbeat: the master's monitoring time-out,
// the node's heartbeat producer time and at most one other node whose
// heartbeat it monitors, picked from the other nodes of the network.
#include "canopen/NodeSettings.h"
#include "canopen/ui/EditKeepingDialog.h"
#include "document/CNetworkNode.h"

#include <cstdint>
#include <vector>

namespace qv {

class NodeDialogList;
struct HeartbeatRow;

class CErrorControlDlg : public EditKeepingDialog {
public:
    static constexpr int32_t kIdd = 280;
    enum ControlId : int {
        kMonitorListId = 1295,
        kNodeListId = 1294,
        kMasterTimeoutId = 1293,
        kProducerTimeId = 1023,
        kAddId = 1199,
        kDeleteId = 1200,
        kEditId = 1292
    };
    static constexpr int32_t kAlreadyMonitoringMessage = 62967;
    static constexpr int32_t kBelowProducerMessage = 62971;

    // The network the node belongs to (not owned) and the node's index in
    // it, which neither list shows.
    CErrorControlDlg(const std::vector<CNetworkNode>& nodes, int32_t ownIndex, QWidget* parent = nullptr);

    // Set before exec() and read back after OK.
    ErrorControlSettings settings;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnAdd();
    void OnDelete();
    void OnEdit();
    void InsertMonitorRow(const HeartbeatRow& row);

    const std::vector<CNetworkNode>& m_nodes;
    int32_t m_ownIndex;
    NodeDialogList* m_monitorList = nullptr;
    NodeDialogList* m_nodeList = nullptr;
};

} // namespace qv
