/*
 * Translates between the one-line statement and the texts of the operand rows. Splitting first
 * decides where the mnemonic comes from, the text or the picture, and then applies one of four
 * rules to the rest: ASC, OUT timer/counter, picture or plain words. Composing goes the other way
 * and joins the row operands with blanks. Neither direction keeps state, so a caller must pass the
 * same picture index and mode that its rows currently stand for.
 */
#include "editors/ladder/StatementOperandTexts.h"

#include "editors/ladder/EntryPictures.h"
#include "editors/ladder/OperandKindCheck.h"
#include "editors/ladder/OperandRowLists.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

// The allowed devices and kind of ASC's destination.
constexpr const char* kAscDestinationDevices = "D,T,C,W";
constexpr int32_t kAscDestinationKind = 16;

// Drops the empty parts that doubled blanks produce, so "K1  D2" still gives two words.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    for (const std::string& w : Split(text, ' '))
        if (!w.empty()) words.push_back(w);
    return words;
}

} // namespace

StatementOperandTexts SplitStatementOperands(const std::string& statementText, int32_t pictureIndex,
                                             bool outTimerCounterMode) {
    StatementOperandTexts result;
    // The rows exist from the start, so a caller can index a row of 1-5 even when the statement
    // has fewer operands.
    result.rowTexts.assign(kOperandRowCount, "");
    const std::string text = TrimLeft(statementText);
    const size_t blank = text.find(' ');
    std::string operands;
    bool picture = false;
    // A picture takes the whole text as operands, even if it contains blanks. Text without a blank
    // and without a picture is taken as a bare mnemonic.
    if (blank != std::string::npos && pictureIndex < 1) {
        result.mnemonic = text.substr(0, blank);
        operands = text.substr(blank + 1);
    } else if (pictureIndex >= 1 && pictureIndex < kEntryPictureCount) {
        result.mnemonic = EntryPicturePrefix(pictureIndex);
        operands = text;
        picture = true;
    } else {
        result.mnemonic = text;
    }
    result.mnemonic = ToUpper(result.mnemonic);

    if (result.mnemonic == "ASC") {
        // The left side is not trimmed: "ASC  D10" leaves " D10", whose last blank is at 0, which
        // marks an empty text before the destination.
        const std::string part = TrimRight(operands);
        const size_t last = part.rfind(' ');
        if (last == std::string::npos) {
            result.rowTexts[0] = part;
            return result;
        }
        // An empty text stands as a single blank.
        const std::string ascText = last == 0 ? std::string(1, ' ') : part.substr(0, last);
        const std::string destination = ToUpper(part.substr(last + 1));
        // "ab cd D10" splits into "ab cd" and D10. If the last word is no allowed device, as in
        // "ab cd", it belongs to the text and the whole part stays in row 1.
        if (IsOperandOfKind(destination, kAscDestinationDevices, kAscDestinationKind)) {
            result.rowTexts[0] = ascText;
            result.rowTexts[1] = destination;
        } else {
            result.rowTexts[0] = part;
        }
        return result;
    }
    if (outTimerCounterMode) {
        const std::string part = Trim(operands);
        const size_t space = part.find(' ');
        result.rowTexts[0] = part.substr(0, space);
        if (space != std::string::npos) result.rowTexts[1] = Trim(part.substr(space + 1));
        return result;
    }
    if (picture) {
        // The rows get the same text; the caller decides how many of them it loads.
        for (std::string& row : result.rowTexts)
            row = TrimLeft(operands);
        return result;
    }
    const std::vector<std::string> words = Words(operands);
    for (size_t k = 0; k < words.size() && k < result.rowTexts.size(); ++k)
        result.rowTexts[k] = words[k];
    return result;
}

std::string ComposeStatementText(const std::string& name, const std::vector<std::string>& operands,
                                 int32_t pictureIndex) {
    // An empty operand adds just its blank. At the end these are trimmed away, so MOV with K0, D0
    // and three empty rows gives "MOV K0 D0".
    std::string text = pictureIndex < 1 ? name : "";
    for (const std::string& operand : operands) {
        text.push_back(' ');
        text.append(operand);
    }
    return Trim(text);
}

} // namespace qv
