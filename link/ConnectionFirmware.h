#pragma once
// The firmware version a connect read, kept for the commands whose enable
// rules depend on it: it holds only while the link it was read on is the
// connected one, so it is read once per connection, lapses when that link
// is dropped or replaced, and no enable rule has to ask the controller.
#include "link/OnlineState.h"

#include <cstdint>
#include <memory>

namespace qv {

class ConnectionFirmware {
public:
    // Keeps the version for the connected link; forgets it when none is.
    void Keep(const OnlineState& online, int32_t version) {
        const bool connected = online.IsConnected();
        m_link = connected ? online.Link() : nullptr;
        m_version = connected ? version : -1;
    }
    // The kept version while its link is the connected one, else -1.
    int32_t Version(const OnlineState& online) const {
        const std::shared_ptr<CPlcLink> link = online.Link();
        return link && online.connected.load() && m_link.lock() == link ? m_version : -1;
    }

private:
    std::weak_ptr<CPlcLink> m_link;
    int32_t m_version = -1;
};

} // namespace qv
