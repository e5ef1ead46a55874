#pragma once
// The plan of one traditional/simplified display switch over a project's
// texts: which form they are taken from and into, and each text's new form.
//
// Every text is converted on its own, and only when its converted form comes
// back to the same bytes (converted there and back) and takes as many bytes
// as the text, so that it fits every fixed field the text fitted; any other
// text is left as it is, and the plan counts it. No two texts get the same
// new form, so the way back is known exactly: the plan remembers it, and the
// next switch over the same texts gives every text back byte for byte.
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

// The form the texts of a project read best as, where texts are held in the
// code page 'system': the code page in which they are texts and use the more
// frequent characters (the system one when that does not tell), and in 936
// the script most of their characters are written in.
TextForm DetectTextForm(const std::vector<std::string>& texts, CodePage system);

// The form a switch takes texts of form 'from' into where texts are held in
// 'system': in 936 the other script; in 950 the traditional script of 950
// for texts of 936 (a project from the simplified interface), the
// simplified script for texts of 950.
TextForm SwitchTarget(TextForm from, CodePage system);

// Plans a switch over the texts (a text that stands in several places given
// once for each). After 'previous', the last switch over these texts, it
// goes back: each text that switch gave returns to the one it came from, and
// any other text goes from previous->to into previous->from. Without it the
// texts go from their detected form into its switch target.
ScriptSwitchPlan PlanScriptSwitch(const std::vector<std::string>& texts, CodePage system,
                                  const ScriptSwitchMemory* previous);

} // namespace qv
