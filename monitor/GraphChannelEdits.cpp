/*
 * Changes the channel list inside the graph settings, building a complete channel from the
 * dialog's fields each time so that centre and gain match the new range. Since deletion takes only
 * the last channel, the others keep their positions and with them their colours.
 */
#include "monitor/GraphChannelEdits.h"

namespace qv {

namespace {

GraphChannel GraphChannelAt(size_t position, const GraphChannelFields& fields, double valuePerDiv) {
    return MakeGraphChannel(GraphChannelColour(position), fields.device, fields.bits, fields.format,
                            fields.maximum, fields.minimum, valuePerDiv);
}

} // namespace

GraphChannelMenu GraphChannelMenuState(bool running, size_t channels) {
    if (running) return {};
    // Two comparisons, add and then remove: eight channels give {false, true}, none gives {true,
    // false}.
    return {channels<kGraphChannelsMax, channels> 0};
}

bool AddGraphChannel(GraphMonitorSettings& settings, const GraphChannelFields& fields, double valuePerDiv) {
    if (settings.channels.size() >= kGraphChannelsMax) return false;
    settings.channels.push_back(GraphChannelAt(settings.channels.size(), fields, valuePerDiv));
    return true;
}

bool ModifyGraphChannel(GraphMonitorSettings& settings, size_t index, const GraphChannelFields& fields,
                        double valuePerDiv) {
    if (index >= settings.channels.size()) return false;
    settings.channels[index] = GraphChannelAt(index, fields, valuePerDiv);
    return true;
}

bool DeleteLastGraphChannel(GraphMonitorSettings& settings) {
    if (settings.channels.empty()) return false;
    settings.channels.pop_back();
    const bool triggerGone =
        settings.triggerChannel >= 0 && size_t(settings.triggerChannel) >= settings.channels.size();
    // The size is read after the removal, so it equals the index just deleted: with three channels
    // and trigger channel 2 it is now 2, and the trigger is reset. The empty test covers a
    // negative trigger channel, which triggerGone leaves out.
    if (settings.channels.empty() || triggerGone) ResetGraphTrigger(settings);
    return true;
}

GraphChannelFields GraphChannelFieldsOf(const GraphChannel& channel) {
    GraphChannelFields fields;
    fields.device = channel.device;
    // Undoes the 0 to 1 change of MakeGraphChannel, so a bit channel can pass through the dialog
    // and back unchanged.
    fields.bits = channel.IsBit() ? 0 : channel.bits;
    fields.format = channel.format;
    fields.maximum = channel.maximum;
    fields.minimum = channel.minimum;
    return fields;
}

} // namespace qv
