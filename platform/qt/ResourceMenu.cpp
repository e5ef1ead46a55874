/*
 * Appends the loaded entries to a menu in order, an id of 0 becoming a separator and other ids an
 * action.
 */
#include "platform/qt/ResourceMenu.h"

#include "platform/MenuTemplate.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QMenu>

namespace qv {

void FillResourceMenu(QMenu& menu, int32_t menuId, const std::function<void(QAction&, uint32_t)>& setUp) {
    menu.setObjectName(QString::number(menuId));
    for (const MenuEntry& entry : LoadMenu(menuId)) {
        if (entry.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(ToQString(entry.text));
        action->setObjectName(QString::number(entry.id));
        action->setData(entry.id);
        // Called last, so setUp can replace the text or data set above; it may be empty.
        if (setUp) setUp(*action, entry.id);
    }
}

} // namespace qv
