#pragma once
// The text the password and identification-code entry dialogs accept:
// exactly 8 bytes as the project's code page writes it (a double-byte
// character takes two), each a hexadecimal digit in either case.
#include <cstdint>
#include <string_view>

namespace qv {

inline constexpr size_t kPasswordEntryLength = 8;
inline constexpr int32_t kPasswordLengthText = 62723; // "密码字数必须为8!"
inline constexpr int32_t kPasswordHexText = 62724;    // "密码必须为16进制!"

// 0 when the text is accepted, else the message that refuses it: the length
// first, then the digits.
int32_t PasswordEntryMessage(std::string_view text);

} // namespace qv
