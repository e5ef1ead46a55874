/*
 * Remembers which texts beyond ASCII each source put into which places, and works out from that
 * where the texts held now came from. A source has the same index in m_sources and m_read, and
 * this index is the origin that SourcesOf returns and that Decide and CodePageOf take. Clear and
 * Reset drop the sources, so origins obtained earlier no longer apply.
 */
#include "platform/TextOrigins.h"

#include <algorithm>

namespace qv {
namespace {

bool HoldsMoreThanAscii(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The texts beyond ASCII, with their places.
PlacedTexts BeyondAscii(const PlacedTexts& texts) {
    PlacedTexts kept;
    for (size_t i = 0; i < texts.texts.size(); ++i)
        if (HoldsMoreThanAscii(texts.texts[i])) {
            kept.places.push_back(texts.places[i]);
            kept.texts.push_back(texts.texts[i]);
        }
    return kept;
}

} // namespace

void TextOrigins::AddSource(const PlacedTexts& texts, TextSource source) {
    ++m_version;
    m_sources.push_back(source);
    m_read.push_back(BeyondAscii(texts));
}

void TextOrigins::Reset(const PlacedTexts& texts, TextForm form) {
    Clear();
    AddSource(texts, {form.codePage, form.script});
}

void TextOrigins::Clear() {
    ++m_version;
    m_sources.clear();
    m_read.clear();
}

std::vector<int32_t> TextOrigins::SourcesOf(const PlacedTexts& texts) const {
    std::vector<int32_t> origins(texts.texts.size(), kTyped);
    if (m_read.empty()) return origins;
    PlacedTexts now;
    // Leads from a position in 'now' back to the full list: if texts 0 and 2 are beyond ASCII,
    // position 1 stands for text 2.
    std::vector<size_t> indexOf;
    for (size_t i = 0; i < texts.texts.size(); ++i)
        if (HoldsMoreThanAscii(texts.texts[i])) {
            now.places.push_back(texts.places[i]);
            now.texts.push_back(texts.texts[i]);
            indexOf.push_back(i);
        }
    // The source read last first: a text it read again is its own.
    for (size_t s = m_read.size(); s-- > 0;) {
        const std::vector<int64_t> match = MatchTextPlaces(m_read[s], now);
        for (size_t k = 0; k < match.size(); ++k)
            if (match[k] >= 0 && origins[indexOf[k]] == kTyped) origins[indexOf[k]] = int32_t(s);
    }
    return origins;
}

void TextOrigins::Decide(int32_t source, CodePage codePage) {
    // An origin without a source, kTyped included, is ignored. The version does not change.
    if (source >= 0 && size_t(source) < m_sources.size()) m_sources[size_t(source)].codePage = codePage;
}

std::optional<CodePage> TextOrigins::CodePageOf(int32_t source, CodePage system) const {
    if (source < 0 || size_t(source) >= m_sources.size()) return system;
    return m_sources[size_t(source)].codePage;
}

} // namespace qv
