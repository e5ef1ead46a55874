// Canonical operand and statement texts of the ladder side and of the FBD
// editor, built on the canonical operand tokens all programs share.
#include "core/statement/OperandText.h"

#include "core/statement/CanonicalOperandText.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

#include <vector>

namespace qv {

namespace {

// Each form sets one flag and leaves the other at its default. IA1 stays IA1 for Ladder, while Fbd
// reads A1 as hexadecimal and gives I0A1.
OperandTextStyle StyleOf(OperandTextForm form) {
    OperandTextStyle style;
    if (form == OperandTextForm::Ladder) {
        style.keepInterruptLetter = true;
    } else {
        style.interruptWordWhole = true;
    }
    return style;
}

std::string NormalizeOperand(const std::string& text, OperandTextForm form) {
    return CanonicalOperandText(text, StyleOf(form));
}

// Keeps the first word as the mnemonic and normalizes each later word by itself, so runs of blanks
// shrink to one: "mov  k0100 d0010" gives "MOV K100 D10".
std::string OperandTextNormalizeStatement(const std::string& text, OperandTextForm form) {
    const std::string line = ToUpper(Trim(text));
    const size_t blank = line.find(' ');
    std::string collected = " ";
    size_t pos = blank;
    while (pos != std::string::npos && pos < line.size()) {
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
        if (pos >= line.size()) break;
        size_t end = line.find(' ', pos);
        if (end == std::string::npos) end = line.size();
        collected += NormalizeOperand(line.substr(pos, end - pos), form) + " ";
        pos = end;
    }
    // Without a blank the loop is skipped and substr takes the whole line; Trim then removes the
    // blank that collected started with.
    return Trim(line.substr(0, blank) + collected);
}

} // namespace

std::string NormalizeOperandText(const std::string& text, int32_t lineKind, OperandTextForm form) {
    switch (lineKind) {
    case 0:
        return NormalizeOperand(text, form);
    case 1:
        return OperandTextNormalizeStatement(text, form);
    case 2:
        return ";" + text;
    case 3:
        return "<" + text;
    case 4:
        return "*" + text;
    default:
        return {};
    }
}

// Checks the spelling before parsing. Nothing is trimmed, so a blank before, inside or after the
// text makes it fail, and H1F already fails at its F.
bool CheckDeviceText(const std::string& typed) {
    const std::string text = ToUpper(typed);
    if (text.size() < 2) return false;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (IsAsciiDigit(c)) continue;
        if (i == 1 && text[0] == 'I' && c >= 'A' && c <= 'D') continue;
        return false;
    }
    if ((text[0] == 'X' || text[0] == 'Y') && text.find_first_of("89", 1) != std::string::npos) return false;
    std::vector<std::string> tokens;
    ParseOperandList(text, tokens);
    // Constants (K, and H and E with only decimal digits) name no device.
    for (const std::string& token : tokens)
        if (token[0] != 'K' && token[0] != 'H' && token[0] != 'E') return true;
    // Reached when parsing yields no token or constants alone, as for K100.
    return false;
}

} // namespace qv
