#pragma once
// Runs a Read or Write command (or any long exchange with the controller)
// on a worker thread, so that the UI thread never waits on the line: Start
// returns at once, and the command's result reaches the UI thread as a value
// through UiServices::PostToUiThread. One command runs at a time.
//
// The runner must outlive the command: its destructor waits for the worker,
// so the main frame keeps it until the result has arrived (waiting on the UI
// thread for a worker that waits for an answer of the UI thread would never
// end).
#include "platform/UiServices.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace qv {

class RoadRunner {
public:
    RoadRunner() = default;
    ~RoadRunner();
    RoadRunner(const RoadRunner&) = delete;
    RoadRunner& operator=(const RoadRunner&) = delete;

    // Runs road on the worker; its result goes to done on the UI thread.
    // False, with nothing started, while a command still runs.
    // holdsProject: the command reads or changes the project (a transfer);
    // a monitor read touches only its own copies and leaves it free.
    template <typename Result>
    bool Start(std::function<Result()> road, std::function<void(Result)> done, bool holdsProject = true) {
        return StartWork(
            [road = std::move(road), done = std::move(done)]() -> std::function<void()> {
                Result result = road();
                return [done, result = std::move(result)] { done(result); };
            },
            holdsProject);
    }

    // Runs on the UI thread after each command's result was taken (the
    // online commands look there whether the line broke under the link).
    void SetAfterResult(std::function<void()> afterResult) { m_afterResult = std::move(afterResult); }

    // A command is running; false once the UI thread has taken its result.
    bool Running() const { return m_running.load(); }
    // A command that holds the project is running.
    bool HoldsProject() const { return m_running.load() && m_holdsProject.load(); }
    // Waits for the worker to end (tests; never on the UI thread while the
    // command may still ask the user something).
    void Wait();

private:
    // Runs work on the worker and posts what it returns to the UI thread.
    bool StartWork(std::function<std::function<void()>()> work, bool holdsProject);

    std::function<void()> m_afterResult;
    std::thread m_worker;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_holdsProject{true};
    // Cleared (on the UI thread) when the runner goes: a result still queued
    // for the UI thread then finds its receiver gone and is dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace qv
