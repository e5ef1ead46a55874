#include "link/RoadRunner.h"

namespace qv {

RoadRunner::~RoadRunner() {
    Wait();
    *m_alive = false;
}

void RoadRunner::Wait() {
    if (m_worker.joinable()) m_worker.join();
}

bool RoadRunner::StartWork(std::function<std::function<void()>()> work, bool holdsProject) {
    if (m_running.exchange(true)) return false;
    m_holdsProject = holdsProject;
    // The last command's worker has ended (or is ending after posting its
    // result): collect it.
    Wait();
    m_worker = std::thread([this, alive = m_alive, work = std::move(work)] {
        std::function<void()> deliver = work();
        Ui().PostToUiThread([this, alive, deliver = std::move(deliver)] {
            if (!*alive) return;
            // Running until the UI thread takes the result, so that no
            // command starts before the last one's result is applied; not
            // running any more once it is taken, so that its handler may
            // start the next command.
            m_running = false;
            deliver();
            if (m_afterResult && !m_running.load()) m_afterResult();
        });
    });
    return true;
}

} // namespace qv
