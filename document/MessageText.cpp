#include "document/MessageText.h"

#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"

namespace qv {

namespace {

// The resource text with each "%<placeholder>" replaced by argument.
std::string FillMessagePlaceholder(int32_t messageId, char placeholder, std::string_view argument) {
    const std::string format = ResourceString(messageId);
    std::string out;
    out.reserve(format.size() + argument.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() &&
            (format[i + 1] == placeholder || format[i + 1] == '%')) {
            if (format[i + 1] == placeholder)
                out += argument;
            else
                out += '%';
            ++i;
            continue;
        }
        out += format[i];
    }
    return out;
}

} // namespace

std::string FormatMessageText(int32_t messageId, std::string_view argument) {
    return FillMessagePlaceholder(messageId, 's', argument);
}

std::string FormatMessageNumber(int32_t messageId, int32_t number) {
    return FillMessagePlaceholder(messageId, 'd', std::to_string(number));
}

void ShowMessage(int32_t messageId, std::string_view argument) {
    Ui().MessageBox(FormatMessageText(messageId, argument), {}, MsgBox::Ok);
}

void ShowNumberMessage(int32_t messageId, int32_t number) {
    Ui().MessageBox(FormatMessageNumber(messageId, number), {}, MsgBox::Ok);
}

} // namespace qv
