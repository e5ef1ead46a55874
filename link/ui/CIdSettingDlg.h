#pragma once
// Dialog 162: the controller's station number, 0 to 255. With a controller
// of family 2 to 5 connected, OK keeps the value for the next program write
// and says so when it differs from the station in use.
#include "link/StationIdentifications.h"
#include "platform/qt/QtDialog.h"

#include <cstdint>

namespace qv {

class CIdSettingDlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 162;
    static constexpr int kIdValue = 1022;

    // ids: where OK keeps the value; connected, family: the main frame's.
    CIdSettingDlg(StationIdentifications& ids, bool connected, int32_t family, uint8_t station,
                  QWidget* parent = nullptr);

    // The value entered, after OK.
    int32_t Value() const { return m_nValue; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    bool HoldsChanges() override { return Edited(); }

private:
    StationIdentifications& m_ids;
    bool m_connected;
    int32_t m_family;
    uint8_t m_station;
    int32_t m_nValue;
};

} // namespace qv
