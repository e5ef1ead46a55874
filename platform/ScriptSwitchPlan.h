#pragma once
// The plan of one traditional/simplified display switch over a project's
// texts: which form they are taken from and into, and each text's new form.
//
// All texts are read in one form, decided for the whole project, never for
// one text from its characters. Each is converted only when its converted
// form comes back to the same bytes (converted there and back) and takes as
// many bytes as the text, so that it fits every fixed field the text
// fitted; any other text is left as it is, and the plan counts it. No two
// texts get the same new form. The next switch over the same texts gives
// every text back byte for byte: from the plan's memory while the project
// stays open, and, within one code page, by the conversion itself after
// the project was saved and read again.
#include "platform/ScriptSwitch.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

struct ScriptSwitchPlan {
    TextForm from;
    TextForm to;
    // The texts that change, each with its new form.
    std::unordered_map<std::string, std::string> replacements;
    // How many of the texts planned over (each place counted) are left as
    // they are because they could not be converted and back exactly.
    size_t leftTexts = 0;
    // For the switch after this one.
    ScriptSwitchMemory memory;
};

// The text, held in form 'from', in form 'to'; nothing when it is no text of
// 'from''s code page, holds a character that 'to''s code page lacks, or
// would take another number of bytes.
std::optional<std::string> ConvertTextForm(std::string_view text, TextForm from, TextForm to);

// The form of a project's texts, decided once for all of them, where texts
// are held in the code page 'system': the system code page, unless at
// least two more of the texts read better in the other one than in it
// (CodePageReading.h); then the
// script most of them are written in, by the texts that the conversion into
// the other script changes and gives back. Without such texts, 936 holds
// simplified texts and 950 traditional ones.
TextForm DetectTextForm(const std::vector<std::string>& texts, CodePage system);

// The form a switch takes texts of form 'from' into where texts are held in
// 'system': in 936 the traditional script for simplified texts of 936 and
// the simplified script of 936 for any other; in 950 the traditional
// script of 950 for texts of 936 (a project from the simplified
// interface), and the other script for texts of 950.
TextForm SwitchTarget(TextForm from, CodePage system);

// Plans a switch over the texts (a text that stands in several places given
// once for each). Every text is read in the one form the texts are taken
// from. After 'previous', the last switch over these texts, it goes back:
// each text that switch gave returns to the one it came from, and any other
// text (one typed since) goes from previous->to into previous->from.
// Without it the texts go from their detected form into its switch target.
ScriptSwitchPlan PlanScriptSwitch(const std::vector<std::string>& texts, CodePage system,
                                  const ScriptSwitchMemory* previous);

} // namespace qv
