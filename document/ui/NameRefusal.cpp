/*
 * Reports a refused name in a message box, then puts the user back into the edit.
 */
#include "document/ui/NameRefusal.h"

#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"

#include <QtWidgets/QLineEdit>

namespace qv {

void ShowNameRefusal(QWidget& dialog, const NameCheck& check, int editId) {
    // A caption id of 0 means an empty caption.
    const std::string caption = check.captionId ? ResourceString(check.captionId) : std::string();
    Ui().MessageBox(ResourceString(check.messageId), caption, MsgBox::Ok);
    // Follows the message box, so the focus returns to the edit once the box is closed.
    if (auto* edit = FindControl<QLineEdit>(dialog, editId)) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

} // namespace qv
