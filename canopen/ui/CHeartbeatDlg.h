#pragma once
// The monitor time of a node's heartbeat consumer entry, shown beside the
// heartbeat time of the node it watches; never below it.
#include "canopen/ui/EditKeepingDialog.h"

#include <cstdint>

namespace qv {

class CHeartbeatDlg : public EditKeepingDialog {
public:
    static constexpr int32_t kIdd = 30738;
    enum ControlId : int { kMonitorTimeId = 1023, kProducerTimeId = 1296 };
    static constexpr int32_t kBelowProducerMessage = 62971;

    explicit CHeartbeatDlg(QWidget* parent = nullptr);

    // Set before exec(); monitorTime is read back after OK.
    int32_t monitorTime = 0;
    int32_t producerTime = 0;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
};

} // namespace qv
