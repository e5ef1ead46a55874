#pragma once
// The forms a project's texts can be in, and what a traditional/simplified
// display switch did to them. Texts are bytes in one of the two system code
// pages, in simplified or traditional characters (936 holds both scripts,
// 950 only the traditional one); a project file does not say which form
// wrote it. The switch plan (platform/ScriptSwitchPlan.h) takes the texts
// from one form into another and keeps the way back.
#include "platform/CodePage.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace qv {

enum class ChineseScript { Simplified, Traditional };

struct TextForm {
    CodePage codePage = CodePage::Gbk936;
    ChineseScript script = ChineseScript::Simplified;

    bool operator==(const TextForm&) const = default;
};

// What one switch did: the forms it took the texts from and into, and for
// every text it gave, the text it came from. A text typed since the switch
// before it, which this switch's conversion kept as it is, is not among
// them: it reads in form 'to' already, and the next switch converts it like
// any other text. The texts it left in their script are among them (given
// back as themselves, or as the other code page's bytes they came from),
// and named in 'left' in the form it gave them: the next switch leaves them
// again and says so.
struct ScriptSwitchMemory {
    TextForm from;
    TextForm to;
    std::unordered_map<std::string, std::string> back;
    std::unordered_set<std::string> left;
};

} // namespace qv
