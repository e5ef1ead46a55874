#include "document/CommentCsvEncoding.h"

#include "platform/ByteString.h"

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

} // namespace

Utf8Tally TallyUtf8(std::string_view bytes) {
    Utf8Tally tally;
    size_t at = 0;
    while (at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const Utf8Sequence sequence = ReadUtf8Sequence(bytes.substr(at));
        if (sequence.length == 0) {
            ++tally.malformed;
        } else if (sequence.length == 2 && IsUnitSign(sequence.codePoint)) {
            // A unit sign stands beside a number or a unit's letters
            // ("30°C", "±5", "m²", "µs", "10Ω"); a hanzi that reads as one
            // seldom does.
            const bool beside = (at > 0 && IsAsciiAlnum(bytes[at - 1])) ||
                                (at + 2 < bytes.size() && IsAsciiAlnum(bytes[at + 2]));
            if (beside) ++tally.signs;
        } else if (sequence.length == 2 && !IsGreekLetter(sequence.codePoint)) {
            ++tally.otherTwoByte;
        } else if (sequence.length == 3 && IsChineseTextCharacter(sequence.codePoint)) {
            ++tally.chinese;
        }
        at += sequence.skipped;
    }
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

CommentFileReading ChooseCommentFileReading(std::string_view bytes, CodePage codePage) {
    const Utf8Tally tally = TallyUtf8(bytes);
    if (tally.malformed > 0) return {tally.chinese > tally.otherTwoByte + tally.malformed, false};
    const size_t forUtf8 = tally.chinese + tally.signs;
    if (forUtf8 <= tally.otherTwoByte) return {false, forUtf8 > 0};
    // Code page text whose characters all begin below E0 holds no three-byte
    // character where it is well-formed UTF-8: without one, the file may be
    // such text whatever its characters; with one, it may be text of the
    // rarer hanzi only when it holds nothing but common characters.
    const bool eitherWay = tally.chinese == 0 ? ReadsAsCodePageText(bytes, codePage)
                                              : ReadsAsCommonCodePageText(bytes, codePage);
    return {true, eitherWay};
}

} // namespace qv
