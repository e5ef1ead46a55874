#pragma once
// The code pages of the files and the controller: 936 (GBK, simplified
// Chinese) and 950 (Big5, traditional Chinese). Texts in memory are their
// characters; code pages live where bytes come in and go out.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

enum class CodePage { Gbk936 = 936, Big5_950 = 950 };

// The code page the open project's texts are written in, by which their
// byte limits and layouts are measured: the project file's, or the
// interface's for a new project (936 unless the display language is
// traditional Chinese).
CodePage SystemCodePage();
void SetSystemCodePage(CodePage cp);

// The name users know a code page's encoding by ("GBK", "Big5"), the same
// in every interface language.
const char* CodePageName(CodePage cp);

// Lead-byte tests of the double-byte code pages.
bool IsLeadByte936(unsigned char c);
bool IsLeadByte950(unsigned char c);
bool IsLeadByte(unsigned char c, CodePage cp);
inline bool IsLeadByte(unsigned char c) {
    return IsLeadByte(c, SystemCodePage());
}

// Conversions through iconv between UTF-8 and a code page's bytes, for the
// readers and writers of outside files that name their encoding. Characters
// the target cannot hold become '?' (from UTF-8, an accented Latin letter
// becomes its plain letter first, as Windows' best-fit conversion does);
// into a code page, a compatibility form of a Chinese character the code
// page lacks (a Kangxi radical such as U+2FBA, a compatibility ideograph) is
// its unified ideograph; malformed input bytes are replaced the same way, so
// a conversion never fails silently half-way. Texts in memory are their
// characters (platform/TextCodec.h): a project's texts go through
// DecodeText and EncodeText, which lose nothing.
std::string ToUtf8(std::string_view text, CodePage cp);
std::string FromUtf8(std::string_view utf8, CodePage cp);

// The text in the code page (compatibility forms folded as above), or nothing
// when it holds a character the code page lacks (an edit field refuses such a character rather than store
// '?').
std::optional<std::string> FromUtf8Exact(std::string_view utf8, CodePage cp);

// The number of bytes of a text in memory whose written form (in the
// system code page, TextCodec's EncodedLength) fits in maxBytes, never
// cutting a character. Inside a CodePageBytesScope the text is a file's
// bytes in that scope's code page instead, and no double-byte character is
// cut. Defined with the text codec (platform/TextCodec.cpp).
size_t FitToByteLength(std::string_view text, size_t maxBytes);

// While it lives, this thread's texts are the bytes of a file in 'cp' (a
// writer lays out fields of texts it has encoded, a reader looks at bytes it
// has not yet decoded).
class CodePageBytesScope {
public:
    explicit CodePageBytesScope(CodePage cp);
    ~CodePageBytesScope();
    CodePageBytesScope(const CodePageBytesScope&) = delete;
    CodePageBytesScope& operator=(const CodePageBytesScope&) = delete;
    // The code page of the innermost scope of this thread, if any.
    static const CodePage* Current();

private:
    CodePage m_cp;
    const CodePageBytesScope* m_outer;
};

// The unified ideograph a compatibility form of a Chinese character (a
// Kangxi radical such as U+2F00, a compatibility ideograph) stands for; 0
// for any other code point.
uint32_t CompatibilityIdeographOf(uint32_t codePoint);

// The byte-order mark that spreadsheets put before UTF-8 text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The UTF-8 character at the start of bytes: its length and code point
// (an ASCII byte is a character of length 1); for a malformed sequence (an
// overlong form, a surrogate, a value past U+10FFFF, a cut character) a
// length of 0, and in skipped the bytes up to the one it breaks at (at
// least 1), so that a reader can go on after it.
struct Utf8Sequence {
    size_t length = 0;
    uint32_t codePoint = 0;
    size_t skipped = 1;
};
Utf8Sequence ReadUtf8Sequence(std::string_view bytes);

// True when the bytes are well-formed UTF-8 throughout (no overlong form,
// surrogate or value past U+10FFFF) and hold at least one multi-byte
// character: ASCII reads the same in UTF-8 and in the code pages. Some
// double-byte code page texts pass too; callers that can, ask for a mark.
bool IsMultiByteUtf8(std::string_view bytes);

// UTF-16 little-endian bytes (without byte-order mark) as UTF-8.
std::string Utf16LeToUtf8(std::string_view bytes);

} // namespace qv
