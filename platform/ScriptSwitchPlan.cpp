#include "platform/ScriptSwitchPlan.h"

#include "platform/ChineseScriptConversion.h"
#include "platform/CodePageReading.h"

#include <algorithm>
#include <unordered_set>

namespace qv {
namespace {

// How much better the texts must read in the other code page than in the
// system one to be taken as its texts: more than any one character can
// weigh, so that a project is never read in the other code page for one
// character that reads better there.
constexpr int64_t kOtherCodePageMargin = 3;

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

// The conversions of one plan, each made once: the plan converts every text
// there and back and into its own script, and its detection does the same.
class FormConversions {
public:
    const std::optional<std::string>& Convert(const std::string& text, TextForm from, TextForm to) {
        auto& done = m_done[Key(from, to)];
        auto found = done.find(text);
        if (found == done.end()) found = done.emplace(text, ConvertTextForm(text, from, to)).first;
        return found->second;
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
    std::unordered_set<std::string_view> seen;
    for (const std::string& text : texts) {
        if (IsAscii(text) || !seen.insert(text).second) continue;
        for (const ChineseScript script : {ChineseScript::Simplified, ChineseScript::Traditional}) {
            const TextForm form{cp, script}, other{cp, OtherScript(script)};
            const std::optional<std::string> converted = conversions.Returning(text, form, other);
            if (converted && *converted != text)
                written[int(script)] += CountChangedCharacters(ToUtf8(text, cp), ToUtf8(*converted, cp));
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
    form.codePage =
        CodePageReadingWeight(texts, other) - CodePageReadingWeight(texts, system) >= kOtherCodePageMargin
            ? other
            : system;
    form.script = DetectScript(texts, form.codePage, conversions);
    return form;
}

} // namespace

std::optional<std::string> ConvertTextForm(std::string_view text, TextForm from, TextForm to) {
    if (from == to || IsAscii(text)) return std::string(text);
    std::string utf8 = ToUtf8(text, from.codePage);
    const std::optional<std::string> read = FromUtf8Exact(utf8, from.codePage);
    if (!read || *read != text) return std::nullopt;
    if (from.script != to.script) {
        std::optional<std::string> converted = ConvertChineseScript(utf8, to.script);
        if (!converted) return std::nullopt;
        utf8 = std::move(*converted);
    }
    std::optional<std::string> written = FromUtf8Exact(utf8, to.codePage);
    if (!written || written->size() != text.size()) return std::nullopt;
    return written;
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
