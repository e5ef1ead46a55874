#pragma once
// Dialog 210, the RS wizard: the protocol page (206), then the RS data page
// (208). Finish leaves the networks to build in Networks().
#include "wizards/GeneratedNetwork.h"
#include "wizards/ui/CWizardHostDlg.h"

namespace qv {

class CProtocolPage;
class CRsDataPage;

class CRsWizardDlg : public CWizardHostDlg {
    Q_OBJECT
public:
    static constexpr int kIdd = 210;
    static constexpr int32_t kEnableRefused = 62780;
    static constexpr int32_t kSendRefused = 62781;
    static constexpr int32_t kStartRefused = 62782;

    explicit CRsWizardDlg(int32_t family, QWidget* parent = nullptr);

    CProtocolPage& ProtocolPage() const { return *m_protocol; }
    CRsDataPage& DataPage() const { return *m_data; }
    // The networks of the accepted pages (empty until Finish).
    const wizards::WizardNetworks& Networks() const { return m_networks; }

protected:
    bool AcceptStep(int32_t step) override;
    bool LeaveStepBack(int32_t step) override;
    void OnFinish() override;

private:
    int32_t m_family;
    CProtocolPage* m_protocol;
    CRsDataPage* m_data;
    wizards::WizardNetworks m_networks;
};

} // namespace qv
