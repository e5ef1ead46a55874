/*
 * Lets the user replace a station number. The typed number goes to m_nValue while m_station keeps
 * the one the dialog opened with. OnOK passes both on, so that the two can be compared.
 */
#include "link/ui/CIdSettingDlg.h"

#include "document/MessageText.h"
#include "link/ui/IdSettingLayout.h"
#include "platform/qt/QtDataExchange.h"

namespace qv {

CIdSettingDlg::CIdSettingDlg(StationIdentifications& ids, bool connected, int32_t family, uint8_t station,
                             QWidget* parent)
    : QtDialog(parent), m_ids(ids), m_connected(connected), m_family(family), m_station(station),
      m_nValue(station) {
    setObjectName(QString::number(kIdd));
    BuildIdSettingLayout(this, kIdd, {kIdValue});
}

void CIdSettingDlg::DoDataExchange(DataExchange& dx) {
    dx.Whole(kIdValue, m_nValue, 0, 255);
}

void CIdSettingDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    WatchEdits(*this);
}

void CIdSettingDlg::OnOK() {
    // When the exchange fails, nothing is handed over and the dialog stays open.
    if (!UpdateData(true)) return;
    if (AcceptStationIdentification(m_ids, m_connected, m_family, m_nValue, m_station))
        ShowMessage(kMsgIdChangesAfterWrite);
    EndDialog(Accepted);
}

} // namespace qv
