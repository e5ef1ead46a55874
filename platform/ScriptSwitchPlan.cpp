#include "platform/ScriptSwitchPlan.h"

#include "platform/ChineseScriptConversion.h"
#include "platform/CodePageReading.h"

#include <algorithm>
#include <unordered_set>

namespace qv {
namespace {

// How much more the texts must weigh in one code page than in the other
// (CodePageReading.h) for the project to be taken as that code page's:
// about three characters that read well in one and make no sense in the
// other, so that a text or two of a few characters never decides alone.
constexpr int64_t kDecidingWeight = 6;

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

CodePage OtherCodePage(CodePage cp) {
    return cp == CodePage::Big5_950 ? CodePage::Gbk936 : CodePage::Big5_950;
}

ChineseScript OtherScript(ChineseScript script) {
    return script == ChineseScript::Simplified ? ChineseScript::Traditional : ChineseScript::Simplified;
}

// How many characters of the UTF-8 text a differs from b in.
size_t CountChangedCharacters(std::string_view a, std::string_view b) {
    size_t changed = 0;
    while (!a.empty() && !b.empty()) {
        const Utf8Sequence x = ReadUtf8Sequence(a), y = ReadUtf8Sequence(b);
        const size_t xl = x.length ? x.length : x.skipped, yl = y.length ? y.length : y.skipped;
        changed += a.substr(0, xl) != b.substr(0, yl) ? 1 : 0;
        a.remove_prefix(xl);
        b.remove_prefix(yl);
    }
    return changed;
}

// The UTF-8 of a text of code page cp; nothing when the bytes read in the
// code page and back do not give the same bytes.
std::optional<std::string> ReadTextOf(std::string_view text, CodePage cp) {
    std::string utf8 = ToUtf8(text, cp);
    const std::optional<std::string> back = FromUtf8Exact(utf8, cp);
    if (!back || *back != text) return std::nullopt;
    return utf8;
}

// The UTF-8 text in code page cp when it holds only characters of it and
// takes 'size' bytes there.
std::optional<std::string> WriteTextOf(std::string_view utf8, CodePage cp, size_t size) {
    std::optional<std::string> written = FromUtf8Exact(utf8, cp);
    if (!written || written->size() != size) return std::nullopt;
    return written;
}

// The conversions of one plan, each made once: the plan converts every text
// there and back and into its own script, and its detection does the same.
// The texts of a plan go through the character conversion together.
class FormConversions {
public:
    const std::optional<std::string>& Convert(const std::string& text, TextForm from, TextForm to) {
        auto& done = m_done[Key(from, to)];
        auto found = done.find(text);
        if (found == done.end()) found = done.emplace(text, ConvertTextForm(text, from, to)).first;
        return found->second;
    }

    // Converts the texts not converted yet from 'from' into 'to' at once.
    void Prepare(const std::vector<const std::string*>& texts, TextForm from, TextForm to) {
        if (from.script == to.script) return;
        auto& done = m_done[Key(from, to)];
        std::vector<const std::string*> pending;
        std::vector<std::string> utf8;
        std::unordered_set<std::string_view> seen;
        for (const std::string* text : texts) {
            if (IsAscii(*text) || done.contains(*text) || !seen.insert(*text).second) continue;
            std::optional<std::string> read = ReadTextOf(*text, from.codePage);
            if (!read) {
                done.emplace(*text, std::nullopt);
                continue;
            }
            pending.push_back(text);
            utf8.push_back(std::move(*read));
        }
        const std::vector<std::optional<std::string>> converted =
            ConvertChineseScript(std::vector<std::string_view>(utf8.begin(), utf8.end()), to.script);
        for (size_t i = 0; i < pending.size(); ++i)
            done.emplace(*pending[i], converted[i]
                                          ? WriteTextOf(*converted[i], to.codePage, pending[i]->size())
                                          : std::nullopt);
    }

    // Prepares what Returning asks of each of the texts.
    void PrepareReturning(const std::vector<const std::string*>& texts, TextForm from, TextForm to) {
        Prepare(texts, from, to);
        Prepare(texts, {from.codePage, OtherScript(from.script)}, from);
        std::vector<const std::string*> converted;
        for (const std::string* text : texts)
            if (const std::optional<std::string>& c = Convert(*text, from, to); c && *c != *text)
                converted.push_back(&*c);
        Prepare(converted, to, from);
        Prepare(converted, {to.codePage, OtherScript(to.script)}, to);
    }

    // True when the text in form 'form' is one the conversion into its own
    // script keeps as it is, so that a switch that does not know where it
    // came from (after the project was saved and read again) takes it for a
    // text of that script. OpenCC takes 苎 to 苧 and 苧 on to 薴: neither 苎
    // nor 苧 could be told back.
    bool KeptInItsScript(const std::string& text, TextForm form) {
        return Convert(text, {form.codePage, OtherScript(form.script)}, form) == text;
    }

    // The text in form 'to' when it comes back from there, both texts in
    // their scripts as the conversion into them keeps them; nothing else.
    std::optional<std::string> Returning(const std::string& text, TextForm from, TextForm to) {
        const std::optional<std::string> converted = Convert(text, from, to);
        if (!converted) return std::nullopt;
        if (*converted != text && (Convert(*converted, to, from) != text || !KeptInItsScript(text, from) ||
                                   !KeptInItsScript(*converted, to)))
            return std::nullopt;
        return converted;
    }

    // The text of form 'from' in the code page of 'to' in its own script,
    // when it goes there and back exactly; nothing else.
    std::optional<std::string> InCodePageOf(const std::string& text, TextForm from, TextForm to) {
        const TextForm kept{to.codePage, from.script};
        const std::optional<std::string> moved = Convert(text, from, kept);
        if (!moved || Convert(*moved, kept, from) != text) return std::nullopt;
        return moved;
    }

private:
    static int Key(TextForm from, TextForm to) {
        const auto code = [](TextForm f) {
            return (f.codePage == CodePage::Big5_950 ? 2 : 0) + int(f.script);
        };
        return code(from) * 4 + code(to);
    }
    std::unordered_map<std::string, std::optional<std::string>> m_done[16];
};

// The distinct texts that hold more than ASCII, in the order they come.
std::vector<const std::string*> DistinctNonAscii(const std::vector<std::string>& texts) {
    std::vector<const std::string*> distinct;
    std::unordered_set<std::string_view> seen;
    for (const std::string& text : texts)
        if (!IsAscii(text) && seen.insert(text).second) distinct.push_back(&text);
    return distinct;
}

// How much better the text reads in code page 'than' than in 'cp' (below
// zero when it reads better in 'cp').
int64_t ReadsBetterIn(const std::string& text, CodePage cp, CodePage than) {
    return CodePageReadingWeight(text, cp) - CodePageReadingWeight(text, than);
}

// True when the text, held in code page cp, reads better in the other one.
bool ReadsBetterInTheOther(const std::string& text, CodePage cp) {
    return !IsAscii(text) && ReadsBetterIn(text, OtherCodePage(cp), cp) > 0;
}

// The code page the texts are in, when their weight decides it.
std::optional<CodePage> DetectCodePage(const std::vector<std::string>& texts, CodePage system) {
    const CodePage other = OtherCodePage(system);
    const std::vector<const std::string*> distinct = DistinctNonAscii(texts);
    // Texts of ASCII alone read alike in both.
    if (distinct.empty()) return system;
    int64_t margin = 0;
    for (const std::string* text : distinct)
        margin += ReadsBetterIn(*text, other, system);
    if (margin >= kDecidingWeight) return other;
    if (margin <= -kDecidingWeight) return system;
    return std::nullopt;
}

// The text to show the user in both readings when the weight does not
// decide: the longest, which tells most.
std::string TextToAskAbout(const std::vector<std::string>& texts) {
    const std::string* longest = nullptr;
    for (const std::string* text : DistinctNonAscii(texts))
        if (!longest || text->size() > longest->size()) longest = text;
    return longest ? *longest : std::string();
}

// The script of the texts of code page cp: the one whose characters the
// texts use more, counting only texts of the code page that a switch into the other script
// changes and gives back (in 950 most characters have no form of the other
// script, and a switch leaves the texts that hold them).
ChineseScript DetectScript(const std::vector<std::string>& texts, CodePage cp, FormConversions& conversions) {
    size_t written[2] = {0, 0}; // by ChineseScript
    // A text that reads better in the other code page is no text of this
    // one's and says nothing of its script.
    std::vector<const std::string*> distinct = DistinctNonAscii(texts);
    std::erase_if(distinct, [cp](const std::string* text) { return ReadsBetterInTheOther(*text, cp); });
    for (const ChineseScript script : {ChineseScript::Simplified, ChineseScript::Traditional}) {
        const TextForm form{cp, script}, other{cp, OtherScript(script)};
        conversions.PrepareReturning(distinct, form, other);
        for (const std::string* text : distinct) {
            const std::optional<std::string> converted = conversions.Returning(*text, form, other);
            if (converted && *converted != *text && !ReadsBetterInTheOther(*converted, cp))
                written[int(script)] += CountChangedCharacters(ToUtf8(*text, cp), ToUtf8(*converted, cp));
        }
    }
    const size_t simplified = written[int(ChineseScript::Simplified)];
    const size_t traditional = written[int(ChineseScript::Traditional)];
    if (simplified != traditional)
        return simplified > traditional ? ChineseScript::Simplified : ChineseScript::Traditional;
    return cp == CodePage::Big5_950 ? ChineseScript::Traditional : ChineseScript::Simplified;
}

} // namespace

std::optional<std::string> ConvertTextForm(std::string_view text, TextForm from, TextForm to) {
    if (from == to || IsAscii(text)) return std::string(text);
    std::optional<std::string> utf8 = ReadTextOf(text, from.codePage);
    if (!utf8) return std::nullopt;
    if (from.script != to.script) {
        utf8 = ConvertChineseScript(*utf8, to.script);
        if (!utf8) return std::nullopt;
    }
    return WriteTextOf(*utf8, to.codePage, text.size());
}

std::optional<TextForm> DetectTextForm(const std::vector<std::string>& texts, CodePage system) {
    const std::optional<CodePage> cp = DetectCodePage(texts, system);
    if (!cp) return std::nullopt;
    FormConversions conversions;
    return TextForm{*cp, DetectScript(texts, *cp, conversions)};
}

TextForm SwitchTarget(TextForm from, CodePage system) {
    if (system == CodePage::Gbk936) {
        const bool simplified = from == TextForm{CodePage::Gbk936, ChineseScript::Simplified};
        return {CodePage::Gbk936, simplified ? ChineseScript::Traditional : ChineseScript::Simplified};
    }
    if (from.codePage == CodePage::Gbk936) return {CodePage::Big5_950, ChineseScript::Traditional};
    return {CodePage::Big5_950, OtherScript(from.script)};
}

ScriptSwitchPlan PlanScriptSwitch(const std::vector<std::string>& texts, CodePage system,
                                  const ScriptSwitchMemory* previous, std::optional<CodePage> codePage) {
    ScriptSwitchPlan plan;
    FormConversions conversions;
    if (previous) {
        plan.from = previous->to;
        plan.to = previous->from;
    } else {
        if (!codePage) codePage = DetectCodePage(texts, system);
        if (!codePage) {
            plan.undecided = TextToAskAbout(texts);
            return plan;
        }
        plan.from = {*codePage, DetectScript(texts, *codePage, conversions)};
        plan.to = SwitchTarget(plan.from, system);
    }
    std::vector<const std::string*> fresh;
    for (const std::string& text : texts)
        if (!previous || !previous->back.contains(text)) fresh.push_back(&text);
    conversions.PrepareReturning(fresh, plan.from, plan.to);
    // Each distinct text's new form; a text left as it is gives itself.
    std::unordered_map<std::string, std::string> result;
    std::unordered_set<std::string> left;
    // Of those, the texts that could not be converted and back (or could
    // not take a new form of their own): they block a switch into the other
    // code page.
    std::unordered_set<std::string> notReturning;
    // Texts the last switch did not give, already in the form this one
    // gives: the next switch converts them.
    std::unordered_set<std::string> typedSince;
    const bool crossing = plan.from.codePage != plan.to.codePage;
    for (const std::string& text : texts) {
        if (result.contains(text)) continue;
        if (previous) {
            if (auto known = previous->back.find(text); known != previous->back.end()) {
                result.emplace(text, known->second);
                if (previous->left.contains(text)) left.insert(text);
                continue;
            }
        } else if (ReadsBetterInTheOther(text, plan.from.codePage)) {
            // A text of the other code page among the project's: no text of
            // the project's code page, it is never read as one.
            result.emplace(text, text);
            left.insert(text);
            continue;
        }
        std::optional<std::string> converted = conversions.Returning(text, plan.from, plan.to);
        // Within a code page, a new form that reads better in the other one
        // would be left by a switch that no longer knows where it came from
        // (after the project was saved and read again): the text stays.
        if (converted && *converted != text && !crossing &&
            ReadsBetterInTheOther(*converted, plan.to.codePage))
            converted.reset();
        if (converted) {
            result.emplace(text, *converted);
            if (previous && *converted == text) typedSince.insert(text);
        } else if (crossing && (converted = conversions.InCodePageOf(text, plan.from, plan.to))) {
            // Its script could not come back (頭髮 would return as 頭發),
            // but its characters can go into the other code page as they
            // are: it goes there in its own script, so that the project stays
            // in one code page, and counts as left.
            result.emplace(text, *converted);
            left.insert(text);
        } else {
            result.emplace(text, text);
            left.insert(text);
            notReturning.insert(text);
        }
    }
    // Two texts with one new form could not both be given back: those that
    // would change stay as they are, until no new form is shared. A text
    // typed since the last switch in the form this one gives shares it with
    // the text it reads like: they are the same words.
    for (bool shared = true; shared;) {
        shared = false;
        std::unordered_map<std::string, std::vector<const std::string*>> byResult;
        for (const auto& [text, converted] : result)
            if (!typedSince.contains(text)) byResult[converted].push_back(&text);
        for (const auto& [converted, sources] : byResult) {
            if (sources.size() < 2) continue;
            for (const std::string* text : sources) {
                if (*text == converted) continue;
                result[*text] = *text;
                left.insert(*text);
                notReturning.insert(*text);
                shared = true;
            }
        }
    }
    if (crossing && !notReturning.empty()) {
        std::unordered_set<std::string_view> named;
        for (const std::string& text : texts)
            if (notReturning.contains(text) && named.insert(text).second) plan.unwritable.push_back(text);
        return plan;
    }
    plan.memory.from = plan.from;
    plan.memory.to = plan.to;
    // The next switch meets the texts left in the form this one gives them.
    for (const std::string& text : left)
        plan.memory.left.insert(result.at(text));
    for (const auto& [text, converted] : result) {
        if (converted != text) plan.replacements.emplace(text, converted);
        if (!typedSince.contains(text)) plan.memory.back.emplace(converted, text);
    }
    for (const std::string& text : texts)
        plan.leftTexts += left.contains(text) ? 1 : 0;
    return plan;
}

} // namespace qv
