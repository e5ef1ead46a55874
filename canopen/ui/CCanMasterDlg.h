#pragma once
// The controller's own settings as bus master: node id, name, baud rate,
// SYNC object (its COB-ID in hexadecimal) and heartbeat. Works on a copy;
// the id must be free among the slaves.
#include "canopen/NodeSettings.h"
#include "canopen/ui/EditKeepingDialog.h"
#include "document/CNetworkNode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QComboBox;

namespace qv {

class CCanMasterDlg : public EditKeepingDialog {
public:
    static constexpr int32_t kIdd = 277;
    enum ControlId : int {
        kNodeIdId = 1190,
        kSyncCobIdId = 1276,
        kNameId = 1023,
        kHeartbeatId = 1282,
        kSyncPeriodId = 1094,
        kBaudComboId = 1281
    };
    static constexpr int32_t kIdUsedMessage = 62986;
    // The SYNC COB-ID is hexadecimal, from 1 to 7FE.
    static constexpr int32_t kCobIdRangeMessage = 69009;
    static constexpr size_t kSyncCobIdDigits = 3;
    // The name holds at most 90 bytes of the system code page.
    static constexpr int kMaxNameBytes = 90;

    // The network (not owned) whose slaves the id is checked against.
    explicit CCanMasterDlg(const std::vector<CNetworkNode>& nodes, QWidget* parent = nullptr);

    // Set before exec() and read back after OK.
    MasterSettings settings;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    const std::vector<CNetworkNode>& m_nodes;
    QComboBox* m_baud = nullptr;
    std::string m_syncCobIdText;
};

} // namespace qv
