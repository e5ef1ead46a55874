/*
 * Remembers one thread as the window's and sends violations to a replaceable handler, or stops the
 * program when there is none. Arming, checking and reporting may happen on different threads, so
 * the thread state is atomic and the handler sits behind a mutex.
 */
#include "platform/UiThreadCheck.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace qv {

namespace {

std::atomic<bool> g_checkArmed{false};
std::atomic<std::thread::id> g_checkedThread;

std::mutex& ViolationHandlerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(const char*)>& ViolationHandler() {
    static std::function<void(const char*)> handler;
    return handler;
}

} // namespace

void ArmUiThreadCheck() {
    // The thread goes in before the flag, so no check compares against an id not yet set.
    g_checkedThread = std::this_thread::get_id();
    g_checkArmed = true;
}

void DisarmUiThreadCheck() {
    g_checkArmed = false;
}

bool OnCheckedUiThread() {
    return !g_checkArmed.load() || std::this_thread::get_id() == g_checkedThread.load();
}

void ReportUiThreadViolation(const char* where) {
    std::function<void(const char*)> handler;
    {
        // The handler is copied under the lock and called outside it, so it may install another
        // handler without deadlock.
        std::lock_guard lock(ViolationHandlerMutex());
        handler = ViolationHandler();
    }
    if (handler) {
        handler(where);
        return;
    }
    std::fprintf(stderr, "%s ran off the window's thread\n", where);
    std::abort();
}

void SetUiThreadViolationHandler(std::function<void(const char* where)> handler) {
    std::lock_guard lock(ViolationHandlerMutex());
    ViolationHandler() = std::move(handler);
}

} // namespace qv
