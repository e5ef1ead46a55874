#include "platform/ScriptSwitchPlan.h"

#include "platform/ChineseScriptConversion.h"
#include "platform/CodePageReading.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <unordered_map>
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

// True when the text holds no text of either code page (a byte cut off from
// its pair): it tells nothing of where it came from.
bool NoTextOfEither(std::string_view text) {
    return !ReadTextOf(text, CodePage::Gbk936) && !ReadTextOf(text, CodePage::Big5_950);
}

using TextList = std::vector<const std::string*>;

// How many texts the question about a source's code page shows.
constexpr size_t kAskedTexts = 3;
// The bytes beyond ASCII that make a text as telling as any for the
// question: about twenty characters.
constexpr size_t kTellingBytes = 40;

// The distinct texts that hold more than ASCII, in the order they come.
TextList DistinctNonAscii(const std::vector<std::string>& texts) {
    TextList distinct;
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

// The code page of texts read together, when their weight decides it. A
// text that is no text of either code page weighs nothing: it is left as it
// is wherever the texts go.
std::optional<CodePage> DetectCodePage(const TextList& distinct, CodePage system) {
    const CodePage other = OtherCodePage(system);
    int64_t margin = 0;
    bool telling = false;
    for (const std::string* text : distinct) {
        if (NoTextOfEither(*text)) continue;
        telling = telling || ToUtf8(*text, CodePage::Gbk936) != ToUtf8(*text, CodePage::Big5_950);
        margin += ReadsBetterIn(*text, other, system);
    }
    // Texts that read alike in both (ASCII alone) leave nothing to decide,
    // and nothing to ask about.
    if (!telling) return system;
    if (margin >= kDecidingWeight) return other;
    if (margin <= -kDecidingWeight) return system;
    return std::nullopt;
}

size_t NonAsciiBytes(const std::string& text) {
    return size_t(std::count_if(text.begin(), text.end(),
                                [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
}

// The texts to show the user in both readings when the weight does not
// decide: a few whose readings differ, those with most characters beyond
// ASCII first (which tell most), the shorter of two that tell alike.
std::vector<std::string> TextsToAskAbout(const TextList& distinct) {
    TextList differing;
    for (const std::string* text : distinct)
        if (!NoTextOfEither(*text) && ToUtf8(*text, CodePage::Gbk936) != ToUtf8(*text, CodePage::Big5_950))
            differing.push_back(text);
    std::stable_sort(differing.begin(), differing.end(), [](const std::string* a, const std::string* b) {
        const size_t x = std::min(NonAsciiBytes(*a), kTellingBytes),
                     y = std::min(NonAsciiBytes(*b), kTellingBytes);
        return x != y ? x > y : a->size() < b->size();
    });
    std::vector<std::string> asked;
    for (size_t i = 0; i < differing.size() && i < kAskedTexts; ++i)
        asked.push_back(*differing[i]);
    return asked;
}

// The script of texts of code page cp read together: the one whose
// characters the texts use more, counted over every text that reads in cp
// by the characters that a conversion into the other script changes and
// gives back (each text and its other form kept as they are by a
// conversion into their own scripts), whether or not cp holds that other
// form: 950 lacks most simplified characters, and its traditional texts
// are traditional all the same.
ChineseScript DetectScript(const TextList& distinct, CodePage cp) {
    std::vector<std::string> utf8;
    for (const std::string* text : distinct)
        if (std::optional<std::string> read = ReadTextOf(*text, cp)) utf8.push_back(std::move(*read));
    using Converted = std::vector<std::optional<std::string>>;
    const auto convert = [](const std::vector<std::string>& texts, ChineseScript script) {
        return ConvertChineseScript(std::vector<std::string_view>(texts.begin(), texts.end()), script);
    };
    const auto orEmpty = [](const Converted& converted) {
        std::vector<std::string> texts;
        for (const std::optional<std::string>& text : converted)
            texts.push_back(text.value_or(std::string()));
        return texts;
    };
    // Each text in each script, and each of those in both scripts.
    const Converted in[2] = {convert(utf8, ChineseScript::Simplified),
                             convert(utf8, ChineseScript::Traditional)};
    size_t written[2] = {0, 0}; // by ChineseScript
    for (const ChineseScript script : {ChineseScript::Simplified, ChineseScript::Traditional}) {
        const ChineseScript other = OtherScript(script);
        const Converted& changed = in[int(other)];
        const std::vector<std::string> otherForms = orEmpty(changed);
        const Converted back = convert(otherForms, script), kept = convert(otherForms, other);
        for (size_t i = 0; i < utf8.size(); ++i)
            if (changed[i] && *changed[i] != utf8[i] && back[i] == utf8[i] && in[int(script)][i] == utf8[i] &&
                kept[i] == changed[i])
                written[int(script)] += CountChangedCharacters(utf8[i], *changed[i]);
    }
    const size_t simplified = written[int(ChineseScript::Simplified)];
    const size_t traditional = written[int(ChineseScript::Traditional)];
    if (simplified != traditional)
        return simplified > traditional ? ChineseScript::Simplified : ChineseScript::Traditional;
    return cp == CodePage::Big5_950 ? ChineseScript::Traditional : ChineseScript::Simplified;
}

} // namespace

std::optional<TextForm> DetectTextForm(const std::vector<std::string>& texts, CodePage system) {
    const TextList distinct = DistinctNonAscii(texts);
    const std::optional<CodePage> cp = DetectCodePage(distinct, system);
    if (!cp) return std::nullopt;
    return TextForm{*cp, DetectScript(distinct, *cp)};
}

CodePageQuestion CodePageQuestionOf(const std::vector<std::string>& texts, int32_t source) {
    return {source, TextsToAskAbout(DistinctNonAscii(texts))};
}

ScriptSwitchPlan PlanScriptSwitch(const PlacedTexts& texts, CodePage from,
                                  const ScriptSwitchMemory* previous) {
    ScriptSwitchPlan plan;
    plan.to = OtherCodePage(from);
    const ChineseScript script =
        from == CodePage::Gbk936 ? ChineseScript::Traditional : ChineseScript::Simplified;
    const size_t count = texts.texts.size();
    // The texts the switch before took into this code page and finds
    // unchanged in their places get back what they were.
    const bool after =
        previous && previous->to == from && previous->back.size() == previous->given.texts.size();
    std::vector<int64_t> match(count, -1);
    if (after) match = MatchTextPlaces(previous->given, texts);
    // Every other text beyond ASCII is converted, each distinct one once and
    // all of them in one pass of the tables.
    std::unordered_map<std::string_view, size_t> index;
    std::vector<std::string_view> pending;
    const auto givenBack = [&](size_t i) { return match[i] >= 0 && previous->back[size_t(match[i])]; };
    for (size_t i = 0; i < count; ++i) {
        const std::string& text = texts.texts[i];
        if (givenBack(i) || IsAscii(text)) continue;
        if (index.emplace(text, pending.size()).second) pending.push_back(text);
    }
    const std::vector<std::optional<std::string>> converted = ConvertChineseScript(pending, script);
    plan.results.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const std::string& text = texts.texts[i];
        std::string result;
        if (givenBack(i)) {
            result = *previous->back[size_t(match[i])];
        } else if (IsAscii(text)) {
            result = text;
        } else {
            const std::optional<std::string>& c = converted[index.at(text)];
            result = c ? *c : text;
        }
        const uint32_t maxBytes = i < texts.places.size() ? texts.places[i].maxBytes : 0;
        if (maxBytes > 0) result.resize(FitEncodedLength(result, maxBytes, plan.to));
        plan.results.push_back(std::move(result));
    }
    plan.memory.from = from;
    plan.memory.to = plan.to;
    plan.memory.given = {texts.places, plan.results};
    // A text put in since the switch before (it matched none of its texts)
    // that this one left as it was is the user's in the script it gives.
    plan.memory.back.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (after && match[i] < 0 && plan.results[i] == texts.texts[i])
            plan.memory.back.emplace_back();
        else
            plan.memory.back.emplace_back(texts.texts[i]);
    }
    return plan;
}

} // namespace qv
