#include "link/OnlineState.h"

namespace qv {

OnlineState::OnlineState() = default;
OnlineState::~OnlineState() = default;

CPlcLink& OnlineState::EnsureLink() {
    if (!link) link = std::make_unique<CPlcLink>(&settings);
    return *link;
}

void OnlineState::DropLink() {
    connected = false;
    link.reset();
}

} // namespace qv
