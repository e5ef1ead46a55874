/*
 * Guards the shared link handle with a mutex held only while the handle is copied, created or
 * exchanged, so callers use the link itself outside that lock.
 */
#include "link/OnlineState.h"

namespace qv {

OnlineState::OnlineState() = default;
OnlineState::~OnlineState() = default;

std::shared_ptr<CPlcLink> OnlineState::Link() const {
    std::lock_guard lock(m_linkMutex);
    return m_link;
}

std::shared_ptr<CPlcLink> OnlineState::EnsureLink() {
    std::lock_guard lock(m_linkMutex);
    // Test and creation share one lock, so two threads calling at once get the same link.
    if (!m_link) m_link = std::make_shared<CPlcLink>(&settings);
    return m_link;
}

void OnlineState::SetLink(std::shared_ptr<CPlcLink> link) {
    std::lock_guard lock(m_linkMutex);
    m_link = std::move(link);
}

void OnlineState::DropLink() {
    connected = false;
    std::shared_ptr<CPlcLink> dropped;
    {
        std::lock_guard lock(m_linkMutex);
        dropped = std::move(m_link);
    }
    // The last handle (maybe this one) closes the port outside the lock.
}

std::shared_ptr<CPlcLink> OnlineState::ConnectedLink() const {
    if (!connected.load()) return nullptr;
    return Link();
}

} // namespace qv
