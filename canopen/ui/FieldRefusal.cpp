/*
 * Reports a refused entry and then returns the user to its edit; if no edit has that id, only the
 * message appears.
 */
#include "canopen/ui/FieldRefusal.h"

#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"

#include <QLineEdit>

namespace qv {

void RefuseField(QWidget& dialog, int editId, int32_t message) {
    Ui().MessageBox(ResourceString(message));
    if (auto* edit = FindControl<QLineEdit>(dialog, editId)) {
        edit->setFocus();
        edit->selectAll();
    }
}

} // namespace qv
