// The devices an element touches: the monitor's read requests and the
// document's two sorted used-device lists. Only operands whose invalid flag
// is clear take part.
#include "core/element/BitDeviceLetter.h"
#include "core/element/CElement.h"
#include "core/controller/ControllerModel.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {
namespace {

int32_t NumberAfterLetter(const std::string& token) {
    return token.size() > 1 ? AtoI(token.substr(1)) : 0;
}

// Inserts the text in byte order unless it is already there.
void InsertSorted(std::vector<std::string>& list, const std::string& text) {
    int32_t pos = FindSortedPosition(list, text);
    if (pos >= 0) list.insert(list.begin() + pos, text);
}

// Inserts the device when the selected model's device test accepts it.
void InsertValidDevice(std::vector<std::string>& list, std::string device) {
    if (CurrentModel().IsValidDeviceOperand(device)) InsertSorted(list, device);
}

// Inserts 'count' devices following 'start' (each the next of the previous).
void InsertFollowingDevices(std::vector<std::string>& list, const std::string& start, int32_t count) {
    std::string device = start;
    for (int32_t i = 0; i < count; ++i) {
        device = NextDeviceText(device);
        InsertValidDevice(list, device);
    }
}

// The value of a K (decimal) or H (hexadecimal) constant that lies in
// low..high, else -1: a device, an expression or a number out of range
// gives no count of implied devices.
int32_t ConstantInRange(const std::string& text, int32_t low, int32_t high) {
    if (text.size() < 2 || (text[0] != 'K' && text[0] != 'H')) return -1;
    const int32_t base = text[0] == 'K' ? 10 : 16;
    int32_t value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        const int32_t digit = IsAsciiDigit(c)                      ? c - '0'
                              : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                              : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                                   : -1;
        if (digit < 0) return -1;
        value = value * base + digit;
        if (value > high) return -1;
    }
    return value >= low ? value : -1;
}

} // namespace

int32_t CElement::CheckDeviceOperand(std::vector<MonitorDeviceEntry>& list, const std::string& operand,
                                     int32_t width) {
    if (operand.empty()) return 1;
    std::vector<std::string> tokens;
    ParseOperandList(operand, tokens);
    auto add = [&](const std::string& device, int32_t bits, int32_t count) {
        list.push_back(MonitorDeviceEntry{device, bits, count});
    };
    const bool wide = width == 32;
    const char letter = operand[0];
    const size_t n = tokens.size();
    switch (letter) {
    case 'X':
    case 'Y':
    case 'M':
    case 'S':
        add(operand, 0, 1);
        break;
    case 'D':
    case 'W':
    case 'T':
    case 'C':
        if ((letter == 'T' || letter == 'C') && width == 0) {
            add(operand, 0, 1);
        } else if (n >= 2) {
            const bool bigCounter = letter == 'C' && NumberAfterLetter(tokens[0]) >= 200;
            if (!wide) {
                add(tokens[0], 16, 1);
                add(tokens[1], 16, 1);
                add(operand, 16, 1);
            } else {
                if (bigCounter)
                    add(tokens[0], 32, 1);
                else
                    add(tokens[0], 16, 2);
                add(tokens[1], 32, 1);
                add(operand, 32, 1);
            }
        } else if (!wide) {
            add(operand, 16, 1);
        } else if (letter == 'C' && NumberAfterLetter(operand) >= 200) {
            add(operand, 32, 1);
        } else {
            add(operand, 16, 2);
        }
        break;
    case 'V':
        add(operand, 16, 1);
        break;
    case 'Z':
        add(operand, 16, 1);
        add(operand, 32, 1);
        add("V" + std::to_string(NumberAfterLetter(operand)), 16, 1);
        break;
    case 'K': {
        const int32_t units = n >= 1 ? NumberAfterLetter(tokens[0]) : 0;
        if (n == 2) {
            if (!tokens[1].empty() && IsBitDeviceLetter(tokens[1][0])) {
                add(tokens[1], 0, 4 * units);
            } else {
                add(tokens[1], 16, 1);
                if (wide) add("V" + std::to_string(NumberAfterLetter(tokens[1])), 16, 1);
            }
        } else if (n >= 3) {
            if (!tokens[1].empty() && IsBitDeviceLetter(tokens[1][0])) add(tokens[1], 0, 4 * units);
            add(tokens[2], 16, 1);
            if (wide) {
                add("V" + std::to_string(NumberAfterLetter(tokens[2])), 16, 1);
                add(operand, 32, 1);
            } else {
                add(operand, 16, 1);
            }
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

void CElement::RegisterDevices(std::vector<MonitorDeviceEntry>& list) {
    const int32_t width = m_doubleWord ? 32 : 16;
    for (int32_t role : kAllRoles)
        if (*RoleInvalidFlag(role) == 0) CheckDeviceOperand(list, *RoleOperand(role), width);
}

void CElement::CollectDoubleWordDevices(const std::string& operand, std::vector<std::string>& second) {
    std::vector<std::string> tokens;
    ParseOperandList(Trim(operand), tokens);
    for (const std::string& token : tokens) {
        if (token.empty()) continue;
        switch (token[0]) {
        case 'D':
        case 'T':
        case 'W':
            InsertValidDevice(second, NextDeviceText(token));
            break;
        case 'C':
            if (NumberAfterLetter(token) < 200) InsertValidDevice(second, NextDeviceText(token));
            break;
        case 'Z':
            InsertValidDevice(second, "V" + std::to_string(NumberAfterLetter(token)));
            break;
        case 'V':
            InsertValidDevice(second, "Z" + std::to_string(NumberAfterLetter(token) + 1));
            break;
        default:
            break;
        }
    }
}

void CElement::CollectOperandDevices(const std::string& operand, std::vector<std::string>& first,
                                     std::vector<std::string>& second) {
    if (operand.empty()) return;
    std::vector<std::string> tokens;
    ParseOperandList(operand, tokens);
    for (const std::string& token : tokens) {
        std::string device = token;
        if (!CurrentModel().IsValidDeviceOperand(device)) continue;
        InsertSorted(first, device);
        if (m_doubleWord) CollectDoubleWordDevices(token, second);
    }

    // A bit group (K4M0): every bit of its units, the first in the first list.
    if (operand[0] != 'K' || m_typeCode == ElementType::Asc) return;
    size_t at = operand.find_first_of("XYMS");
    if (at == std::string::npos) return;
    const char letter = operand[at];
    const bool octal = letter == 'X' || letter == 'Y';
    // Valid groups have 1 to 8 units; the bound keeps a damaged text cheap.
    const int32_t units = std::clamp(AtoI(operand.substr(1)), 0, 8);
    int32_t start = 0;
    for (size_t i = at + 1; i < operand.size() && IsAsciiDigit(operand[i]); ++i) {
        if (start > 100000) break;
        start = start * (octal ? 8 : 10) + (operand[i] - '0');
    }
    for (int32_t i = start; i < start + 4 * units; ++i) {
        std::string device = octal ? Format("%c%.3o", letter, i) : Format("%c%d", letter, i);
        InsertValidDevice(i == start ? first : second, device);
    }
}

void CElement::CollectDevices(std::vector<std::string>& first, std::vector<std::string>& second) {
    if (m_typeCode == ElementType::Asc) {
        if (m_invalidOut1 == 0) CollectOperandDevices(m_output1, first, second);
    } else {
        for (int32_t role : kAllRoles)
            if (*RoleInvalidFlag(role) == 0) CollectOperandDevices(*RoleOperand(role), first, second);
    }
    if (IsDeviceBlock()) CollectOperandDevices(m_mnemonic, first, second);

    // Instructions that occupy the devices after their operand.
    const bool out1 = m_invalidOut1 == 0, out2 = m_invalidOut2 == 0, in1 = m_invalidIn1 == 0;
    switch (m_typeCode) {
    case 10:
    case 11:
    case 110:
    case 111:
    case 160:
    case 161:
    case 56:
        // The result devices are used whether or not the output is confirmed.
        InsertFollowingDevices(second, m_output1, 2);
        break;
    case 22:
    case 23:
        // The product or remainder reaches the word after the destination.
        CollectDoubleWordDevices(m_output1, second);
        break;
    case 60:
        if (in1) InsertFollowingDevices(second, m_input1, 7);
        break;
    case 65:
        if (out1) InsertFollowingDevices(second, m_output1, 3);
        break;
    case 72: {
        // The digit inputs of one or two switch groups; the four strobe outputs.
        const int32_t groups = ConstantInRange(m_input2, 1, 2);
        if (in1 && groups > 0) InsertFollowingDevices(second, m_input1, 4 * groups - 1);
        if (out1) InsertFollowingDevices(second, m_output1, 3);
        break;
    }
    case 74: {
        // Eight output points for one display group, twelve for two (4 to 7).
        const int32_t selector = ConstantInRange(m_input2, 0, 7);
        if (out1 && selector >= 0) InsertFollowingDevices(second, m_output1, selector < 4 ? 7 : 11);
        break;
    }
    case 75:
        if (in1) InsertFollowingDevices(second, m_input1, 3);
        if (out2) InsertFollowingDevices(second, m_output2, 7);
        break;
    default:
        break;
    }
}

} // namespace qv
