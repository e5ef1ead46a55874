/*
 * Lets the user change one monitor time while the producer time stands beside it in a disabled
 * field. OnOK reads the typed time back and closes the dialog only when MonitorTimeAccepted passes
 * it against that producer time.
 */
#include "canopen/ui/CHeartbeatDlg.h"

#include "canopen/HeartbeatRules.h"
#include "canopen/NodeSettings.h"
#include "canopen/ui/FieldRefusal.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace qv {

CHeartbeatDlg::CHeartbeatDlg(QWidget* parent) : EditKeepingDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    const int rows[][3] = {{0xE000, kMonitorTimeId, 0xE001}, {0xE002, kProducerTimeId, 0xE003}};
    for (int row = 0; row < 2; ++row) {
        grid->addWidget(MakeControl<QLabel>(this, rows[row][0]), row, 0);
        MakeControl<QLineEdit>(this, rows[row][1])->setFixedWidth(90);
        grid->addWidget(FindControl<QLineEdit>(*this, rows[row][1]), row, 1);
        grid->addWidget(MakeControl<QLabel>(this, rows[row][2]), row, 2);
    }
    grid->addLayout(MakeOkCancelRow(this), 2, 0, 1, 3);
    ApplyDialogTexts(this, kIdd);
}

// The monitor time is a whole number from 0 to kMaxFrameTime; the producer time gets no range
// here, since the user cannot type it.
void CHeartbeatDlg::DoDataExchange(DataExchange& dx) {
    dx.Whole(kMonitorTimeId, monitorTime, 0, kMaxFrameTime);
    dx.Text(kProducerTimeId, producerTime);
}

void CHeartbeatDlg::OnInitDialog() {
    FindControl<QLineEdit>(*this, kProducerTimeId)->setEnabled(false);
    FindControl<QLineEdit>(*this, kMonitorTimeId)->setEnabled(true);
    QtDialog::OnInitDialog();
}

void CHeartbeatDlg::OnOK() {
    if (!UpdateData(true)) return;
    // A refused time leaves the dialog open although monitorTime already holds it, so a caller may
    // use the value only after OK.
    if (!MonitorTimeAccepted(monitorTime, producerTime)) {
        RefuseField(*this, kMonitorTimeId, kBelowProducerMessage);
        return;
    }
    EndDialog(Accepted);
}

} // namespace qv
