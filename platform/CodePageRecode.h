#pragma once
// Rewriting a text from one of the two system code pages into the other:
// the same characters, in the bytes of the other code page (a project
// written where texts are held in 936 reads garbled where they are held in
// 950, and the other way round).
#include "platform/CodePage.h"

#include <string>
#include <string_view>

namespace qv {

// The system code page that is not cp.
inline CodePage OtherCodePage(CodePage cp) {
    return cp == CodePage::Big5_950 ? CodePage::Gbk936 : CodePage::Big5_950;
}

// The text, held in code page 'from', written in code page 'to'. A character
// 'to' lacks, and a byte that is no character of 'from', becomes '?', and so
// does a character that would take more bytes in 'to' (936's single-byte
// euro sign): the result is never longer than the text, so that it fits
// wherever the text did. ASCII text, and any text when the two code pages
// are the same, comes back unchanged.
std::string RecodeText(std::string_view text, CodePage from, CodePage to);

} // namespace qv
