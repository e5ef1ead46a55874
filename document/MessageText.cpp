#include "document/MessageText.h"

#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"

namespace qv {

std::string FormatMessageText(int32_t messageId, std::string_view argument) {
    const std::string format = ResourceString(messageId);
    std::string out;
    out.reserve(format.size() + argument.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == '%')) {
            if (format[i + 1] == 's')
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

void ShowMessage(int32_t messageId, std::string_view argument) {
    Ui().MessageBox(FormatMessageText(messageId, argument), {}, MsgBox::Ok);
}

} // namespace qv
