/*
 * Walks all widgets below an area, nested ones included, and appends what each recognised kind
 * shows to one flat list. The entries carry no names, so two lists compare meaningfully when taken
 * from the same dialog with its controls in the same order.
 */
#include "controls/ui/ControlStates.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableWidget>

namespace qv {

QStringList ControlStates(const QWidget& area) {
    QStringList states;
    for (const QWidget* control : area.findChildren<QWidget*>()) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            states << edit->text();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
            // Both are kept, because the text of an editable combo box can change while its index
            // stays the same.
            states << QString::number(combo->currentIndex()) << combo->currentText();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            if (button->isCheckable()) states << QString::number(button->isChecked());
        } else if (const auto* table = qobject_cast<const QTableWidget*>(control)) {
            // With the row count included, an added row changes the list even if its cells have no
            // items.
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

} // namespace qv
