#include "canopen/ui/EditKeepingDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace qv {

QStringList EditKeepingDialog::ControlStates() const {
    QStringList states;
    for (const QWidget* control : findChildren<QWidget*>()) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            states << edit->text();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
            states << QString::number(combo->currentIndex()) << combo->currentText();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            if (button->isCheckable()) states << QString::number(button->isChecked());
        } else if (const auto* table = qobject_cast<const QTableWidget*>(control)) {
            states << QString::number(table->rowCount());
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    if (const QTableWidgetItem* item = table->item(row, column)) states << item->text();
        } else if (const auto* list = qobject_cast<const QListWidget*>(control)) {
            states << QString::number(list->count());
            for (int row = 0; row < list->count(); ++row)
                states << list->item(row)->text();
        } else if (const auto* text = qobject_cast<const QPlainTextEdit*>(control)) {
            states << text->toPlainText();
        }
    }
    return states;
}

bool EditKeepingDialog::HoldsChanges() {
    return m_shown && (HeldDataChanged() || ControlStates() != m_shownStates);
}

void EditKeepingDialog::showEvent(QShowEvent* event) {
    QtDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    m_shownStates = ControlStates();
}

} // namespace qv
