#include "link/ui/CCartridgeDlg.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace qv {

CCartridgeDlg::CCartridgeDlg(QWidget* parent) : QtDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(12);
    auto* none = MakeControl<QRadioButton>(this, kIdNoNumber);
    auto* with = MakeControl<QRadioButton>(this, kIdWithNumber);
    auto* edit = MakeControl<QLineEdit>(this, kIdNumber);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 8);
    m_group = new QButtonGroup(this);
    m_group->addButton(none);
    m_group->addButton(with);
    grid->addWidget(none, 0, 0, 1, 2);
    grid->addWidget(with, 1, 0);
    grid->addWidget(edit, 1, 1);
    QHBoxLayout* buttons = MakeOkCancelRow(this);
    // A row in a grid of unequal spacings gets none of its own: keep the
    // buttons apart.
    buttons->setSpacing(grid->horizontalSpacing());
    grid->addLayout(buttons, 2, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);
    connect(none, &QRadioButton::clicked, this, [this] { OnChoice(); });
    connect(with, &QRadioButton::clicked, this, [this] { OnChoice(); });
}

void CCartridgeDlg::DoDataExchange(DataExchange& dx) {
    dx.Radio(kIdNoNumber, m_nChoice);
    // The number counts only when it is sent: a refused number in the
    // disabled edit must not keep the dialog from closing.
    if (dx.Saving() && m_nChoice != 1) return;
    dx.Whole(kIdNumber, m_nNumber, 1, 255);
}

void CCartridgeDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    if (auto* edit = FindControl<QLineEdit>(*this, kIdNumber)) edit->setEnabled(false);
    WatchEdits(*this);
}

void CCartridgeDlg::OnChoice() {
    UpdateData(true);
    // The radios themselves decide, also when the number was refused.
    auto* with = FindControl<QRadioButton>(*this, kIdWithNumber);
    if (auto* edit = FindControl<QLineEdit>(*this, kIdNumber)) edit->setEnabled(with && with->isChecked());
}

} // namespace qv
