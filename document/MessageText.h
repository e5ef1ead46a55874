#pragma once
// Message texts of the resource library, shown through the UI services.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int32_t kCannotOpenFileText = 61482; // the file cannot be opened

// The text of a string-table number with every "%s" replaced by argument and
// "%%" by "%". The texts come from the resource library, so they are never
// handed to printf.
std::string FormatMessageText(int32_t messageId, std::string_view argument);

// The text of a string-table number with every "%d" replaced by the number
// (and "%%" by "%").
std::string FormatMessageNumber(int32_t messageId, int32_t number);

// Shows the text of a string-table number (filled with argument as above) in
// a message box with an OK button.
void ShowMessage(int32_t messageId, std::string_view argument = {});
// The same for a text that takes a number.
void ShowNumberMessage(int32_t messageId, int32_t number);

} // namespace qv
