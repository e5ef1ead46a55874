/*
 * Runs two wizards that share their first step, the serial settings, and differ in the station
 * page that follows. AcceptBaudPage checks that first step for both and writes the link part of
 * each wizard's own settings; the station page's CheckStep fills the same settings object
 * afterwards.
 */
#include "wizards/ui/CLinkWizardDlg.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "wizards/ui/CCommSettingsPage.h"
#include "wizards/ui/CDtlkStationPage.h"
#include "wizards/ui/CRmioStationPage.h"

namespace qv::wizards {

namespace {
constexpr int kLinkEnableText = 62780;
constexpr int kLinkEightBitsText = 62784;
constexpr int kDtlkTitle = 62958;
constexpr int kDtlk2Title = 62959;

// Expansion card 2 carries DTLK2 only on these models.
bool Dtlk2CardTwoModel(int32_t code) {
    return code == 4613 || code == 4629 || code == 4645 || code == 4661;
}
} // namespace

bool AcceptBaudPage(CBaudPage& page, SerialLinkSetup& setup) {
    // The page's members are current only after this read; the statement, data bits, port and
    // format below all come from them.
    if (!page.UpdateData(true)) return false;
    const std::string statement = page.EnableStatement();
    if (!CheckWizardStatement(statement, kLinkEnableText, page, CCommSettingsPage::kIdNumber)) return false;
    setup.enableStatement = statement;
    // Index 0 stands for 7 data bits and 1 for 8. The step is still accepted after the message,
    // and the correction must precede Format() so that the stored format has it.
    if (page.dataBits == 0) {
        ShowWizardMessage(kLinkEightBitsText);
        page.dataBits = 1;
        page.UpdateData(false);
    }
    setup.portIndex = page.port;
    setup.format = page.Format();
    return true;
}

CDtlkWizardDlg::CDtlkWizardDlg(DataLinkForm form, const CControllerModel& model, QWidget* parent)
    : CWizardHostDlg(kIdd, parent), m_modelCode(model.ModelCode()),
      m_baudPage(new CBaudPage(model.ModelMode())),
      m_stationPage(new CDtlkStationPage(form, model.ModelMode(), model.Ranges())) {
    // OnInitDialog picks the title and the card rule from this form, so it is set here in the
    // constructor.
    m_settings.form = form;
    AddPage(m_baudPage);
    AddPage(m_stationPage);
}

void CDtlkWizardDlg::OnInitDialog() {
    CWizardHostDlg::OnInitDialog();
    const bool dtlk2 = m_settings.form == DataLinkForm::Dtlk2;
    setWindowTitle(ResourceText(dtlk2 ? kDtlk2Title : kDtlkTitle));
    // The pages have opened (and set the family's card rule) before the
    // frame: the DTLK2 form replaces that rule by its models.
    if (dtlk2)
        FindControl(*m_baudPage, CCommSettingsPage::kIdPortCard2)->setEnabled(Dtlk2CardTwoModel(m_modelCode));
}

bool CDtlkWizardDlg::AcceptStep(int32_t step) {
    return step == 0 ? AcceptBaudPage(*m_baudPage, m_settings.link) : m_stationPage->CheckStep(m_settings);
}

CRmioWizardDlg::CRmioWizardDlg(int32_t family, QWidget* parent)
    : CWizardHostDlg(kIdd, parent), m_baudPage(new CBaudPage(family)), m_stationPage(new CRmioStationPage) {
    AddPage(m_baudPage);
    AddPage(m_stationPage);
}

bool CRmioWizardDlg::AcceptStep(int32_t step) {
    return step == 0 ? AcceptBaudPage(*m_baudPage, m_settings.link) : m_stationPage->CheckStep(m_settings);
}

} // namespace qv::wizards
