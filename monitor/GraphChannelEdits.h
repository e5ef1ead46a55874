#pragma once
// The graph monitor's channel list as its menu and dialogs change it: a
// channel is added at the end or changed in place, with the colour of its
// position; the last one is deleted, taking the trigger with it when it
// was the trigger channel or the list ends empty.
#include "monitor/GraphChannelInput.h"
#include "monitor/GraphMonitorSettings.h"

#include <cstddef>

namespace qv {

// The channel menu's two commands: neither while sampling runs; add below
// eight channels, delete with at least one.
struct GraphChannelMenu {
    bool add = false;
    bool remove = false;
    bool operator==(const GraphChannelMenu&) const = default;
};
GraphChannelMenu GraphChannelMenuState(bool running, size_t channels);

// False with eight channels already.
bool AddGraphChannel(GraphMonitorSettings& settings, const GraphChannelFields& fields, double valuePerDiv);
// False when there is no channel at the index.
bool ModifyGraphChannel(GraphMonitorSettings& settings, size_t index, const GraphChannelFields& fields,
                        double valuePerDiv);
// False when the list is empty.
bool DeleteLastGraphChannel(GraphMonitorSettings& settings);

// The fields of a channel for the channel dialog (bits 0 for a bit channel).
GraphChannelFields GraphChannelFieldsOf(const GraphChannel& channel);

} // namespace qv
