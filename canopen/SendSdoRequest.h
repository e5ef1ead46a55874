#pragma once
// The send-SDO tool without its window: the fields the main frame remembers
// between openings, the input filters of the hexadecimal fields, the checks
// before a request with the job they give, and the reply texts.
#include "canopen/SdoJob.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

inline constexpr int32_t kMsgSendSdoNoData = 62988;
inline constexpr int32_t kMsgSendSdoBadData = 62989;
// "%d": after 62989, what the data field takes for the length typed.
inline constexpr int32_t kMsgSendSdoDataForm = 70654;
inline constexpr int32_t kMsgSendSdoNodeId = 63017;
inline constexpr int32_t kMsgSendSdoNoIndex = 63018;
inline constexpr int32_t kMsgSendSdoNoSubIndex = 63019;

// The control ids a refusal gives the focus.
inline constexpr int32_t kSendSdoNodeField = 1303;
inline constexpr int32_t kSendSdoIndexField = 1286;
inline constexpr int32_t kSendSdoSubIndexField = 1023;
inline constexpr int32_t kSendSdoDataField = 1025;

inline constexpr int32_t kSendSdoMinLength = 1;
inline constexpr int32_t kSendSdoMaxLength = 32;

// The dialog's fields as the main frame keeps them while the program runs.
struct SendSdoFields {
    enum Command : int32_t { WriteSdo = 0, ReadSdo = 1 };
    int32_t command = WriteSdo;
    int32_t nodeId = 0;
    std::string indexText = "0000";
    std::string subIndexText = "00";
    int32_t length = 1;
    std::string dataText;

    bool operator==(const SendSdoFields&) const = default;
};

enum class SendSdoField { Index, SubIndex, Data };

// A field's new text upper-cased, or none when it holds a character other
// than 0-9 and A-F (blanks too for the data) or is longer than 4 (index), 2
// (sub-index) or 50 (data) characters: the field keeps its previous value.
std::optional<std::string> FilterSendSdoText(SendSdoField field, const std::string& text);

// The checks of a send: message 0 with the job, or the message and the
// field to focus. The data pieces of a write are sent in the order typed,
// the rest of the length as zeros.
struct SendSdoPlan {
    int32_t message = 0;
    int32_t focus = 0;
    SdoJob job;
};
SendSdoPlan PlanSendSdo(const SendSdoFields& fields);
// The text of a refused plan's message; the data's refusal goes on to name
// the form the data takes and the most bytes the fields' length allows.
std::string SendSdoRefusalText(const SendSdoPlan& plan, const SendSdoFields& fields);

// A read's reply text: each byte "%02X" and a blank ("34 12 ").
std::string SendSdoReplyText(const std::vector<uint8_t>& data);

} // namespace qv
