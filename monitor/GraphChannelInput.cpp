/*
 * Checks what the channel and settings dialogs accept and fills in trigger defaults. Device names
 * are put in upper case and sorted by first letter before the monitor's own name check, except F
 * devices, which have a check of their own. The settings check stops at the first bad field and
 * returns its message with that field.
 */
#include "monitor/GraphChannelInput.h"

#include "core/statement/StatementText.h"
#include "monitor/MonitorDeviceName.h"

#include <algorithm>
#include <vector>

namespace qv {

namespace {

constexpr int32_t kGraphFloatDeviceLast = 1999;

// F0-F1999, in the families that have them (2 to 5).
bool IsGraphFloatDevice(std::string_view upper, int32_t family) {
    if (family < 2 || family > 5) return false;
    // Limiting the length first bounds how many digits the loop below adds up.
    if (upper.size() < 2 || upper.size() - 1 > kMonitorDeviceDigitsMax || upper[0] != 'F') return false;
    int32_t number = 0;
    for (const char c : upper.substr(1)) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    if (number > kGraphFloatDeviceLast) return false;
    std::vector<std::string> tokens;
    ParseOperandList(upper, tokens);
    // The operand parser must also give the name back whole as one of its tokens; digits within
    // the range are not enough.
    return std::find(tokens.begin(), tokens.end(), upper) != tokens.end();
}

} // namespace

bool IsGraphWordDevice(std::string_view text, const MonitorDeviceLimits& limits, bool thirtyTwoBits) {
    const std::string upper = UpperMonitorText(text);
    if (upper.empty()) return false;
    const char letter = upper[0];
    // The width matters for V alone; the other letters are judged the same for 16 and 32 bits.
    if (letter == 'V' && thirtyTwoBits) return false;
    if (letter == 'F') return IsGraphFloatDevice(upper, limits.family);
    if (std::string_view("CDTVWZ").find(letter) == std::string_view::npos) return false;
    return IsMonitorDeviceName(upper, limits);
}

bool IsGraphBitDevice(std::string_view text, const MonitorDeviceLimits& limits) {
    const std::string upper = UpperMonitorText(text);
    if (upper.empty() || std::string_view("MSXY").find(upper[0]) == std::string_view::npos) return false;
    return IsMonitorDeviceName(upper, limits);
}

int32_t GraphRangeMessage(float maximum, float minimum) {
    // Equal limits are refused too, since MakeGraphChannel would give such a range gain 0.
    return maximum > minimum ? 0 : kGraphRangeText;
}

float GraphChannelMiddle(const GraphChannel& channel) {
    return (channel.maximum - channel.minimum) * 0.5f + channel.minimum;
}

GraphSettingsCheck CheckGraphSettings(const GraphMonitorSettings& values, int32_t selectedChannel) {
    // A period or time scale of zero or less would stop the chart from
    // holding any time at all.
    if (values.period <= 0) return {kGraphNotPositiveText, GraphSettingsField::Period};
    // Written as a negated comparison so that a NaN is refused as well.
    if (!(values.secondsPerDiv > 0.0)) return {kGraphNotPositiveText, GraphSettingsField::SecondsPerDiv};
    // Without channels the trigger's fields are greyed and serve nothing.
    if (!values.triggerOn || values.channels.empty()) return {};
    // The trigger must lie within four divisions, both ends included: at 0.5 seconds per division,
    // 0 to 2.0. The time scale has already been found positive here.
    if (values.triggerPos < 0.0 || values.triggerPos > 4.0 * values.secondsPerDiv)
        return {kGraphPositionText, GraphSettingsField::Position};
    // With no valid selection there is no range to compare with, so the level passes unchecked.
    if (selectedChannel >= 0 && size_t(selectedChannel) < values.channels.size()) {
        const GraphChannel& channel = values.channels[size_t(selectedChannel)];
        if (values.triggerLevel < channel.minimum || values.triggerLevel > channel.maximum)
            return {kGraphLevelText, GraphSettingsField::Level};
    }
    return {};
}

void OpenGraphSettings(GraphMonitorSettings& values) {
    if (values.channels.empty()) return;
    // A stored -1 counts as not set and becomes the middle of the four divisions, 1.0 at 0.5
    // seconds per division.
    if (values.triggerPos == -1.0) values.triggerPos = 2.0 * values.secondsPerDiv;
    if (values.triggerLevel == -1.0f) {
        const int32_t index = values.triggerChannel;
        const bool valid = index >= 0 && size_t(index) < values.channels.size();
        // A trigger channel outside the list falls back to the first channel, which exists because
        // an empty list has already returned.
        values.triggerLevel = GraphChannelMiddle(values.channels[valid ? size_t(index) : 0]);
    }
}

} // namespace qv
