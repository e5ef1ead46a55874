#include "canopen/ui/EditKeepingDialog.h"

#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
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

bool EditKeepingDialog::HasChanges() const {
    return m_shown && (HeldDataChanged() || ControlStates() != m_shownStates);
}

void EditKeepingDialog::showEvent(QShowEvent* event) {
    QtDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    m_shownStates = ControlStates();
}

void EditKeepingDialog::CloseAsking() {
    if (!HasChanges()) {
        reject();
        return;
    }
    switch (Ui().MessageBox(ResourceString(kKeepChangesQuestion), {},
                            MsgBox::YesNoCancel | MsgBox::IconQuestion)) {
    case MsgBox::IdYes:
        accept();
        break;
    case MsgBox::IdNo:
        reject();
        break;
    default:
        break;
    }
}

void EditKeepingDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        CloseAsking();
        return;
    }
    QtDialog::keyPressEvent(event);
}

void EditKeepingDialog::closeEvent(QCloseEvent* event) {
    if (!isVisible()) {
        QtDialog::closeEvent(event);
        return;
    }
    CloseAsking();
    if (isVisible())
        event->ignore();
    else
        event->accept();
}

} // namespace qv
