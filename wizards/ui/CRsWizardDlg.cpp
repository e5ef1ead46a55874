/*
 * Runs the two steps of the RS wizard: each page is saved into its members first, then its
 * condition statements are checked, and Finish builds the networks from the settings of both
 * pages.
 */
#include "wizards/ui/CRsWizardDlg.h"

#include "wizards/RsWizardNetworks.h"
#include "wizards/ui/CProtocolPage.h"
#include "wizards/ui/CRsDataPage.h"

namespace qv {

CRsWizardDlg::CRsWizardDlg(int32_t family, QWidget* parent)
    : CWizardHostDlg(kIdd, parent), m_family(family), m_protocol(new CProtocolPage(family)),
      m_data(new CRsDataPage) {
    // The order of these calls sets the step numbers that AcceptStep tests; AddPage also makes the
    // dialog the pages' parent, which deletes them.
    AddPage(m_protocol);
    AddPage(m_data);
}

bool CRsWizardDlg::AcceptStep(int32_t step) {
    if (step == 0) {
        if (!m_protocol->UpdateData(true)) return false;
        return CheckWizardStatement(m_protocol->EnableStatement(), kEnableRefused, *m_protocol,
                                    CProtocolPage::kIdNumber);
    }
    if (!m_data->UpdateData(true)) return false;
    // The start condition is checked only once the send condition has passed, so one refusal shows
    // at a time.
    return CheckWizardStatement(m_data->SendCondition(), kSendRefused, *m_data, CRsDataPage::kIdSendNumber) &&
           CheckWizardStatement(m_data->StartCondition(), kStartRefused, *m_data,
                                CRsDataPage::kIdStartNumber);
}

bool CRsWizardDlg::LeaveStepBack(int32_t) {
    return m_data->UpdateData(true);
}

void CRsWizardDlg::OnFinish() {
    m_networks = wizards::BuildRsNetworks(m_protocol->Settings(), m_data->Settings(), m_family);
}

} // namespace qv
