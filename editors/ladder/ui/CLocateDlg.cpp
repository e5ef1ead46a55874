/*
 * Builds the dialog that asks for one step number and moves that number between the edit and the
 * step member. The caller runs it and reads step after acceptance.
 */
#include "editors/ladder/ui/CLocateDlg.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CLocateDlg::CLocateDlg(QWidget* parent) : QtDialog(parent) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* layout = new QVBoxLayout(this);
    // The window keeps the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* row = new QHBoxLayout;
    auto* edit = MakeControl<QLineEdit>(this, kIdStep);
    // Room for fourteen digits in the dialog's font.
    edit->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14);
    auto* label = new QLabel(DialogText(kIdd, kStepLabelText), this);
    label->setBuddy(edit);
    row->addWidget(label);
    row->addWidget(edit);
    layout->addLayout(row);
    layout->addLayout(MakeOkCancelRow(this));
}

void CLocateDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdStep, step);
}

void CLocateDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    auto* edit = FindControl<QLineEdit>(*this, kIdStep);
    edit->selectAll();
    edit->setFocus();
}

} // namespace qv
