#pragma once
// The forms a project's texts can be written in, and what a
// traditional/simplified display switch did to them. A project's texts are
// written in one of the two system code pages, in simplified or
// traditional characters (936 holds both scripts, 950 only the traditional
// one). The switch plan (platform/ScriptSwitchPlan.h) converts them from one
// script into the other and keeps the way back.
#include "platform/CodePage.h"
#include "platform/TextPlace.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

enum class ChineseScript { Simplified, Traditional };

struct TextForm {
    CodePage codePage = CodePage::Gbk936;
    ChineseScript script = ChineseScript::Simplified;

    bool operator==(const TextForm&) const = default;
};

// What one switch did, for the switch after it while the project stays
// open: the code page it took the project from and into, every text as it
// left it in its place, and what the next switch gives back there (the
// text as it was before). Two texts may take one form (臺北 and 台北 both
// become 台北): each gets its own characters back, by its place. A text
// changed since in its place is converted like any other, and so is one
// typed since the switch before this one that this one found in the script
// it gives already (nothing to give back: it is the user's in that script).
struct ScriptSwitchMemory {
    CodePage from = CodePage::Gbk936;
    CodePage to = CodePage::Big5_950;
    PlacedTexts given;
    std::vector<std::optional<std::string>> back;
};

} // namespace qv
