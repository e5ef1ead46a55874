/*
 * Turns the typed fields of an SDO request into a job, or into a message and the field to focus.
 * PlanSendSdo runs the texts through FilterSendSdoText before SendSdoHexValue makes numbers of
 * them, because the conversion relies on upper-case digits. A refused plan goes to
 * SendSdoRefusalText together with the fields it was made from; the bytes of a read's reply go to
 * SendSdoReplyText.
 */
#include "canopen/SendSdoRequest.h"

#include "canopen/AutoSdoRules.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "platform/ByteString.h"

#include <cctype>

namespace qv {

namespace {

bool IsSendSdoHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Expects filtered text, since a lower-case letter would add a wrong digit value. "1A00" runs
// through 1, 26 and 416 to 6656.
uint32_t SendSdoHexValue(const std::string& text) {
    uint32_t value = 0;
    for (char c : text)
        value = value * 16 + uint32_t(c <= '9' ? c - '0' : c - 'A' + 10);
    return value;
}

} // namespace

// An empty text passes and comes back empty, not as nullopt, so a caller that needs a value must
// test for emptiness itself.
std::optional<std::string> FilterSendSdoText(SendSdoField field, const std::string& text) {
    const size_t limit = field == SendSdoField::Index ? 4 : field == SendSdoField::SubIndex ? 2 : 50;
    if (text.size() > limit) return std::nullopt;
    std::string upper = text;
    for (char& c : upper) {
        // The cast matters: toupper is undefined for a negative char other than EOF.
        c = char(std::toupper(static_cast<unsigned char>(c)));
        if (!IsSendSdoHexDigit(c) && !(field == SendSdoField::Data && c == ' ')) return std::nullopt;
    }
    return upper;
}

SendSdoPlan PlanSendSdo(const SendSdoFields& fields) {
    SendSdoPlan plan;
    if (fields.nodeId < 1 || fields.nodeId > 127) return {kMsgSendSdoNodeId, kSendSdoNodeField, {}};
    if (fields.indexText.empty()) return {kMsgSendSdoNoIndex, kSendSdoIndexField, {}};
    if (fields.subIndexText.empty()) return {kMsgSendSdoNoSubIndex, kSendSdoSubIndexField, {}};
    // The fields pass their filters, but a remembered text is checked again.
    const auto index = FilterSendSdoText(SendSdoField::Index, fields.indexText);
    const auto subIndex = FilterSendSdoText(SendSdoField::SubIndex, fields.subIndexText);
    if (!index) return {kMsgSendSdoNoIndex, kSendSdoIndexField, {}};
    if (!subIndex) return {kMsgSendSdoNoSubIndex, kSendSdoSubIndexField, {}};
    plan.job.checkRunning = true;
    plan.job.node = uint8_t(fields.nodeId);
    // The filter's limits of four and two digits keep both casts from losing bits.
    plan.job.index = uint16_t(SendSdoHexValue(*index));
    plan.job.subIndex = uint8_t(SendSdoHexValue(*subIndex));
    // A read leaves length and data unchecked; any other command value is handled as a write.
    if (fields.command == SendSdoFields::ReadSdo) {
        plan.job.kind = SdoJob::Kind::Read;
        return plan;
    }
    if (fields.dataText.empty()) return {kMsgSendSdoNoData, kSendSdoDataField, {}};
    // Blanks alone are one byte 0x00 here.
    const bool blanksOnly = fields.dataText.find_first_not_of(' ') == std::string::npos;
    // This value stands when the data are blanks alone, as they skip CheckSdoEntry.
    std::string text = "00";
    if (!blanksOnly) {
        const auto data = FilterSendSdoText(SendSdoField::Data, fields.dataText);
        if (!data || CheckSdoEntry(*index, *subIndex, fields.length, *data, text) != SdoEntryFault::None)
            return {kMsgSendSdoBadData, kSendSdoDataField, {}};
    }
    plan.job.kind = SdoJob::Kind::Write;
    plan.job.length = fields.length;
    plan.job.fromText = true;
    plan.job.text = text;
    return plan;
}

std::string SendSdoRefusalText(const SendSdoPlan& plan, const SendSdoFields& fields) {
    std::string text = ResourceString(plan.message);
    if (plan.message == kMsgSendSdoBadData)
        text += "\n" + FormatMessageNumber(kMsgSendSdoDataForm, fields.length);
    return text;
}

std::string SendSdoReplyText(const std::vector<uint8_t>& data) {
    std::string text;
    for (uint8_t byte : data)
        text += Format("%02X ", byte);
    return text;
}

} // namespace qv
