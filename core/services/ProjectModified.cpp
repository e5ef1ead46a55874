#include "core/services/ProjectModified.h"

#include <utility>

namespace qv {

namespace {
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void NotifyProjectModified() {
    if (auto& handler = Handler()) handler();
}

void SetProjectModifiedHandler(std::function<void()> handler) {
    Handler() = std::move(handler);
}

} // namespace qv
