#include "editors/il/ui/ILPopupMenu.h"

#include "core/services/ResourceStrings.h"
#include "platform/qt/QtText.h"

#include <QActionGroup>
#include <QMenu>

namespace qv {

const std::vector<ILPopupItem>& ILPopupItems() {
    static const std::vector<ILPopupItem> items = {
        {IlMenuUndo, IlCmdUndo, "撤销"},
        {IlMenuRedo, IlCmdRedo, "恢复"},
        {},
        {IlMenuCut, IlCmdCut, "剪切(&T)"},
        {IlMenuCopy, IlCmdCopy, "复制(&C)"},
        {IlMenuPaste, IlCmdPaste, "粘贴(&P)"},
        {},
        {IlMenuInsertRow, IlCmdInsertRow, "插入行(&I)"},
        {IlMenuDeleteRow, IlCmdDeleteRow, "删除行(&D)"},
        {},
        {IlMenuDeviceComment, IlCmdDeviceComment, "元件注释..(&N)"},
        {IlMenuOutputComment, IlCmdOutputComment, "输出注释...(&O)"},
        {IlMenuLineComment, IlCmdLineComment, "行注释..(&L)"},
        {IlMenuCommentDisplay, 0, "显示注释"},
        {},
        {IlMenuFind, 0, "查找...(&F)"},
        {IlMenuReplace, 0, "替换...(&R)"},
    };
    return items;
}

uint32_t ILPopupCommand(uint32_t entry) {
    for (const ILPopupItem& item : ILPopupItems())
        if (item.entry == entry && item.command != 0) return item.command;
    return entry;
}

QMenu* BuildILPopupMenu(const ILPopupStates& states, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::number(kILPopupMenu));
    for (const ILPopupItem& item : ILPopupItems()) {
        if (item.entry == 0) {
            menu->addSeparator();
            continue;
        }
        QString text = QString::fromUtf8(item.text);
        // The undo and redo entries name the change they take back or redo.
        if (item.entry == IlMenuUndo && states.view.undoAvailable) {
            if (const int32_t id = ILUndoMenuText(states.undoKind)) text = ToQString(ResourceString(id));
        } else if (item.entry == IlMenuRedo && states.view.redoAvailable) {
            if (const int32_t id = ILRedoMenuText(states.redoKind)) text = ToQString(ResourceString(id));
        }
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::number(item.entry));
        action->setData(item.entry);
        action->setEnabled(IsILMenuEntryEnabled(int32_t(item.entry), states.view));
        if (item.entry == IlMenuCommentDisplay) {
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
