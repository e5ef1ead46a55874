#pragma once
// Message texts of the resource library, shown through the UI services.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace qv {

inline constexpr int32_t kCannotOpenFileText = 61482; // the file cannot be opened

// The text of a string-table number with every "%s" replaced by argument and
// "%%" by "%". The texts come from the resource library, so they are never
// handed to printf.
std::string FormatMessageText(int32_t messageId, std::string_view argument);

// The text of a string-table number with every "%d" replaced by the number
// (and "%%" by "%").
std::string FormatMessageNumber(int32_t messageId, int32_t number);

// One argument of a text with several placeholders: a text for "%s", a
// number for "%d" or, made with Octal, for "%o".
struct MessageArg {
    MessageArg(std::string value) : text(std::move(value)) {}
    MessageArg(const char* value) : text(value) {}
    MessageArg(int32_t value) : number(value) {}
    static MessageArg Octal(int32_t value) {
        MessageArg arg(value);
        arg.octal = true;
        return arg;
    }

    std::string text;
    int32_t number = 0;
    bool octal = false;
};

// The text of a string-table number with its "%s", "%d" and "%o" filled
// from the arguments in order ("%%" gives "%"). A placeholder without an
// argument stays as it is.
std::string FormatMessageArgs(int32_t messageId, std::initializer_list<MessageArg> arguments);

// Shows the text of a string-table number (filled with argument as above) in
// a message box with an OK button.
void ShowMessage(int32_t messageId, std::string_view argument = {});
// The same for a text that takes a number.
void ShowNumberMessage(int32_t messageId, int32_t number);

} // namespace qv
