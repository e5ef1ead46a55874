/*
 * Splits, checks and rewrites statement text with functions that share no state. ParseOperandList
 * upper-cases a statement, cuts it at blanks and picks a rule for each word from its first
 * characters, handing indexed and grouped devices to two local helpers that append to the same
 * token list. The remaining functions do not call one another. ParseOperandList adds to its
 * output, whereas PrepareParserLine and CollapseTabs replace theirs.
 */
#include "core/statement/StatementText.h"

#include "platform/ByteString.h"

#include <cstdint>

namespace qv {

namespace {

bool IsUpperLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

// Splits a device word at every letter: each piece is a letter and the digits
// after it (D100V1 -> D100, V1; K4M0 -> K4, M0). A letter followed by another
// letter is a one-letter piece; a trailing letter gives none.
void AppendDevicePieces(const std::string& word, std::vector<std::string>& tokens) {
    for (size_t i = 0; i < word.size(); ++i) {
        if (!IsUpperLetter(word[i])) continue;
        if (i + 1 == word.size()) break;
        size_t j = i + 1;
        while (j < word.size() && IsAsciiDigit(word[j]))
            ++j;
        tokens.push_back(word.substr(i, j - i));
        // The loop's ++i then lands on j, the first character not taken. For D100V1 the first
        // piece ends with j = 4, i becomes 3 and the next round looks at V.
        i = j - 1;
    }
}

// A negative constant, possibly indexed: K-5, K-5V1.
void AppendNegativeConstant(const std::string& word, std::vector<std::string>& tokens) {
    size_t j = 2;
    while (j < word.size() && IsAsciiDigit(word[j]))
        ++j;
    if (j == word.size()) {
        tokens.push_back(word);
        return;
    }
    tokens.push_back(word.substr(0, j));
    if (word[j] != 'V' && word[j] != 'Z') return;
    // The index must be digits to the end: K-5V1 gives K-5 and V1, while K-5V1A gives K-5 only.
    bool digitsOnly = true;
    for (size_t k = j + 1; k < word.size(); ++k)
        digitsOnly = digitsOnly && IsAsciiDigit(word[k]);
    if (digitsOnly) tokens.push_back(word.substr(j));
}

} // namespace

void ParseOperandList(std::string_view statement, std::vector<std::string>& tokens) {
    std::string text = ToUpper(Trim(statement));
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        size_t end = pos;
        while (end < text.size() && text[end] != ' ')
            ++end;
        std::string word = Trim(std::string_view(text).substr(pos, end - pos));
        pos = end;
        if (word.size() < 2) continue;

        char first = word[0];
        // H needs its own rule because its digits can be letters: AppendDevicePieces would split
        // H1A at the A. Only an index is cut off, so H1AV2 gives H1A and V2; Z is looked for only
        // when there is no V.
        if (first == 'H') {
            size_t cut = word.find('V');
            if (cut == std::string::npos) cut = word.find('Z');
            if (cut == std::string::npos) {
                tokens.push_back(word);
            } else {
                tokens.push_back(word.substr(0, cut));
                tokens.push_back(word.substr(cut));
            }
        } else if (word.size() >= 3 && first == 'K' && word[1] == '-') {
            AppendNegativeConstant(word, tokens);
        } else if (first == 'E') {
            tokens.push_back(word);
        } else if (IsUpperLetter(first) && IsAsciiDigit(word[1])) {
            if (std::string_view("CDFIKMNPSTVWXYZ").find(first) != std::string_view::npos)
                AppendDevicePieces(word, tokens);
            // Words of the other letters (A, B, G, J, L, O, Q, R, U) name no device.
        } else {
            tokens.push_back(word);
        }
    }
}

std::string NextDeviceText(std::string_view device) {
    if (device.empty()) return {};
    char letter = device[0];
    int base = letter == 'H' ? 16 : (letter == 'X' || letter == 'Y') ? 8 : 10;
    uint32_t value = 0;
    for (size_t i = 1; i < device.size(); ++i) {
        char c = device[i];
        int digit = IsAsciiDigit(c)          ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : 99;
        // The first character that is no digit of the base ends the number, 99 being above every
        // base: D10V1 counts as 10 and gives D11.
        if (digit >= base) break;
        value = value * uint32_t(base) + uint32_t(digit);
    }
    value += 1;
    if (base == 16) return Format("%c%x", letter, value);
    if (base == 8) return Format("%c%.3o", letter, value);
    return Format("%c%d", letter, int32_t(value));
}

int32_t FindSortedPosition(const std::vector<std::string>& sorted, std::string_view text) {
    // Walks to the first entry not below text. With D1 and D3 in the list, D2 gives 1 and D3 gives
    // -1. The order is by bytes, not by numbers, so D10 has to stand before D2.
    for (size_t i = 0; i < sorted.size(); ++i) {
        int c = std::string_view(sorted[i]).compare(text);
        if (c < 0) continue;
        return c == 0 ? -1 : int32_t(i);
    }
    return int32_t(sorted.size());
}

bool IsValidLabel(std::string_view text) {
    if (text.empty() || (text[0] != 'P' && text[0] != 'I')) return false;
    std::string_view rest = text.substr(1);
    bool lettered = !rest.empty() && rest[0] >= 'A' && rest[0] <= 'D';
    if (lettered) rest = rest.substr(1);
    int64_t value = 0;
    for (char c : rest) {
        if (!IsAsciiDigit(c)) return false;
        // Stops growing once it reaches 100000, far above the limits below, so a long run of
        // digits cannot overflow yet is still checked to its end.
        if (value < 100000) value = value * 10 + (c - '0');
    }
    if (lettered) return value <= 1;
    if (text[0] == 'I') return value <= 899;
    return value <= 255 && value != 63;
}

void PrepareParserLine(std::string_view line, std::string& out) {
    // Trimmed without a copy: every statement of a compile passes here.
    const std::string_view text = TrimView(line);
    out.clear();
    if (text.size() > 4 && (text[0] == 'A' || text[0] == 'a') && (text[1] == 'S' || text[1] == 's') &&
        (text[2] == 'C' || text[2] == 'c') && text[3] == ' ') {
        out = text;
        return;
    }
    // Every gap becomes one comma: the line is never longer than the text.
    out.resize(text.size());
    char* at = out.data();
    bool inGap = false;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            inGap = true;
            continue;
        }
        // The comma waits for a character after the gap, so a gap at the end leaves none. It takes
        // the room of at least one skipped blank or tab.
        if (inGap) *at++ = ',';
        inGap = false;
        *at++ = c;
    }
    out.resize(size_t(at - out.data()));
}

void CollapseTabs(std::string_view line, std::string& out) {
    std::string text = Trim(line);
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\t') {
            // Only tabs are merged: blanks beside them stay, so a blank followed by two tabs comes
            // out as two blanks.
            while (i + 1 < text.size() && text[i + 1] == '\t')
                ++i;
            out.push_back(' ');
        } else {
            out.push_back(text[i]);
        }
    }
}

int32_t CountLetters(std::string_view text) {
    int32_t n = 0;
    for (char c : text)
        n += IsAsciiAlpha(c) ? 1 : 0;
    return n;
}

std::string CopyCString(std::string_view text) {
    return ConvertDisplayText(text);
}

} // namespace qv
