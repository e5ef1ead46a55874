/*
 * Swaps a text that is not pure ASCII for a four-byte token, and turns tokens back into texts. A
 * text's number is its index in m_texts, and m_numbers finds that number by text, so both grow in
 * step. Written adds texts as it meets them, so Serialized must run after the last Written for its
 * table to cover every token handed out. A reader builds its table with FromSerialized before it
 * calls Read.
 */
#include "platform/TextTokens.h"

#include "platform/BinaryIO.h"

namespace qv {

namespace {
constexpr unsigned char kTokenMark = 0xFF;
constexpr size_t kTokenLength = 4;
constexpr uint32_t kMostTokens = 1u << 21; // three bytes of seven bits

void AppendUint32(std::string& out, uint32_t value) {
    AppendInt32(out, int32_t(value));
}

bool TakeUint32(std::string_view& bytes, uint32_t& value) {
    if (bytes.size() < 4) return false;
    value = uint32_t(Int32At(bytes.data()));
    bytes.remove_prefix(4);
    return true;
}

bool HoldsOnlyAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
} // namespace

std::string TextTokenTable::Written(std::string_view text) {
    if (HoldsOnlyAscii(text)) return std::string(text);
    // The number offered is the current size, which is the index the text gets below; a text
    // already known keeps its old number.
    auto [at, added] = m_numbers.try_emplace(std::string(text), uint32_t(m_texts.size()));
    if (added) {
        if (m_texts.size() >= kMostTokens) {
            // Two million distinct texts cannot come from one project; keep
            // the text itself rather than a token that would name another.
            m_numbers.erase(at);
            return std::string(text);
        }
        m_texts.emplace_back(text);
    }
    // The number goes out seven bits at a time, high bits first: 300 gives 0, 2 and 44, so the
    // bytes are FF 80 82 AC.
    const uint32_t n = at->second;
    return {char(kTokenMark), char(0x80 | ((n >> 14) & 0x7F)), char(0x80 | ((n >> 7) & 0x7F)),
            char(0x80 | (n & 0x7F))};
}

bool TextTokenTable::IsToken(std::string_view field) {
    if (field.size() != kTokenLength || static_cast<unsigned char>(field[0]) != kTokenMark) return false;
    for (size_t i = 1; i < kTokenLength; ++i)
        if ((static_cast<unsigned char>(field[i]) & 0x80) == 0) return false;
    return true;
}

std::optional<std::string> TextTokenTable::Read(std::string_view field) const {
    if (!IsToken(field)) return std::string(field);
    const uint32_t n = (uint32_t(static_cast<unsigned char>(field[1]) & 0x7F) << 14) |
                       (uint32_t(static_cast<unsigned char>(field[2]) & 0x7F) << 7) |
                       uint32_t(static_cast<unsigned char>(field[3]) & 0x7F);
    if (n >= m_texts.size()) return std::nullopt;
    return m_texts[n];
}

std::string TextTokenTable::Serialized() const {
    std::string out;
    AppendUint32(out, uint32_t(m_texts.size()));
    for (const std::string& text : m_texts) {
        AppendUint32(out, uint32_t(text.size()));
        out += text;
    }
    return out;
}

std::optional<TextTokenTable> TextTokenTable::FromSerialized(std::string_view bytes) {
    TextTokenTable table;
    uint32_t count = 0;
    if (!TakeUint32(bytes, count) || count > kMostTokens) return std::nullopt;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        // The length is checked against what is left, so a table cut short is refused.
        if (!TakeUint32(bytes, length) || length > bytes.size()) return std::nullopt;
        const std::string text(bytes.substr(0, length));
        bytes.remove_prefix(length);
        // A repeated text would have two numbers, so it fails the whole table.
        if (!table.m_numbers.try_emplace(text, i).second) return std::nullopt;
        table.m_texts.push_back(text);
    }
    if (!bytes.empty()) return std::nullopt;
    return table;
}

} // namespace qv
