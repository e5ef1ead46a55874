#include "platform/ScriptSwitchPlan.h"

#include "platform/ChineseScriptConversion.h"

#include <algorithm>
#include <unordered_set>

namespace qv {
namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// True when the bytes read in the code page and back give the same bytes.
bool IsTextOf(std::string_view text, CodePage cp) {
    const std::optional<std::string> back = FromUtf8Exact(ToUtf8(text, cp), cp);
    return back && *back == text;
}

// The characters that texts use most: the first level of GB2312 in 936,
// Big5's frequent characters in 950.
bool IsFrequentCharacter(unsigned char lead, unsigned char trail, CodePage cp) {
    if (cp == CodePage::Gbk936) return lead >= 0xB0 && lead <= 0xD7 && trail >= 0xA1;
    const unsigned code = unsigned(lead) << 8 | trail;
    return code >= 0xA440 && code <= 0xC67E;
}

size_t CountFrequentCharacters(std::string_view text, CodePage cp) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (!IsLeadByte(lead, cp) || i + 1 >= text.size()) continue;
        count += IsFrequentCharacter(lead, static_cast<unsigned char>(text[i + 1]), cp) ? 1 : 0;
        ++i;
    }
    return count;
}

// How many characters of the UTF-8 text the conversion into 'to' changes.
size_t CountCharactersChangedInto(const std::string& utf8, ChineseScript to) {
    const std::optional<std::string> converted = ConvertChineseScript(utf8, to);
    if (!converted) return 0;
    size_t changed = 0;
    std::string_view a = utf8, b = *converted;
    while (!a.empty() && !b.empty()) {
        const Utf8Sequence x = ReadUtf8Sequence(a), y = ReadUtf8Sequence(b);
        const size_t xl = x.length ? x.length : x.skipped, yl = y.length ? y.length : y.skipped;
        changed += a.substr(0, xl) != b.substr(0, yl) ? 1 : 0;
        a.remove_prefix(xl);
        b.remove_prefix(yl);
    }
    return changed;
}

CodePage OtherCodePage(CodePage cp) {
    return cp == CodePage::Big5_950 ? CodePage::Gbk936 : CodePage::Big5_950;
}

// The form of one text of a project of form 'project' that a switch takes
// into 'target': the project's, unless the text reads better in the other
// code page; a text already in the target's code page (one this interface
// wrote) is taken as in the target form, so that it stays.
TextForm FormOfText(const std::string& text, TextForm project, TextForm target) {
    const CodePage other = OtherCodePage(project.codePage);
    if (IsAscii(text) || !IsTextOf(text, other)) return project;
    if (IsTextOf(text, project.codePage) &&
        CountFrequentCharacters(text, project.codePage) >= CountFrequentCharacters(text, other))
        return project;
    if (other == target.codePage) return target;
    return {other, other == CodePage::Big5_950 ? ChineseScript::Traditional : ChineseScript::Simplified};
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
    // A text that is no text of a code page adds nothing to its count: a
    // project may hold texts of both (a header this interface wrote).
    const CodePage pages[2] = {system, OtherCodePage(system)};
    size_t frequent[2] = {0, 0};
    for (const std::string& text : texts) {
        if (IsAscii(text)) continue;
        for (int k = 0; k < 2; ++k)
            if (IsTextOf(text, pages[k])) frequent[k] += CountFrequentCharacters(text, pages[k]);
    }
    TextForm form;
    form.codePage = frequent[1] > frequent[0] ? pages[1] : pages[0];
    if (form.codePage == CodePage::Big5_950) {
        form.script = ChineseScript::Traditional;
        return form;
    }
    std::string all;
    for (const std::string& text : texts)
        if (!IsAscii(text) && IsTextOf(text, form.codePage)) all += ToUtf8(text, form.codePage) + '\n';
    form.script = CountCharactersChangedInto(all, ChineseScript::Simplified) >
                          CountCharactersChangedInto(all, ChineseScript::Traditional)
                      ? ChineseScript::Traditional
                      : ChineseScript::Simplified;
    return form;
}

TextForm SwitchTarget(TextForm from, CodePage system) {
    if (system == CodePage::Gbk936) {
        const bool simplified = from == TextForm{CodePage::Gbk936, ChineseScript::Simplified};
        return {CodePage::Gbk936, simplified ? ChineseScript::Traditional : ChineseScript::Simplified};
    }
    if (from.codePage == CodePage::Gbk936) return {CodePage::Big5_950, ChineseScript::Traditional};
    return {CodePage::Big5_950, ChineseScript::Simplified};
}

ScriptSwitchPlan PlanScriptSwitch(const std::vector<std::string>& texts, CodePage system,
                                  const ScriptSwitchMemory* previous) {
    ScriptSwitchPlan plan;
    if (previous) {
        plan.from = previous->to;
        plan.to = previous->from;
    } else {
        plan.from = DetectTextForm(texts, system);
        plan.to = SwitchTarget(plan.from, system);
    }
    // Each distinct text's new form; a text left as it is gives itself.
    std::unordered_map<std::string, std::string> result;
    std::unordered_set<std::string> left;
    for (const std::string& text : texts) {
        if (result.contains(text)) continue;
        if (previous) {
            if (auto known = previous->back.find(text); known != previous->back.end()) {
                result.emplace(text, known->second);
                continue;
            }
        }
        const TextForm from = previous ? plan.from : FormOfText(text, plan.from, plan.to);
        const std::optional<std::string> converted = ConvertTextForm(text, from, plan.to);
        // A text the conversion leaves as it is has nothing to give back.
        if (converted && (*converted == text || ConvertTextForm(*converted, plan.to, from) == text)) {
            result.emplace(text, *converted);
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
        plan.memory.back.emplace(converted, text);
    }
    for (const std::string& text : texts)
        plan.leftTexts += left.contains(text) ? 1 : 0;
    return plan;
}

} // namespace qv
