#include "editors/fbd/FBDWatchLists.h"

#include "core/fbd/CFBDProgram.h"
#include "core/statement/StatementText.h"

#include <cstdlib>

namespace qv {

namespace {

// The letter and a number of at least three digits in the base ("%.3d" or
// "%.3o"), written without the formatting machinery: a tick writes one
// text per bit of every group.
std::string BitDeviceText(char letter, uint32_t number, uint32_t base) {
    char digits[16];
    size_t count = 0;
    do {
        digits[count++] = char('0' + number % base);
        number /= base;
    } while (number != 0);
    while (count < 3)
        digits[count++] = '0';
    std::string text(1, letter);
    text.reserve(count + 1);
    while (count > 0)
        text += digits[--count];
    return text;
}

// A bit group: the device and the following bits, three digits each.
void AppendBitRun(const MonitorDeviceEntry& use, bool octal, std::vector<std::string>& addresses) {
    if (use.itemCount <= 0) return;
    const uint32_t base = octal ? 8 : 10;
    const std::string& first = use.deviceText;
    uint32_t number = uint32_t(std::strtoul(first.c_str() + 1, nullptr, int(base)));
    addresses.push_back(first);
    for (int32_t i = 1; i < use.itemCount; ++i)
        addresses.push_back(BitDeviceText(first[0], ++number, base));
}

// The number of tokens of a device text: a letter and digits alone is one
// token without asking the tokenizer, which the monitor tick cannot afford
// for every use of a large program.
size_t DeviceTokenCount(const std::string& x, std::vector<std::string>& tokens) {
    bool plain = x.size() > 1;
    for (size_t i = 1; i < x.size() && plain; ++i)
        plain = x[i] >= '0' && x[i] <= '9';
    if (plain) return 1;
    tokens.clear();
    ParseOperandList(x, tokens);
    return tokens.size();
}

} // namespace

void CollectFBDMonitorDevices(CFBDProgram& program, std::vector<MonitorDeviceEntry>& uses, int32_t first,
                              int32_t last) {
    uses.clear();
    for (int32_t n = first; n <= last && n >= 0 && size_t(n) < program.m_networks.size(); ++n)
        program.m_networks[size_t(n)].RegisterDevices(uses);
}

void BuildFBDWatchLists(const std::vector<MonitorDeviceEntry>& uses, FBDWatchLists& lists) {
    std::vector<std::string> tokens;
    lists.addresses.reserve(lists.addresses.size() + uses.size());
    for (const MonitorDeviceEntry& use : uses) {
        const std::string& x = use.deviceText;
        if (x.empty()) continue;
        const char letter = x[0];
        const size_t n = letter == 'C' || letter == 'T' || letter == 'D' ? DeviceTokenCount(x, tokens) : 1;
        const int32_t width = use.bitWidth;
        const int32_t size = use.itemCount;
        auto addressOf = [&](const char* prefix) { lists.addresses.push_back(prefix + x); };
        auto textOf = [&] {
            if (width == 16) lists.operandTexts.push_back(x);
            if (width == 32) lists.operandTexts.push_back("#" + x);
        };
        switch (letter) {
        case 'C':
        case 'T':
            if (n == 1) {
                if (width == 0)
                    addressOf("");
                else if (width == 16 && size == 1)
                    addressOf(";");
                else if ((width == 16 && size == 2) || (width == 32 && x[0] == 'C'))
                    addressOf("#");
            } else if (n == 2) {
                textOf();
            }
            break;
        case 'D':
            if (n == 1) {
                if (size == 1) addressOf("");
                if (size == 2) addressOf("#");
            } else if (n == 2) {
                textOf();
            }
            break;
        case 'V':
            addressOf("");
            break;
        case 'Z':
            if (width == 16) addressOf("");
            if (width == 32) addressOf("#");
            break;
        case 'K':
            textOf();
            break;
        case 'M':
        case 'S':
            AppendBitRun(use, false, lists.addresses);
            break;
        case 'X':
        case 'Y':
            AppendBitRun(use, true, lists.addresses);
            break;
        default:
            break; // W, P, I, H, E ... are not watched here
        }
    }
}

FBDWatchLists FBDProgramWatchLists(CFBDProgram& program) {
    std::vector<MonitorDeviceEntry> uses;
    CollectFBDMonitorDevices(program, uses, 0, int32_t(program.m_networks.size()) - 1);
    FBDWatchLists lists;
    BuildFBDWatchLists(uses, lists);
    return lists;
}

} // namespace qv
