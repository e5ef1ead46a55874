#include "simulator/SimRunController.h"

#include "platform/ThreadPriority.h"
#include "simulator/CSimCpu.h"
#include "simulator/SimClock.h"

namespace qv {

SimRunController::SimRunController(SimClock& clock, SimRunOptions options)
    : m_options(options), m_clock(clock) {
    m_state.clock = &m_clock;
}

SimRunController::~SimRunController() {
    End();
}

void SimRunController::End() {
    SwitchOff();
    m_state.abortScan.store(1, std::memory_order_relaxed);
    JoinThreads();
}

void SimRunController::SetScanEndHandler(std::function<void()> handler) {
    const std::lock_guard<std::mutex> lock(m_controlMutex);
    m_scanEnd = std::move(handler);
}

void SimRunController::SetRuleFiredHandler(std::function<void(int32_t)> handler) {
    const std::lock_guard<std::mutex> lock(m_controlMutex);
    m_ruleFired = std::move(handler);
}

void SimRunController::SwitchOn(const Preparation& prepare) {
    if (IsOn()) return;
    // A scan of the previous run may still be running (a program that loops
    // keeps it for the watchdog's 10 s): it ends early, since the new run
    // prepares the image again anyway, and the caller does not wait for it.
    m_state.abortScan.store(1, std::memory_order_relaxed);
    JoinThreads();
    {
        const std::lock_guard<SimImageLock> image(m_imageLock);
        m_state.abortScan.store(0, std::memory_order_relaxed);
        if (prepare) prepare(m_state);
        m_state.clock = &m_clock;
        m_state.runFlag = 1;
        m_state.previousRunFlag = 0;
        m_state.tenthSecondDelta = 0;
        m_state.clockRelays.running.store(1, std::memory_order_relaxed);
        m_lastTenths = m_clock.Milliseconds() / 100;
    }
    m_status.store(0, std::memory_order_relaxed);
    const std::lock_guard<std::mutex> lock(m_controlMutex);
    m_on = true;
    m_stopping = false;
    m_scanAsked = true; // the first scan starts at once
    m_scanRunning = false;
    m_liveThreads = 1 + (m_options.scanPeriod.count() > 0) + (m_options.clockPeriod.count() > 0);
    m_scanThread = std::thread([this] { ScanThreadMain(); });
    if (m_options.scanPeriod.count() > 0)
        m_tickThread = std::thread([this] { PeriodicThreadMain(m_options.scanPeriod, false); });
    if (m_options.clockPeriod.count() > 0)
        m_clockThread = std::thread([this] { PeriodicThreadMain(m_options.clockPeriod, true); });
}

void SimRunController::SwitchOff() {
    {
        const std::lock_guard<std::mutex> lock(m_controlMutex);
        m_on = false;
        m_stopping = true;
    }
    m_control.notify_all();
}

bool SimRunController::IsOn() const {
    const std::lock_guard<std::mutex> lock(m_controlMutex);
    return m_on;
}

bool SimRunController::Finished() const {
    const std::lock_guard<std::mutex> lock(m_controlMutex);
    return !m_on && m_liveThreads == 0;
}

bool SimRunController::Tick() {
    {
        const std::lock_guard<std::mutex> lock(m_controlMutex);
        if (!m_on || m_scanAsked || m_scanRunning) return false;
        m_scanAsked = true;
    }
    m_control.notify_all();
    return true;
}

void SimRunController::ClockTick() {
    SimClockTimerProc(m_state.clockRelays);
}

void SimRunController::ScanThreadMain() {
    // Scans run below the user interface, so a long program never makes the
    // window wait; a refusal leaves the thread as it is.
    LowerCurrentThreadPriority();
    std::unique_lock<std::mutex> lock(m_controlMutex);
    const std::function<void()> scanEnd = m_scanEnd;
    const std::function<void(int32_t)> ruleFired = m_ruleFired;
    for (;;) {
        m_control.wait(lock, [this] { return m_scanAsked || m_stopping; });
        // A scan asked for before switching off still runs, as a scan thread
        // already started would.
        if (!m_scanAsked) break;
        m_scanAsked = false;
        m_scanRunning = true;
        lock.unlock();
        const std::vector<int32_t> fired = RunOneScan();
        if (ruleFired)
            for (int32_t rule : fired)
                ruleFired(rule);
        if (scanEnd) scanEnd();
        lock.lock();
        m_scanRunning = false;
        // Counted only now, so that a caller who sees the count can ask for
        // the next scan at once.
        m_scansDone.fetch_add(1, std::memory_order_release);
    }
    --m_liveThreads;
}

void SimRunController::PeriodicThreadMain(std::chrono::milliseconds period, bool clock) {
    auto next = std::chrono::steady_clock::now() + period;
    std::unique_lock<std::mutex> lock(m_controlMutex);
    for (;;) {
        if (m_control.wait_until(lock, next, [this] { return m_stopping; })) break;
        lock.unlock();
        if (clock)
            ClockTick();
        else
            Tick();
        lock.lock();
        // Ticks missed while this thread was held up are dropped, not made up.
        const auto now = std::chrono::steady_clock::now();
        next += period;
        if (next < now) next = now + period;
    }
    --m_liveThreads;
}

std::vector<int32_t> SimRunController::RunOneScan() {
    const std::lock_guard<SimImageLock> image(m_imageLock);
    // Whole tenths of a second since the previous scan started.
    const uint32_t tenths = m_clock.Milliseconds() / 100;
    m_state.tenthSecondDelta = int32_t(tenths - m_lastTenths);
    m_lastTenths = tenths;
    const SimScanStatus status = RunSimScan(m_state, &m_display);
    m_status.store(uint64_t(uint32_t(status.kind)) << 32 | uint32_t(status.code), std::memory_order_relaxed);
    return m_state.inputRules.fired;
}

void SimRunController::JoinThreads() {
    for (std::thread* thread : {&m_tickThread, &m_clockThread, &m_scanThread})
        if (thread->joinable()) thread->join();
}

SimScanStatus SimRunController::Status() const {
    const uint64_t packed = m_status.load(std::memory_order_relaxed);
    return {int32_t(uint32_t(packed >> 32)), int32_t(uint32_t(packed))};
}

SimWriteResult SimRunController::Run(const Preparation& prepare) {
    std::unique_lock<SimImageLock> image(m_imageLock, std::defer_lock);
    if (!image.try_lock_for(m_options.writerTimeout)) return SimWriteResult::TimedOut;
    if (prepare) prepare(m_state);
    m_state.clock = &m_clock;
    m_state.runFlag = 1;
    m_state.clockRelays.running.store(1, std::memory_order_relaxed);
    return SimWriteResult::Written;
}

SimWriteResult SimRunController::Stop() {
    std::unique_lock<SimImageLock> image(m_imageLock, std::defer_lock);
    if (!image.try_lock_for(m_options.writerTimeout)) return SimWriteResult::TimedOut;
    m_state.runFlag = 0;
    m_state.clockRelays.running.store(0, std::memory_order_relaxed);
    return SimWriteResult::Written;
}

SimWriteResult SimRunController::WriteOperand(std::string_view operand, int32_t value, int32_t width) {
    std::unique_lock<SimImageLock> image(m_imageLock, std::defer_lock);
    if (!image.try_lock_for(m_options.writerTimeout)) return SimWriteResult::TimedOut;
    CSimCpu cpu(m_state);
    return cpu.WriteOperand(operand, value, width) ? SimWriteResult::Written : SimWriteResult::Refused;
}

bool SimRunController::EditImage(const std::function<void(SimRunState&)>& edit) {
    std::unique_lock<SimImageLock> image(m_imageLock, std::defer_lock);
    if (!image.try_lock_for(m_options.writerTimeout)) return false;
    edit(m_state);
    return true;
}

} // namespace qv
