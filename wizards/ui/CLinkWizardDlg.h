#pragma once
// The data-link (dialog 217, DTLK and DTLK2 forms) and remote I/O (dialog
// 218) wizards: the baud rate page, then the station page; Finish gives the
// settings their networks are built from.
#include "core/controller/ControllerModel.h"
#include "wizards/DataLinkNetworks.h"
#include "wizards/RmioNetworks.h"
#include "wizards/ui/CWizardHostDlg.h"

#include <cstdint>

namespace qv {
class CBaudPage;
}

namespace qv::wizards {

class CDtlkStationPage;
class CRmioStationPage;

// Leaving the baud page: the enable statement must be valid, and 7 data
// bits are switched to 8 with a message. False keeps the page.
bool AcceptBaudPage(CBaudPage& page, SerialLinkSetup& setup);

class CDtlkWizardDlg : public CWizardHostDlg {
public:
    static constexpr int kIdd = 217;

    CDtlkWizardDlg(DataLinkForm form, const CControllerModel& model, QWidget* parent = nullptr);

    const DataLinkSettings& Settings() const { return m_settings; }
    CBaudPage& BaudPage() const { return *m_baudPage; }
    CDtlkStationPage& StationPage() const { return *m_stationPage; }

protected:
    void OnInitDialog() override;
    bool AcceptStep(int32_t step) override;

private:
    DataLinkSettings m_settings;
    int32_t m_modelCode;
    CBaudPage* m_baudPage;
    CDtlkStationPage* m_stationPage;
};

class CRmioWizardDlg : public CWizardHostDlg {
public:
    static constexpr int kIdd = 218;

    CRmioWizardDlg(int32_t family, QWidget* parent = nullptr);

    const RmioSettings& Settings() const { return m_settings; }
    CBaudPage& BaudPage() const { return *m_baudPage; }
    CRmioStationPage& StationPage() const { return *m_stationPage; }

protected:
    bool AcceptStep(int32_t step) override;

private:
    RmioSettings m_settings;
    CBaudPage* m_baudPage;
    CRmioStationPage* m_stationPage;
};

} // namespace qv::wizards
