#pragma once
// How the comment import tells, in a file without a byte-order mark, UTF-8
// from the code page. The bytes alone cannot always tell: many double-byte
// characters of the code pages are also well-formed UTF-8 (小 in code page
// 936 reads as the Cyrillic "С", 掳 as "°"), and the unit signs of UTF-8
// text are double-byte characters of the code pages ("°" reads as 掳).
//
// What tells them apart:
// - code page text is seldom well-formed UTF-8 throughout: its common
//   characters read as malformed sequences. A file that is not well-formed
//   UTF-8 is UTF-8 only when its Chinese three-byte characters outnumber its
//   malformed sequences and unlikely two-byte characters together (a UTF-8
//   file with a damaged line); code page text whose double-byte characters
//   all begin below E0 never is, as each three-byte character it seems to
//   hold begins at the second byte of a code page character, whose first
//   byte ends a malformed sequence.
// - in a file that is well-formed UTF-8, the characters decide: Chinese
//   three-byte characters and unit signs beside a number or a unit's letters
//   ("30°C", "±5", "m²", "µs", "10Ω") speak for UTF-8; other two-byte
//   characters (Cyrillic, Hebrew, Arabic, accented letters ...), which the
//   code pages' common hanzi read as, speak for the code page. Greek
//   letters, and unit signs elsewhere, speak for neither: common hanzi read
//   as them too (位 as "λ", 簡 in code page 950 as "²").
// - a file that both readings suit is UTF-8, and the import says how it read
//   it: one without Chinese three-byte characters that reads as code page
//   text at all (code page text whose characters begin below E0 holds none
//   where it is well-formed UTF-8), or one with them whose code page reading
//   has only common characters (text of the rarer hanzi). So does a file
//   read in the code page whose UTF-8 reading held Chinese characters or
//   unit signs.
// A byte-order mark inside the text (U+FEFF) speaks for neither.
#include "platform/CodePage.h"

#include <cstddef>
#include <string_view>

namespace qv {

// The multi-byte sequences of bytes read as UTF-8.
struct Utf8Tally {
    // Well-formed three-byte characters of U+2000 to U+9FFF or U+F900 to
    // U+FFEF (U+FEFF aside): the CJK characters with their punctuation,
    // symbols and full-width forms.
    size_t chinese = 0;
    // The unit signs ° ± ² ³ µ × ÷ Ω μ with an ASCII letter or digit right
    // before or after them.
    size_t signs = 0;
    // Other well-formed two-byte characters (U+0080 to U+07FF), but for the
    // Greek letters and the unit signs.
    size_t otherTwoByte = 0;
    // Malformed sequences: a byte that begins no character, or the start of
    // a character that breaks off, up to the byte it breaks at.
    size_t malformed = 0;
    // Other well-formed characters (Greek letters, unit signs without a
    // letter or digit beside them, three bytes outside those ranges, four
    // bytes, U+FEFF) count for neither side.
};

Utf8Tally TallyUtf8(std::string_view bytes);

// True when every byte from 0x80 up begins a double-byte character of the
// code page's common set, with its second byte: the symbols, full-width
// forms, Greek and pinyin letters and the hanzi of GB2312 in code page 936,
// the symbols and the hanzi of Big5 in code page 950. False for anything
// else: the characters of the extensions, kana, Cyrillic, box drawing,
// user-defined areas, a character cut off.
bool ReadsAsCommonCodePageText(std::string_view bytes, CodePage codePage);

// How the import reads a file without a byte-order mark.
struct CommentFileReading {
    bool utf8 = false;
    // The other reading suits the file too: the import says which it took.
    bool eitherWay = false;
};

CommentFileReading ChooseCommentFileReading(std::string_view bytes, CodePage codePage);

} // namespace qv
