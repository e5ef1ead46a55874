#include "document/CommentCsvEncoding.h"

#include "platform/ByteString.h"

#include <algorithm>
#include <cstdint>

namespace qv {

namespace {

constexpr uint32_t kByteOrderMark = 0xFEFF;

bool IsChineseTextCharacter(uint32_t codePoint) {
    return codePoint != kByteOrderMark &&
           ((codePoint >= 0x2000 && codePoint <= 0x9FFF) || (codePoint >= 0xF900 && codePoint <= 0xFFEF));
}

// The two-byte characters that technical comments write in units and
// quantities: degree, plus-minus, squared, cubed, micro, times, divided by,
// ohm and the Greek mu.
bool IsUnitSign(uint32_t codePoint) {
    switch (codePoint) {
    case 0xB0:
    case 0xB1:
    case 0xB2:
    case 0xB3:
    case 0xB5:
    case 0xD7:
    case 0xF7:
    case 0x3A9:
    case 0x3BC:
        return true;
    default:
        return false;
    }
}

// The other Greek letters, which a code page's common hanzi read as (位 in
// code page 936 is "λ") as often as a text writes them.
bool IsGreekLetter(uint32_t codePoint) {
    return codePoint >= 0x391 && codePoint <= 0x3C9;
}

// Latin letters with accents and the other letters of Latin text (U+00C0 to
// U+024F), but for the signs × and ÷.
bool IsAccentedLetter(uint32_t codePoint) {
    return codePoint >= 0xC0 && codePoint <= 0x24F && codePoint != 0xD7 && codePoint != 0xF7;
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

// Code page 936: rows A1-A3 (punctuation, numbers, full-width forms), A6
// (Greek), A8 (pinyin) and B0-F7 (the hanzi of GB2312), second byte A1-FE.
bool IsCommon936(unsigned char lead, unsigned char trail) {
    const bool row = InRange(lead, 0xA1, 0xA3) || lead == 0xA6 || lead == 0xA8 || InRange(lead, 0xB0, 0xF7);
    return row && InRange(trail, 0xA1, 0xFE);
}

// Code page 950: the symbols A140-A3BF, the frequent hanzi A440-C67E and
// the less frequent ones C940-F9D5.
bool IsCommon950(unsigned char lead, unsigned char trail) {
    const bool trailByte = InRange(trail, 0x40, 0x7E) || InRange(trail, 0xA1, 0xFE);
    if (!trailByte) return false;
    if (InRange(lead, 0xA1, 0xA2) || InRange(lead, 0xA4, 0xC5) || InRange(lead, 0xC9, 0xF8)) return true;
    if (lead == 0xA3) return trail <= 0xBF;
    if (lead == 0xC6) return trail <= 0x7E;
    return lead == 0xF9 && trail <= 0xD5;
}

// Calls visit(at, sequence) for each byte sequence of 'bytes' that is not
// ASCII, at its offset, until visit returns false; false when it stopped.
template <typename Visit> bool EachNonAsciiSequence(std::string_view bytes, Visit visit) {
    size_t at = 0;
    while (at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const Utf8Sequence sequence = ReadUtf8Sequence(bytes.substr(at));
        if (!visit(at, sequence)) return false;
        at += sequence.skipped;
    }
    return true;
}

} // namespace

Utf8Tally TallyUtf8(std::string_view bytes) {
    Utf8Tally tally;
    EachNonAsciiSequence(bytes, [&](size_t at, const Utf8Sequence& sequence) {
        if (sequence.length == 0) {
            ++tally.malformed;
        } else if (sequence.length == 2 && IsUnitSign(sequence.codePoint)) {
            // A unit sign stands beside a number or a unit's letters
            // ("30°C", "±5", "m²", "µs", "10Ω"); a hanzi that reads as one
            // seldom does.
            const bool beside = (at > 0 && IsAsciiAlnum(bytes[at - 1])) ||
                                (at + 2 < bytes.size() && IsAsciiAlnum(bytes[at + 2]));
            if (beside) ++tally.signs;
        } else if (sequence.length == 2 && IsAccentedLetter(sequence.codePoint)) {
            // An accented letter stands in a word of Latin letters
            // ("Müller", "Café"); a hanzi that reads as one seldom does.
            const bool beside = (at > 0 && IsAsciiLetter(bytes[at - 1])) ||
                                (at + 2 < bytes.size() && IsAsciiLetter(bytes[at + 2]));
            if (beside) ++tally.letters;
        } else if (sequence.length == 2 && !IsGreekLetter(sequence.codePoint)) {
            ++tally.otherTwoByte;
        } else if (sequence.length == 3 && IsChineseTextCharacter(sequence.codePoint)) {
            ++tally.chinese;
        }
        return true;
    });
    return tally;
}

namespace {

// Whether every byte from 0x80 up begins a double-byte character, with its
// second byte, that the test takes.
template <typename CharacterTest> bool ReadsAsPairs(std::string_view bytes, CharacterTest takes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) continue;
        if (i + 1 == bytes.size()) return false;
        if (!takes(lead, static_cast<unsigned char>(bytes[++i]))) return false;
    }
    return true;
}

// Code page text of any double-byte characters: first byte 81-FE, second
// byte 40-7E or 80-FE (A1-FE in code page 950).
bool ReadsAsCodePageText(std::string_view bytes, CodePage codePage) {
    return ReadsAsPairs(bytes, [codePage](unsigned char lead, unsigned char trail) {
        const bool high =
            codePage == CodePage::Big5_950 ? InRange(trail, 0xA1, 0xFE) : InRange(trail, 0x80, 0xFE);
        return InRange(lead, 0x81, 0xFE) && (InRange(trail, 0x40, 0x7E) || high);
    });
}

} // namespace

bool ReadsAsCommonCodePageText(std::string_view bytes, CodePage codePage) {
    return ReadsAsPairs(bytes, [codePage](unsigned char lead, unsigned char trail) {
        return codePage == CodePage::Big5_950 ? IsCommon950(lead, trail) : IsCommon936(lead, trail);
    });
}

namespace {

bool IsBlankCsvLine(std::string_view line) {
    for (char c : line)
        if (c != '\0' && c != ' ' && (c < '\t' || c > '\r')) return false;
    return true;
}

// Calls take(line) for each line of the bytes, without its line end (LF or
// CR LF), until take returns false; false then.
template <typename Take> bool EachLine(std::string_view bytes, Take take) {
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!take(line)) return false;
    }
    return true;
}

// The field as the export encodes a text (EncodeCommentCsvField).
bool IsExportedField(std::string_view field) {
    if (!field.empty() && field.front() == '\'') return field.find_first_of("\",") == std::string_view::npos;
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') return false;
    const std::string_view inside = field.substr(1, field.size() - 2);
    for (size_t i = 0; i < inside.size(); ++i)
        if (inside[i] == '"' && (++i == inside.size() || inside[i] != '"')) return false;
    return inside.find_first_of("\",") != std::string_view::npos;
}

bool IsExportedLine(std::string_view line) {
    size_t at = 0;
    if (at < line.size() && line[at] >= 'A' && line[at] <= 'Z') ++at;
    const size_t digits = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9')
        ++at;
    if (at == digits || at == line.size() || line[at] != ',') return false;
    return IsExportedField(line.substr(at + 1));
}

// The lines of a file beyond ASCII as evidence for one reading or the other.
struct LineEvidence {
    // Well-formed UTF-8 whose Chinese characters, unit signs and accented
    // letters outnumber its other two-byte characters.
    size_t forUtf8 = 0;
    // Among them, those with Chinese characters whose code page reading
    // holds characters outside the code page's common set.
    size_t uncommonInCodePage = 0;
    // Not well-formed UTF-8, but code page text. A line that neither
    // reading takes speaks for neither.
    size_t damaged = 0;
};

LineEvidence WeighLines(std::string_view bytes, CodePage codePage) {
    LineEvidence evidence;
    EachLine(bytes, [&](std::string_view line) {
        const Utf8Tally tally = TallyUtf8(line);
        const size_t speaking = tally.chinese + tally.signs + tally.letters;
        if (tally.malformed > 0) {
            if (ReadsAsCodePageText(line, codePage)) ++evidence.damaged;
        } else if (speaking > tally.otherTwoByte) {
            ++evidence.forUtf8;
            if (tally.chinese > 0 && !ReadsAsCommonCodePageText(line, codePage))
                ++evidence.uncommonInCodePage;
        }
        return true;
    });
    return evidence;
}

} // namespace

bool HoldsUtf8Text(std::string_view bytes) {
    // Stops at the first well-formed character other than a byte-order mark.
    return !EachNonAsciiSequence(bytes, [](size_t, const Utf8Sequence& sequence) {
        return sequence.length == 0 || sequence.codePoint == kByteOrderMark;
    });
}

bool HasCommentExportForm(std::string_view bytes) {
    bool any = false;
    return EachLine(bytes,
                    [&any](std::string_view line) {
                        if (IsBlankCsvLine(line)) return true;
                        any = true;
                        return IsExportedLine(line);
                    }) &&
           any;
}

CommentFileReading ChooseCommentFileReading(std::string_view bytes, CodePage codePage) {
    const Utf8Tally tally = TallyUtf8(bytes);
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return {false, false};
    const bool codePageReads = ReadsAsCodePageText(bytes, codePage);
    const LineEvidence lines = WeighLines(bytes, codePage);
    // What the export writes reads as it was written.
    const size_t forUtf8 = tally.chinese + tally.signs + tally.letters;
    const bool exportForm = codePageReads && HasCommentExportForm(bytes);
    // A file read in the code page says so whenever its UTF-8 reading
    // would store other text: the file is well-formed UTF-8 beyond ASCII
    // (Cyrillic and Greek too, which read as common hanzi), or some of its
    // lines speak for UTF-8.
    const bool utf8Reads = tally.malformed == 0 ? HoldsUtf8Text(bytes) : lines.forUtf8 > 0;
    if (exportForm && lines.uncommonInCodePage == 0) return {false, utf8Reads};
    CommentFileReading reading;
    if (tally.malformed > 0) {
        reading.utf8 = lines.forUtf8 > lines.damaged;
        reading.eitherWay = !reading.utf8 && utf8Reads;
    } else if (!codePageReads) {
        reading = {true, false};
    } else if (forUtf8 <= tally.otherTwoByte) {
        reading = {false, utf8Reads};
    } else {
        // Code page text whose characters all begin below E0 holds no
        // three-byte character where it is well-formed UTF-8: without one,
        // the file may be such text whatever its characters; with one, it
        // may be text of the rarer hanzi only when it holds nothing but
        // common characters.
        reading = {true, tally.chinese == 0 || ReadsAsCommonCodePageText(bytes, codePage)};
    }
    // A file in the export's form read as UTF-8 may yet be an export of
    // uncommon characters: that is always said.
    if (exportForm) reading.eitherWay = true;
    return reading;
}

// The mark's text as UTF-8: a word every code page and both scripts hold,
// then the code page's name.
std::string Utf8CommentFileMark(CodePage codePage) {
    return std::string("#中文 ") + CodePageName(codePage);
}

std::string CommentFileMark(CodePage codePage) {
    return FromUtf8(Utf8CommentFileMark(codePage), codePage);
}

MarkedEncoding ReadCommentFileMark(std::string_view line) {
    const size_t end = line.find_last_not_of(" \t\r,");
    line = line.substr(0, end == std::string_view::npos ? 0 : end + 1);
    for (const CodePage codePage : {CodePage::Gbk936, CodePage::Big5_950}) {
        if (line == CommentFileMark(codePage))
            return codePage == CodePage::Big5_950 ? MarkedEncoding::Big5_950 : MarkedEncoding::Gbk936;
        if (line == Utf8CommentFileMark(codePage)) return MarkedEncoding::Utf8;
    }
    return MarkedEncoding::None;
}

} // namespace qv
