/*
 * Maps context menu entries to view commands and builds the menu from its resource. The builder
 * visits each action once, while the menu is filled, so texts, greying and the mark are a snapshot
 * of the states passed in and a later change needs a new menu.
 */
#include "editors/il/ui/ILPopupMenu.h"

#include "core/services/ResourceStrings.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ResourceMenu.h"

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
    // The parent widget owns the menu; with a null parent the caller has to delete it.
    auto* menu = new QMenu(parent);
    FillResourceMenu(*menu, kILPopupMenu, [&states, menu](QAction& action, uint32_t id) {
        // The undo and redo entries name the change they take back or redo.
        if (id == IlMenuUndo && states.view.undoAvailable) {
            // A text id of 0 leaves the entry with its wording from the resource.
            if (const int32_t text = ILUndoMenuText(states.undoKind))
                action.setText(ToQString(ResourceString(text)));
        } else if (id == IlMenuRedo && states.view.redoAvailable) {
            if (const int32_t text = ILRedoMenuText(states.redoKind))
                action.setText(ToQString(ResourceString(text)));
        }
        action.setEnabled(IsILMenuEntryEnabled(int32_t(id), states.view));
        if (id == IlMenuCommentDisplay) {
            // A radio mark: the comment lines are shown or not.
            auto* group = new QActionGroup(menu);
            // An exclusive group of one gives the radio look, and a click cannot uncheck its
            // action; the mark follows commentsShown.
            group->addAction(&action);
            action.setCheckable(true);
            action.setChecked(states.commentsShown);
        }
    });
    return menu;
}

} // namespace qv
