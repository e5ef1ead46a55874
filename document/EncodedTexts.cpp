/*
 * Turns texts into the bytes of a code page and keeps track of those that do not fit it. Encoding
 * falls back in steps, from an exact conversion to a folded text and then to question marks, so it
 * always yields bytes. TextsEncoder gathers the inexact texts while writing, whereas the functions
 * at the end look for them without encoding anything for output.
 */
#include "document/EncodedTexts.h"

#include "platform/TextCodec.h"

namespace qv {

std::string EncodeForWriting(std::string_view text, CodePage cp, bool* exact) {
    if (exact) *exact = true;
    if (HoldsAsciiAlone(text)) return std::string(text);
    if (std::optional<std::string> bytes = EncodeText(text, cp)) return std::move(*bytes);
    // Stays false even when the folded text encodes fully, since the bytes then no longer stand
    // for the original text.
    if (exact) *exact = false;
    if (const std::optional<std::string> folded = FoldIntoCodePage(text, cp))
        if (std::optional<std::string> bytes = EncodeText(*folded, cp)) return std::move(*bytes);
    // Character by character: what the code page lacks becomes '?'.
    std::string out;
    while (!text.empty()) {
        const TextCharacter c = ReadTextCharacter(text);
        const std::optional<std::string> bytes = EncodeText(text.substr(0, c.length), cp);
        out += bytes ? *bytes : std::string("?");
        text.remove_prefix(c.length);
    }
    return out;
}

std::string TextsEncoder::operator()(std::string_view text) {
    bool exact = true;
    std::string bytes = EncodeForWriting(text, m_codePage, &exact);
    if (!exact) {
        // The size is taken before the push, so it is the index the new item will get. A text met
        // three times gives one item with places at 3.
        const auto [found, added] = m_named.emplace(std::string(text), m_notExact.size());
        if (added) m_notExact.push_back({std::string(text), m_codePage, 0});
        ++m_notExact[found->second].places;
    }
    return bytes;
}

std::vector<TextLackingCharacters> TextsLackingCharacters(const PlacedTexts& texts, CodePage cp) {
    std::vector<TextLackingCharacters> lacking;
    // The keys are views into the caller's texts, which outlive both maps. Indexes are kept
    // because the result vector may move its items as it grows.
    std::unordered_map<std::string_view, size_t> named;
    std::unordered_map<std::string_view, bool> checked;
    for (size_t i = 0; i < texts.texts.size(); ++i) {
        const std::string& text = texts.texts[i];
        if (HoldsAsciiAlone(text)) continue;
        // A repeated text is examined once; later occurrences reuse the verdict and just add their
        // place.
        const auto [known, first] = checked.emplace(text, false);
        if (first) {
            std::vector<std::string> characters = CharactersLacking(text, cp);
            known->second = !characters.empty();
            if (known->second) {
                named.emplace(text, lacking.size());
                lacking.push_back({text, std::move(characters), {}});
            }
        }
        if (!known->second) continue;
        lacking[named.at(text)].places.push_back(i < texts.places.size() ? texts.places[i] : TextPlace{});
    }
    return lacking;
}

std::vector<TextLackingCharacters> ProjectTextsLacking(ProjectDocument& doc, ProjectRecordTexts records,
                                                       CodePage cp) {
    return TextsLackingCharacters(CollectPlacedProjectTexts(doc, records), cp);
}

} // namespace qv
