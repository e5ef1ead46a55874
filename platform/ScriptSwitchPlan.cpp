#include "platform/ScriptSwitchPlan.h"

#include "platform/TextCodec.h"

#include "platform/ChineseScriptConversion.h"
#include "platform/CodePageReading.h"

#include <algorithm>
#include <map>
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

// The text, held in form 'from', in form 'to', whatever its length there.
std::optional<std::string> ConvertForm(std::string_view text, TextForm from, TextForm to) {
    if (from == to || IsAscii(text)) return std::string(text);
    std::optional<std::string> utf8 = ReadTextOf(text, from.codePage);
    if (!utf8) return std::nullopt;
    if (from.script != to.script) {
        utf8 = ConvertChineseScript(*utf8, to.script);
        if (!utf8) return std::nullopt;
    }
    return FromUtf8Exact(*utf8, to.codePage);
}

// True when 'result', a new form of 'text', fits where the text stands: as
// many bytes as the text, so that it fits every field the text fitted and
// comes back; in the other code page, where the text's places take texts up
// to a length ('maxBytes', 0 where they do not), any length within it.
bool FitsPlaces(std::string_view result, std::string_view text, uint32_t maxBytes, bool within) {
    if (result.size() == text.size()) return true;
    return !within && maxBytes > 0 && result.size() <= maxBytes;
}

// The conversions of one plan, each made once: the plan converts every text
// there and back and into its own script, and its detection does the same.
// The texts of a plan go through the character conversion together.
class FormConversions {
public:
    const std::optional<std::string>& Convert(const std::string& text, TextForm from, TextForm to) {
        auto& done = m_done[Key(from, to)];
        auto found = done.find(text);
        if (found == done.end()) found = done.emplace(text, ConvertForm(text, from, to)).first;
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
            done.emplace(*pending[i],
                         converted[i] ? FromUtf8Exact(*converted[i], to.codePage) : std::nullopt);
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

// The project's texts by where they came from.
struct TextsByOrigin {
    // Each text's source, TextOrigins::kTyped for one put in since.
    std::vector<int32_t> origin;
    // The distinct texts beyond ASCII of each source, and those typed (the
    // same bytes may be a text of a source in one place and typed in
    // another).
    std::vector<TextList> bySource;
    TextList typed;
    // The source most texts came from; kTyped when no source holds a text
    // beyond ASCII.
    int32_t main = TextOrigins::kTyped;
};

TextsByOrigin GroupByOrigin(const PlacedTexts& texts, const TextOrigins& origins) {
    TextsByOrigin grouped;
    grouped.origin = origins.SourcesOf(texts);
    grouped.bySource.resize(origins.Sources().size());
    std::vector<std::unordered_set<std::string_view>> seen(grouped.bySource.size() + 1);
    for (size_t i = 0; i < texts.texts.size(); ++i) {
        const std::string& text = texts.texts[i];
        const int32_t origin = grouped.origin[i];
        if (IsAscii(text) || !seen[size_t(origin + 1)].insert(text).second) continue;
        (origin == TextOrigins::kTyped ? grouped.typed : grouped.bySource[size_t(origin)]).push_back(&text);
    }
    for (size_t s = 0; s < grouped.bySource.size(); ++s)
        if (!grouped.bySource[s].empty() &&
            (grouped.main < 0 || grouped.bySource[s].size() > grouped.bySource[size_t(grouped.main)].size()))
            grouped.main = int32_t(s);
    return grouped;
}

// The code page of each source that holds texts beyond ASCII: as decided
// before, or by the weight of its texts (noted in 'decided'). Nothing, with
// the question about the first source whose texts do not decide, when
// some does not.
std::optional<std::vector<std::optional<CodePage>>>
SourceCodePages(const TextsByOrigin& grouped, const TextOrigins& origins, CodePage system,
                std::vector<std::pair<int32_t, CodePage>>& decided,
                std::optional<CodePageQuestion>& question) {
    std::vector<std::optional<CodePage>> codePages(grouped.bySource.size());
    for (size_t s = 0; s < grouped.bySource.size(); ++s) {
        if (grouped.bySource[s].empty()) continue;
        codePages[s] = origins.Sources()[s].codePage;
        if (codePages[s]) continue;
        codePages[s] = DetectCodePage(grouped.bySource[s], system);
        if (!codePages[s]) {
            question = CodePageQuestion{int32_t(s), TextsToAskAbout(grouped.bySource[s])};
            return std::nullopt;
        }
        decided.emplace_back(int32_t(s), *codePages[s]);
    }
    return codePages;
}

// What a switch does with one distinct text.
struct TextOutcome {
    std::string result;
    bool left = false;
    // Its characters are not all in the code page it would go into.
    bool unwritable = false;
    // It stays in its code page: its new form may not be another text's.
    bool within = false;
};

// What the switch does with a text of form 'from' whose places take texts
// up to 'maxBytes' into another code page (FitsPlaces).
TextOutcome PlanText(const std::string& text, uint32_t maxBytes, TextForm from, TextForm to,
                     FormConversions& conversions) {
    TextOutcome outcome{text};
    outcome.within = from.codePage == to.codePage;
    if (IsAscii(text) || from == to) return outcome;
    if (!ReadTextOf(text, from.codePage)) {
        // No text of its code page: nothing can be read from it.
        outcome.left = true;
        return outcome;
    }
    if (std::optional<std::string> converted = conversions.Returning(text, from, to);
        converted && FitsPlaces(*converted, text, maxBytes, outcome.within)) {
        outcome.result = std::move(*converted);
        return outcome;
    }
    if (outcome.within) {
        outcome.left = true;
        return outcome;
    }
    // Its script could not come back (頭髮 would return as 頭發), but its
    // characters can go into the other code page as they are: it goes there
    // in its own script, left unless those are its new form already (台北).
    if (std::optional<std::string> moved = conversions.InCodePageOf(text, from, to);
        moved && FitsPlaces(*moved, text, maxBytes, false)) {
        outcome.left = conversions.Convert(text, from, to) != moved;
        outcome.result = std::move(*moved);
        return outcome;
    }
    outcome.unwritable = true;
    return outcome;
}

// The texts of the outcomes that are unwritable, each once in the order they
// come, with its code page and places.
std::vector<PlacedText> UnwritableTexts(const std::vector<std::string>& texts,
                                        const std::vector<const TextOutcome*>& outcomes,
                                        const std::vector<CodePage>& codePages) {
    std::vector<PlacedText> unwritable;
    std::map<std::pair<std::string_view, CodePage>, size_t> index;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!outcomes[i] || !outcomes[i]->unwritable) continue;
        const auto [found, added] =
            index.emplace(std::pair{std::string_view(texts[i]), codePages[i]}, unwritable.size());
        if (added) unwritable.push_back({texts[i], codePages[i], 0});
        ++unwritable[found->second].places;
    }
    return unwritable;
}

// The length up to which every place of each distinct text of a group takes
// a new form into another code page: 0 when one of them keeps its length.
using PlaceLimits = std::unordered_map<std::string_view, uint32_t>;
std::vector<PlaceLimits> LimitsOfPlaces(const PlacedTexts& texts, const std::vector<int32_t>& origin,
                                        size_t groups) {
    std::vector<PlaceLimits> limits(groups);
    for (size_t i = 0; i < texts.texts.size(); ++i) {
        const uint32_t limit = texts.places[i].maxBytes;
        const auto [found, added] = limits[size_t(origin[i] + 1)].emplace(texts.texts[i], limit);
        if (!added) found->second = limit == 0 || found->second == 0 ? 0 : std::min(found->second, limit);
    }
    return limits;
}

} // namespace

std::optional<std::string> ConvertTextForm(std::string_view text, TextForm from, TextForm to,
                                           uint32_t maxBytes) {
    std::optional<std::string> converted = ConvertForm(text, from, to);
    if (!converted || !FitsPlaces(*converted, text, maxBytes, from.codePage == to.codePage))
        return std::nullopt;
    return converted;
}

std::optional<TextForm> DetectTextForm(const std::vector<std::string>& texts, CodePage system) {
    const TextList distinct = DistinctNonAscii(texts);
    const std::optional<CodePage> cp = DetectCodePage(distinct, system);
    if (!cp) return std::nullopt;
    return TextForm{*cp, DetectScript(distinct, *cp)};
}

TextForm SwitchTarget(TextForm from, CodePage system) {
    if (system == CodePage::Gbk936) {
        const bool simplified = from == TextForm{CodePage::Gbk936, ChineseScript::Simplified};
        return {CodePage::Gbk936, simplified ? ChineseScript::Traditional : ChineseScript::Simplified};
    }
    if (from.codePage == CodePage::Gbk936) return {CodePage::Big5_950, ChineseScript::Traditional};
    return {CodePage::Big5_950, OtherScript(from.script)};
}

ScriptSwitchPlan PlanScriptSwitch(const PlacedTexts& placed, const TextOrigins& origins, CodePage system,
                                  const ScriptSwitchMemory* previous) {
    const std::vector<std::string>& texts = placed.texts;
    ScriptSwitchPlan plan;
    const TextsByOrigin grouped = GroupByOrigin(placed, origins);
    const auto codePages = SourceCodePages(grouped, origins, system, plan.decided, plan.undecided);
    if (!codePages) return plan;
    FormConversions conversions;

    // The form of each source's texts, the project's, and where it goes.
    std::vector<TextForm> forms(grouped.bySource.size());
    for (size_t s = 0; s < forms.size(); ++s) {
        if (grouped.bySource[s].empty()) continue;
        const std::optional<ChineseScript> known = origins.Sources()[s].script;
        forms[s] = {*(*codePages)[s], known ? *known : DetectScript(grouped.bySource[s], *(*codePages)[s])};
    }
    if (previous) {
        plan.from = previous->to;
        plan.to = previous->from;
    } else {
        plan.from = grouped.main >= 0 ? forms[size_t(grouped.main)]
                                      : TextForm{system, DetectScript(grouped.typed, system)};
        plan.to = SwitchTarget(plan.from, system);
    }
    // Texts typed in this interface: in 950 traditional ones, in 936 taken
    // into the script the switch gives (where they are in it already, they
    // stay).
    TextForm typedForm{system, system == CodePage::Big5_950 ? ChineseScript::Traditional
                                                            : OtherScript(plan.to.script)};
    if (!previous && grouped.main < 0) typedForm = plan.from;
    const auto formOf = [&](int32_t origin) { return origin < 0 ? typedForm : forms[size_t(origin)]; };
    // Texts are planned by group of origin: kTyped, then each source.
    const size_t groups = grouped.bySource.size() + 1;
    const auto groupOf = [&](size_t i) { return size_t(grouped.origin[i] + 1); };

    // The texts the switch before gave that stand unchanged in their places.
    std::vector<const ScriptSwitchMemory::Given*> remembered(texts.size(), nullptr);
    if (previous) {
        const std::vector<int64_t> match = MatchTextPlaces(previous->given, placed);
        for (size_t i = 0; i < texts.size(); ++i)
            if (match[i] >= 0 && previous->back[size_t(match[i])].text)
                remembered[i] = &previous->back[size_t(match[i])];
    }

    // Every other text is converted from its form, each distinct text of a
    // group once.
    std::vector<TextList> pending(groups);
    {
        std::vector<std::unordered_set<std::string_view>> seen(groups);
        for (size_t i = 0; i < texts.size(); ++i)
            if (!remembered[i] && !IsAscii(texts[i]) && seen[groupOf(i)].insert(texts[i]).second)
                pending[groupOf(i)].push_back(&texts[i]);
    }
    for (size_t g = 0; g < pending.size(); ++g)
        if (formOf(int32_t(g) - 1) != plan.to)
            conversions.PrepareReturning(pending[g], formOf(int32_t(g) - 1), plan.to);
    const std::vector<PlaceLimits> limits = LimitsOfPlaces(placed, grouped.origin, groups);
    std::vector<std::unordered_map<std::string_view, TextOutcome>> outcomes(groups);
    for (size_t i = 0; i < texts.size(); ++i)
        if (!remembered[i] && !outcomes[groupOf(i)].contains(texts[i]))
            outcomes[groupOf(i)].emplace(texts[i], PlanText(texts[i], limits[groupOf(i)].at(texts[i]),
                                                            formOf(grouped.origin[i]), plan.to, conversions));

    // Within a code page, two texts with one new form could not both be
    // given back after the project was saved and read again: those that
    // would change stay as they are, until no new form is shared. A text
    // typed since the last switch in the form this one gives shares it with
    // the text it reads like: they are the same words.
    for (bool shared = true; shared;) {
        shared = false;
        std::unordered_map<std::string_view, std::unordered_set<std::string_view>> byResult;
        for (const auto& group : outcomes)
            for (const auto& [text, outcome] : group)
                if (outcome.within && !(previous && outcome.result == text))
                    byResult[outcome.result].insert(text);
        for (size_t i = 0; i < texts.size(); ++i)
            if (remembered[i]) byResult[*remembered[i]->text].insert(texts[i]);
        for (const auto& [result, sources] : byResult) {
            if (sources.size() < 2) continue;
            for (const std::string_view text : sources)
                for (auto& group : outcomes) {
                    const auto found = group.find(text);
                    if (found == group.end() || found->second.result == text) continue;
                    found->second.result = std::string(text);
                    found->second.left = true;
                    shared = true;
                }
        }
    }

    std::vector<const TextOutcome*> outcomeOf(texts.size(), nullptr);
    std::vector<CodePage> codePageOf(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!remembered[i]) outcomeOf[i] = &outcomes[groupOf(i)].at(texts[i]);
        codePageOf[i] = formOf(grouped.origin[i]).codePage;
    }
    plan.unwritable = UnwritableTexts(texts, outcomeOf, codePageOf);
    if (!plan.unwritable.empty()) return plan;

    plan.memory.from = plan.from;
    plan.memory.to = plan.to;
    plan.memory.givenBack = previous && !previous->givenBack;
    plan.results.reserve(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string& result = remembered[i] ? *remembered[i]->text : outcomeOf[i]->result;
        const bool left = remembered[i] ? remembered[i]->left : outcomeOf[i]->left;
        plan.results.push_back(result);
        plan.leftTexts += left ? 1 : 0;
        if (IsAscii(result)) continue;
        // The next switch gives each text back its own characters, in the
        // code page that switch goes into (where that code page has them); a
        // text typed since the switch before this one, when this one gives
        // the texts back and finds it in the form it gives, the next switch
        // converts like any other.
        ScriptSwitchMemory::Given given{std::nullopt, left};
        const bool typedSince = plan.memory.givenBack && !remembered[i] && result == texts[i] && !left;
        if (remembered[i] || (!typedSince && codePageOf[i] == plan.from.codePage))
            given.text = texts[i];
        else if (!typedSince)
            // Typed in the other code page: its own characters there.
            given.text = ConvertTextForm(texts[i], {codePageOf[i], plan.from.script},
                                         {plan.from.codePage, plan.from.script}, placed.places[i].maxBytes);
        plan.memory.given.places.push_back(placed.places[i]);
        plan.memory.given.texts.push_back(result);
        plan.memory.back.push_back(std::move(given));
    }
    return plan;
}

FileTextsPlan PlanFileTexts(const PlacedTexts& placed, const TextOrigins& origins, CodePage system) {
    const std::vector<std::string>& texts = placed.texts;
    FileTextsPlan plan;
    plan.results = texts;
    const TextsByOrigin grouped = GroupByOrigin(placed, origins);
    if (grouped.main < 0) {
        plan.codePage = system;
        return plan;
    }
    const auto main = size_t(grouped.main);
    plan.codePage = origins.Sources()[main].codePage;
    // Texts of one origin alone go into the file as they are, whichever
    // code page they are in.
    const bool oneOrigin =
        grouped.typed.empty() &&
        std::all_of(grouped.bySource.begin(), grouped.bySource.end(), [&](const TextList& source) {
            return source.empty() || &source == &grouped.bySource[main];
        });
    if (oneOrigin) return plan;
    if (!plan.codePage) {
        plan.codePage = DetectCodePage(grouped.bySource[main], system);
        if (!plan.codePage) {
            plan.undecided = CodePageQuestion{grouped.main, TextsToAskAbout(grouped.bySource[main])};
            return plan;
        }
        plan.decided.emplace_back(grouped.main, *plan.codePage);
    }
    // The code page of every other source, where its texts tell it; one
    // whose texts do not is taken for the file's.
    std::vector<CodePage> codePages(grouped.bySource.size(), *plan.codePage);
    for (size_t s = 0; s < codePages.size(); ++s) {
        std::optional<CodePage> cp = origins.Sources()[s].codePage;
        if (!cp && s != main && !grouped.bySource[s].empty()) {
            cp = DetectCodePage(grouped.bySource[s], system);
            if (cp) plan.decided.emplace_back(int32_t(s), *cp);
        }
        if (cp) codePages[s] = *cp;
    }
    std::vector<TextOutcome> outcomes(texts.size());
    std::vector<const TextOutcome*> outcomeOf(texts.size(), nullptr);
    std::vector<CodePage> codePageOf(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const int32_t origin = grouped.origin[i];
        codePageOf[i] = origin < 0 ? system : codePages[size_t(origin)];
        if (IsAscii(texts[i]) || codePageOf[i] == *plan.codePage) continue;
        // The same characters: the script is the text's own.
        const TextForm from{codePageOf[i], ChineseScript::Simplified},
            to{*plan.codePage, ChineseScript::Simplified};
        if (std::optional<std::string> moved =
                ConvertTextForm(texts[i], from, to, placed.places[i].maxBytes)) {
            plan.changed = plan.changed || *moved != texts[i];
            plan.results[i] = std::move(*moved);
        } else {
            outcomes[i].unwritable = true;
            outcomeOf[i] = &outcomes[i];
        }
    }
    plan.unwritable = UnwritableTexts(texts, outcomeOf, codePageOf);
    return plan;
}

} // namespace qv
