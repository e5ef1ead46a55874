#include "link/ui/CModuleIpDlg.h"

#include "core/services/ResourceStrings.h"
#include "link/LinkTextIds.h"
#include "link/ui/DialogLabelIds.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <arpa/inet.h>

namespace qv {

CModuleIpDlg::CModuleIpDlg(QWidget* parent) : QtDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(MakeControl<QLabel>(this, kIdDialogLabel), 0, 0);
    auto* ip = MakeControl<QLineEdit>(this, kIdAddress);
    // Four dotted numbers of at most three digits while typing.
    ip->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(^(\d{0,3})(\.\d{0,3}){0,3}$)")), ip));
    ip->setMinimumWidth(200);
    grid->addWidget(ip, 0, 1);
    grid->addWidget(MakeControl<QLabel>(this, kIdDialogLabel + 1), 1, 0);
    auto* name = MakeControl<QLineEdit>(this, kIdName);
    LimitEditText(name, kNameLength);
    grid->addWidget(name, 1, 1);
    QHBoxLayout* buttons = MakeOkCancelRow(this);
    // A row in a grid of unequal spacings gets none of its own: keep the
    // buttons apart.
    buttons->setSpacing(grid->horizontalSpacing());
    grid->addLayout(buttons, 2, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);
}

bool CModuleIpDlg::IsIpv4Text(const std::string& text) {
    in_addr parsed{};
    return ::inet_pton(AF_INET, text.c_str(), &parsed) == 1;
}

void CModuleIpDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdName, name);
    dx.MaxBytes(kIdName, name, kNameLength);
}

void CModuleIpDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    FindControl<QLineEdit>(*this, kIdAddress)->setText(ToQString(address));
}

void CModuleIpDlg::OnOK() {
    if (!UpdateData(true)) return;
    auto* ip = FindControl<QLineEdit>(*this, kIdAddress);
    const std::string typed = ToCodePage(ip->text());
    // An address that is not four numbers 0-255 would reach the module as
    // garbage: keep the dialog open on it.
    if (!IsIpv4Text(typed)) {
        Ui().MessageBox(ResourceString(kMsgInvalidModuleAddress), {}, MsgBox::Ok | MsgBox::IconWarning);
        ip->setFocus();
        ip->selectAll();
        return;
    }
    address = typed;
    EndDialog(Accepted);
}

} // namespace qv
