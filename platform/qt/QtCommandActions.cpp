#include "platform/qt/QtCommandActions.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace qv {
namespace {
const char* const kCommandProperty = "qorvenCommand";
} // namespace

QtCommandActions::QtCommandActions(CommandRouter& router, QObject* parent)
    : QObject(parent), m_router(router) {}

QAction* QtCommandActions::Action(uint32_t id) {
    QAction*& action = m_actions[id];
    if (!action) {
        action = new QAction(this);
        action->setProperty(kCommandProperty, QVariant::fromValue(id));
        action->setData(QVariant::fromValue(id));
        connect(action, &QAction::triggered, this, [this, action, id] {
            // The state may have changed since the action was last updated
            // (a hot key needs no menu to show): the router decides anew, and
            // a checkable action keeps the check its update gives it rather
            // than the one the trigger toggled.
            m_router.Execute(id);
            Update(action, id);
        });
        Update(action, id);
    }
    return action;
}

uint32_t QtCommandActions::CommandId(const QAction* action) {
    const QVariant v = action ? action->property(kCommandProperty) : QVariant();
    return v.isValid() ? v.value<uint32_t>() : 0;
}

void QtCommandActions::Update(QAction* action, uint32_t id) {
    const CommandState state = m_router.Query(id);
    action->setEnabled(state.enabled);
    action->setCheckable(state.checkable);
    if (state.checkable) action->setChecked(state.checked);
}

void QtCommandActions::UpdateAll() {
    for (auto& [id, action] : m_actions)
        Update(action, id);
}

void QtCommandActions::UpdateBeforeShow(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* action : menu->actions())
            if (const uint32_t id = CommandId(action); id != 0 && m_actions.count(id)) Update(action, id);
    });
}

} // namespace qv
