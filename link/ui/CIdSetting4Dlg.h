#pragma once
// Dialog 30756: the four identification values of a newer controller, one
// per port (the fourth is disabled for families 3 and 4, which have three),
// each 0 to 255.
// With a controller of family 2 to 5 connected, OK keeps them for the next
// program write and says so when any differs from the controller's.
#include "link/StationIdentifications.h"
#include "platform/qt/QtDialog.h"

#include <array>
#include <cstdint>

namespace qv {

class CIdSetting4Dlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 30756;
    static constexpr std::array<int, 4> kIdValues{1022, 1023, 1024, 1025};

    // The fields start from the values kept in ids.
    CIdSetting4Dlg(StationIdentifications& ids, bool connected, int32_t family, QWidget* parent = nullptr);

    // The values entered, after OK.
    const std::array<int32_t, 4>& Values() const { return m_values; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    bool HoldsChanges() override { return Edited(); }

private:
    StationIdentifications& m_ids;
    bool m_connected;
    int32_t m_family;
    std::array<int32_t, 4> m_values;
};

} // namespace qv
