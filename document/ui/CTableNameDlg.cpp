/*
 * Asks for a table name and closes with OK only once CheckTableName accepts it against the names
 * given at construction. The text travels between the edit and m_name through DoDataExchange, and
 * a refused name leaves the dialog open with the edit selected again.
 */
#include "document/ui/CTableNameDlg.h"

#include "document/NameValidation.h"
#include "document/ui/NameRefusal.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace qv {

CTableNameDlg::CTableNameDlg(std::vector<std::string> tableNames, QWidget* parent)
    : EditsDialog(parent), m_tableNames(std::move(tableNames)) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(14);
    auto* edit = MakeControl<QLineEdit>(this, kIdName);
    // Room for 20 zeros, twice the 10 bytes a name may have.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 20);
    auto* label = new QLabel(DialogText(kIdd, kTextNameLabel), this);
    label->setBuddy(edit);
    grid->addWidget(label, 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addLayout(MakeOkCancelRow(this), 1, 0, 1, 2);
}

void CTableNameDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdName, m_name);
    // The limit counts bytes, so a character that takes two bytes in the code page uses up two of
    // the ten.
    dx.MaxBytes(kIdName, m_name, kMaxNameBytes);
}

void CTableNameDlg::OnInitDialog() {
    EditsDialog::OnInitDialog();
    auto* edit = FindControl<QLineEdit>(*this, kIdName);
    // Comes after the base class's initialization, because selectAll covers only text the edit
    // already holds.
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void CTableNameDlg::OnOK() {
    // A failed exchange ends the attempt before the name is checked, and the dialog stays open.
    if (!UpdateData(true)) return;
    const NameCheck check = CheckTableName(m_name, m_tableNames);
    if (!check.Accepted()) {
        ShowNameRefusal(*this, check, kIdName);
        return;
    }
    EndDialog(Accepted);
}

} // namespace qv
