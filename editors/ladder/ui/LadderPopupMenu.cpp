#include "editors/ladder/ui/LadderPopupMenu.h"

#include "editors/EditorHost.h"

#include <QMenu>

namespace qv {

namespace {

constexpr uint32_t kUndo = 57643;
constexpr uint32_t kRedo = 32796;
constexpr uint32_t kDeleteRow = 32866;
constexpr uint32_t kShowComments = 32845;
QString ItemText(const LadderPopupItem& item, EditorHost& host) {
    if (item.menuTextOf != 0) {
        // The text of the main menu's item, which holds the edit and view
        // items.
        if (const std::optional<std::string> text = host.ProjectMenuText(item.menuTextOf))
            return QString::fromStdString(*text);
    }
    return QString::fromUtf8(item.text);
}

} // namespace

const std::vector<LadderPopupItem>& LadderPopupItems() {
    static const std::vector<LadderPopupItem> items = {
        {kUndo, kUndo, "撤销"},
        {kRedo, 0, "恢复"},
        {},
        {32862, 57635, "剪切"},
        {32863, 57634, "复制"},
        {32864, 57637, "粘贴"},
        {},
        {32865, 0, "插入行"},
        {kDeleteRow, 0, "删除行"},
        {32867, 0, "插入列"},
        {32868, 0, "删除列"},
        {},
        {kShowComments, kShowComments, "显示注释"},
    };
    return items;
}

QMenu* BuildLadderPopupMenu(const LadderPopupStates& states, EditorHost& host, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("139"));
    for (const LadderPopupItem& item : LadderPopupItems()) {
        if (item.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(ItemText(item, host));
        action->setObjectName(QString::number(item.command));
        action->setData(item.command);
        switch (item.command) {
        case kUndo:
            action->setEnabled(states.undoEnabled);
            break;
        case kRedo:
            action->setEnabled(states.redoEnabled);
            break;
        case kDeleteRow:
            action->setEnabled(states.deleteRowEnabled);
            break;
        case kShowComments:
            action->setCheckable(true);
            action->setChecked(states.commentsChecked);
            break;
        default:
            break;
        }
    }
    return menu;
}

} // namespace qv
