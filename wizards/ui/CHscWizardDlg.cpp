/*
 * Hosts the two pages of the counter wizard, whose CheckStep calls fill one shared m_settings.
 */
#include "wizards/ui/CHscWizardDlg.h"

#include "wizards/ui/CHscComparePage.h"
#include "wizards/ui/CHscCounterPage.h"

namespace qv::wizards {

CHscWizardDlg::CHscWizardDlg(int32_t family, const DeviceRanges& ranges, QWidget* parent)
    : CWizardHostDlg(kIdd, parent), m_counterPage(new CHscCounterPage(family)),
      m_comparePage(new CHscComparePage(family, ranges)) {
    // The order of these calls gives the step numbers that AcceptStep and OnOK test: the counter
    // page is step 0.
    AddPage(m_counterPage);
    AddPage(m_comparePage);
}

bool CHscWizardDlg::AcceptStep(int32_t step) {
    return step == 0 ? m_counterPage->CheckStep(m_settings) : m_comparePage->CheckStep(m_settings);
}

void CHscWizardDlg::OnOK() {
    if (Step() == 0) return;
    CWizardHostDlg::OnOK();
}

} // namespace qv::wizards
