#pragma once
// How the comment import tells a file's encoding. A file says it when it
// opens with the UTF-8 byte-order mark or with the mark line of the export
// (CommentFileMark): "#中文 " and the code page's name, written before
// comments beyond ASCII in the bytes of that code page. Saved anew in UTF-8
// by an editor or a spreadsheet, the line is in UTF-8 bytes and says so.
// Every export thus imports back byte for byte, whatever characters its
// comments hold; and as a line that opens with '#' is no device, an import
// that does not know the mark skips it.
//
// A file that says nothing (written elsewhere, or by an export made before
// the mark) is read as below. Its bytes alone cannot always tell: many
// double-byte characters of the code pages are also well-formed UTF-8 (小
// in code page 936 reads as the Cyrillic "С", 梅 as "÷"), and the unit signs and
// accented letters of UTF-8 text are double-byte characters of the code
// pages ("°" reads as 掳, "ü" as 眉). The file is read one way as a whole,
// on the evidence of its lines, in this order:
// - what an unmarked export wrote reads in the code page. Its form is plain: every
//   line a device, a comma and a field that opens with an apostrophe or is
//   quoted (spreadsheets drop the apostrophe when they save). A file of that
//   form whose bytes are code page text reads in the code page, unless a
//   line of it is well-formed UTF-8 holding Chinese characters whose code
//   page reading holds characters outside the code page's common set: text
//   the export never writes of common characters (code page text whose
//   characters begin below E0 holds no three-byte character where it is
//   well-formed UTF-8 at all). Such a file, a UTF-8 file written in the
//   export's form (an export that an editor saved again as UTF-8), goes by
//   the rules below, and the import always says how it read it.
// - a file that is not well-formed UTF-8 is UTF-8 when its lines that speak
//   for UTF-8 outnumber its damaged lines (a UTF-8 file with a line in the
//   code page); a line counts once, however long, and a line that the code
//   page cannot read either (a byte 0xFF) counts for neither. The damaged
//   lines are then counted and named as not converted.
// - in a file that is well-formed UTF-8, the characters decide: Chinese
//   three-byte characters, unit signs beside a number or a unit's letters
//   ("30°C", "±5", "m²", "µs", "10Ω") and accented Latin letters beside
//   Latin ones ("Müller", "Café") speak for UTF-8; other two-byte
//   characters (Cyrillic, Hebrew, Arabic ...), which the code pages' common
//   hanzi read as, speak for the code page. Greek letters, and signs and
//   accented letters elsewhere, speak for neither: common hanzi read as them
//   too (位 as "λ", 簡 in code page 950 as "²"). A file that the code page
//   cannot read is UTF-8.
// Whenever the other reading suits the file as well, the import says which
// way it read it, naming the first line the readings tell apart: a file
// read as UTF-8 whose code page reading suits (for one holding Chinese
// characters: one of common characters only), a file read in the code page
// that is well-formed UTF-8 holding more than ASCII (in the export's form
// or not, Cyrillic and Greek too), and one read in the code page with lines
// that speak for UTF-8: no comment is stored as the other reading of its
// bytes without a word. A byte-order mark inside the text (U+FEFF) speaks
// for neither.
#include "platform/CodePage.h"

#include <cstddef>
#include <string>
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
    // Greek letters, the unit signs and the accented Latin letters.
    size_t otherTwoByte = 0;
    // Malformed sequences: a byte that begins no character, or the start of
    // a character that breaks off, up to the byte it breaks at.
    size_t malformed = 0;
    // Accented Latin letters (U+00C0 to U+024F but for × and ÷) with an
    // ASCII letter right before or after them.
    size_t letters = 0;
    // Other well-formed characters (Greek letters, unit signs without a
    // letter or digit beside them, accented letters without a letter beside
    // them, three bytes outside those ranges, four bytes, U+FEFF) count for
    // neither side.
};

Utf8Tally TallyUtf8(std::string_view bytes);

// True when every byte from 0x80 up begins a double-byte character of the
// code page's common set, with its second byte: the symbols, full-width
// forms, Greek and pinyin letters and the hanzi of GB2312 in code page 936,
// the symbols and the hanzi of Big5 in code page 950. False for anything
// else: the characters of the extensions, kana, Cyrillic, box drawing,
// user-defined areas, a character cut off.
bool ReadsAsCommonCodePageText(std::string_view bytes, CodePage codePage);

// True when every line but blank ones has the form the export writes: an
// upper-case letter or none, a decimal number, a comma, and a field that is
// an apostrophe followed by text without quotes and commas, or is enclosed in
// quotes, holds a comma or a quote and has every quote inside doubled.
bool HasCommentExportForm(std::string_view bytes);

// True when the bytes read as UTF-8 hold a well-formed character beyond
// ASCII, a byte-order mark aside (which shows as nothing): text that the
// UTF-8 reading would store otherwise than the code page reading.
bool HoldsUtf8Text(std::string_view bytes);

// The mark line of an export in the code page, without its line end.
std::string CommentFileMark(CodePage codePage);
// The mark line of an export in UTF-8 (written by a project of the code
// page), without its line end.
std::string Utf8CommentFileMark(CodePage codePage);

// The encoding a file's first line names as a mark: the mark of either code
// page in its own bytes, or in UTF-8; blanks and commas after it (a
// spreadsheet fills a row up to the file's columns) are allowed. None for
// any other line.
enum class MarkedEncoding { None, Utf8, Gbk936, Big5_950 };
MarkedEncoding ReadCommentFileMark(std::string_view line);

// How the import reads a file without a byte-order mark or a mark line.
struct CommentFileReading {
    bool utf8 = false;
    // The other reading suits the file too: the import says which it took.
    bool eitherWay = false;
};

CommentFileReading ChooseCommentFileReading(std::string_view bytes, CodePage codePage);

} // namespace qv
