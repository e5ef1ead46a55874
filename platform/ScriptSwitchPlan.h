#pragma once
// The plan of one traditional/simplified display switch over a project's
// texts: which form they are taken from and into, and each text's new form.
//
// Each text is read in the form it is known to be in by where it came from
// (platform/TextOrigins.h), never by weighing its own bytes: the texts read
// from one file or from the controller in the code page decided for all of
// them together (from the evidence of all their characters, or, where that
// does not decide, by the user: the plan names a few texts to show in both
// readings and converts nothing on a guess); a text put in since in the
// interface's code page; after a switch, every text in the form it wrote.
// A text that is no text of its code page is left as it is, and counted.
//
// Within one code page a text is converted only when its new form comes
// back to the same bytes (converted there and back) and takes as many
// bytes as the text, so that it fits every fixed field the text fitted, and
// no two texts get the same new form: the next switch gives every text back
// byte for byte, by the conversion itself after the project was saved and
// read again. Any other text is left as it is, and counted.
//
// A switch that takes texts into the other code page takes all of them or
// none, so that no project holds texts of two code pages: a text whose
// script could not come back goes there in its own characters (and is
// counted as left, unless those are its new form already); two texts may
// take one form there (臺北 and 台北 become 台北 in 936); and when some text
// holds characters the other code page lacks, nothing is planned and the
// plan names those texts. While the project stays open the next switch
// gives every text back its own characters from the plan's memory, which
// keeps each text by its place.
#include "platform/ScriptSwitch.h"
#include "platform/TextOrigins.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

// A text of the project as the messages name it: its bytes, the code page
// they are in, and how many places hold it.
struct PlacedText {
    std::string text;
    CodePage codePage = CodePage::Gbk936;
    size_t places = 0;

    bool operator==(const PlacedText&) const = default;
};

// The question asked when the texts of a source do not tell their code page:
// the source, and a few of its texts (each once) whose readings in the two
// code pages differ, to show in both so that the user picks the right one.
struct CodePageQuestion {
    int32_t source = 0;
    std::vector<std::string> texts;
};

struct ScriptSwitchPlan {
    // The form of the project's texts (of the source most of them came
    // from, or of the texts typed in the interface when no source holds
    // more than ASCII), and the form the switch gives them.
    TextForm from;
    TextForm to;
    // Each text's new form, in the order of the texts planned over (a text
    // left as it is gives itself).
    std::vector<std::string> results;
    // How many of the texts (each place counted) are left in their script:
    // they could not be converted and back exactly, went into the other
    // code page in their own characters, are no text of their code page,
    // or the switch before this one left them.
    size_t leftTexts = 0;
    // For the switch after this one.
    ScriptSwitchMemory memory;
    // The code pages the plan found by their characters for sources not
    // decided before, for the project to keep.
    std::vector<std::pair<int32_t, CodePage>> decided;
    // Set when the texts of a source do not tell which code page they are
    // in. Nothing is planned.
    std::optional<CodePageQuestion> undecided;
    // The texts (each once, in the order they come) whose characters the
    // code page they would go into lacks; when there are any, nothing is
    // planned.
    std::vector<PlacedText> unwritable;

    // True when the plan changes or leaves the texts, neither asking first
    // nor refusing.
    bool Planned() const { return !undecided && unwritable.empty(); }
};

// The text, held in form 'from', in form 'to'; nothing when it is no text of
// 'from''s code page, holds a character that 'to''s code page lacks, or
// would take another number of bytes: into another code page, where the
// text's places take texts up to 'maxBytes' (0 where they keep its
// length), any number up to that.
std::optional<std::string> ConvertTextForm(std::string_view text, TextForm from, TextForm to,
                                           uint32_t maxBytes = 0);

// The form of texts read together from one source, decided once for all of
// them, where texts are held in the code page 'system'. The code page is the
// one whose readings of the texts weigh more (CodePageReading.h) by a clear
// margin, summed over every distinct text; nothing when neither does (few
// characters, only signs, texts of both code pages that weigh alike); a
// text that is no text of either code page weighs nothing. The script is
// the one most of their characters are written in, counted over all of
// them. Without characters of either script, 936 holds simplified texts and
// 950 traditional ones.
std::optional<TextForm> DetectTextForm(const std::vector<std::string>& texts, CodePage system);

// The form a switch takes texts of form 'from' into where texts are held in
// 'system': in 936 the traditional script for simplified texts of 936 and
// the simplified script of 936 for any other; in 950 the traditional
// script of 950 for texts of 936 (a project from the simplified
// interface), and the other script for texts of 950.
TextForm SwitchTarget(TextForm from, CodePage system);

// Plans a switch over the project's texts with their places (in the order
// the project holds them, a text that stands in several places given once
// for each), each
// read in the form its origin gives it; a source whose code page is not
// decided yet is decided from its texts, or asked about. After 'previous',
// the last switch over these texts, it goes back: each text that switch
// gave returns to the one it came from, and any other text goes from its
// form into previous->from. Without it the texts go from the project's form
// into its switch target.
ScriptSwitchPlan PlanScriptSwitch(const PlacedTexts& texts, const TextOrigins& origins, CodePage system,
                                  const ScriptSwitchMemory* previous);

// How a project's texts go into its file: in one code page, that of the
// texts of the source most of them came from (the interface's when no
// source holds more than ASCII). Every other text (typed in this interface
// into a project of the other code page, or read from another source) goes
// there with the same characters.
struct FileTextsPlan {
    // The file's code page; nothing while undecided (texts of one origin
    // alone need no decision: they go into the file as they are).
    std::optional<CodePage> codePage;
    // Each text as the file holds it, in the order of the texts.
    std::vector<std::string> results;
    // True when some text is held otherwise in the file than in the project.
    bool changed = false;
    // The code pages the plan found for sources not decided before.
    std::vector<std::pair<int32_t, CodePage>> decided;
    // Set when the texts of the main source do not tell their code page.
    std::optional<CodePageQuestion> undecided;
    // The texts whose characters the file's code page lacks: they stay as
    // they are in 'results'.
    std::vector<PlacedText> unwritable;
};
FileTextsPlan PlanFileTexts(const PlacedTexts& texts, const TextOrigins& origins, CodePage system);

} // namespace qv
