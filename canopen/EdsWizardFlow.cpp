#include "canopen/EdsWizardFlow.h"

namespace qv {

namespace {

// A page from which Finish ends the wizard: Back shows, Next hides.
EdsWizardView LastPage(int32_t page, bool finishEnabled) {
    return {page, true, false, false, true, finishEnabled};
}

// A page from which Next goes on: Back shows, Finish hides.
EdsWizardView MiddlePage(int32_t page, bool nextEnabled) {
    return {page, true, true, nextEnabled, false, true};
}

} // namespace

EdsWizardView EdsWizardFlow::Next(const EdsWizardInputs& in) {
    if (m_step == 0) {
        m_mode = in.operation == EdsWizardMode::Uninstall ? EdsWizardMode::Uninstall : EdsWizardMode::Install;
        m_view = m_mode == EdsWizardMode::Install ? MiddlePage(EdsWizardPage::Source, in.sourceChosen)
                                                  : LastPage(EdsWizardPage::Uninstall, in.deviceChosen);
    } else if (m_step == 1) {
        if (m_mode == EdsWizardMode::Uninstall) {
            m_view = LastPage(EdsWizardPage::UninstallNote, in.deviceChosen);
        } else {
            m_sourceKind = in.sourceKind;
            m_view = m_sourceKind == EdsSourceKind::Folder
                         ? LastPage(EdsWizardPage::FolderNote, true)
                         : LastPage(EdsWizardPage::Picture, in.defaultPictureReadable);
        }
    } else {
        // Past the last page Next is hidden and changes nothing.
        return m_view;
    }
    ++m_step;
    return m_view;
}

EdsWizardView EdsWizardFlow::Back(const EdsWizardInputs& in) {
    if (m_step == 1) {
        m_view = Start();
    } else if (m_step == 2) {
        m_view = m_mode == EdsWizardMode::Install ? MiddlePage(EdsWizardPage::Source, in.sourceChosen)
                                                  : MiddlePage(EdsWizardPage::Uninstall, true);
    } else {
        return m_view;
    }
    --m_step;
    return m_view;
}

} // namespace qv
