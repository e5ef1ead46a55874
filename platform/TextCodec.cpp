/*
 * Converts between the bytes of two code pages and the UTF-8 texts in memory, through lookup
 * tables built from iconv when a code page is first needed. Decoding keeps a byte that maps to no
 * character as an escape, and encoding turns the escape back into that byte. The encoded length
 * functions use the same character reader and table lookups as the encoder, so their counts agree
 * with what it writes. A scope object, kept per thread, tells FitToByteLength whether its text is
 * code page bytes or UTF-8.
 */
#include "platform/TextCodec.h"

#include "platform/ChineseScriptConversion.h"

#include <algorithm>
#include <array>
#include <iconv.h>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace qv {

namespace {

// Every character of one code page, both ways. Made once from iconv's
// tables, so that decoding and encoding are lookups: a character is kept
// only where its bytes decode to it and it encodes to those bytes again, so
// that a code page that held a character under two codes would keep the
// bytes of the code it is not written with as they were read, as escapes.
class CodePageTable {
public:
    explicit CodePageTable(CodePage cp);

    // The character of a single byte from 0x80 up, 0 for none.
    uint32_t Single(unsigned char byte) const { return m_single[byte]; }
    // The character of a lead and trail byte, 0 for none.
    uint32_t Pair(unsigned char lead, unsigned char trail) const {
        return m_pairs[size_t(lead) << 8 | trail];
    }
    // The bytes of a character beyond ASCII (one or two), 0 when the code
    // page lacks it: a single byte b as b, a pair as lead << 8 | trail.
    uint16_t Bytes(uint32_t codePoint) const {
        return codePoint < m_bytes.size() ? m_bytes[codePoint] : uint16_t(0);
    }

private:
    std::array<uint32_t, 256> m_single{};
    // Has an entry for every possible pair of bytes, so Pair needs no range check.
    std::vector<uint32_t> m_pairs = std::vector<uint32_t>(size_t(1) << 16, 0);
    // Indexed by code point up to U+FFFF; the constructor takes no character above that.
    std::vector<uint16_t> m_bytes = std::vector<uint16_t>(size_t(1) << 16, 0);
};

// The one code point that iconv decodes the bytes into, 0 when they are not
// exactly one character.
uint32_t DecodeWithIconv(iconv_t cd, const unsigned char* bytes, size_t count) {
    // Puts the converter back into its initial state, so that nothing left from an earlier, failed
    // call affects this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes));
    size_t inLeft = count;
    uint32_t out[2] = {};
    char* to = reinterpret_cast<char*>(out);
    size_t toLeft = sizeof out;
    if (iconv(cd, &in, &inLeft, &to, &toLeft) == size_t(-1) || inLeft != 0) return 0;
    // A pair that decodes into two characters writes 8 bytes instead of 4 and counts as none.
    if (sizeof out - toLeft != sizeof(uint32_t)) return 0;
    return out[0];
}

// The bytes iconv encodes the code point into (up to two), 0 for none.
uint16_t EncodeWithIconv(iconv_t cd, uint32_t codePoint) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // The code point's bytes in memory serve as the UTF-32LE input, which relies on a
    // little-endian machine.
    char* in = reinterpret_cast<char*>(&codePoint);
    size_t inLeft = sizeof codePoint;
    unsigned char out[4] = {};
    char* to = reinterpret_cast<char*>(out);
    size_t toLeft = sizeof out;
    if (iconv(cd, &in, &inLeft, &to, &toLeft) == size_t(-1) || inLeft != 0) return 0;
    const size_t written = sizeof out - toLeft;
    if (written == 1) return out[0];
    if (written == 2) return uint16_t(out[0] << 8 | out[1]);
    return 0;
}

CodePageTable::CodePageTable(CodePage cp) {
    const char* name = cp == CodePage::Big5_950 ? "CP950" : "CP936";
    const iconv_t decoder = iconv_open("UTF-32LE", name);
    const iconv_t encoder = iconv_open(name, "UTF-32LE");
    if (decoder == reinterpret_cast<iconv_t>(-1) || encoder == reinterpret_cast<iconv_t>(-1)) {
        if (decoder != reinterpret_cast<iconv_t>(-1)) iconv_close(decoder);
        if (encoder != reinterpret_cast<iconv_t>(-1)) iconv_close(encoder);
        return; // no character beyond ASCII: every such byte stays an escape
    }
    // A character is taken when its bytes and it map onto each other.
    const auto take = [&](const unsigned char* bytes, size_t count) -> uint32_t {
        const uint32_t c = DecodeWithIconv(decoder, bytes, count);
        // ASCII never goes through the table, surrogates would collide with the escapes, and
        // m_bytes has no room above U+FFFF.
        if (c < 0x80 || c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
        const uint16_t back = count == 1 ? bytes[0] : uint16_t(bytes[0] << 8 | bytes[1]);
        if (EncodeWithIconv(encoder, c) != back) return 0;
        // Filled only after the round trip held, so both directions of the table know the same
        // characters.
        m_bytes[c] = back;
        return c;
    };
    // The single bytes must come first, because the loop over pairs leaves out every lead that is
    // a character by itself.
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
        const unsigned char byte = static_cast<unsigned char>(b);
        m_single[b] = take(&byte, 1);
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        // DecodeText asks for the single byte before the pair, so a pair under such a lead could
        // never be read.
        if (m_single[lead] != 0) continue;
        // A trail byte can lie in the ASCII range, from 0x40 up, so the bytes of a pair have to be
        // read together.
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const unsigned char pair[2] = {static_cast<unsigned char>(lead),
                                           static_cast<unsigned char>(trail)};
            m_pairs[size_t(lead) << 8 | trail] = take(pair, 2);
        }
    }
    iconv_close(decoder);
    iconv_close(encoder);
}

// Each table is built once, even when several threads ask at the same time, and is kept until the
// program exits. Asking for one code page does not build the other.
const CodePageTable& TableOf(CodePage cp) {
    static std::once_flag once[2];
    static std::unique_ptr<CodePageTable> tables[2];
    const int index = cp == CodePage::Big5_950 ? 1 : 0;
    std::call_once(once[index], [&] { tables[index] = std::make_unique<CodePageTable>(cp); });
    return *tables[index];
}

// Surrogates are written without a check, which the escapes depend on: U+DC80 becomes ED B2 80.
void AppendCodePoint(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

bool IsByteEscape(uint32_t c) {
    return c >= kFirstByteEscape && c <= kLastByteEscape;
}

// The bytes of one character in the code page (without the ASCII and
// escape cases): 0 when it lacks it even folded.
uint16_t BytesOfCharacter(const CodePageTable& table, uint32_t c) {
    if (const uint16_t bytes = table.Bytes(c)) return bytes;
    if (const uint32_t folded = CompatibilityIdeographOf(c)) return table.Bytes(folded);
    return 0;
}

// The lead byte goes first: 0xB0A1 is written as B0 A1, while a value up to 0xFF is written as one
// byte.
void AppendBytes(std::string& out, uint16_t bytes) {
    if (bytes > 0xFF) out.push_back(char(bytes >> 8));
    out.push_back(char(bytes & 0xFF));
}

} // namespace

// Only an empty text gives length 0. Any other gives at least 1, so loops that remove the length
// from the text always come to an end.
TextCharacter ReadTextCharacter(std::string_view text) {
    if (text.empty()) return {0, 0};
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {1, lead};
    // An escape: the UTF-8 form of U+DC80 to U+DCFF (ED B2 80 to ED B3 BF).
    if (lead == 0xED && text.size() >= 3) {
        const auto second = static_cast<unsigned char>(text[1]);
        const auto third = static_cast<unsigned char>(text[2]);
        // Checked before the general reader, because well-formed UTF-8 has no surrogates. For ED
        // B2 80, 0x32 << 6 is 0xC80, which with 0xD000 makes U+DC80.
        if ((second == 0xB2 || second == 0xB3) && (third & 0xC0) == 0x80)
            return {3, 0xD000u | uint32_t(second & 0x3F) << 6 | (third & 0x3Fu)};
    }
    const Utf8Sequence sequence = ReadUtf8Sequence(text);
    // A stray byte 0x93 becomes U+DC93 with length 1, so the encoder writes 0x93 again.
    if (sequence.length == 0) return {1, kFirstByteEscape + (lead - 0x80u)};
    return {sequence.length, sequence.codePoint};
}

std::string TextOfCodePoint(uint32_t codePoint) {
    std::string out;
    AppendCodePoint(out, codePoint);
    return out;
}

std::string DecodeText(std::string_view bytes, CodePage cp) {
    std::string out;
    // A pair grows from two bytes to at most three. Single bytes and escapes can grow more, and
    // then the string reallocates.
    out.reserve(bytes.size() + bytes.size() / 2);
    // Stays null until a byte beyond ASCII comes, so that plain ASCII never builds a table.
    const CodePageTable* table = nullptr;
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(char(b));
            ++i;
            continue;
        }
        if (!table) table = &TableOf(cp);
        if (const uint32_t single = table->Single(b)) {
            AppendCodePoint(out, single);
            ++i;
            continue;
        }
        if (i + 1 < bytes.size()) {
            if (const uint32_t pair = table->Pair(b, static_cast<unsigned char>(bytes[i + 1]))) {
                AppendCodePoint(out, pair);
                i += 2;
                continue;
            }
        }
        // Only this byte is kept as an escape; the next one is read afresh. A lead 0x81 before '0'
        // gives U+DC81 and then '0', since no trail is below 0x40.
        AppendCodePoint(out, kFirstByteEscape + (b - 0x80u));
        ++i;
    }
    return out;
}

std::optional<std::string> EncodeText(std::string_view text, CodePage cp) {
    std::string out;
    out.reserve(text.size());
    const CodePageTable* table = nullptr;
    while (!text.empty()) {
        const TextCharacter ch = ReadTextCharacter(text);
        text.remove_prefix(ch.length);
        if (ch.codePoint < 0x80) {
            out.push_back(char(ch.codePoint));
            continue;
        }
        if (IsByteEscape(ch.codePoint)) {
            // The reverse of the decoder's step: U+DC93 less U+DC80 plus 0x80 is 0x93.
            out.push_back(char(ch.codePoint - kFirstByteEscape + 0x80));
            continue;
        }
        if (!table) table = &TableOf(cp);
        const uint16_t bytes = BytesOfCharacter(*table, ch.codePoint);
        // One lacking character gives up the whole text, and what was encoded so far is dropped.
        // An empty text is no failure and gives an empty string.
        if (bytes == 0) return std::nullopt;
        AppendBytes(out, bytes);
    }
    return out;
}

std::vector<std::string> CharactersLacking(std::string_view text, CodePage cp) {
    std::vector<std::string> lacking;
    std::unordered_set<uint32_t> seen;
    const CodePageTable* table = nullptr;
    while (!text.empty()) {
        const TextCharacter ch = ReadTextCharacter(text);
        const std::string_view character = text.substr(0, ch.length);
        text.remove_prefix(ch.length);
        // An escape is never lacking, since EncodeText writes its byte in either code page.
        if (ch.codePoint < 0x80 || IsByteEscape(ch.codePoint)) continue;
        if (!table) table = &TableOf(cp);
        if (BytesOfCharacter(*table, ch.codePoint) != 0) continue;
        if (seen.insert(ch.codePoint).second) lacking.emplace_back(character);
    }
    return lacking;
}

namespace {
// The caller's table pointer is filled on first need, so a loop over a text looks the table up
// once at most. A lacking character has 0 bytes here and counts as two.
size_t EncodedLengthOf(const CodePageTable*& table, CodePage cp, uint32_t c) {
    if (c < 0x80 || IsByteEscape(c)) return 1;
    if (!table) table = &TableOf(cp);
    const uint16_t bytes = BytesOfCharacter(*table, c);
    return bytes != 0 && bytes <= 0xFF ? 1 : 2;
}
} // namespace

size_t EncodedLength(std::string_view text, CodePage cp) {
    size_t length = 0;
    const CodePageTable* table = nullptr;
    while (!text.empty()) {
        const TextCharacter ch = ReadTextCharacter(text);
        text.remove_prefix(ch.length);
        length += EncodedLengthOf(table, cp, ch.codePoint);
    }
    return length;
}

size_t FitEncodedLength(std::string_view text, size_t maxBytes, CodePage cp) {
    size_t encoded = 0;
    size_t at = 0;
    const CodePageTable* table = nullptr;
    while (at < text.size()) {
        const TextCharacter ch = ReadTextCharacter(text.substr(at));
        const size_t length = EncodedLengthOf(table, cp, ch.codePoint);
        // Stops at the first character that does not fit, even if a later one would. With maxBytes
        // 3, two double-byte characters give only the first.
        if (encoded + length > maxBytes) break;
        encoded += length;
        at += ch.length;
    }
    // This is an offset into the UTF-8 text, not the encoded length.
    return at;
}

std::optional<std::string> FoldIntoCodePage(std::string_view text, CodePage cp) {
    const std::vector<std::string> lacking = CharactersLacking(text, cp);
    if (lacking.empty()) return std::string(text);
    // The code page's own script first: Big5 writes traditional characters.
    const ChineseScript own =
        cp == CodePage::Big5_950 ? ChineseScript::Traditional : ChineseScript::Simplified;
    const ChineseScript other =
        own == ChineseScript::Traditional ? ChineseScript::Simplified : ChineseScript::Traditional;
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const TextCharacter ch = ReadTextCharacter(text);
        const std::string_view character = text.substr(0, ch.length);
        text.remove_prefix(ch.length);
        if (std::find(lacking.begin(), lacking.end(), character) == lacking.end()) {
            out.append(character);
            continue;
        }
        std::optional<std::string> form;
        for (const ChineseScript script : {own, other}) {
            std::optional<std::string> converted = ConvertChineseScript(character, script);
            // A form equal to the character is no help, as the character is already known to be
            // lacking.
            if (converted && *converted != character && CanEncode(*converted, cp)) {
                form = std::move(converted);
                break;
            }
        }
        if (!form) return std::nullopt;
        out.append(*form);
    }
    return out;
}

namespace {
// The innermost scope of this thread; other threads do not see it.
thread_local const CodePageBytesScope* t_bytesScope = nullptr;
} // namespace

// Remembers the scope around it for the destructor to restore, so scopes must end in reverse order
// on the thread that began them.
CodePageBytesScope::CodePageBytesScope(CodePage cp) : m_cp(cp), m_outer(t_bytesScope) {
    t_bytesScope = this;
}

CodePageBytesScope::~CodePageBytesScope() {
    t_bytesScope = m_outer;
}

// The pointer leads into the scope object and is good only while that scope lives.
const CodePage* CodePageBytesScope::Current() {
    return t_bytesScope ? &t_bytesScope->m_cp : nullptr;
}

size_t FitToByteLength(std::string_view text, size_t maxBytes) {
    const CodePage* bytes = CodePageBytesScope::Current();
    if (bytes == nullptr) {
        bool ascii = true;
        for (const char c : text)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        // ASCII takes one byte per character in either code page, so no table is needed.
        if (ascii) return std::min(text.size(), maxBytes);
        return FitEncodedLength(text, maxBytes, SystemCodePage());
    }
    if (text.size() <= maxBytes) return text.size();
    size_t length = 0;
    while (length < text.size()) {
        // A pair is kept whole: with maxBytes 3, two pairs give 2. A lead byte at the very end
        // counts as one.
        const size_t step = IsLeadByte(uint8_t(text[length]), *bytes) && length + 1 < text.size() ? 2 : 1;
        if (length + step > maxBytes) break;
        length += step;
    }
    return length;
}

} // namespace qv
