#pragma once
// The communication parameters of one configured PDO: its COB-ID, its
// transmission type with what the type means, and for a TxPDO its inhibit
// time and event timer.
#include "canopen/ui/EditKeepingDialog.h"

#include <cstdint>
#include <string>

class QComboBox;

namespace qv {

class CPdoPropDlg : public EditKeepingDialog {
public:
    static constexpr int32_t kIdd = 287;
    enum ControlId : int {
        kTypeComboId = 1278,
        kNameId = 1275,
        kDescriptionId = 1137,
        kEventTimerId = 1277,
        kInhibitTimeId = 1094,
        kCobIdId = 1276
    };
    static constexpr int32_t kCobIdTooLargeMessage = 69009;
    // The longest COB-ID text the edit takes: the 11 bits of the bus with
    // room for leading zeros.
    static constexpr size_t kCobIdDigits = 8;

    explicit CPdoPropDlg(QWidget* parent = nullptr);

    // Set before exec(); the COB-ID text, the timers and the type are read
    // back after OK.
    int32_t receive = 0;
    int32_t transmissionType = 0;
    std::string name;
    int32_t eventTimer = 0;
    int32_t inhibitTime = 0;
    std::string cobIdText;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelchangeTransmissionType();

    QComboBox* m_combo = nullptr;
    std::string m_description;
};

} // namespace qv
