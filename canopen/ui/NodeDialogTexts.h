#pragma once
// Numbers of the resource library's texts that several node dialogs show:
// list headings and the message for an id another node holds.
#include <cstdint>

namespace qv::node_texts {

inline constexpr int32_t kIndexHeading = 69010;
inline constexpr int32_t kSubIndexHeading = 69011;
inline constexpr int32_t kAccessHeading = 69012;
inline constexpr int32_t kCobIdHeading = 69013;
inline constexpr int32_t kDirectionHeading = 69014;
inline constexpr int32_t kInhibitHeading = 69015;
inline constexpr int32_t kEventHeading = 69016;
inline constexpr int32_t kNodeIdHeading = 69017;
inline constexpr int32_t kNameHeading = 69003;
inline constexpr int32_t kMonitorTimeHeading = 69004;
inline constexpr int32_t kProducerTimeHeading = 69005;
inline constexpr int32_t kOldCobIdHeading = 69018;
inline constexpr int32_t kNewCobIdHeading = 69019;
inline constexpr int32_t kArrowText = 69020;
// A receive PDO's timers, which it does not use.
inline constexpr int32_t kUnusedTimerText = 69021;
inline constexpr int32_t kExportFilterFormat = 69022;
// "10Kbps" to "1Mbps" follow, by baud index.
inline constexpr int32_t kFirstBaudText = 69030;
inline constexpr int32_t kSdoLengthHeading = 62992;
inline constexpr int32_t kSdoDataHeading = 62993;
inline constexpr int32_t kOfferedNameHeading = 62994;
inline constexpr int32_t kTypeHeading = 62995;
inline constexpr int32_t kBitLengthHeading = 69491;
inline constexpr int32_t kByteLengthHeading = 69478;
inline constexpr int32_t kPdoNameHeading = 62997;
inline constexpr int32_t kParameterHeading = 62998;

} // namespace qv::node_texts
