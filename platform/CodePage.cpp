#include "platform/CodePage.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace qv {

namespace {
std::atomic<CodePage> g_systemCodePage{CodePage::Gbk936};

const char* IconvName(CodePage cp) {
    return cp == CodePage::Big5_950 ? "CP950" : "CP936";
}

// The length of the UTF-8 character at the start of text: 1 for a byte that
// does not begin a whole, well-formed character.
size_t Utf8CharLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t n = lead >= 0xF0 && lead <= 0xF7   ? 4
                     : lead >= 0xE0                 ? 3
                     : lead >= 0xC2 && lead <= 0xDF ? 2
                                                    : 1;
    if (n > text.size()) return 1;
    for (size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
    return n;
}

// The letter without its accent of a Latin-1 letter (U+00C0 to U+00FF) that a
// code page lacks, as Windows' best-fit conversion gives it ("ó" is "o" in
// code page 950); 0 for a character without one.
char BestFitLatinLetter(std::string_view utf8) {
    if (utf8.size() < 2 || static_cast<unsigned char>(utf8[0]) != 0xC3) return 0;
    const unsigned code = 0xC0u + (static_cast<unsigned char>(utf8[1]) & 0x3Fu);
    // U+00C0 to U+00FF; '\0' where no plain letter fits (Æ, ×, ß, ÷, þ ...).
    static constexpr char kBase[] = "AAAAAA\0CEEEEIIIIDNOOOOO\0OUUUUY\0\0aaaaaa\0ceeeeiiiidnooooo\0ouuuuy\0y";
    return kBase[code - 0xC0u];
}

// A compatibility form of a Chinese character (a Kangxi radical, a
// compatibility ideograph) and the unified ideograph it stands for.
struct CompatibilityFold {
    uint32_t form;
    uint32_t ideograph;
};
constexpr CompatibilityFold kCompatibilityFolds[] = {
#include "platform/CompatibilityFolds.inc"
};

// The UTF-8 of the unified ideograph of the compatibility form at the start
// of utf8; empty when it starts with no such form.
std::string FoldedIdeograph(std::string_view utf8) {
    const Utf8Sequence sequence = ReadUtf8Sequence(utf8);
    if (sequence.length == 0) return {};
    const uint32_t c = CompatibilityIdeographOf(sequence.codePoint); // three or four bytes of UTF-8
    if (c == 0) return {};
    if (c < 0x10000) return {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    return {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)),
            char(0x80 | (c & 0x3F))};
}

// The converters of this thread, opened at their first use and kept: opening
// one costs far more than a short conversion.
class ThreadConverters {
public:
    ThreadConverters() = default;
    ThreadConverters(const ThreadConverters&) = delete;
    ThreadConverters& operator=(const ThreadConverters&) = delete;
    ~ThreadConverters() {
        for (const Entry& entry : m_entries)
            iconv_close(entry.cd);
    }

    // The converter in its initial state; (iconv_t)-1 when iconv has none.
    iconv_t Get(const char* from, const char* to) {
        for (const Entry& entry : m_entries)
            if (std::strcmp(entry.from, from) == 0 && std::strcmp(entry.to, to) == 0) {
                iconv(entry.cd, nullptr, nullptr, nullptr, nullptr);
                return entry.cd;
            }
        iconv_t cd = iconv_open(to, from);
        if (cd != reinterpret_cast<iconv_t>(-1)) m_entries.push_back({from, to, cd});
        return cd;
    }

private:
    // The names are the string literals of this file.
    struct Entry {
        const char* from;
        const char* to;
        iconv_t cd;
    };
    std::vector<Entry> m_entries;
};

// Converts with iconv; an input sequence the converter refuses is skipped one
// unit of unitSize bytes at a time (a unit of 0: one UTF-8 character, so a
// well-formed character the target lacks gives one mark) and written as '?'.
// clean, when given, tells whether nothing was replaced.
std::string Convert(std::string_view in, const char* from, const char* to, size_t unitSize,
                    std::string_view replacement, bool* clean = nullptr, bool bestFit = false) {
    if (clean) *clean = true;
    thread_local ThreadConverters converters;
    iconv_t cd = converters.Get(from, to);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::string out;
    out.reserve(in.size() * 2 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[512];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, size_t(dst - buf));
        if (r != size_t(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (truncated sequence at the end): replace one unit.
        size_t skip = unitSize == 0        ? Utf8CharLength(std::string_view(src, srcLeft))
                      : srcLeft < unitSize ? srcLeft
                                           : unitSize;
        // From UTF-8, a compatibility form the target lacks is its unified
        // ideograph, which the target may hold: nothing is lost then.
        const std::string folded =
            unitSize == 0 ? FoldedIdeograph(std::string_view(src, skip)) : std::string();
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (!folded.empty()) {
            char* foldedSrc = const_cast<char*>(folded.data());
            size_t foldedLeft = folded.size();
            char* foldedDst = buf;
            size_t foldedRoom = sizeof buf;
            if (iconv(cd, &foldedSrc, &foldedLeft, &foldedDst, &foldedRoom) != size_t(-1)) {
                out.append(buf, size_t(foldedDst - buf));
                src += skip;
                srcLeft -= skip;
                continue;
            }
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        const char fit = bestFit ? BestFitLatinLetter(std::string_view(src, skip)) : 0;
        src += skip;
        srcLeft -= skip;
        if (fit != 0)
            out.push_back(fit);
        else
            out.append(replacement);
        if (clean) *clean = false;
    }
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, size_t(dst - buf));
    return out;
}
} // namespace

uint32_t CompatibilityIdeographOf(uint32_t codePoint) {
    const auto* end = std::end(kCompatibilityFolds);
    const auto* it =
        std::lower_bound(std::begin(kCompatibilityFolds), end, codePoint,
                         [](const CompatibilityFold& fold, uint32_t form) { return fold.form < form; });
    return it != end && it->form == codePoint ? it->ideograph : 0;
}

CodePage SystemCodePage() {
    return g_systemCodePage.load();
}
void SetSystemCodePage(CodePage cp) {
    g_systemCodePage.store(cp);
}

const char* CodePageName(CodePage cp) {
    return cp == CodePage::Big5_950 ? "Big5" : "GBK";
}

bool IsLeadByte936(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
bool IsLeadByte950(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
bool IsLeadByte(unsigned char c, CodePage cp) {
    return cp == CodePage::Big5_950 ? IsLeadByte950(c) : IsLeadByte936(c);
}

std::string ToUtf8(std::string_view text, CodePage cp) {
    bool ascii = true;
    for (char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::string(text);
    return Convert(text, IconvName(cp), "UTF-8", 1, "?");
}

std::string FromUtf8(std::string_view utf8, CodePage cp) {
    bool ascii = true;
    for (char c : utf8)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::string(utf8);
    return Convert(utf8, "UTF-8", IconvName(cp), 0, "?", nullptr, true);
}

std::optional<std::string> FromUtf8Exact(std::string_view utf8, CodePage cp) {
    bool clean = true;
    std::string out = Convert(utf8, "UTF-8", IconvName(cp), 0, "?", &clean);
    if (!clean) return std::nullopt;
    return out;
}

Utf8Sequence ReadUtf8Sequence(std::string_view bytes) {
    if (bytes.empty()) return {};
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return {1, lead, 1};
    // The length and the range of the second byte, which excludes the
    // overlong forms, the surrogates and values past U+10FFFF.
    size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;
    uint32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        codePoint = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        codePoint = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {};
    }
    for (size_t k = 1; k < n; ++k) {
        const auto next = k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0;
        const bool fits = k == 1 ? next >= low && next <= high : (next & 0xC0) == 0x80;
        if (!fits) return {0, 0, k};
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    return {n, codePoint, n};
}

bool IsMultiByteUtf8(std::string_view bytes) {
    bool multiByte = false;
    while (!bytes.empty()) {
        const Utf8Sequence sequence = ReadUtf8Sequence(bytes);
        if (sequence.length == 0) return false;
        multiByte = multiByte || sequence.length > 1;
        bytes.remove_prefix(sequence.length);
    }
    return multiByte;
}

std::string Utf16LeToUtf8(std::string_view bytes) {
    return Convert(bytes, "UTF-16LE", "UTF-8", 2, "?");
}

} // namespace qv
