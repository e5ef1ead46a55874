#pragma once
// The texts the controller keeps (device comments and aliases, documents,
// program names, element-table names) are bytes of one code page: the
// project's. A write encodes a copy of each text into it; a read decodes the
// bytes of the texts it read together, once, in the code page they decide.
#include "platform/CodePage.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The text as the controller keeps it in 'cp': its bytes there; where the
// code page lacks some of its characters, the text folded into the other
// script where the code page holds that form, else with '?' for each
// character the code page lacks.
std::string ControllerBytesOf(std::string_view text, CodePage cp);

// The message that says, before a write, which of the texts the controller
// gets otherwise than their characters: each such text (once) with what the
// controller gets instead. Empty when every text goes as it is.
std::string ControllerTextsRewrittenMessage(const std::vector<std::string>& texts, CodePage cp);

// The code page of texts read together from the controller (their bytes):
// the one the texts decide, else the project's.
CodePage ControllerReadCodePage(const std::vector<std::string>& bytes, CodePage project);

} // namespace qv
