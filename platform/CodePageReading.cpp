#include "platform/CodePageReading.h"

#include <array>
#include <optional>

namespace qv {
namespace {

constexpr uint32_t kNoCharacter = 0xFFFFFFFFu;

// The character of each byte pair (lead byte first) and of each single byte
// of a code page, as a code point; kNoCharacter where the bytes read in the
// code page and back do not give the same bytes.
struct CodePageCharacters {
    std::vector<uint32_t> pairs = std::vector<uint32_t>(0x10000, kNoCharacter);
    std::array<uint32_t, 0x100> singles{};

    explicit CodePageCharacters(CodePage cp) {
        for (unsigned b = 0; b < 0x100; ++b)
            singles[b] = b < 0x80 ? b : Read(std::string(1, char(b)), cp);
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
                pairs[lead << 8 | trail] = Read(std::string{char(lead), char(trail)}, cp);
    }

    static uint32_t Read(const std::string& bytes, CodePage cp) {
        const std::string utf8 = ToUtf8(bytes, cp);
        const std::optional<std::string> back = FromUtf8Exact(utf8, cp);
        if (!back || *back != bytes) return kNoCharacter;
        const Utf8Sequence sequence = ReadUtf8Sequence(utf8);
        return sequence.length == utf8.size() ? sequence.codePoint : kNoCharacter;
    }
};

const CodePageCharacters& CharactersOf(CodePage cp) {
    static const CodePageCharacters gbk(CodePage::Gbk936), big5(CodePage::Big5_950);
    return cp == CodePage::Big5_950 ? big5 : gbk;
}

// The Chinese characters texts use most, in either script: the first level
// of GB2312 (936 B0A1 to D7F9) and Big5's frequent characters (A440 to C67E).
class CommonChineseCharacters {
public:
    CommonChineseCharacters() : m_common(0x10000, false) {
        const CodePageCharacters& gbk = CharactersOf(CodePage::Gbk936);
        for (unsigned lead = 0xB0; lead <= 0xD7; ++lead)
            for (unsigned trail = 0xA1; trail <= 0xFE; ++trail)
                Mark(gbk.pairs[lead << 8 | trail]);
        const CodePageCharacters& big5 = CharactersOf(CodePage::Big5_950);
        for (unsigned code = 0xA440; code <= 0xC67E; ++code)
            Mark(big5.pairs[code]);
    }
    bool Holds(uint32_t codePoint) const { return codePoint < m_common.size() && m_common[codePoint]; }

private:
    void Mark(uint32_t codePoint) {
        if (codePoint < m_common.size()) m_common[codePoint] = true;
    }
    std::vector<bool> m_common;
};

bool IsChineseCharacter(uint32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           c >= 0x20000;
}

int CharacterWeight(uint32_t c) {
    static const CommonChineseCharacters common;
    if (c == kNoCharacter || (c >= 0xE000 && c <= 0xF8FF) || (c >= 0x80 && c <= 0x9F)) return -1;
    if (IsChineseCharacter(c)) return common.Holds(c) ? 1 : 0;
    return 1;
}

} // namespace

int64_t CodePageReadingWeight(std::string_view text, CodePage cp) {
    const CodePageCharacters& characters = CharactersOf(cp);
    int64_t weight = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (!IsLeadByte(lead, cp) || i + 1 >= text.size()) {
            weight += CharacterWeight(characters.singles[lead]);
            ++i;
            continue;
        }
        const auto trail = static_cast<unsigned char>(text[i + 1]);
        weight += CharacterWeight(characters.pairs[unsigned(lead) << 8 | trail]);
        // A lead byte before a byte that is no trail byte stands alone.
        i += trail >= 0x40 ? 2 : 1;
    }
    return weight;
}

int64_t CodePageReadingWeight(const std::vector<std::string>& texts, CodePage cp) {
    int64_t weight = 0;
    for (const std::string& text : texts)
        weight += CodePageReadingWeight(text, cp);
    return weight;
}

} // namespace qv
