/*
 * Builds the message for a cancelled parameter write from the trace's flags. The written parts are
 * collected first, because whether that list is empty decides what follows the cancel line.
 */
#include "link/ParameterWriteTrace.h"

#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

constexpr int32_t kParameterCancelText = 64530;          // "写入已取消。"
constexpr int32_t kParameterCancelWrittenText = 64531;   // "已写入PLC：%s。"
constexpr int32_t kParameterCancelNothingText = 64532;   // "PLC中的内容未改变。"
constexpr int32_t kParameterCancelNoProgramText = 64533; // the program area was opened for the write
constexpr int32_t kParameterCancelIdsText = 64534;       // "PLC的ID"
constexpr int32_t kParameterCancelSomeText = 64535;      // "部分参数"
constexpr int32_t kParameterCancelSeparator = 65041;     // "、"

} // namespace

std::string ParameterWriteCancelText(const ParameterWriteTrace& trace) {
    std::string parts;
    const auto add = [&parts](int32_t textId) {
        if (!parts.empty()) parts += ResourceString(kParameterCancelSeparator);
        parts += ResourceString(textId);
    };
    if (trace.stationsWritten) add(kParameterCancelIdsText);
    if (trace.framesWritten > 0) add(kParameterCancelSomeText);

    std::string text = ResourceString(kParameterCancelText);
    text += '\n';
    // With nothing listed, the unchanged notice appears only if the open frame was not accepted
    // either; once opened, the program notice below takes its place.
    if (!parts.empty())
        text += Format(ResourceString(kParameterCancelWrittenText).c_str(), parts.c_str());
    else if (!trace.opened)
        text += ResourceString(kParameterCancelNothingText);
    if (trace.opened) {
        // Only the written list needs a break after it; without a list the text already ends in
        // the newline added above.
        if (!parts.empty()) text += '\n';
        text += ResourceString(kParameterCancelNoProgramText);
    }
    return text;
}

} // namespace qv
