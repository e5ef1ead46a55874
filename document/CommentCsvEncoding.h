#pragma once
// How the comment import tells, in a file without a byte-order mark, UTF-8
// from the code page. The bytes alone cannot always tell: many double-byte
// characters of the code pages are also well-formed UTF-8 (小 in code page
// 936 reads as the Cyrillic "С"). UTF-8 Chinese text is three bytes a
// character, while code page text read as UTF-8 gives two-byte characters
// and malformed sequences, so the file goes by which of them it holds more.
#include <cstddef>
#include <string_view>

namespace qv {

// The multi-byte sequences of bytes read as UTF-8.
struct Utf8Tally {
    // Well-formed three-byte characters of U+2000 to U+9FFF or U+F900 to
    // U+FFEF: the CJK characters with their punctuation, symbols and
    // full-width forms.
    size_t chinese = 0;
    // Well-formed two-byte characters (U+0080 to U+07FF).
    size_t twoByte = 0;
    // Malformed sequences: a byte that begins no character, or the start of
    // a character that breaks off, up to the byte it breaks at.
    size_t malformed = 0;
    // Other well-formed characters (three bytes outside those ranges, four
    // bytes) count for neither side.
};

Utf8Tally TallyUtf8(std::string_view bytes);

// True when the bytes read likelier as UTF-8 than in the code page: they
// hold more Chinese three-byte characters than two-byte characters and
// malformed sequences together. Code page text of ASCII and double-byte
// characters whose first byte is below E0 (the symbols and the common hanzi
// of both code pages) never does: each three-byte character it seems to hold
// begins at the second byte of a code page character, whose first byte ends
// a two-byte character or a malformed sequence.
bool ReadsLikelierAsUtf8(std::string_view bytes);

} // namespace qv
