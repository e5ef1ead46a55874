#pragma once
// Ends a network-module search early from another thread (the connect
// dialog closing): the search's waits for answers and its pauses end at once,
// and it returns with what it found so far. One stop serves one search or
// more; once stopped it stays stopped.
#include <atomic>
#include <cstdint>

namespace qv {

class ModuleSearchStop {
public:
    ModuleSearchStop();
    ~ModuleSearchStop();
    ModuleSearchStop(const ModuleSearchStop&) = delete;
    ModuleSearchStop& operator=(const ModuleSearchStop&) = delete;

    void Stop();
    bool Stopped() const { return m_stopped.load(); }
    // Waits ms milliseconds, less when stopped meanwhile; false once stopped.
    bool Pause(uint32_t ms) const;
    // Readable from the moment the search is stopped (for poll); -1 when no
    // descriptor could be made, so that only Stopped() tells.
    int WakeDescriptor() const { return m_pipe[0]; }

private:
    int m_pipe[2] = {-1, -1};
    std::atomic<bool> m_stopped{false};
};

} // namespace qv
