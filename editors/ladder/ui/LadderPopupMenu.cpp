/*
 * Builds the popup menu from its resource table and, while it is being filled, sets the state of
 * the few items that change. States are read once, so a menu kept for later would show old ones.
 */
#include "editors/ladder/ui/LadderPopupMenu.h"

#include "platform/qt/ResourceMenu.h"

#include <QAction>
#include <QMenu>

namespace qv {

namespace {

constexpr uint32_t kUndo = 57643;
constexpr uint32_t kRedo = 32796;
constexpr uint32_t kDeleteRow = 32866;
constexpr uint32_t kShowComments = 32845;

} // namespace

QMenu* BuildLadderPopupMenu(const LadderPopupStates& states, QWidget* parent) {
    auto* menu = new QMenu(parent);
    FillResourceMenu(*menu, kLadderPopupMenu, [&states](QAction& action, uint32_t id) {
        switch (id) {
        case kUndo:
            action.setEnabled(states.undoEnabled);
            break;
        case kRedo:
            action.setEnabled(states.redoEnabled);
            break;
        case kDeleteRow:
            action.setEnabled(states.deleteRowEnabled);
            break;
        case kShowComments:
            // A QAction takes a check only when it is checkable, so this comes first.
            action.setCheckable(true);
            action.setChecked(states.commentsChecked);
            break;
        default:
            break;
        }
    });
    return menu;
}

} // namespace qv
