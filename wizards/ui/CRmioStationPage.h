#pragma once
// Step 2 of the remote I/O wizard (page 216): the station, the link settings
// and the two conditions.
#include "platform/qt/QtDialog.h"
#include "wizards/RmioNetworks.h"

#include <cstdint>

namespace qv::wizards {

class CRmioStationPage : public QtDialog {
public:
    static constexpr int kIdd = 216;

    explicit CRmioStationPage(QWidget* parent = nullptr);

    // The checks of Finish, in order; on success the page's part of the
    // settings is filled.
    bool CheckStep(RmioSettings& settings);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    // Escape on the page closes the wizard.
    void OnCancel() override;

private:
    void ShowAreas(int station);

    int32_t m_kind1 = 0, m_letter1 = 0, m_number1 = 0;
    int32_t m_kind2 = 0, m_letter2 = 0, m_number2 = 0;
    int32_t m_station = 0;
    int32_t m_slaves = 4, m_d8379 = 3, m_d8380 = 5;
};

} // namespace qv::wizards
