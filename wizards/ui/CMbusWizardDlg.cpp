/*
 * Turns the choices made on three pages into the networks of an MBUS communication. AcceptStep()
 * reads the controls of the step's page into that page's members and refuses the step when a read
 * or check fails. OnFinish() works from those members alone and leaves the result in m_networks,
 * so it depends on the pages having been read before.
 */
#include "wizards/ui/CMbusWizardDlg.h"

#include "wizards/MbusWizardNetworks.h"
#include "wizards/ui/CMbusDataPage.h"
#include "wizards/ui/CMbusFramePage.h"
#include "wizards/ui/CProtocolPage.h"

namespace qv {

// The order of the AddPage calls must match the step numbers in AcceptStep(): 0 protocol, 1 data,
// 2 frame.
CMbusWizardDlg::CMbusWizardDlg(int32_t family, QWidget* parent)
    : CWizardHostDlg(kIdd, parent), m_family(family), m_protocol(new CProtocolPage(family)),
      m_data(new CMbusDataPage(family)), m_frame(new CMbusFramePage(family)) {
    AddPage(m_protocol);
    AddPage(m_data);
    AddPage(m_frame);
}

bool CMbusWizardDlg::AcceptStep(int32_t step) {
    switch (step) {
    case 0:
        if (!m_protocol->UpdateData(true)) return false;
        return CheckWizardStatement(m_protocol->EnableStatement(), kEnableRefused, *m_protocol,
                                    CProtocolPage::kIdNumber);
    case 1:
        if (!m_data->UpdateData(true)) return false;
        if (!CheckWizardStatement(m_data->SendCondition(), kSendRefused, *m_data,
                                  CMbusDataPage::kIdSendNumber) ||
            !CheckWizardStatement(m_data->StartCondition(), kStartRefused, *m_data,
                                  CMbusDataPage::kIdStartNumber))
            return false;
        // This rule needs both pages, so it is checked here: data mode 0 with protocol dataBits 0
        // is refused, though each page by itself was read without complaint.
        if (m_data->mode == 0 && m_protocol->dataBits == 0) {
            ShowWizardMessage(kRtuNeedsEightBits);
            return false;
        }
        return true;
    default:
        return m_frame->UpdateData(true) && m_frame->CheckPage();
    }
}

void CMbusWizardDlg::OnFinish() {
    wizards::MbusSettings s;
    const CMbusDataPage& d = *m_data;
    s.sendCondition = d.SendCondition();
    s.startCondition = d.StartCondition();
    s.sendArea = {d.sendArea, d.sendIndex};
    s.sendCount = {d.sendPrefix, d.sendCount};
    s.receiveArea = {d.receiveArea, d.receiveIndex};
    s.receiveCount = {d.receivePrefix, d.receiveCount};
    s.asciiMode = d.mode == 1;
    s.frameMode = m_frame->frameMode == 1;
    s.request = m_frame->Request();
    s.storeData = m_frame->store == 1;
    s.storeArea = {m_frame->storeRegister, m_frame->storeIndex};
    m_networks = wizards::BuildMbusNetworks(m_protocol->Settings(), s, m_family);
}

} // namespace qv
