#pragma once
// The high-speed counter wizard (dialog 223): the counter page, then the
// comparison page; Finish gives the settings its networks are built from.
#include "wizards/HscNetworks.h"
#include "wizards/ui/CWizardHostDlg.h"

#include <cstdint>

namespace qv::wizards {

class CHscCounterPage;
class CHscComparePage;

class CHscWizardDlg : public CWizardHostDlg {
public:
    static constexpr int kIdd = 223;

    CHscWizardDlg(int32_t family, const DeviceRanges& ranges, QWidget* parent = nullptr);

    const HscSettings& Settings() const { return m_settings; }
    CHscCounterPage& CounterPage() const { return *m_counterPage; }
    CHscComparePage& ComparePage() const { return *m_comparePage; }

protected:
    bool AcceptStep(int32_t step) override;
    // Enter on the counter page's step does nothing (the page keeps it);
    // on the comparison page it finishes.
    void OnOK() override;

private:
    HscSettings m_settings;
    CHscCounterPage* m_counterPage;
    CHscComparePage* m_comparePage;
};

} // namespace qv::wizards
