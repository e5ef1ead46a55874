#pragma once
// Dialog 213, the MBUS wizard: the protocol page (206), the MBUS data page
// (212) and the request frame page (30735). Finish leaves the networks to
// build in Networks().
#include "wizards/GeneratedNetwork.h"
#include "wizards/ui/CWizardHostDlg.h"

namespace qv {

class CProtocolPage;
class CMbusDataPage;
class CMbusFramePage;

class CMbusWizardDlg : public CWizardHostDlg {
    Q_OBJECT
public:
    static constexpr int kIdd = 213;
    static constexpr int32_t kEnableRefused = 62780;
    static constexpr int32_t kSendRefused = 62781;
    static constexpr int32_t kStartRefused = 62782;
    static constexpr int32_t kRtuNeedsEightBits = 62783;

    explicit CMbusWizardDlg(int32_t family, QWidget* parent = nullptr);

    CProtocolPage& ProtocolPage() const { return *m_protocol; }
    CMbusDataPage& DataPage() const { return *m_data; }
    CMbusFramePage& FramePage() const { return *m_frame; }
    const wizards::WizardNetworks& Networks() const { return m_networks; }

protected:
    bool AcceptStep(int32_t step) override;
    void OnFinish() override;

private:
    int32_t m_family;
    CProtocolPage* m_protocol;
    CMbusDataPage* m_data;
    CMbusFramePage* m_frame;
    wizards::WizardNetworks m_networks;
};

} // namespace qv
