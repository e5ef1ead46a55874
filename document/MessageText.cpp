/*
 * Fills placeholders in resource texts by scanning them by hand, and passes the results to the
 * message box. One routine puts a single argument at every matching placeholder; the other uses up
 * a list of arguments from left to right. Only the resource text is scanned, so a "%s" inside an
 * argument is shown as it is.
 */
#include "document/MessageText.h"

#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"

#include <cstdio>

namespace qv {

namespace {

// The resource text with each "%<placeholder>" replaced by argument.
std::string FillMessagePlaceholder(int32_t messageId, char placeholder, std::string_view argument) {
    const std::string format = ResourceString(messageId);
    std::string out;
    out.reserve(format.size() + argument.size());
    for (size_t i = 0; i < format.size(); ++i) {
        // A "%" at the very end, or before another letter, falls through and is copied. With 's'
        // and the argument "a%s", "5%% of %s" gives "5% of a%s".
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

std::string FormatMessageArgs(int32_t messageId, std::initializer_list<MessageArg> arguments) {
    const std::string format = ResourceString(messageId);
    auto next = arguments.begin();
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        // c stays zero unless a "%" has a character after it, so ordinary text and a final "%"
        // reach the plain copy below.
        const char c = i + 1 < format.size() && format[i] == '%' ? format[i + 1] : '\0';
        if (c == '%') {
            out += '%';
            ++i;
        } else if ((c == 's' || c == 'd' || c == 'o') && next != arguments.end()) {
            // The letter decides which field is read, not how the argument was made: a text
            // argument met by "%d" prints 0, and a number met by "%s" prints nothing.
            if (c == 's') {
                out += next->text;
            } else if (c == 'o' || next->octal) {
                // A 32-bit number needs at most 11 octal digits and the terminator. A negative
                // number is printed as unsigned, so -1 gives 37777777777.
                char digits[16];
                std::snprintf(digits, sizeof digits, "%o", unsigned(next->number));
                out += digits;
            } else {
                out += std::to_string(next->number);
            }
            ++next;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

void ShowMessage(int32_t messageId, std::string_view argument) {
    Ui().MessageBox(FormatMessageText(messageId, argument), {}, MsgBox::Ok);
}

void ShowNumberMessage(int32_t messageId, int32_t number) {
    Ui().MessageBox(FormatMessageNumber(messageId, number), {}, MsgBox::Ok);
}

} // namespace qv
