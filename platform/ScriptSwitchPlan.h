#pragma once
// The traditional/simplified display switch over a project's texts, and how
// the code page of texts read from a file that does not name it is decided.
//
// Every text goes through one operation, the conversion of its characters
// into the other script (OpenCC, with Taiwan's words: ChineseScriptConversion.h),
// and the project moves into the other code page: a project in 936 into
// traditional characters in 950, one in 950 into simplified characters in
// 936. While the project stays open the next switch gives every text it
// finds unchanged in its place back its own characters.
#include "platform/ScriptSwitch.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// A text of the project as the messages name it: its characters, the code
// page it is to be written in, and how many places hold it.
struct PlacedText {
    std::string text;
    CodePage codePage = CodePage::Gbk936;
    size_t places = 0;

    bool operator==(const PlacedText&) const = default;
};

// The question asked when the texts of a source do not tell their code page:
// the source, and a few of its texts (each once, as the source's bytes)
// whose readings in the two code pages differ, to show in both so that the
// user picks the right one.
struct CodePageQuestion {
    int32_t source = 0;
    std::vector<std::string> texts;
};

// The form of texts read together from one source (their bytes, not yet
// decoded), decided once for all of them, where the interface's code page
// is 'system'. The code page is the one whose readings of the texts weigh
// more (CodePageReading.h) by a clear margin, summed over every distinct
// text; nothing when neither does (few characters, only signs, texts of
// both code pages that weigh alike); a text that is no text of either code
// page weighs nothing. The script is the one most of their characters are
// written in, counted over all of them. Without characters of either
// script, 936 holds simplified texts and 950 traditional ones.
std::optional<TextForm> DetectTextForm(const std::vector<std::string>& texts, CodePage system);

// The question to ask about texts (their bytes) whose form DetectTextForm
// could not decide: a few of them whose readings differ, those that tell
// most first.
CodePageQuestion CodePageQuestionOf(const std::vector<std::string>& texts, int32_t source = 0);

struct ScriptSwitchPlan {
    // The code page the project goes into.
    CodePage to = CodePage::Big5_950;
    // Each text's new form, in the order of the texts planned over.
    std::vector<std::string> results;
    // For the switch after this one.
    ScriptSwitchMemory memory;
};

// Plans a switch over the project's texts with their places (in the order
// the project holds them), held in code page 'from'. After 'previous', the
// last switch over these texts, when it took them into 'from', each text it
// left unchanged in its place goes back to what it was; any other text is
// converted. A text whose place holds at most some bytes is cut to fit there
// once written in the new code page.
ScriptSwitchPlan PlanScriptSwitch(const PlacedTexts& texts, CodePage from,
                                  const ScriptSwitchMemory* previous);

} // namespace qv
