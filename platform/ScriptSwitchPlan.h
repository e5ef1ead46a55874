#pragma once
// The plan of one traditional/simplified display switch over a project's
// texts: which form they are taken from and into, and each text's new form.
//
// All texts are read in one form, decided for the whole project, never for
// one text from its characters: the code page from the evidence of all the
// project's characters, and where that evidence does not decide, the user
// is asked (the plan names a text to show in both readings) and nothing is
// converted on a guess. A text that reads better in the other code page
// than in the one decided is left as it is. Each is converted only when its converted
// form comes back to the same bytes (converted there and back) and takes as
// many bytes as the text, so that it fits every fixed field the text
// fitted; any other text is left as it is, and the plan counts it. No two
// texts get the same new form. The next switch over the same texts gives
// every text back byte for byte: from the plan's memory while the project
// stays open, and, within one code page, by the conversion itself after
// the project was saved and read again. A switch that takes the texts into
// the other code page takes all of them or none: a text whose script could
// not come back goes there in its own script (and is counted as left), and
// when some text could not go there and back at all (characters the other
// code page lacks), nothing is planned and the plan names those texts, so
// that no project holds texts of two code pages.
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
    // they are: they could not be converted and back exactly (or went into
    // the other code page in their own script), read better in the other
    // code page, or the switch before this one left them.
    size_t leftTexts = 0;
    // For the switch after this one.
    ScriptSwitchMemory memory;
    // Set when the texts do not tell which code page they are in: a text of
    // the project, to show in the reading of each code page so that the user
    // picks the right one. Nothing is planned.
    std::optional<std::string> undecided;
    // The texts (each once, in the order they come) that a switch into the
    // other code page could not take there and back; when there are any,
    // nothing is planned.
    std::vector<std::string> unwritable;

    // True when the plan changes or leaves the texts, neither asking first
    // nor refusing.
    bool Planned() const { return !undecided && unwritable.empty(); }
};

// The text, held in form 'from', in form 'to'; nothing when it is no text of
// 'from''s code page, holds a character that 'to''s code page lacks, or
// would take another number of bytes.
std::optional<std::string> ConvertTextForm(std::string_view text, TextForm from, TextForm to);

// The form of a project's texts, decided once for all of them, where texts
// are held in the code page 'system'. The code page is the one whose
// readings of the texts weigh more (CodePageReading.h) by a clear margin,
// summed over every distinct text; nothing when neither does (few
// characters, only signs, texts of both code pages that weigh alike). The
// script is the one most of them are written in, by the texts that the
// conversion into the other script changes and gives back. Without such
// texts, 936 holds simplified texts and 950 traditional ones.
std::optional<TextForm> DetectTextForm(const std::vector<std::string>& texts, CodePage system);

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
// Without it the texts go from their detected form into its switch target,
// or, given 'codePage' (the user's answer to the plan's question), from the
// form of their script in that code page.
ScriptSwitchPlan PlanScriptSwitch(const std::vector<std::string>& texts, CodePage system,
                                  const ScriptSwitchMemory* previous,
                                  std::optional<CodePage> codePage = std::nullopt);

} // namespace qv
