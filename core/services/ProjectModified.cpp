/*
 * Keeps one process-wide handler in a function-local static, constructed on first use, and runs it
 * on the UI thread at each notification.
 */
#include "core/services/ProjectModified.h"

#include "platform/UiThreadCheck.h"

#include <utility>

namespace qv {

namespace {
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void NotifyProjectModified() {
    QV_ASSERT_UI_THREAD();
    if (auto& handler = Handler()) handler();
}

void SetProjectModifiedHandler(std::function<void()> handler) {
    Handler() = std::move(handler);
}

} // namespace qv
