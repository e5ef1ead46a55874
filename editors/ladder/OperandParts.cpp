/*
 * Takes an operand text apart and joins the pieces again. SplitOperandParts lets the count of
 * device letters choose the operand's shape, cuts the text at those letters and then normalises
 * the number. ComposeOperand joins device, number and index in that order, so K4Y007 comes back as
 * K4Y7.
 */
#include "editors/ladder/OperandParts.h"

#include "editors/ladder/OperandKindCheck.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

size_t OperandPartsNextLetter(const std::string& text, size_t from) {
    for (size_t i = from; i < text.size(); ++i)
        if (IsOperandLetterAt(text, i)) return i;
    return std::string::npos;
}

std::string Between(const std::string& text, size_t from, size_t to) {
    // substr throws when it starts past the end, so a missing piece is answered here.
    if (from >= text.size()) return "";
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// The last character is never stripped: 000 gives 0 and -007 gives -7. An empty number, as from a
// bare D, becomes 0.
std::string WithoutLeadingZeros(std::string number) {
    const bool negative = !number.empty() && number[0] == '-';
    size_t start = negative ? 1 : 0;
    while (start + 1 < number.size() && number[start] == '0')
        ++start;
    number = (negative ? "-" : "") + number.substr(start);
    return number.empty() ? "0" : number;
}

} // namespace

OperandParts SplitOperandParts(const std::string& v) {
    OperandParts parts;
    if (v.empty()) {
        parts.number = "0";
        return parts;
    }
    const int32_t letters = CountOperandLetters(v);
    const size_t second = OperandPartsNextLetter(v, 1);
    parts.device = v.substr(0, 1);
    if (letters == 2 && (v[0] == 'K' || v[0] == 'H')) {
        if (v[second] == 'V' || v[second] == 'Z') {
            parts.number = Between(v, 1, second);
            parts.index = v.substr(second);
        } else {
            parts.group = AtoI(Between(v, 1, second));
            parts.device = std::string("Kn") + v[second];
            parts.number = Between(v, second + 1, std::string::npos);
        }
    } else if (letters == 2) {
        // Without a V or Z the index stays npos, and the number then runs to the end of the text,
        // second letter included.
        size_t index = std::string::npos;
        for (size_t i = second; i < v.size(); ++i)
            if (v[i] == 'V' || v[i] == 'Z') {
                index = i;
                break;
            }
        parts.number = Between(v, 1, index);
        if (index != std::string::npos) parts.index = v.substr(index);
    } else if (letters == 3) {
        // In K2M10Z1 second is 2 and third is 5: group 2, device KnM, number 10, index Z1.
        const size_t third = OperandPartsNextLetter(v, second + 1);
        parts.group = AtoI(Between(v, 1, second));
        parts.device = std::string("Kn") + v[second];
        parts.number = Between(v, second + 1, third);
        parts.index = v.substr(third);
    } else {
        parts.number = v.substr(1);
    }
    parts.number = WithoutLeadingZeros(parts.number);
    return parts;
}

std::string ComposeOperand(const std::string& device, const std::string& number, const std::string& index,
                           const std::string& groupText) {
    std::string text = device;
    // Only one character replaces the n, so KnY with group text 4 becomes K4Y; a one-letter device
    // ignores the group text.
    if (!groupText.empty() && text.size() > 1) text[1] = groupText[0];
    return text + number + index;
}

} // namespace qv
