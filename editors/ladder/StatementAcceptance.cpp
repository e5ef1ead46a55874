/*
 * Turns what the entry dialog holds, a picture index and the typed text, into an accepted or
 * refused result. AcceptStatement drives the work: it joins prefix and text, resolves a label
 * alias, asks the library whether the statement is valid, normalises it, splits it into tokens and
 * then classifies by catalogue kind. The order matters, because the library must see the alias
 * already replaced and the catalogue is searched with the first token of the normalised text. A
 * refusal returns early with the fields filled so far. Apart from the current model and the
 * library, which are asked but not changed here, the functions work on their arguments alone.
 */
#include "editors/ladder/StatementAcceptance.h"

#include "core/catalogue/InstrCatalogue.h"
#include "core/controller/ControllerModel.h"
#include "core/il/CBooleanProgram.h"
#include "core/services/CVorbixLib.h"
#include "core/statement/OperandText.h"
#include "document/MessageText.h"
#include "editors/ladder/EntryPictures.h"
#include "editors/ladder/StatementWords.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <charconv>

namespace qv {

namespace {

// A longer first token is cut to this length before the catalogue lookup, so the lookup sees the
// cut form.
constexpr size_t kMnemonicKept = 19;
constexpr size_t kAscTextLength = 8;
constexpr size_t kLabelMaxLength = 4;
// A label P63 typed alone is refused. The number is compared in the label branch of
// AcceptStatement, not where a pointer stands as an operand.
constexpr int32_t kReservedPointer = 63;

bool StatementAcceptanceIsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Without a blank the whole text is the last word. A trailing blank would give an empty word, so
// the text is expected to be trimmed.
std::string LastWord(const std::string& text) {
    const size_t blank = text.rfind(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

// Letter and number formatted the program's way: three digits for X, Y, I.
std::string DeviceWithNumber(char letter, long long number) {
    // Three is a minimum, not a limit: X7 becomes X007 and X1000 stays as it is, while D7 gets no
    // zeros.
    if (letter == 'X' || letter == 'Y' || letter == 'I') return Format("%c%.3lld", letter, number);
    return Format("%c%lld", letter, number);
}

// The canonical token of an instruction-box operand; false when it has no
// number right after its letter.
bool NormalizeBoxOperand(std::string& token) {
    // Rewrites the first number of the token in place and keeps what follows it: D0010Z2 becomes
    // D10Z2, X7 becomes X007 and K-05 becomes K-5. On false the token is unchanged.
    if (token.size() < 2) return false;
    const char letter = token[0];
    size_t digits = 1;
    if (letter == 'K' && token[1] == '-')
        digits = 2;
    else if (!IsAsciiDigit(token[1]))
        return false;
    // After a minus sign the digits start at index 2, otherwise at 1. The scan stops at the first
    // other character, and the rest is appended again below.
    size_t end = digits;
    while (end < token.size() && IsAsciiDigit(token[end]))
        ++end;
    long long number = 0;
    if (end > digits) {
        // Too many digits saturate instead of overflowing.
        const auto [ptr, ec] = std::from_chars(token.data() + digits, token.data() + end, number);
        (void)ptr;
        // from_chars leaves the number untouched when it does not fit, so without this line an
        // overlong number would turn into 0.
        if (ec != std::errc()) number = 999999999999LL;
        if (digits == 2) number = -number;
    }
    token = DeviceWithNumber(letter, number) + token.substr(end);
    return true;
}

bool IsLabelMnemonic(const std::string& m) {
    if (m.size() < 2 || (m[0] != 'P' && m[0] != 'I')) return false;
    if (IsAsciiDigit(m[1])) return true;
    return m[1] >= 'A' && m[1] <= 'D' && m.size() >= 3 && IsAsciiDigit(m[2]);
}

constexpr int32_t kLackedDeviceText = 70656; // "%s", "%s", "%s": the device, its letter, its numbers
constexpr int32_t kLackedKindText = 70657;   // "%s", "%s": the device, its letter
constexpr int32_t kOctalNumbersText = 70658; // "%s": numbers written in octal

// The numbers of a letter on the model, adjacent spans joined, in the
// program's device form: "M0-M7679, M8000-M8511", "X000-X377".
std::string DeviceNumbersText(char letter, const DeviceNumberSpans& spans) {
    // Walks the spans once and assumes they come in ascending order. Numbers are printed as the
    // spans hold them, without conversion. No spans give an empty text.
    std::string text;
    const DeviceNumberSpan* span = spans.begin();
    while (span != spans.end()) {
        const int64_t first = span->first;
        int64_t last = span->last;
        // A span that starts at or before last + 1 continues the current one: 0-3071 and 3072-7679
        // become M0-M7679, while 8000 starts a new part. The maximum keeps the end right when a
        // span lies inside the one before it.
        for (++span; span != spans.end() && span->first <= last + 1; ++span)
            last = std::max(last, span->last);
        if (!text.empty()) text += ", ";
        text += DeviceWithNumber(letter, first);
        if (last != first) text += "-" + DeviceWithNumber(letter, last);
    }
    return text;
}

// A device operand of a letter and decimal digits alone (X9, X777, M9000).
bool IsPlainDeviceOperand(const std::string& token) {
    if (token.size() < 2 || std::string_view("XYMSTCDWVZ").find(token[0]) == std::string_view::npos)
        return false;
    // Indexed or grouped operands such as D0Z2 and K4M0 fail here, so a refusal caused by them
    // gets no model-specific text.
    return std::all_of(token.begin() + 1, token.end(), [](char c) { return IsAsciiDigit(c); });
}

// Works on its own copy, so the caller's return value keeps what was already filled in, such as
// errorText, tokens or the trimmed text.
StatementAcceptance Refuse(StatementAcceptance result, int32_t code, bool focus = false) {
    result.accepted = false;
    result.errorCode = code;
    result.focusStatement = focus;
    return result;
}

} // namespace

// Finds the operand to blame by trial: one out-of-range device at a time is swapped for one the
// model has, and the library is asked again. When the statement then passes, that device was the
// reason. If the library still refuses because of a second bad operand, the trial proves nothing
// and the text stays empty.
std::string LackedDeviceText(const std::string& statement) {
    const CControllerModel& model = CurrentModel();
    std::vector<std::string> tokens = SplitStatement(statement);
    for (size_t i = 1; i < tokens.size(); ++i) {
        const std::string device = tokens[i];
        if (!IsPlainDeviceOperand(device) || model.IsDeviceInRange(device)) continue;
        const char letter = device[0];
        const DeviceNumberSpans spans = model.NumberSpans(letter);
        // The letter's first device, or a data register for a letter the
        // model lacks, must make the statement valid.
        tokens[i] = spans.count > 0 ? DeviceWithNumber(letter, spans.begin()->first) : "D0";
        std::string valid;
        for (const std::string& token : tokens)
            valid += (valid.empty() ? "" : " ") + token;
        // The original token goes back before the next trial, so a later operand is tested with a
        // single replacement in the statement.
        tokens[i] = device;
        if (GetVorbixLib().IsValidStatement(valid) == 0) continue;
        const std::string kind(1, letter);
        // With no numbers for the letter there is no range to print, so the shorter message
        // without one is used.
        if (spans.count == 0) return FormatMessageArgs(kLackedKindText, {device, kind});
        std::string numbers = DeviceNumbersText(letter, spans);
        if (letter == 'X' || letter == 'Y') numbers = FormatMessageText(kOctalNumbersText, numbers);
        return FormatMessageArgs(kLackedDeviceText, {device, kind, numbers});
    }
    return {};
}

// The text operand is what lies between the first and the last blank, inner blanks included. For
// "asc ab cd d10" that is "ab cd", padded to 8 characters, with D10 as the destination.
std::string AscStatementText(const std::string& statement) {
    const std::string text = Trim(statement);
    const size_t first = text.find(' ');
    const size_t last = text.rfind(' ');
    // One blank means a single operand, which cannot be told apart as text or destination, so both
    // are dropped.
    if (first == std::string::npos || last == first) return "ASC";
    std::string operand = text.substr(first + 1, last - first - 1);
    // Cuts a longer text and pads a shorter one, so the destination starts at the same column in
    // the stored statement.
    operand.resize(kAscTextLength, ' ');
    return "ASC " + operand + " " + ToUpper(text.substr(last + 1));
}

void ResolveLabelAlias(std::string& statement, const std::vector<PLabelAlias>& aliases) {
    const std::string saved = statement;
    std::string text = ToUpper(Trim(statement));
    const size_t blank = text.find(' ');
    if (blank != std::string::npos) {
        const std::string first = text.substr(0, blank);
        // Other statements with operands go back exactly as typed. Upper-casing them here would
        // destroy the case of an ASC text before AscStatementText can keep it.
        if (!StatementAcceptanceIsOneOf(first, {"CALL", "CALLP", "CJ", "CJP"})) {
            statement = saved;
            return;
        }
        // The whole rest is compared, so "cj loop" with the alias LOOP for label 5 becomes "CJ
        // P5". The first matching alias wins. Without a match the statement still comes back
        // trimmed and upper-cased.
        const std::string operand = Trim(text.substr(blank + 1));
        for (const PLabelAlias& alias : aliases)
            if (alias.alias == operand) {
                text = ToUpper(first + Format(" P%d", alias.label));
                break;
            }
        statement = text;
        return;
    }
    // These instructions stand alone without an operand, so an alias of the same name must not
    // take them over: END stays END even if an alias is called END.
    if (!StatementAcceptanceIsOneOf(text,
                                    {"NOP",  "ANB",  "ORB",  "MPS",  "MRD",  "MPP",  "INV",  "JCS", "JCR",
                                     "SMCS", "SMCR", "RET",  "FEND", "END",  "SRET", "IRET", "EI",  "DI",
                                     "WDT",  "WDTP", "NEXT", "ANR",  "ANRP", "DANR", "DANRP"}))
        for (const PLabelAlias& alias : aliases)
            if (alias.alias == text) {
                text = Format("P%d", alias.label);
                break;
            }
    statement = text;
}

// The mnemonic is compared as it stands, so the ASC and MATH rules need an upper-cased first word.
// An empty statement gives no tokens.
std::vector<std::string> SplitStatement(const std::string& statement) {
    const std::string text = Trim(statement);
    std::vector<std::string> tokens;
    const size_t blank = text.find(' ');
    const std::string first = text.substr(0, blank);
    if (first == "ASC") {
        tokens.push_back(first);
        // The text token runs from the first blank to the last one, so the padding added by
        // AscStatementText survives. With one operand or none, the mnemonic is the sole token.
        const size_t last = text.rfind(' ');
        if (blank != std::string::npos && last != blank) {
            tokens.push_back(text.substr(blank + 1, last - blank - 1));
            tokens.push_back(text.substr(last + 1));
        }
        return tokens;
    }
    if (StatementAcceptanceIsOneOf(first, {"MATH", "DMATH", "MATHP", "DMATHP", "DEMATH", "DEMATHP"})) {
        tokens.push_back(first);
        if (blank == std::string::npos) return tokens;
        const std::string rest = text.substr(blank + 1);
        const size_t equals = rest.find('=');
        if (equals == std::string::npos) return tokens;
        // The equals sign stays with the left part: "MATH D10=D0+D2" gives MATH, "D10=" and
        // "D0+D2". A statement without the sign returned above with its mnemonic alone.
        tokens.push_back(Trim(rest.substr(0, equals + 1)));
        tokens.push_back(Trim(rest.substr(equals + 1)));
        return tokens;
    }
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = text.find_first_not_of(' ', pos);
        if (start == std::string::npos) break;
        const size_t end = text.find(' ', start);
        const std::string word =
            Trim(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!word.empty()) tokens.push_back(word);
        if (end == std::string::npos) break;
        pos = end;
    }
    return tokens;
}

StatementAcceptance AcceptStatement(int32_t pictureIndex, const std::string& boxText,
                                    const StatementEntryContext& context) {
    StatementAcceptance result;
    result.picturePrefix = EntryPicturePrefix(pictureIndex);
    result.statementText = Trim(boxText);
    // TrimLeft removes the joining blank when the prefix is empty. With a prefix, empty box text
    // still leaves the mnemonic, so the empty check below does not stop it.
    std::string working = TrimLeft(result.picturePrefix + " " + result.statementText);
    static const std::vector<PLabelAlias> kNoAliases;
    ResolveLabelAlias(working, context.aliases ? *context.aliases : kNoAliases);
    if (Trim(working).empty()) return Refuse(result, kEntryErrorEmpty);
    // Kept from before normalisation, because the label length is measured on the typed text or on
    // what the alias gave.
    const std::string labelText = TrimLeft(working);

    std::string statement;
    const bool hasBlank = working.find(' ') != std::string::npos;
    const bool isAsc = hasBlank && FirstWordUpper(working) == "ASC";
    statement = isAsc ? AscStatementText(working) : ToUpper(Trim(working));

    const bool inSfcBlock = context.caller == EntryCaller::SfcLadderBlock;
    // Handled before the library is asked, since the answer depends on the chart's selection. The
    // callback is tested first because calling an empty std::function throws.
    if (inSfcBlock && statement == "TRAN" && context.transitionSelected && context.transitionSelected()) {
        result.statementClass = 16;
        result.operandCount = 0;
        result.resultOperand = "TRAN";
        result.tokens = {"TRAN"};
        result.mnemonic = "TRAN";
        result.accepted = true;
        return result;
    }
    // Step commands whose last word is an S device are refused in an SFC block: "SET S20" gives
    // error 25, while "SET M0" goes on to the library.
    if (inSfcBlock && statement.size() > 4) {
        const bool stepCommand = StartsWith(statement, "STL") || StartsWith(statement, "SET") ||
                                 StartsWith(statement, "RST") || StartsWith(statement, "CJ") ||
                                 StartsWith(statement, "JUMP");
        const std::string last = LastWord(statement);
        if (stepCommand && last.size() > 1 && last[0] == 'S') return Refuse(result, kEntryErrorInvalid);
    }
    // errorText stays empty when no single device explains the refusal, and the dialog then falls
    // back to the text of error 25.
    if (GetVorbixLib().IsValidStatement(statement) == 0) {
        result.errorText = LackedDeviceText(statement);
        return Refuse(result, kEntryErrorInvalid, true);
    }

    // ASC skips normalisation so that its text stays as AscStatementText built it. The IL editor
    // uses its own normal form.
    if (statement.find(' ') == std::string::npos || FirstWordUpper(statement) != "ASC") {
        if (context.caller == EntryCaller::IlEditor)
            statement = CBooleanProgram::NormalizeStatementText(statement, ILTextKind::Statement);
        else
            statement = NormalizeOperandText(statement, 1);
    }
    result.tokens = SplitStatement(statement);
    if (result.tokens.empty()) return Refuse(result, kEntryErrorInvalid, true);
    result.mnemonic = Trim(result.tokens[0]).substr(0, kMnemonicKept);
    const std::string& m = result.mnemonic;

    if (IsLabelMnemonic(m)) {
        result.statementClass = 2;
        // P123 fits the limit of 4, but P0001 is refused although its number is 1, because the
        // typed characters count.
        if (labelText.size() > kLabelMaxLength) return Refuse(result, kEntryErrorLabelTooLong);
        // The letter pair is kept and the number gets at least two digits: IA1 becomes IA01.
        // Otherwise I1 becomes I001 and P007 becomes P7.
        if (m[0] == 'I' && m[1] >= 'A' && m[1] <= 'D') {
            result.resultOperand = labelText.substr(0, 2) + Format("%.2d", AtoI(labelText.substr(2)));
        } else {
            const int number = AtoI(labelText.substr(1));
            if (m[0] == 'P' && number == kReservedPointer) return Refuse(result, kEntryErrorInvalid, true);
            result.resultOperand = m[0] == 'I' ? Format("I%.3d", number) : Format("P%d", number);
        }
        result.accepted = true;
        return result;
    }

    result.catalogueIndex = FindMnemonic(m);
    if (result.catalogueIndex < 0) return Refuse(result, kEntryErrorInvalid);
    const InstrMnemonicRow& row = InstrMnemonicTable[result.catalogueIndex];
    result.statementClass = row.kind;
    result.operandCount = row.operandCount;

    // The kind from the catalogue row decides how the tokens are read. Kinds without a case of
    // their own are accepted with an empty result operand.
    switch (result.statementClass) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 11:
    case 12: {
        const bool contact = result.statementClass <= 6;
        // A coil without an operand is refused like a contact with a short one.
        if (result.tokens.size() < 2 || (contact && result.tokens[1].size() < 2))
            return Refuse(result, kEntryErrorShortOperand);
        const std::string& operand = result.tokens[1];
        result.deviceNumber = AtoI(operand.substr(1));
        result.resultOperand = DeviceWithNumber(operand[0], result.deviceNumber);
        // A coil's token is reduced to letter and number, while a contact keeps its token as it
        // was split. Further tokens, such as the K10 in "OUT T0 K10", are untouched.
        if (!contact) result.tokens[1] = result.resultOperand;
        break;
    }
    case 8: {
        // A leading D is passed over to reach the linking letter, so OR= and DOR= both read O and
        // give 1, AND= gives 2 and LD= gives 0.
        const char link = m[0] == 'D' && m.size() > 1 ? m[1] : m[0];
        result.compareLink = link == 'O' ? 1 : link == 'A' ? 2 : 0;
        break;
    }
    case 13: {
        const bool keepAll = StatementAcceptanceIsOneOf(m, {"ASC", "ASCI", "ASCIP"});
        for (int32_t i = 1; i <= result.operandCount; ++i) {
            // A missing operand is refused like one without a number.
            if (static_cast<size_t>(i) >= result.tokens.size()) return Refuse(result, 0);
            std::string& token = result.tokens[i];
            // H and E operands bypass the number rule, because HFF has no digit after its letter
            // and would be refused. The other operands are rewritten in place inside the token
            // list.
            if (!keepAll && token[0] != 'H' && token[0] != 'E' && !NormalizeBoxOperand(token))
                return Refuse(result, 0);
            // Overwritten on each turn, so the last operand remains: "MOV K5 D010" ends with D10.
            result.resultOperand = token;
        }
        break;
    }
    case 16:
        result.resultOperand = result.tokens[0];
        break;
    case 17:
        result.resultOperand = "END";
        break;
    default:
        result.resultOperand.clear();
        break;
    }
    result.accepted = true;
    return result;
}

} // namespace qv
