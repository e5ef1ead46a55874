/*
 * Collects a network module's MAC text, address and host name in three public strings. The
 * constructor builds the fields, the exchange carries the strings to and from them, and OnOK
 * completes the strings before it closes the dialog.
 */
#include "link/ui/CModuleAddressDlg.h"

#include "link/ui/DialogLabelIds.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace qv {

CModuleAddressDlg::CModuleAddressDlg(QWidget* parent) : QtDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    int row = 0;
    // row numbers the labels as well as the grid rows: offsets 0, 1 and 2 go with the three
    // fields, and the 3 left over places the buttons.
    for (int id : {kIdMac, kIdAddress, kIdHostName}) {
        grid->addWidget(MakeControl<QLabel>(this, kIdDialogLabel + row), row, 0);
        auto* edit = MakeControl<QLineEdit>(this, id);
        edit->setMinimumWidth(200);
        grid->addWidget(edit, row++, 1);
    }
    LimitEditText(FindControl<QLineEdit>(*this, kIdMac), kMacLength);
    QHBoxLayout* buttons = MakeOkCancelRow(this);
    // A row in a grid of unequal spacings gets none of its own: keep the
    // buttons apart.
    buttons->setSpacing(grid->horizontalSpacing());
    grid->addLayout(buttons, row, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);
}

void CModuleAddressDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdMac, mac);
    dx.MaxBytes(kIdMac, mac, kMacLength);
    dx.Text(kIdAddress, address);
    dx.Text(kIdHostName, hostName);
}

void CModuleAddressDlg::OnOK() {
    if (!UpdateData(true)) return;
    // These two are taken again straight from the edits, replacing what the exchange stored; mac
    // keeps its exchanged value.
    address = ToCodePage(FindControl<QLineEdit>(*this, kIdAddress)->text());
    hostName = ToCodePage(FindControl<QLineEdit>(*this, kIdHostName)->text());
    EndDialog(Accepted);
}

} // namespace qv
