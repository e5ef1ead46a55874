/*
 * Reads the devices out of a statement's operand cells and builds the text under which each value
 * is polled. WatchedDevicesOfItem gives each device with its operand number, and WatchTextOf needs
 * that number together with the mnemonic to choose the prefix. The remaining functions tell
 * constants from devices and keep watch lists sorted without duplicates.
 */
#include "editors/il/ILWatchText.h"

#include "core/catalogue/InstrQueries.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

bool StartsWithAny(std::string_view text, std::string_view letters) {
    return !text.empty() && letters.find(text.front()) != std::string_view::npos;
}

bool HasAnyOf(std::string_view text, std::string_view letters) {
    return text.find_first_of(letters) != std::string_view::npos;
}

} // namespace

bool IsValueOperandInstruction(std::string_view mnemonic) {
    const int32_t kind = GetInstrClass(mnemonic);
    // Kinds 3 to 6 are the contacts, which read a timer or counter as a bit.
    return kind >= 0 && (kind < 3 || kind > 6);
}

std::vector<ILWatchedDevice> WatchedDevicesOfItem(const ILGridItem& item) {
    std::vector<ILWatchedDevice> devices;
    const std::string& step = item[0].text;
    if (step.empty() || step.front() == '*') return devices;
    devices.reserve(kILMaxRowDevices);
    bool anyDevice = false;
    for (int32_t column = 2; column < kILGridColumns; ++column) {
        const std::string& text = item[size_t(column)].text;
        if (text.empty() || text.front() == ';') break;
        std::vector<std::string> tokens;
        ParseOperandList(text, tokens);
        // Grid column 2 holds operand 1, the numbering WatchTextOf expects. The pointer below
        // starts empty for each cell, so an index register can't attach to a device of the cell
        // before.
        const int32_t operand = column - 1;
        // The device of this cell that an index register may follow.
        ILWatchedDevice* cellDevice = nullptr;
        for (size_t t = 0; t < tokens.size(); ++t) {
            const std::string& token = tokens[t];
            if (token.empty()) continue;
            if (StartsWithAny(token, "CDMSTWXY")) {
                devices.push_back({token, operand, {}});
            } else if (token.front() == 'K') {
                // K is a bit group only when a bit device follows: "K4" and "M0" become "K4M0",
                // and the extra step keeps M0 from being listed again. A K constant is passed
                // over.
                if (t + 1 >= tokens.size() || !StartsWithAny(tokens[t + 1], "MSXY")) continue;
                devices.push_back({token + tokens[t + 1], operand, {}});
                ++t;
            } else if (StartsWithAny(token, "VZ")) {
                // "D0" followed by "V1" becomes the single device "D0V1". A device takes one index
                // register only; a further one is dropped, because a device has already been found
                // by then.
                if (cellDevice && cellDevice->indexRegister.empty() &&
                    HasAnyOf(cellDevice->device, "XYSMTCDW")) {
                    cellDevice->device += token;
                    cellDevice->indexRegister = token;
                    continue;
                }
                // An index register on its own (or indexing a constant) is
                // watched itself while it is the statement's first device.
                if (anyDevice) continue;
                devices.push_back({token, operand, {}});
            } else {
                continue;
            }
            anyDevice = true;
            cellDevice = &devices.back();
            if (devices.size() == kILMaxRowDevices) return devices;
        }
    }
    return devices;
}

// A double-word instruction turns D100 into "#D100", except for operand 2 of DPTPO, which stays
// plain. MUL and MULP widen only operand 3, their product. Bit devices never get a prefix.
std::string WatchTextOf(std::string_view mnemonic, const std::string& device, int32_t operand) {
    if (device.empty()) return device;
    const bool pointerOperand = mnemonic == "DPTPO" && operand == 2;
    const bool productOperand = (mnemonic == "MUL" || mnemonic == "MULP") && operand == 3;
    const bool doubleWord = IsDoubleWordInstruction(mnemonic);
    // The 32-bit rule of word operands.
    const bool wide = (doubleWord && !pointerOperand) || productOperand;
    const char letter = device.front();
    if (letter == 'T' || letter == 'C') {
        // For a contact the bare name asks for the timer's or counter's bit. Other instructions
        // read its current value, so T5 becomes ";T5", or "#T5" where the operand is wide.
        if (!IsValueOperandInstruction(mnemonic)) return device;
        if (doubleWord) return (pointerOperand ? ";" : "#") + device;
        return (productOperand ? "#" : ";") + device;
    }
    if (StartsWithAny(device, "DWVZK")) return wide ? "#" + device : device;
    return device;
}

std::string FilterConstantOperand(const std::string& operand) {
    if (operand.size() < 2) return operand;
    // Every character after the first must be a digit: "K100" and "H1F" give an empty text, while
    // "K4M0" fails on the M and is returned whole. Lower-case hexadecimal digits don't count.
    const std::string_view digits = std::string_view(operand).substr(1);
    bool constant = false;
    if (operand.front() == 'K') {
        constant = digits.find_first_not_of("0123456789") == std::string_view::npos;
    } else if (operand.front() == 'H') {
        constant = digits.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
    }
    return constant ? std::string() : operand;
}

void AddSortedUnique(std::vector<std::string>& list, const std::string& text) {
    // The list must already be in order for the position to be right; a negative position leaves
    // it unchanged.
    const int32_t at = FindSortedPosition(list, text);
    if (at >= 0) list.insert(list.begin() + at, text);
}

} // namespace qv
