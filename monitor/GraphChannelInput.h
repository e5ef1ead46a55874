#pragma once
// The checks of the graph monitor's channel and settings dialogs: which
// devices a bit or word channel takes, the value range, and the sampling,
// time-scale and trigger values the settings accept.
#include "monitor/GraphMonitorSettings.h"
#include "monitor/MonitorDeviceLimits.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int32_t kGraphRangeText = 62830;    // the maximum must exceed the minimum
inline constexpr int32_t kGraphPositionText = 62956; // trigger position out of range
inline constexpr int32_t kGraphLevelText = 62957;    // trigger level out of range
// A sampling period or a time per division of zero or less.
inline constexpr int32_t kGraphNotPositiveText = 66560;

// What the channel dialog gives back on OK.
struct GraphChannelFields {
    // Upper case.
    std::string device = "D0";
    // 0 a bit channel, 16 or 32 a word channel.
    int32_t bits = 16;
    int32_t format = GraphFormat::Integer;
    float maximum = 400.0f;
    float minimum = 0.0f;
};

// A word channel: C, D, T, V, W or Z by the device monitor's name check, or
// F0-F1999 in families 2 to 5; V never at 32 bits (its pair would take the
// next index register). Checked on an upper-case copy.
bool IsGraphWordDevice(std::string_view text, const MonitorDeviceLimits& limits, bool thirtyTwoBits);
// A bit channel: M, S, X or Y by the device monitor's name check.
bool IsGraphBitDevice(std::string_view text, const MonitorDeviceLimits& limits);

// 0 when the range is usable, else kGraphRangeText.
int32_t GraphRangeMessage(float maximum, float minimum);

// The middle of a channel's range: the trigger level the settings offer.
float GraphChannelMiddle(const GraphChannel& channel);

// The settings dialog's values: the trigger's position and level count only
// with the trigger on and channels to trigger on; the level is checked
// against the channel chosen in the dialog.
enum class GraphSettingsField : uint8_t { None, Period, SecondsPerDiv, Position, Level };
struct GraphSettingsCheck {
    int32_t message = 0;
    GraphSettingsField field = GraphSettingsField::None;
};
GraphSettingsCheck CheckGraphSettings(const GraphMonitorSettings& values, int32_t selectedChannel);

// The trigger values a settings dialog opens with: a position never set
// lies in the middle of the chart, a level never set in the middle of the
// trigger channel's range (only when there are channels).
void OpenGraphSettings(GraphMonitorSettings& values);

} // namespace qv
