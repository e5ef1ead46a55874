#pragma once
// How well bytes read in a code page. The two code pages overlap: most
// byte pairs are characters of both (936's Greek, Cyrillic and kana rows are
// Big5's common characters), so one character says little about which code
// page wrote it. A whole project's texts say more: the other code page's
// reading of them holds rare characters, user-defined ones and bytes that
// are no character at all.
#include "platform/CodePage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The text's weight in the code page: each character read as a Chinese
// character common in both scripts (GB2312's first level or Big5's frequent
// characters, whose form in the other script is one of them too) or as a
// sign counts two, a Chinese character common in one script only one, a
// rare one nothing, and a user-defined character, a control character or
// bytes that are no character of the code page minus two. ASCII counts
// nothing.
int64_t CodePageReadingWeight(std::string_view text, CodePage cp);
int64_t CodePageReadingWeight(const std::vector<std::string>& texts, CodePage cp);

} // namespace qv
