/*
 * Detects edits by comparing the control states with a snapshot taken at the first show.
 */
#include "canopen/ui/EditKeepingDialog.h"

#include "controls/ui/ControlStates.h"

namespace qv {

QStringList EditKeepingDialog::ControlStates() const {
    return qv::ControlStates(*this);
}

bool EditKeepingDialog::HoldsChanges() {
    return m_shown && (HeldDataChanged() || ControlStates() != m_shownStates);
}

void EditKeepingDialog::showEvent(QShowEvent* event) {
    QtDialog::showEvent(event);
    // A later show must not replace the snapshot, or earlier edits would go unnoticed.
    if (m_shown) return;
    m_shown = true;
    m_shownStates = ControlStates();
}

} // namespace qv
