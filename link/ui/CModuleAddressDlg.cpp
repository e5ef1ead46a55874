#include "link/ui/CModuleAddressDlg.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace qv {

CModuleAddressDlg::CModuleAddressDlg(QWidget* parent) : QtDialog(parent) {
    setObjectName(QString::number(kIdd));
    setWindowTitle(QStringLiteral("模块地址"));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    const std::pair<int, QString> rows[] = {{kIdMac, QStringLiteral("MAC地址:")},
                                            {kIdAddress, QStringLiteral("IP地址:")},
                                            {kIdHostName, QStringLiteral("主机名:")}};
    int row = 0;
    for (const auto& [id, label] : rows) {
        grid->addWidget(new QLabel(label, this), row, 0);
        auto* edit = MakeControl<QLineEdit>(this, id);
        edit->setMinimumWidth(200);
        grid->addWidget(edit, row++, 1);
    }
    LimitEditText(FindControl<QLineEdit>(*this, kIdMac), kMacLength);
    grid->addLayout(MakeOkCancelRow(this), row, 0, 1, 2);
}

void CModuleAddressDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdMac, mac);
    dx.MaxBytes(kIdMac, mac, kMacLength);
    dx.Text(kIdAddress, address);
    dx.Text(kIdHostName, hostName);
}

void CModuleAddressDlg::OnOK() {
    if (!UpdateData(true)) return;
    address = ToCodePage(FindControl<QLineEdit>(*this, kIdAddress)->text());
    hostName = ToCodePage(FindControl<QLineEdit>(*this, kIdHostName)->text());
    EndDialog(Accepted);
}

} // namespace qv
