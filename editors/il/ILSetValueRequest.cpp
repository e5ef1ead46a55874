/*
 * Works out which device a set-value dialog should open with for a grid item. The statement is put
 * together again from the item's cells and split into tokens, and the first token naming a device
 * that holds a value decides the request. The mnemonic, taken from the item or from a statement
 * above it, sets the width flag unless a bit device is found.
 */
#include "editors/il/ILSetValueRequest.h"

#include "core/catalogue/InstrQueries.h"
#include "core/statement/StatementText.h"
#include "editors/il/ILGridModel.h"
#include "platform/ByteString.h"

#include <string_view>
#include <vector>

namespace qv {

namespace {

constexpr size_t kMaxDevices = 20;

// An empty text passes too, so an item whose column 0 is empty is not turned away here.
bool IsDecimal(std::string_view text) {
    for (char c : text)
        if (!IsAsciiDigit(c)) return false;
    return true;
}

// A device operand: a device letter and a digit, or I, a letter A to D and
// a digit (the interrupt labels).
bool IsDeviceToken(std::string_view token) {
    // Only the leading characters are checked, so whatever follows them stays part of the token.
    if (token.size() < 2) return false;
    if (std::string_view("CDIMPSTVWXYZ").find(token[0]) != std::string_view::npos && IsAsciiDigit(token[1]))
        return true;
    return token.size() >= 3 && token[0] == 'I' && token[1] >= 'A' && token[1] <= 'D' &&
           IsAsciiDigit(token[2]);
}

// The double-word test comes first and wins if both would match.
int32_t WidthFlag(std::string_view mnemonic) {
    if (IsDoubleWordInstruction(mnemonic)) return 1;
    if (IsFloatInstruction(mnemonic)) return 2;
    return 0;
}

// The mnemonic of a value item: column 1 of the nearest statement above it.
std::string MnemonicAbove(const ILGridModel& grid, int32_t item) {
    // Skips items whose column 1 is blank or starts with "(" or "<", and returns an empty string
    // if none qualifies.
    for (int32_t above = item - 1; above >= 0; --above) {
        const std::string text = Trim(grid.Item(above)[1].text);
        if (!text.empty() && text.front() != '(' && text.front() != '<') return grid.Item(above)[1].text;
    }
    return {};
}

} // namespace

std::optional<SetValueRequest> SetValueRequestOfItem(const ILGridModel& grid, int32_t item) {
    if (item < 0 || item >= grid.ItemCount()) return std::nullopt;
    const ILGridItem& cells = grid.Item(item);
    if (!IsDecimal(cells[0].text)) return std::nullopt;

    // The statement again from the cells; a value item's text starts with "(".
    std::string statement;
    bool valueItem = false;
    for (int32_t column = 1; column < kILGridColumns; ++column) {
        std::string cell = TrimLeft(cells[size_t(column)].text);
        // The first blank cell ends the statement; later columns are not read.
        if (cell.empty()) break;
        if (cell.front() == '(') {
            cell.erase(0, 1);
            valueItem = true;
        }
        statement += " " + cell;
    }
    statement = Trim(statement);

    SetValueRequest request;
    request.mnemonic = valueItem ? MnemonicAbove(grid, item) : cells[1].text;
    request.widthFlag = WidthFlag(request.mnemonic);

    std::vector<std::string> tokens;
    ParseOperandList(statement, tokens);
    size_t devices = 0;
    for (const std::string& token : tokens) {
        if (!IsDeviceToken(token)) continue;
        // Pointers and interrupt labels count towards the limit as well, and the search gives up
        // at the 21st device token.
        if (++devices > kMaxDevices) break;
        switch (token.front()) {
        // A counter or timer has both a contact and a current value, so it fills both fields. By
        // contrast, "MOV D0 D10" would offer D0 as a word device alone.
        case 'C':
        case 'T':
            request.bitDevice = token;
            request.wordDevice = token;
            return request;
        case 'D':
        case 'V':
        case 'W':
        case 'Z':
            request.wordDevice = token;
            return request;
        case 'M':
        case 'S':
        case 'X':
        case 'Y':
            request.bitDevice = token;
            // A bit has no word width, so the flag from the mnemonic is cleared.
            request.widthFlag = 0;
            return request;
        default:
            // Pointers and interrupt labels hold no value.
            break;
        }
    }
    return std::nullopt;
}

} // namespace qv
