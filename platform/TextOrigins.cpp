#include "platform/TextOrigins.h"

namespace qv {
namespace {

bool IsAsciiByte(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

// The text without the ASCII at its start and its end.
std::string_view InnerText(std::string_view text) {
    while (!text.empty() && IsAsciiByte(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsAsciiByte(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

void TextOrigins::AddSource(const std::vector<std::string>& texts, TextSource source) {
    ++m_version;
    const auto number = int32_t(m_sources.size());
    m_sources.push_back(source);
    for (const std::string& text : texts) {
        const std::string_view inner = InnerText(text);
        if (inner.empty()) continue;
        m_sourceOf.insert_or_assign(text, number);
        if (inner.size() != text.size()) m_sourceOf.insert_or_assign(std::string(inner), number);
    }
}

void TextOrigins::Reset(const std::vector<std::string>& texts, TextForm form) {
    Clear();
    AddSource(texts, {form.codePage, form.script});
}

void TextOrigins::Clear() {
    ++m_version;
    m_sources.clear();
    m_sourceOf.clear();
}

int32_t TextOrigins::SourceOf(std::string_view text) const {
    if (m_sourceOf.empty()) return kTyped;
    if (const auto found = m_sourceOf.find(std::string(text)); found != m_sourceOf.end())
        return found->second;
    const std::string_view inner = InnerText(text);
    if (inner.empty() || inner.size() == text.size()) return kTyped;
    const auto found = m_sourceOf.find(std::string(inner));
    return found != m_sourceOf.end() ? found->second : kTyped;
}

void TextOrigins::Decide(int32_t source, CodePage codePage) {
    if (source >= 0 && size_t(source) < m_sources.size()) m_sources[size_t(source)].codePage = codePage;
}

std::optional<CodePage> TextOrigins::CodePageOf(int32_t source, CodePage system) const {
    if (source < 0 || size_t(source) >= m_sources.size()) return system;
    return m_sources[size_t(source)].codePage;
}

} // namespace qv
