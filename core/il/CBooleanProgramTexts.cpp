// Statement texts of IL programs: the canonical form of statements and
// operands, first words, device operands and device-comment row texts.
#include "core/il/CBooleanProgram.h"

#include "core/catalogue/InstrCatalogue.h"
#include "core/services/ResourceStrings.h"
#include "core/statement/CanonicalOperandText.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"

namespace qv {

namespace {

// A limit in bytes rather than characters, since GetFirstWord passes it to FitToByteLength.
constexpr size_t kMaxFirstWord = 200;
constexpr size_t kMaxStatementDevices = 20;
constexpr int32_t kDeviceTextId = 61600;  // "Device"
constexpr int32_t kCommentTextId = 61656; // "Comment"

std::string TrimBlanks(std::string_view text, std::string_view blanks) {
    size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(blanks);
    return std::string(text.substr(begin, end - begin + 1));
}

// P01 -> P1, I1 -> I001, IA1 -> IA01; anything else stays.
std::string FixLabel(const std::string& text) {
    if (text.size() < 2) return text;
    const char second = text[1];
    if (text[0] == 'P' && IsAsciiDigit(second)) return Format("P%d", AtoI(text.substr(1)));
    // The precision pads but does not cut: I7 becomes I007, while I1234 keeps its four digits.
    if (text[0] == 'I' && IsAsciiDigit(second)) return Format("I%.3d", AtoI(text.substr(1)));
    if (text[0] == 'I' && text.size() >= 3 && second >= 'A' && second <= 'D' && IsAsciiDigit(text[2]))
        return Format("I%c%.2d", second, AtoI(text.substr(2)));
    return text;
}

// Rebuilds the statement word by word: the first word is only upper-cased, each later one goes
// through CanonicalOperandText, and one blank joins them however many stood between. Upper-casing
// comes first because FixLabel tests for capitals, so p01 becomes P01 and then P1.
std::string NormalizeStatement(std::string_view text) {
    const std::string statement = ToUpper(TrimBlanks(text, " \t"));
    size_t blank = statement.find(' ');
    std::string result = statement.substr(0, blank);
    while (blank != std::string::npos) {
        size_t begin = statement.find_first_not_of(' ', blank);
        if (begin == std::string::npos) break;
        blank = statement.find(' ', begin);
        result += ' ';
        // For the last word blank is npos; the oversized count is clamped to the end of the text,
        // and the loop then stops.
        result += CanonicalOperandText(std::string_view(statement).substr(begin, blank - begin));
    }
    return FixLabel(TrimBlanks(result, " "));
}

} // namespace

std::string CBooleanProgram::NormalizeStatementText(std::string_view text, ILTextKind mode) {
    switch (mode) {
    case ILTextKind::Operands:
        return CanonicalOperandText(text);
    case ILTextKind::Statement:
        return NormalizeStatement(text);
    // Comment kinds only gain their one-character row prefix; their text keeps its case and
    // spacing.
    case ILTextKind::DeviceComment:
        return ";" + std::string(text);
    case ILTextKind::OutputComment:
        return "<" + std::string(text);
    case ILTextKind::BlockComment:
        return "*" + std::string(text);
    default:
        return {};
    }
}

// Text that starts with a blank or tab gives an empty word, so callers trim first where that
// matters. Case is left as it is.
std::string CBooleanProgram::GetFirstWord(std::string_view text) {
    const std::string_view word = text.substr(0, std::min(text.find_first_of(" \t"), text.size()));
    return std::string(word.substr(0, FitToByteLength(word, kMaxFirstWord)));
}

bool CBooleanProgram::HasDeviceOperand(std::string_view text) {
    std::vector<std::string> tokens;
    ParseOperandList(text, tokens);
    for (const std::string& token : tokens) {
        // The mnemonic comes back as a token of its own; it is no operand.
        if (token.empty() || token[0] == 'K' || FindMnemonic(token) >= 0) continue;
        // The token must occur in the text exactly as parsed, so one that differs from what was
        // written, even in case, does not count.
        if (text.find(token) != std::string_view::npos) return true;
    }
    return false;
}

// Only ASCII letters disqualify a text; an empty one passes.
bool CBooleanProgram::IsDeviceNumber(std::string_view text) {
    for (char c : text)
        if (IsAsciiAlpha(c)) return false;
    return true;
}

// Picks devices by shape, without the catalogue: SET starts with a listed letter but drops out
// because ET holds letters. Repeated tokens are not filtered here, and collection stops at
// kMaxStatementDevices.
std::vector<std::string> CBooleanProgram::GetStatementDevices(std::string_view text) {
    std::vector<std::string> tokens;
    ParseOperandList(text, tokens);
    std::vector<std::string> devices;
    for (const std::string& token : tokens) {
        if (token.empty() || std::string_view("CDFIMPSTVWXYZ").find(token[0]) == std::string_view::npos)
            continue;
        size_t number = token[0] == 'I' && token.size() >= 2 && token[1] >= 'A' && token[1] <= 'D' ? 2 : 1;
        if (!IsDeviceNumber(std::string_view(token).substr(number))) continue;
        devices.push_back(token);
        if (devices.size() == kMaxStatementDevices) break;
    }
    return devices;
}

// A row out of range, negative included, makes at() throw. Comment rows give an empty list even
// when their text names a device.
std::vector<std::string> CBooleanProgram::GetRowDevices(int32_t row) const {
    const TextEntry& entry = m_steps.at(size_t(row));
    if (entry.kind != BoolRowStatement) return {};
    return GetStatementDevices(Trim(entry.text));
}

// Device X0 with comment start gives ;X0=start.
std::string CBooleanProgram::MakeDeviceCommentText(std::string_view device, std::string_view comment) {
    return ";" + std::string(device) + "=" + std::string(comment);
}

std::string CBooleanProgram::BuildCommentDisplay(std::string_view device) {
    return ResourceString(kDeviceTextId) + "[" + std::string(device) + "]" + ResourceString(kCommentTextId);
}

} // namespace qv
