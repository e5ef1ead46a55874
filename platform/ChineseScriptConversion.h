#pragma once
// Simplified and traditional Chinese characters, one into the other, by
// OpenCC's tables: simplified to Taiwan's standard forms (s2tw) and back
// (tw2s), character by character with the phrase rules that choose among
// several forms. The tables are loaded once, at the first conversion, and
// each text's conversion is kept for the next time it is asked (a display
// switch converts the texts it wrote back).
#include "platform/ScriptSwitch.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The UTF-8 text with its characters in the script 'to'; nothing when the
// conversion tables cannot be loaded.
std::optional<std::string> ConvertChineseScript(std::string_view utf8, ChineseScript to);

// The same for many texts at once (one pass of the tables for all of them,
// which costs far less than a pass each); a text holding a line break is
// converted on its own.
std::vector<std::optional<std::string>> ConvertChineseScript(const std::vector<std::string_view>& utf8,
                                                             ChineseScript to);

} // namespace qv
