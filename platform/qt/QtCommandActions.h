#pragma once
// Commands as QActions: one action a command id, shared by menus, tool bars
// and hot keys. Triggering an action runs its command through the router;
// the actions take their enabled and checked states from the router when
// asked, and a menu's actions are brought up to date before it shows.
#include "platform/CommandRouter.h"

#include <QtCore/QObject>

#include <map>

class QAction;
class QMenu;

namespace qv {

class QtCommandActions : public QObject {
public:
    explicit QtCommandActions(CommandRouter& router, QObject* parent = nullptr);

    // The action of the command, made on first use (owned by this object);
    // its data holds the id.
    QAction* Action(uint32_t id);
    // The id of an action made here; 0 for another action.
    static uint32_t CommandId(const QAction* action);

    // Every action's enabled and checked state from the router.
    void UpdateAll();
    // Updates the actions of the menu each time before it shows.
    void UpdateBeforeShow(QMenu* menu);

private:
    void Update(QAction* action, uint32_t id);

    CommandRouter& m_router;
    std::map<uint32_t, QAction*> m_actions;
};

} // namespace qv
