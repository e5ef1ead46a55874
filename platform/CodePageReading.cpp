#include "platform/CodePageReading.h"

#include "platform/ChineseScriptConversion.h"

#include <algorithm>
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
// Those whose form in the other script is common there too are the words
// of both interfaces (电 and 電); the others are common in one script only,
// often as rare words (萇 of Big5, whose simplified form 苌 GB2312 keeps
// among its rare characters).
// The UTF-8 of a character of the basic plane.
std::string Utf8Of(uint32_t c) {
    if (c < 0x80) return std::string(1, char(c));
    if (c < 0x800) return {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
    return {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
}

class CommonChineseCharacters {
public:
    CommonChineseCharacters() : m_common(0x10000, 0) {
        std::vector<uint32_t> simplified, traditional;
        const CodePageCharacters& gbk = CharactersOf(CodePage::Gbk936);
        for (unsigned lead = 0xB0; lead <= 0xD7; ++lead)
            for (unsigned trail = 0xA1; trail <= 0xFE; ++trail)
                Add(gbk.pairs[lead << 8 | trail], simplified);
        const CodePageCharacters& big5 = CharactersOf(CodePage::Big5_950);
        for (unsigned code = 0xA440; code <= 0xC67E; ++code)
            Add(big5.pairs[code], traditional);
        std::vector<bool> inSimplified(0x10000, false), inTraditional(0x10000, false);
        for (const uint32_t c : simplified)
            inSimplified[c] = true;
        for (const uint32_t c : traditional)
            inTraditional[c] = true;
        std::vector<uint32_t> all(simplified);
        all.insert(all.end(), traditional.begin(), traditional.end());
        const std::vector<std::optional<uint32_t>> toSimplified =
            OneCharacterEach(all, ChineseScript::Simplified);
        const std::vector<std::optional<uint32_t>> toTraditional =
            OneCharacterEach(all, ChineseScript::Traditional);
        for (size_t i = 0; i < all.size(); ++i) {
            const bool both = toSimplified[i] && *toSimplified[i] < 0x10000 &&
                              inSimplified[*toSimplified[i]] && toTraditional[i] &&
                              *toTraditional[i] < 0x10000 && inTraditional[*toTraditional[i]];
            m_common[all[i]] = both ? 2 : std::max<uint8_t>(m_common[all[i]], 1);
        }
    }
    // 2 for a character common in both scripts, 1 for one common in one of
    // them, 0 for any other.
    int Weight(uint32_t codePoint) const { return codePoint < m_common.size() ? m_common[codePoint] : 0; }

private:
    static void Add(uint32_t codePoint, std::vector<uint32_t>& into) {
        if (codePoint < 0x10000) into.push_back(codePoint);
    }
    // Each character in the other script, when it is one character there.
    static std::vector<std::optional<uint32_t>> OneCharacterEach(const std::vector<uint32_t>& characters,
                                                                 ChineseScript to) {
        std::vector<std::string> utf8;
        for (const uint32_t c : characters)
            utf8.push_back(Utf8Of(c));
        const std::vector<std::optional<std::string>> converted =
            ConvertChineseScript(std::vector<std::string_view>(utf8.begin(), utf8.end()), to);
        std::vector<std::optional<uint32_t>> result(characters.size());
        for (size_t i = 0; i < characters.size(); ++i) {
            if (!converted[i]) continue;
            const Utf8Sequence sequence = ReadUtf8Sequence(*converted[i]);
            if (sequence.length != 0 && sequence.length == converted[i]->size())
                result[i] = sequence.codePoint;
        }
        return result;
    }
    std::vector<uint8_t> m_common;
};

bool IsChineseCharacter(uint32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           c >= 0x20000;
}

int CharacterWeight(uint32_t c) {
    static const CommonChineseCharacters common;
    if (c == kNoCharacter || (c >= 0xE000 && c <= 0xF8FF) || (c >= 0x80 && c <= 0x9F)) return -2;
    if (IsChineseCharacter(c)) return common.Weight(c);
    return 2;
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
