#pragma once
// The forms a project's texts can be in, and what a traditional/simplified
// display switch did to them. Texts are bytes in one of the two system code
// pages, in simplified or traditional characters (936 holds both scripts,
// 950 only the traditional one); a project file does not say which form
// wrote it. The switch plan (platform/ScriptSwitchPlan.h) takes the texts
// from one form into another and keeps the way back.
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
// open: the forms it took the texts from and into, and for each text beyond
// ASCII it gave, in its place, what the next switch gives back there. Two
// texts may take one form (臺北 and 台北 both become 台北 in 936): each gets
// its own characters back, by its place. A text changed since in its place
// is converted like any other.
struct ScriptSwitchMemory {
    struct Given {
        // Its own characters in the code page of 'from' (a text typed in the
        // other code page moves there as it is). Nothing for a text typed
        // since the switch before, which this one, giving the texts back,
        // found in the form it gives, and for one whose characters that code
        // page lacks: the next switch converts it like any other text.
        std::optional<std::string> text;
        // The switch left it in its script: the next one leaves it again.
        bool left = false;
    };
    TextForm from;
    TextForm to;
    // The texts the switch gave, in their places, and what each gives back.
    PlacedTexts given;
    std::vector<Given> back;
    // The switch gave back the texts of the one before it. The next switch
    // takes them anew, and keeps the way back for every text it finds,
    // whatever it does with it, so that the switch after it gives back each
    // text not changed between.
    bool givenBack = false;
};

} // namespace qv
