#include "editors/il/ui/ILPopupMenu.h"

#include "core/services/ResourceStrings.h"
#include "platform/MenuTemplate.h"
#include "platform/qt/QtText.h"

#include <QActionGroup>
#include <QMenu>

namespace qv {

namespace {

// The entries that run a command of the view's menus.
struct ILPopupEntryCommand {
    uint32_t entry;
    uint32_t command;
};
constexpr ILPopupEntryCommand kILPopupEntryCommands[] = {
    {IlMenuUndo, IlCmdUndo},
    {IlMenuRedo, IlCmdRedo},
    {IlMenuCut, IlCmdCut},
    {IlMenuCopy, IlCmdCopy},
    {IlMenuPaste, IlCmdPaste},
    {IlMenuInsertRow, IlCmdInsertRow},
    {IlMenuDeleteRow, IlCmdDeleteRow},
    {IlMenuDeviceComment, IlCmdDeviceComment},
    {IlMenuOutputComment, IlCmdOutputComment},
    {IlMenuLineComment, IlCmdLineComment},
};

} // namespace

uint32_t ILPopupCommand(uint32_t entry) {
    for (const ILPopupEntryCommand& item : kILPopupEntryCommands)
        if (item.entry == entry) return item.command;
    return entry;
}

QMenu* BuildILPopupMenu(const ILPopupStates& states, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::number(kILPopupMenu));
    for (const MenuEntry& item : LoadMenu(kILPopupMenu)) {
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        QString text = ToQString(item.text);
        // The undo and redo entries name the change they take back or redo.
        if (item.id == IlMenuUndo && states.view.undoAvailable) {
            if (const int32_t id = ILUndoMenuText(states.undoKind)) text = ToQString(ResourceString(id));
        } else if (item.id == IlMenuRedo && states.view.redoAvailable) {
            if (const int32_t id = ILRedoMenuText(states.redoKind)) text = ToQString(ResourceString(id));
        }
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::number(item.id));
        action->setData(item.id);
        action->setEnabled(IsILMenuEntryEnabled(int32_t(item.id), states.view));
        if (item.id == IlMenuCommentDisplay) {
            // A radio mark: the comment lines are shown or not.
            auto* group = new QActionGroup(menu);
            group->addAction(action);
            action->setCheckable(true);
            action->setChecked(states.commentsShown);
        }
    }
    return menu;
}

} // namespace qv
