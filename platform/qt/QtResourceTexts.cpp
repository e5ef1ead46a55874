/*
 * Looks up interface texts by number and hands them on as Qt strings, singly or spread over the
 * controls of an existing dialog. An empty lookup means there is no text, and what a dialog
 * already shows then stays.
 */
#include "platform/qt/QtResourceTexts.h"

#include "platform/ResourceModule.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

namespace qv {

QString ResourceText(int32_t id) {
    return ToQString(LoadString(id));
}

QString DialogText(int32_t dialog, int32_t control) {
    return ToQString(LoadDialogText(dialog, control));
}

QString ProductName() {
    const QString name = ResourceText(kProductNameText);
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

void ApplyDialogTexts(QWidget* dialog, int32_t dialogId) {
    if (dialog == nullptr) return;
    const QString caption = DialogText(dialogId, 0);
    if (!caption.isEmpty()) dialog->setWindowTitle(caption);
    // The search is recursive, so controls nested inside group boxes are reached too.
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        // Requiring a positive number also keeps 0, the caption's number, from labelling a
        // control.
        const int id = ControlId(child);
        if (id <= 0) continue;
        const QString text = DialogText(dialogId, id);
        if (text.isEmpty()) continue;
        // Other kinds of widget keep their content even when a text exists for their number.
        if (auto* button = qobject_cast<QAbstractButton*>(child))
            button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(child))
            label->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(child))
            group->setTitle(text);
    }
}

} // namespace qv
