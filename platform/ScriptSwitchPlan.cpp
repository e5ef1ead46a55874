#include "platform/ScriptSwitchPlan.h"

#include "platform/ChineseScriptConversion.h"
#include "platform/CodePageReading.h"

#include <algorithm>
#include <unordered_set>

namespace qv {
namespace {

// How many more of the texts must read better in the other code page than
// in the system one (CodePageReading.h) for the texts to be taken as the
// other code page's: more than one, so that one text never takes a project
// into the other code page, and a text of the other code page among a
// project's own (a header this interface wrote) never takes it there either.
constexpr int64_t kOtherCodePageTexts = 2;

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

private:
    static int Key(TextForm from, TextForm to) {
        const auto code = [](TextForm f) {
            return (f.codePage == CodePage::Big5_950 ? 2 : 0) + int(f.script);
        };
        return code(from) * 4 + code(to);
    }
    std::unordered_map<std::string, std::optional<std::string>> m_done[16];
};

// The script of the texts of code page cp: the one whose characters the
// texts use more, counting only texts that a switch into the other script
// changes and gives back (in 950 most characters have no form of the other
// script, and a switch leaves the texts that hold them).
ChineseScript DetectScript(const std::vector<std::string>& texts, CodePage cp, FormConversions& conversions) {
    size_t written[2] = {0, 0}; // by ChineseScript
    std::vector<const std::string*> distinct;
    std::unordered_set<std::string_view> seen;
    for (const std::string& text : texts)
        if (!IsAscii(text) && seen.insert(text).second) distinct.push_back(&text);
    for (const ChineseScript script : {ChineseScript::Simplified, ChineseScript::Traditional}) {
        const TextForm form{cp, script}, other{cp, OtherScript(script)};
        conversions.PrepareReturning(distinct, form, other);
        for (const std::string* text : distinct) {
            const std::optional<std::string> converted = conversions.Returning(*text, form, other);
            if (converted && *converted != *text)
                written[int(script)] += CountChangedCharacters(ToUtf8(*text, cp), ToUtf8(*converted, cp));
        }
    }
    const size_t simplified = written[int(ChineseScript::Simplified)];
    const size_t traditional = written[int(ChineseScript::Traditional)];
    if (simplified != traditional)
        return simplified > traditional ? ChineseScript::Simplified : ChineseScript::Traditional;
    return cp == CodePage::Big5_950 ? ChineseScript::Traditional : ChineseScript::Simplified;
}

TextForm DetectTextForm(const std::vector<std::string>& texts, CodePage system,
                        FormConversions& conversions) {
    const CodePage other = OtherCodePage(system);
    TextForm form;
    int64_t betterInOther = 0;
    for (const std::string& text : texts) {
        const int64_t difference = CodePageReadingWeight(text, other) - CodePageReadingWeight(text, system);
        betterInOther += difference > 0 ? 1 : difference < 0 ? -1 : 0;
    }
    form.codePage = betterInOther >= kOtherCodePageTexts ? other : system;
    form.script = DetectScript(texts, form.codePage, conversions);
    return form;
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

TextForm DetectTextForm(const std::vector<std::string>& texts, CodePage system) {
    FormConversions conversions;
    return DetectTextForm(texts, system, conversions);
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
                                  const ScriptSwitchMemory* previous) {
    ScriptSwitchPlan plan;
    FormConversions conversions;
    if (previous) {
        plan.from = previous->to;
        plan.to = previous->from;
    } else {
        plan.from = DetectTextForm(texts, system, conversions);
        plan.to = SwitchTarget(plan.from, system);
    }
    std::vector<const std::string*> fresh;
    for (const std::string& text : texts)
        if (!previous || !previous->back.contains(text)) fresh.push_back(&text);
    conversions.PrepareReturning(fresh, plan.from, plan.to);
    // Each distinct text's new form; a text left as it is gives itself.
    std::unordered_map<std::string, std::string> result;
    std::unordered_set<std::string> left;
    // Texts the last switch did not give, already in the form this one
    // gives: the next switch converts them.
    std::unordered_set<std::string> typedSince;
    for (const std::string& text : texts) {
        if (result.contains(text)) continue;
        if (previous) {
            if (auto known = previous->back.find(text); known != previous->back.end()) {
                result.emplace(text, known->second);
                continue;
            }
        }
        if (const std::optional<std::string> converted = conversions.Returning(text, plan.from, plan.to)) {
            result.emplace(text, *converted);
            if (previous && *converted == text) typedSince.insert(text);
        } else {
            result.emplace(text, text);
            left.insert(text);
        }
    }
    // Two texts with one new form could not both be given back: those that
    // would change stay as they are, until no new form is shared.
    for (bool shared = true; shared;) {
        shared = false;
        std::unordered_map<std::string, std::vector<const std::string*>> byResult;
        for (const auto& [text, converted] : result)
            byResult[converted].push_back(&text);
        for (const auto& [converted, sources] : byResult) {
            if (sources.size() < 2) continue;
            for (const std::string* text : sources) {
                if (*text == converted) continue;
                result[*text] = *text;
                left.insert(*text);
                shared = true;
            }
        }
    }
    plan.memory.from = plan.from;
    plan.memory.to = plan.to;
    for (const auto& [text, converted] : result) {
        if (converted != text) plan.replacements.emplace(text, converted);
        if (!typedSince.contains(text)) plan.memory.back.emplace(converted, text);
    }
    for (const std::string& text : texts)
        plan.leftTexts += left.contains(text) ? 1 : 0;
    return plan;
}

} // namespace qv
