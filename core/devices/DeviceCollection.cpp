/*
 * Turns operands into the texts of the devices they occupy and files these in sorted lists. The
 * expanding functions work out device texts from a bit group, a run of devices or a 32-bit
 * operand, and hand each one to AddCollectedDevice, which alone tests and inserts. What ends up in
 * a list therefore depends on the current controller model at the time of the call.
 */
#include "core/devices/DeviceCollection.h"

#include "core/controller/ControllerModel.h"
#include "core/catalogue/InstrQueries.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

// No device area holds more bits than this; a larger group stops here
// instead of counting on through numbers the device test refuses anyway.
constexpr int64_t kMaxGroupBits = 40000;

bool IsOctalLetter(char letter) {
    return letter == 'X' || letter == 'Y';
}

// Reads up to the first character that is not an octal digit, so "010" gives 8. The cap is applied
// at each digit, which keeps a long number from overflowing.
int64_t ReadOctal(std::string_view digits) {
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '7') break;
        value = std::min<int64_t>(value * 8 + (c - '0'), kMaxGroupBits * 8);
    }
    return value;
}

} // namespace

bool AddCollectedDevice(std::vector<std::string>& list, std::string_view device) {
    std::string text(device);
    if (!CurrentModel().IsValidDeviceOperand(text)) return false;
    // The list must already be in order, because the position is found by its sorting. A negative
    // position means nothing is inserted, yet the result is still true.
    int32_t position = FindSortedPosition(list, text);
    if (position >= 0) list.insert(list.begin() + position, std::move(text));
    return true;
}

void ExpandBitGroup(std::string_view operand, std::vector<std::string>& used,
                    std::vector<std::string>& covered) {
    std::vector<std::string> tokens;
    ParseOperandList(operand, tokens);
    if (tokens.size() < 2 || tokens[1].empty()) return;
    const int64_t groups = AtoI(std::string_view(tokens[0]).substr(1));
    const char letter = tokens[1][0];
    const std::string_view number = std::string_view(tokens[1]).substr(1);
    const int64_t start = IsOctalLetter(letter) ? ReadOctal(number) : AtoI(number);
    // K4X010 gives 16 bits from 8 to 23: X010 goes to used, X011 to X027 to covered. A group count
    // of zero or less adds nothing.
    const int64_t bits = std::min(4 * groups, kMaxGroupBits);
    for (int64_t d = start; d < start + bits; ++d) {
        std::string text = IsOctalLetter(letter)
                               ? Format("%c%.3llo", letter, static_cast<unsigned long long>(d))
                               : Format("%c%lld", letter, static_cast<long long>(d));
        AddCollectedDevice(d == start ? used : covered, text);
    }
}

void AddFollowingDevices(std::string_view device, int32_t count, std::vector<std::string>& list) {
    std::string text = Trim(device);
    if (text.empty()) return;
    if (text[0] == 'C' && AtoI(std::string_view(text).substr(1)) >= 200) count /= 2;
    for (int32_t i = 0; i < count; ++i) {
        // Each step starts from the device before it, even when that one was refused by the device
        // test.
        text = NextDeviceText(text);
        AddCollectedDevice(list, text);
    }
}

std::string DoubleWordPartner(std::string_view operand) {
    if (operand.empty()) return {};
    const int32_t number = AtoI(operand.substr(1));
    switch (operand[0]) {
    case 'D':
    case 'T':
    case 'W':
        return NextDeviceText(operand);
    case 'C':
        return number <= 199 ? NextDeviceText(operand) : std::string();
    case 'Z':
        return Format("V%d", number);
    // Z and V alternate in the order Z0, V0, Z1, V1, so the partner of Z0 is V0 and that of V0 is
    // Z1.
    case 'V':
        return Format("Z%d", number + 1);
    default:
        return {};
    }
}

void AddDoubleWordPartners(std::string_view text, std::vector<std::string>& list, std::string_view mnemonic) {
    std::string rest = Trim(text);
    // Words are taken from the end: "DMOV D0 D2" handles D2, then D0, and stops at the mnemonic,
    // whose D would otherwise pass for a device letter. Two blanks in a row only yield an empty
    // word without a partner.
    while (!rest.empty() && rest != mnemonic) {
        size_t blank = rest.rfind(' ');
        std::string word = blank == std::string::npos ? rest : rest.substr(blank + 1);
        rest.resize(blank == std::string::npos ? 0 : blank);
        if (std::string partner = DoubleWordPartner(word); !partner.empty())
            AddCollectedDevice(list, partner);
    }
}

void AddCellDoubleWordPartners(std::string_view text, std::vector<std::string>& list) {
    std::vector<std::string> tokens;
    ParseOperandList(text, tokens);
    for (const std::string& token : tokens) {
        if (token.empty()) continue;
        const bool indexRegister = token[0] == 'Z' || token[0] == 'V';
        // With the tokens D0 and Z1, D0 is skipped and Z1 adds V1.
        if (!indexRegister && tokens.size() != 1) continue;
        if (std::string partner = DoubleWordPartner(token); !partner.empty())
            AddCollectedDevice(list, partner);
    }
}

bool IsWideInstruction(std::string_view mnemonic) {
    return IsDoubleWordInstruction(mnemonic) || IsFloatInstruction(mnemonic);
}

} // namespace qv
