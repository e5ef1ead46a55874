#pragma once
// The checks the password dialogs make on OK, and the note they show before
// closing when the new password reaches a controller only with the next
// program write. Each check returns the message of the first field that
// fails, 0 when all are good. Passwords are compared byte for byte, so case
// counts.
#include <cstdint>
#include <string_view>

namespace qv {

inline constexpr int32_t kPasswordsDifferText = 62725;  // "2次输入密码不一致!"
inline constexpr int32_t kWrongPasswordText = 62727;    // "密码出错 !"
inline constexpr int32_t kPasswordSetLaterText = 62777; // "密码设置将在程序写入后起作用!"
inline constexpr int32_t kNewPasswordLaterText = 62778; // "新密码将在程序写入后起作用!"

// A change (old password, new password and its confirmation): the old one
// must be 8 hexadecimal digits, the confirmation equal to the new one, and
// the new one 8 hexadecimal digits.
int32_t PasswordChangeMessage(std::string_view oldPassword, std::string_view newPassword,
                              std::string_view confirmation);

// A first set (password and its confirmation): equal, then 8 hexadecimal
// digits.
int32_t PasswordFirstSetMessage(std::string_view password, std::string_view confirmation);

// The controllers of families 2 to 5 take a password only with the program,
// so while one is connected the dialogs say so (62777 after a first set,
// 62778 after a change); 0 otherwise.
int32_t PasswordEffectNote(bool connected, int32_t modelFamily, bool firstSet);

} // namespace qv
