#pragma once
// The simulated controller's run time, free of any window system: a scan
// thread that runs one scan whenever a tick asks for one and none is
// running, a tick thread (one tick every 200 ms), a clock thread (the clock
// relays every 5 ms), and the lock of the run state that a scan holds from
// its first step to its last. Readers take the published display image and
// never wait for a scan; writers wait for the image at most the writer
// time-out and, past it, write nothing and say so. Switching off never
// waits for a running scan.
#include "simulator/SimDisplayBoard.h"
#include "simulator/SimImageLock.h"
#include "simulator/SimRunState.h"
#include "simulator/SimScanCycle.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace qv {

class SimClock;

struct SimRunOptions {
    // Between two scan ticks; 0: no tick thread, the owner calls Tick().
    std::chrono::milliseconds scanPeriod{200};
    // Between two clock ticks; 0: no clock thread, the owner calls
    // ClockTick().
    std::chrono::milliseconds clockPeriod{5};
    // How long a writer waits for the image.
    std::chrono::milliseconds writerTimeout{10000};
};

// "模拟器忙，未写入。": a write found the image busy for its whole time-out.
inline constexpr int32_t kSimImageBusyText = 64400;

enum class SimWriteResult : uint8_t {
    Written,
    Refused,  // the operand cannot be written
    TimedOut, // the image stayed busy for the whole writer time-out
};

class SimRunController {
public:
    // Prepares the run state (statement list, ranges, model code, image)
    // while the caller holds the image.
    using Preparation = std::function<void(SimRunState&)>;

    explicit SimRunController(SimClock& clock, SimRunOptions options = {});
    // Ends the run as End() does.
    ~SimRunController();
    SimRunController(const SimRunController&) = delete;
    SimRunController& operator=(const SimRunController&) = delete;

    // Called on the scan thread after every scan, once the image is free
    // again (the window layer posts its refresh from here). Set it while
    // simulation is off.
    void SetScanEndHandler(std::function<void()> handler);
    // Called on the scan thread after a scan, once the image is free again,
    // with the list position of each input rule that fired in it, in list
    // order and before the scan-end handler. Set it while simulation is off.
    void SetRuleFiredHandler(std::function<void(int32_t)> handler);

    // Simulation on: ends a scan of a previous run still running and waits
    // for that run's threads, prepares the run in RUN with the initial pulse
    // due, and starts the threads and the first scan. Nothing happens while
    // already on.
    void SwitchOn(const Preparation& prepare);
    // Simulation off: no tick starts a scan any more and the clock stops; a
    // scan running or already started finishes on its own. Returns at once.
    void SwitchOff();
    bool IsOn() const;
    // Off, and every thread of the last run has ended.
    bool Finished() const;
    // Switches off, ends a running scan early and waits for the threads, so
    // that no scan-end notice comes afterwards. Writers on other threads may
    // still write into the image.
    void End();

    // The scan tick: starts a scan unless one is running or asked for, or
    // simulation is off. True when it started one.
    bool Tick();
    // The 5 ms clock tick.
    void ClockTick();

    // The controller's Run command: prepares the run again and sets RUN.
    SimWriteResult Run(const Preparation& prepare);
    // The controller's Stop command: clears RUN.
    SimWriteResult Stop();
    // Writes an operand (forcing a bit, setting a value) as the operand core
    // does.
    SimWriteResult WriteOperand(std::string_view operand, int32_t value, int32_t width);
    // Runs an edit of the run state while holding the image; false, with
    // nothing run, when the image stayed busy for the writer time-out.
    bool EditImage(const std::function<void(SimRunState&)>& edit);

    // The display image of the latest scan (null before the first).
    std::shared_ptr<const SimDisplayImage> Display() const { return m_display.Current(); }
    // The RUN flag as the latest scan or command left it.
    int32_t RunFlag() const { return m_state.clockRelays.running.load(std::memory_order_relaxed); }
    // The error summary of the latest scan.
    SimScanStatus Status() const;
    // Scans wholly ended, their handlers run: once it has risen, Tick()
    // starts the next scan.
    uint64_t ScansDone() const { return m_scansDone.load(std::memory_order_acquire); }
    // How many threads wait for the image now (a scan or writers).
    int32_t ImageWaiters() const { return m_imageLock.Waiting(); }

private:
    void ScanThreadMain();
    void PeriodicThreadMain(std::chrono::milliseconds period, bool clock);
    // One scan; the input rules that fired in it.
    std::vector<int32_t> RunOneScan();
    void JoinThreads();

    SimRunOptions m_options;
    SimClock& m_clock;

    SimImageLock m_imageLock;
    SimRunState m_state;
    uint32_t m_lastTenths = 0;
    SimDisplayBoard m_display;

    mutable std::mutex m_controlMutex;
    std::condition_variable m_control;
    bool m_on = false;
    bool m_stopping = false;
    bool m_scanAsked = false;
    bool m_scanRunning = false;
    int32_t m_liveThreads = 0;
    std::function<void()> m_scanEnd;
    std::function<void(int32_t)> m_ruleFired;
    std::thread m_scanThread, m_tickThread, m_clockThread;

    std::atomic<uint64_t> m_scansDone{0};
    // Status kind in the high 32 bits, code in the low 32 bits.
    std::atomic<uint64_t> m_status{0};
};

} // namespace qv
