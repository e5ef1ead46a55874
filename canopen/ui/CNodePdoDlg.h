#pragma once
// The configuration of one slave: node id and name, the PDOs it exchanges
// with their mapping and communication parameters, its automatic SDOs and
// its error control; it also saves a copy of the node's EDS file. Works on
// a copy of the node's configuration, which the caller writes back on OK.
// OK offers to move the PDOs on the predefined COB-IDs of the node's old id
// to those of a new id typed in, and names the PDOs of other nodes (or of
// this one) that share a COB-ID with the node's, closing only on the
// user's word.
#include "canopen/NodeSettings.h"
#include "canopen/ui/EditKeepingDialog.h"
#include "document/CNetworkNode.h"

#include <cstdint>
#include <vector>

namespace qv {

class NodeDialogList;

class CNodePdoDlg : public EditKeepingDialog {
public:
    static constexpr int32_t kIdd = 30736;
    enum ControlId : int {
        kOfferedListId = 1031,
        kPdoListId = 1032,
        kNodeIdId = 1190,
        kNameId = 1141,
        kDeviceTypeId = 1229,
        kProductCodeId = 1228,
        kVendorId = 1225,
        kRevisionId = 1226,
        kEmergencyCobIdId = 1239,
        kNodeGuardCobIdId = 1238,
        kAddId = 1199,
        kDeleteId = 1200,
        kMappingId = 1259,
        kPropertiesId = 1260,
        kAutoSdoId = 1287,
        kErrorControlId = 1288,
        kExportId = 1305,
        kChangeCobIdsId = 1231
    };
    static constexpr int32_t kIdUsedMessage = 62986;
    static constexpr int32_t kUnofferedPdoMessage = 63045;
    // The name holds at most 90 bytes of the system code page.
    static constexpr int kMaxNameBytes = 90;

    // The network (not owned) and the node's index in it: the node gives
    // the offered PDOs, the mappable objects and its EDS file; the id
    // checks skip it.
    CNodePdoDlg(const std::vector<CNetworkNode>& nodes, int32_t nodeIndex, QWidget* parent = nullptr);

    // Set before exec() (NodeConfigurationOf) and read back after OK.
    NodeConfiguration configuration;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    // What the dialogs opened from this one gave back.
    bool HeldDataChanged() const override { return configuration != m_opened; }

private:
    void OnAddPdo();
    void OnDeletePdo();
    void OnEditMapping();
    void OnPdoProperties();
    void OnAutoSdo();
    void OnErrorControl();
    void OnExportEds();
    void OnChangeCobIds();
    void OfferCobIdMove();
    void EnablePdoButtons(bool enable);
    std::vector<std::string> PdoRowTexts(const NodePdo& pdo) const;

    const std::vector<CNetworkNode>& m_nodes;
    const CNetworkNode& m_node;
    // The configuration as the dialog opened with it.
    NodeConfiguration m_opened;
    NodeDialogList* m_offered = nullptr;
    NodeDialogList* m_pdos = nullptr;
    // The node id the PDOs' COB-IDs were last settled for: the node's own
    // when the dialog opened, the new one after the COB-ID change or after
    // the offer to move them.
    int32_t m_pdoNodeId = 0;
};

} // namespace qv
