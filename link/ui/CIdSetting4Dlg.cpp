/*
 * Edits a working copy of the pending port identifications. The constructor fills the copy from
 * ids, and the data exchange moves it to and from the four fields. OnOK hands it to
 * AcceptPortIdentifications, whose answer decides whether a message is shown before the dialog
 * ends.
 */
#include "link/ui/CIdSetting4Dlg.h"

#include "document/MessageText.h"
#include "link/ui/IdSettingLayout.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"

namespace qv {

CIdSetting4Dlg::CIdSetting4Dlg(StationIdentifications& ids, bool connected, int32_t family, QWidget* parent)
    : QtDialog(parent), m_ids(ids), m_connected(connected), m_family(family), m_values(ids.pendingPorts) {
    setObjectName(QString::number(kIdd));
    BuildIdSettingLayout(this, kIdd, {kIdValues.begin(), kIdValues.end()});
}

void CIdSetting4Dlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    if (QWidget* fourth = FindControl(*this, kIdValues[3]))
        fourth->setEnabled(HasFourthIdentifiedPort(m_family));
    WatchEdits(*this);
}

void CIdSetting4Dlg::DoDataExchange(DataExchange& dx) {
    // The controller keeps each value in one byte.
    for (size_t i = 0; i < kIdValues.size(); ++i) {
        dx.Whole(kIdValues[i], m_values[i], 0, 255);
    }
}

void CIdSetting4Dlg::OnOK() {
    // A refused value keeps the dialog open and leaves ids as they were.
    if (!UpdateData(true)) return;
    if (AcceptPortIdentifications(m_ids, m_connected, m_family, m_values))
        ShowMessage(kMsgIdChangesAfterWrite);
    EndDialog(Accepted);
}

} // namespace qv
