#include "document/ProjectTextsInOneCodePage.h"

#include "core/statement/DisplayTextConversion.h"
#include "document/CNetworkNode.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/CodePageReading.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace qv {

// The project's texts with their places and the origin of each, sources
// decided as their texts decide them: what a clipboard file needs to write
// a text in this interface's code page.
struct PlacedOrigins {
    PlacedTexts placed;
    std::vector<int32_t> sourceOf;
    TextOrigins origins;
};

namespace {

bool HoldsOnlyAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// How much more texts must weigh in this interface's code page than in the
// other for a writer to take them for this interface's without asking:
// readings closer than that do not tell (a GBK 100Ω and 反馈 weigh a little
// more read in Big5, as 100次 and 毀嚏).
constexpr int64_t kClearlyBetter = 3;

CodePage OtherThan(CodePage cp) {
    return cp == CodePage::Big5_950 ? CodePage::Gbk936 : CodePage::Big5_950;
}

// The distinct texts beyond ASCII of each source, by their places' origins.
std::vector<std::vector<std::string>> TextsBySource(const std::vector<std::string>& texts,
                                                    const std::vector<int32_t>& sourceOf,
                                                    const TextOrigins& origins) {
    std::vector<std::vector<std::string>> bySource(origins.Sources().size());
    std::vector<std::unordered_set<std::string_view>> seen(bySource.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = texts[i];
        const int32_t source = sourceOf[i];
        if (HoldsOnlyAscii(text) || source < 0 || size_t(source) >= bySource.size()) continue;
        if (seen[size_t(source)].insert(text).second) bySource[size_t(source)].push_back(text);
    }
    return bySource;
}

// Decides the code page of every source whose texts hold more than ASCII:
// by their characters where they decide; where they do not, this
// interface's where they read clearly better in it. The decisions that
// follow from the texts alone are noted for the project to keep; one that
// they only read better in this interface's is kept by the save alone. Where
// the readings do not tell, a writer that asks gets
// the question; one that cannot writes them as they are, taken for this
// interface's for that write alone ('left' lists such sources). False when
// the writer is to ask.
bool DecideSources(const PlacedTexts& texts, const std::vector<int32_t>& sourceOf, TextOrigins& origins,
                   CodePage system, TextWriterAsks asks, OneCodePageTexts& out, std::vector<int32_t>& left) {
    const std::vector<std::vector<std::string>> bySource = TextsBySource(texts.texts, sourceOf, origins);
    for (size_t s = 0; s < bySource.size(); ++s) {
        if (bySource[s].empty() || origins.Sources()[s].codePage) continue;
        const auto source = int32_t(s);
        if (const std::optional<TextForm> form = DetectTextForm(bySource[s], system)) {
            origins.Decide(source, form->codePage);
            out.decided.emplace_back(source, form->codePage);
            continue;
        }
        const CodePage other = OtherThan(system);
        if (CodePageReadingWeight(bySource[s], other) + kClearlyBetter <=
            CodePageReadingWeight(bySource[s], system)) {
            origins.Decide(source, system);
            // Only the save, which writes them so for good, keeps that:
            // for any other writer they stay as they were read, undecided.
            if (asks == TextWriterAsks::Yes)
                out.decided.emplace_back(source, system);
            else
                left.push_back(source);
            continue;
        }
        // Where no other text beyond ASCII stands beside them, no conversion
        // depends on their code page: they are written as they are, and
        // nobody is asked nor anything decided on a guess.
        bool othersBeyondAscii = false;
        for (size_t i = 0; i < texts.texts.size() && !othersBeyondAscii; ++i)
            othersBeyondAscii = sourceOf[i] != source && !HoldsOnlyAscii(texts.texts[i]);
        if (!othersBeyondAscii || asks == TextWriterAsks::LeavesUndecided) {
            origins.Decide(source, system);
            left.push_back(source);
            continue;
        }
        if (asks == TextWriterAsks::Yes) {
            // The switch's plan asks about the first source it cannot
            // decide: this one, as those before it are decided.
            out.undecided = PlanScriptSwitch(texts, origins, system, nullptr).undecided;
            if (!out.undecided) out.undecided = CodePageQuestion{source, {bySource[s].front()}};
            return false;
        }
        origins.Decide(source, system);
        left.push_back(source);
    }
    return true;
}

// The text, held in code page 'from', in code page 'to' with its own
// characters; a character 'to' lacks becomes '?' (and 'carried' false). A
// text that is no text of 'from' (a cut-off byte) stays as it is: nothing can
// be read from it.
std::string InCodePage(const std::string& text, CodePage from, CodePage to, bool& carried) {
    carried = true;
    if (from == to || HoldsOnlyAscii(text)) return text;
    const std::string utf8 = ToUtf8(text, from);
    if (FromUtf8Exact(utf8, from) != text) return text;
    if (std::optional<std::string> exact = FromUtf8Exact(utf8, to)) return std::move(*exact);
    carried = false;
    return FromUtf8(utf8, to);
}

// Every text into code page 'to' with its own characters, each read in the
// code page of its place's origin; the texts with a character 'to' lacks are
// named.
void WriteAllInto(OneCodePageTexts& out, const std::vector<int32_t>& sourceOf, const TextOrigins& origins,
                  CodePage to) {
    out.codePage = to;
    out.written = out.texts;
    std::unordered_map<std::string_view, size_t> named;
    for (size_t i = 0; i < out.texts.size(); ++i) {
        const std::string& text = out.texts[i];
        const CodePage from = origins.CodePageOf(sourceOf[i], to).value_or(to);
        bool carried = true;
        out.written[i] = InCodePage(text, from, to, carried);
        out.changed = out.changed || out.written[i] != text;
        if (carried) continue;
        const auto [found, added] = named.emplace(text, out.notCarried.size());
        if (added) out.notCarried.push_back({text, from, 0});
        ++out.notCarried[found->second].places;
    }
}

// The project's origins with each source decided where its texts decide
// it, as a writer that leaves undecided texts as they are takes them: a
// source whose texts do not tell their code page is taken for this
// interface's, so that nothing is converted on a guess. The project's own
// origins stay as they are.
TextOrigins OriginsAsTheirTextsDecide(const ProjectDocument& doc, const PlacedTexts& placed,
                                      const std::vector<int32_t>& sourceOf) {
    TextOrigins origins = doc.textOrigins;
    OneCodePageTexts scratch;
    std::vector<int32_t> left;
    DecideSources(placed, sourceOf, origins, SystemCodePage(), TextWriterAsks::LeavesUndecided, scratch,
                  left);
    return origins;
}

PlacedOrigins GatherPlacedOrigins(ProjectDocument& doc, ProjectRecordTexts records) {
    PlacedOrigins gathered;
    gathered.placed = CollectPlacedProjectTexts(doc, records);
    gathered.sourceOf = doc.textOrigins.SourcesOf(gathered.placed);
    gathered.origins = OriginsAsTheirTextsDecide(doc, gathered.placed, gathered.sourceOf);
    return gathered;
}

} // namespace

OneCodePageTexts ProjectTextsInOneCodePage(ProjectDocument& doc, ProjectRecordTexts records,
                                           TextWriterAsks asks) {
    OneCodePageTexts out;
    const CodePage system = SystemCodePage();
    out.codePage = system;
    out.interfaceCodePage = system;
    const PlacedTexts placed = CollectPlacedProjectTexts(doc, records);
    out.texts = placed.texts;
    const std::vector<TextSource>& sources = doc.textOrigins.Sources();
    // Every text is the interface's, or of a source known to be in its code
    // page: they are written as they are.
    if (std::all_of(sources.begin(), sources.end(),
                    [system](const TextSource& source) { return source.codePage == system; })) {
        out.fileCodePage = system;
        out.written = out.texts;
        out.originOf = doc.textOrigins.SourcesOf(placed);
        for (const TextSource& source : sources)
            out.sourceCodePages.push_back(source.codePage);
        return out;
    }
    TextOrigins origins = doc.textOrigins;
    const std::vector<int32_t> sourceOf = origins.SourcesOf(placed);
    std::vector<int32_t> left;
    if (!DecideSources(placed, sourceOf, origins, system, asks, out, left)) {
        out.written = out.texts;
        return out;
    }
    out.originOf = sourceOf;
    out.sourceCodePages.resize(origins.Sources().size());
    for (size_t s = 0; s < out.sourceCodePages.size(); ++s)
        if (std::find(left.begin(), left.end(), int32_t(s)) == left.end())
            out.sourceCodePages[s] = origins.Sources()[s].codePage;
    FileTextsPlan plan = PlanFileTexts(placed, origins, system);
    out.fileCodePage = plan.codePage;
    // Texts left as read are in no known code page: nothing may be
    // converted into them, so every other text goes into this interface's.
    if (!left.empty() && plan.codePage != system) {
        WriteAllInto(out, sourceOf, origins, system);
        return out;
    }
    if (plan.unwritable.empty()) {
        out.codePage = plan.codePage.value_or(system);
        out.written = std::move(plan.results);
        out.changed = plan.changed;
        return out;
    }
    if (asks == TextWriterAsks::Yes) {
        out.codePage = plan.codePage.value_or(system);
        out.unwritable = std::move(plan.unwritable);
        out.written = out.texts;
        return out;
    }
    out.notInFileCodePage = std::move(plan.unwritable);
    WriteAllInto(out, sourceOf, origins, system);
    return out;
}

std::optional<CodePage> FileCodePageMark(const OneCodePageTexts& texts) {
    if (!texts.Settled() || !texts.notCarried.empty() || texts.originOf.size() != texts.texts.size())
        return std::nullopt;
    for (size_t i = 0; i < texts.texts.size(); ++i) {
        if (HoldsOnlyAscii(texts.written[i])) continue;
        const int32_t source = texts.originOf[i];
        if (source == TextOrigins::kTyped) continue; // the interface's, written with its characters
        if (source < 0 || size_t(source) >= texts.sourceCodePages.size() ||
            !texts.sourceCodePages[size_t(source)])
            return std::nullopt;
    }
    return texts.codePage;
}

TextsWriteNote NoteOf(const OneCodePageTexts& texts) {
    TextsWriteNote note{
        texts.codePage, texts.fileCodePage, texts.notInFileCodePage, texts.notCarried, {}, {}};
    // Texts all typed here read back as they were; others need their
    // origins told.
    if (texts.sourceCodePages.empty() || texts.originOf.size() != texts.texts.size()) return note;
    // The origins: each source, then the texts typed in this interface.
    note.origins = texts.sourceCodePages;
    note.origins.push_back(texts.interfaceCodePage);
    const auto typed = int32_t(texts.sourceCodePages.size());
    for (size_t i = 0; i < texts.texts.size(); ++i) {
        if (HoldsOnlyAscii(texts.texts[i]) && HoldsOnlyAscii(texts.written[i])) continue;
        const int32_t source = texts.originOf[i];
        const int32_t origin = source >= 0 && source < typed ? source : typed;
        note.held.push_back({i, origin, texts.written[i], texts.texts[i]});
    }
    return note;
}

bool RestoreTextsAsHeld(ProjectDocument& doc, ProjectRecordTexts records, const TextsWriteNote& note) {
    if (note.held.empty()) return false;
    const PlacedTexts placed = CollectPlacedProjectTexts(doc, records);
    for (const TextsWriteNote::HeldText& text : note.held)
        if (text.index >= placed.texts.size() || placed.texts[text.index] != text.written ||
            text.origin < 0 || size_t(text.origin) >= note.origins.size())
            return false;
    std::vector<std::string> texts = placed.texts;
    std::vector<PlacedTexts> byOrigin(note.origins.size());
    for (const TextsWriteNote::HeldText& text : note.held) {
        texts[text.index] = text.held;
        byOrigin[size_t(text.origin)].places.push_back(placed.places[text.index]);
        byOrigin[size_t(text.origin)].texts.push_back(text.held);
    }
    PlaceProjectTexts(doc, records, texts, &placed.texts);
    // The last origin is the texts typed in the interface the copy was
    // written in: in that interface they are typed again (a switch treats
    // typed texts one by one, a source's together); in the other they are a
    // source of that code page.
    doc.textOrigins.Clear();
    const size_t typed = note.origins.size() - 1;
    for (size_t origin = 0; origin < byOrigin.size(); ++origin) {
        if (byOrigin[origin].texts.empty()) continue;
        if (origin == typed && note.origins[origin] == SystemCodePage()) continue;
        doc.textOrigins.AddSource(byOrigin[origin], TextSource{note.origins[origin], std::nullopt});
    }
    return true;
}

bool TakeOtherCodePageTextsIn(ProjectDocument& doc, ProjectRecordTexts records,
                              std::vector<PlacedText>& left) {
    const CodePage system = SystemCodePage();
    const PlacedTexts placed = CollectPlacedProjectTexts(doc, records);
    const std::vector<int32_t> sourceOf = doc.textOrigins.SourcesOf(placed);
    const std::vector<std::vector<std::string>> bySource =
        TextsBySource(placed.texts, sourceOf, doc.textOrigins);
    std::vector<std::string> texts = placed.texts;
    bool changed = false;
    for (size_t i = 0; i < texts.size(); ++i) {
        const int32_t s = sourceOf[i];
        if (s < 0 || size_t(s) >= bySource.size() || HoldsOnlyAscii(texts[i])) continue;
        const TextSource& source = doc.textOrigins.Sources()[size_t(s)];
        if (!source.codePage || *source.codePage == system) continue;
        // The script the source's texts are written in, as a switch reads it.
        const std::optional<TextForm> detected = DetectTextForm(bySource[size_t(s)], system);
        const ChineseScript script =
            source.script ? *source.script
            : detected && detected->codePage == *source.codePage
                ? detected->script
                : (*source.codePage == CodePage::Gbk936 ? ChineseScript::Simplified
                                                        : ChineseScript::Traditional);
        const TextForm from{*source.codePage, script};
        const ChineseScript other =
            script == ChineseScript::Simplified ? ChineseScript::Traditional : ChineseScript::Simplified;
        const uint32_t maxBytes = placed.places[i].maxBytes;
        std::optional<std::string> taken = ConvertTextForm(texts[i], from, {system, script}, maxBytes);
        if (!taken) taken = ConvertTextForm(texts[i], from, {system, other}, maxBytes);
        if (!taken) {
            left.push_back({texts[i], *source.codePage, 1});
            continue;
        }
        changed = changed || *taken != texts[i];
        texts[i] = std::move(*taken);
    }
    if (!left.empty() || !changed) return false;
    return PlaceProjectTexts(doc, records, texts, &placed.texts);
}

void KeepDecidedCodePages(ProjectDocument& doc, const OneCodePageTexts& texts) {
    for (const auto& [source, codePage] : texts.decided)
        doc.textOrigins.Decide(source, codePage);
}

ProjectTextsWritten::ProjectTextsWritten(ProjectDocument& doc, ProjectRecordTexts records,
                                         const OneCodePageTexts& texts)
    : m_doc(doc), m_records(records), m_texts(texts) {
    if (texts.changed) m_placed = PlaceProjectTexts(m_doc, m_records, texts.written, &texts.texts);
}

ProjectTextsWritten::~ProjectTextsWritten() {
    // The project keeps the texts as they were typed.
    if (m_placed) PlaceProjectTexts(m_doc, m_records, m_texts.texts, &m_texts.written);
}

struct DocumentTextsWritten::Held {
    ProjectRecords none;
    OneCodePageTexts texts;
    std::optional<ProjectTextsWritten> written;
};

DocumentTextsWritten::DocumentTextsWritten(ProjectDocument& doc) : m_held(std::make_unique<Held>()) {
    // No record's text takes part: not even the print slots' defaults.
    m_held->none.printSettings.szHeader = m_held->none.printSettings.szFooter = {};
    m_held->texts =
        ProjectTextsInOneCodePage(doc, RecordTextsOf(m_held->none), TextWriterAsks::LeavesUndecided);
    KeepDecidedCodePages(doc, m_held->texts);
    m_held->written.emplace(doc, RecordTextsOf(m_held->none), m_held->texts);
}

DocumentTextsWritten::~DocumentTextsWritten() = default;

const OneCodePageTexts& DocumentTextsWritten::Texts() const {
    return m_held->texts;
}

} // namespace qv

namespace qv {

struct ClipboardFileTexts::Known {
    std::optional<PlacedOrigins> gathered;
};

ClipboardFileTexts::ClipboardFileTexts(ProjectDocument& doc)
    : m_doc(&doc), m_known(std::make_shared<Known>()) {}

std::string ClipboardFileTexts::operator()(const std::string& text) const {
    if (HoldsOnlyAscii(text)) return text;
    // The text is one of the project's: its code page is its place's
    // origin's. Where places of different origins hold the same bytes, which
    // one was copied cannot be told: the text goes as it is.
    if (!m_known->gathered) {
        ProjectRecords none;
        none.printSettings.szHeader = none.printSettings.szFooter = {};
        m_known->gathered = GatherPlacedOrigins(*m_doc, RecordTextsOf(none));
    }
    const PlacedOrigins& known = *m_known->gathered;
    const CodePage system = SystemCodePage();
    std::optional<CodePage> from;
    // A row's text may stand behind its marker ("*" of a block comment).
    const auto inner = [](std::string_view t) {
        while (!t.empty() && static_cast<unsigned char>(t.front()) < 0x80)
            t.remove_prefix(1);
        while (!t.empty() && static_cast<unsigned char>(t.back()) < 0x80)
            t.remove_suffix(1);
        return t;
    };
    const std::string_view wanted = inner(text);
    for (size_t i = 0; i < known.placed.texts.size(); ++i) {
        if (inner(known.placed.texts[i]) != wanted) continue;
        const CodePage cp = known.origins.CodePageOf(known.sourceOf[i], system).value_or(system);
        if (from && *from != cp) return text;
        from = cp;
    }
    bool carried = true;
    const std::string written = InCodePage(text, from.value_or(system), system, carried);
    return carried ? written : text;
}

CNetworkNode ClipboardFileNode(ProjectDocument& doc, ProjectRecordTexts records, const CNetworkNode& node) {
    CNetworkNode copy = node;
    PlacedTexts own;
    {
        const DisplayTextConversionScope collecting(own.texts, &own.places);
        PassNodeTexts(copy);
    }
    if (std::all_of(own.texts.begin(), own.texts.end(),
                    [](const std::string& t) { return HoldsOnlyAscii(t); }))
        return copy;
    // The node's texts among the project's: those of its places, in their
    // order.
    const PlacedOrigins gathered = GatherPlacedOrigins(doc, records);
    const PlacedTexts& placed = gathered.placed;
    std::vector<size_t> at;
    for (size_t i = 0; i < placed.texts.size(); ++i) {
        const TextPlace& place = placed.places[i];
        if ((place.kind == TextPlaceKind::NodeName || place.kind == TextPlaceKind::NodeDeviceText) &&
            place.owner == node.nodeId)
            at.push_back(i);
    }
    if (at.size() != own.texts.size()) return copy;
    const std::vector<int32_t>& sourceOf = gathered.sourceOf;
    const TextOrigins& origins = gathered.origins;
    const CodePage system = SystemCodePage();
    std::vector<std::string> written = own.texts;
    for (size_t k = 0; k < at.size(); ++k) {
        if (placed.texts[at[k]] != own.texts[k]) return copy;
        const CodePage from = origins.CodePageOf(sourceOf[at[k]], system).value_or(system);
        bool carried = true;
        std::string text = InCodePage(own.texts[k], from, system, carried);
        const uint32_t maxBytes = own.places[k].maxBytes;
        if (carried && (maxBytes == 0 || text.size() <= maxBytes)) written[k] = std::move(text);
    }
    const DisplayTextConversionScope placing(DisplayTextConversionScope::ByPlace{written});
    PassNodeTexts(copy);
    return copy;
}

} // namespace qv
