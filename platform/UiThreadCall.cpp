/*
 * Lets a worker hand a function to the UI thread and block until it has run, by posting it through
 * Ui() and waiting on a shared flag.
 */
#include "platform/UiThreadCall.h"

#include "platform/UiServices.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace qv {

namespace {
std::atomic<bool> g_marked{false};
// Atomic: workers ask while a test marks its thread anew.
std::atomic<std::thread::id> g_uiThread;
} // namespace

void MarkUiThread() {
    // The id is stored before the flag, so a thread that sees the flag set finds an id to compare
    // with.
    g_uiThread = std::this_thread::get_id();
    g_marked = true;
}

bool IsUiThread() {
    return !g_marked.load() || std::this_thread::get_id() == g_uiThread.load();
}

void CallOnUiThread(const std::function<void()>& fn) {
    if (IsUiThread()) {
        fn();
        return;
    }
    struct Done {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
    };
    auto done = std::make_shared<Done>();
    Ui().PostToUiThread([fn, done] {
        fn();
        std::lock_guard lock(done->mutex);
        done->done = true;
        done->cv.notify_all();
    });
    std::unique_lock lock(done->mutex);
    // The predicate covers a function that finished before the wait began, as when posted work
    // runs at once.
    done->cv.wait(lock, [&] { return done->done; });
}

} // namespace qv
