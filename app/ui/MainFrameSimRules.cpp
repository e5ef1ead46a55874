// The main window's timers of the simulation input rules: a rule that fires
// in a scan starts its one-shot timer (or starts it over) with its delay; when
// the timer elapses the rule's action waits for the simulated image on the
// online worker, so that the window never waits for a scan. A timer still
// running when simulation is switched off still runs its action, once.
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "monitor/ui/LinkWorkerQueue.h"

#include <QTimer>

namespace qv {

void CMainFrame::OnSimRuleFired(int32_t rule) {
    const int32_t delay = m_frame->SimRuleDelay(rule);
    if (delay < 0) return;
    QTimer*& timer = m_ruleTimers[rule];
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        // Never earlier than the rule's delay.
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, rule] { OnSimRuleTimer(rule); });
    }
    timer->start(delay);
}

void CMainFrame::OnSimRuleTimer(int32_t rule) {
    std::function<SimWriteResult()> job = m_frame->SimRuleActionJob(rule);
    if (!job) return;
    // An image busy for the whole wait leaves the action unwritten; a timer
    // has nobody to tell.
    StartOnLinkWorker<SimWriteResult>(m_online->Runner(), this, std::move(job), [](SimWriteResult) {});
}

bool CMainFrame::SimRuleTimerActive(int32_t rule) const {
    const auto it = m_ruleTimers.find(rule);
    return it != m_ruleTimers.end() && it->second->isActive();
}

} // namespace qv
