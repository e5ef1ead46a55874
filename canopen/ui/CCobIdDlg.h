#pragma once
// A new node id for a slave, and the COB-IDs of its ticked PDOs moved to
// the predefined connection set of that id. Works on a copy of the node's
// PDO list; the id must be free in the network.
#include "canopen/ui/EditKeepingDialog.h"
#include "document/CNetworkNode.h"

#include <cstdint>
#include <vector>

class QCheckBox;

namespace qv {

class NodeDialogList;

class CCobIdDlg : public EditKeepingDialog {
public:
    static constexpr int32_t kIdd = 284;
    enum ControlId : int { kNodeIdId = 1190, kPdoListId = 1108, kSelectAllId = 1226, kApplyId = 1228 };
    static constexpr int32_t kIdUsedMessage = 62986;
    static constexpr int32_t kCobIdTooLargeMessage = 69009;

    // The network (not owned) and the edited node's index in it, which the
    // id check skips.
    CCobIdDlg(const std::vector<CNetworkNode>& nodes, int32_t nodeIndex, QWidget* parent = nullptr);

    // Set before exec() and read back after OK.
    std::vector<NodePdo> pdos;
    int32_t nodeId = 0;
    int32_t selectAll = 1;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelectAll();
    void OnApply();

    const std::vector<CNetworkNode>& m_nodes;
    int32_t m_nodeIndex;
    NodeDialogList* m_list = nullptr;
};

} // namespace qv
