#include "link/ModuleSearchStop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace qv {

ModuleSearchStop::ModuleSearchStop() {
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) m_pipe[0] = m_pipe[1] = -1;
}

ModuleSearchStop::~ModuleSearchStop() {
    for (const int fd : m_pipe)
        if (fd >= 0) ::close(fd);
}

void ModuleSearchStop::Stop() {
    if (m_stopped.exchange(true)) return;
    // The byte is never read: the descriptor stays readable for every wait.
    const char byte = 1;
    if (m_pipe[1] >= 0) (void)!::write(m_pipe[1], &byte, 1);
}

bool ModuleSearchStop::Pause(uint32_t ms) const {
    if (Stopped()) return false;
    if (m_pipe[0] < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return !Stopped();
    }
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0 || Stopped()) break;
        pollfd p{m_pipe[0], POLLIN, 0};
        // A signal may end the wait early: wait again for the rest.
        if (::poll(&p, 1, int(left)) > 0) break;
    }
    return !Stopped();
}

} // namespace qv
