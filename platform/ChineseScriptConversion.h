#pragma once
// Simplified and traditional Chinese characters, one into the other, by
// OpenCC's tables: simplified to Taiwan's standard forms (s2tw) and back
// (tw2s), character by character with the phrase rules that choose among
// several forms. The tables are loaded once, at the first conversion.
#include "platform/ScriptSwitch.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The UTF-8 text with its characters in the script 'to'; nothing when the
// conversion tables cannot be loaded.
std::optional<std::string> ConvertChineseScript(std::string_view utf8, ChineseScript to);

} // namespace qv
