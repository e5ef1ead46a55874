#pragma once
// Which slaves exchange their PDO data through the W words and where their
// bytes lie: the available and the placed nodes, the 2,000 output and input
// rows with the label of each placed byte, and the choice between first fit
// and blocks by node id. Works on a copy; OK hands the placement back.
#include "canopen/PdoPlacement.h"
#include "canopen/ui/EditKeepingDialog.h"

#include <cstdint>
#include <vector>

namespace qv {

class NodeDialogList;

class CPdoMapDlg : public EditKeepingDialog {
public:
    static constexpr int32_t kIdd = 273;
    enum ControlId : int {
        kAvailableId = 1260,
        kMappedId = 1261,
        kOutputId = 1262,
        kInputId = 1263,
        kBlocksId = 1231,
        kPlaceId = 1199,
        kRemoveId = 1200,
    };

    CPdoMapDlg(const std::vector<CNetworkNode>& nodes, QWidget* parent = nullptr);

    const PdoPlacement& Placement() const { return m_placement; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;

private:
    void OnPlaceNode();
    void OnRemoveNode();
    void FillNodeLists();
    void FillRows();

    PdoPlacement m_placement;
    int32_t m_blocks = 0;
    NodeDialogList* m_available = nullptr;
    NodeDialogList* m_mapped = nullptr;
    NodeDialogList* m_output = nullptr;
    NodeDialogList* m_input = nullptr;
};

} // namespace qv
