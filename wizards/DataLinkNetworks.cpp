/*
 * Generates the set-up networks of a data link and checks or steps the numbers entered for it.
 * BuildDataLinkNetworks returns three networks in order: the port's format word, the station
 * registers, then the link instruction. It does no range checking; the range, step and refusal
 * functions work on the entered values, and those that take text share ReadLinkNumber, whose -1
 * marks unreadable input.
 */
#include "wizards/DataLinkNetworks.h"

#include "platform/ByteString.h"

#include <algorithm>
#include <cstdio>

namespace qv::wizards {

namespace {

// Indexed by operandKind, so the order must match the LinkOperand values.
const char* const kDataLinkOperandPrefix[] = {"K", "H", "D", "W"};

// The text as a number in the base, or -1 when it holds no digits or a
// character of another base. Long texts saturate well above every limit.
long long ReadLinkNumber(const std::string& text, int base) {
    if (text.empty()) return -1;
    long long value = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && IsHexDigit(c))
            digit = (c | 0x20) - 'a' + 10;
        if (digit < 0) return -1;
        // Capping after each digit prevents overflow: 2^40 * 16 + 15 still fits a long long.
        value = std::min(value * base + digit, 1LL << 40);
    }
    return value;
}

bool IsWordKind(int operandKind) {
    return operandKind == LinkOperandD || operandKind == LinkOperandW;
}

int RegisterKindOf(int operandKind) {
    return operandKind == LinkOperandW ? LinkRegisterW : LinkRegisterD;
}

} // namespace

WizardNetworks BuildDataLinkNetworks(const DataLinkSettings& s, int modelFamily) {
    const bool dtlk = s.form == DataLinkForm::Dtlk;
    WizardNetworks networks;
    networks.push_back({ToUpper(s.link.enableStatement),
                        false,
                        {FormatWordMove(s.link.format, s.link.portIndex, modelFamily)}});

    WizardNetwork station{ToUpper(s.condition1), false, {{{"MOV", ConstantOperand(s.station), "D8176"}}}};
    // Station 0 also loads the slave count, D8179 and D8180, and D8178 in the DTLK form alone;
    // other stations write just their number.
    if (s.station == 0) {
        station.outputs.push_back({{"MOV", ConstantOperand(s.slaveCount), "D8177"}});
        if (dtlk) station.outputs.push_back({{"MOV", ConstantOperand(s.areaMode), "D8178"}});
        station.outputs.push_back({{"MOV", ConstantOperand(s.d8179), "D8179"}});
        station.outputs.push_back({{"MOV", ConstantOperand(s.d8180), "D8180"}});
    }
    networks.push_back(station);

    const std::string port = ConstantOperand(s.link.portIndex);
    if (dtlk) {
        networks.push_back({ToUpper(s.condition2), false, {{{"DTLK", port}}}});
    } else {
        const std::string first = (s.registerKind == LinkRegisterW ? "W" : "D") +
                                  std::to_string(s.registerNumber) + s.registerIndex;
        // Keeps the prefix table index valid for an operandKind outside 0 to 3.
        const int kind = std::clamp(s.operandKind, 0, 3);
        const std::string second = kDataLinkOperandPrefix[kind] + s.operandText + s.operandIndex;
        networks.push_back({ToUpper(s.condition2),
                            false,
                            {{{"DTLK2", GeneratedOperand(first), GeneratedOperand(second), port}}}});
    }
    return networks;
}

std::pair<std::string, std::string> DataLinkAreaTexts(int station, int areaMode) {
    // Stations are spaced 64 M bits and 10 D registers apart: station 1 gives M2064~M2095 and
    // D10~D13 in mode 1, M2064~M2127 and D10~D17 in mode 2.
    const int bits = 2000 + 64 * station;
    const int words = 10 * station;
    switch (areaMode) {
    case 1:
        return {Format("M%d~M%d", bits, bits + 31), Format("D%d~D%d", words, words + 3)};
    case 2:
        return {Format("M%d~M%d", bits, bits + 63), Format("D%d~D%d", words, words + 7)};
    default:
        return {"-", Format("D%d~D%d", words, words + 3)};
    }
}

bool DataLinkRegisterInRange(int kind, long long n, const DeviceRanges& r) {
    if (kind == LinkRegisterW) return n >= r.wMin && n <= r.wMax;
    if (n < r.dMin || n > r.dMax) return false;
    // D registers form two blocks; numbers strictly between dFirstMax and dSecondMin are refused.
    return n <= r.dFirstMax || n >= r.dSecondMin;
}

bool DataLinkOperandInRange(int kind, const std::string& text, const DeviceRanges& ranges) {
    const long long value = ReadLinkNumber(text, kind == LinkOperandH ? 16 : 10);
    if (value < 0) return false;
    if (IsWordKind(kind)) return DataLinkRegisterInRange(RegisterKindOf(kind), value, ranges);
    return value >= 1 && value <= 40;
}

long long StepDataLinkRegister(int kind, long long number, int d, const DeviceRanges& r) {
    const long long e = number + d;
    if (kind == LinkRegisterW) return std::clamp<long long>(e, r.wMin, r.wMax);
    if (e < r.dMin) return r.dMin;
    if (e > r.dMax) return r.dMax;
    // A step that lands in the gap jumps to its far side. If the first block ended at 100 and the
    // second began at 200, 100 + 1 would give 200 and 200 - 1 would give 100.
    if (e > r.dFirstMax && e < r.dSecondMin) return d > 0 ? r.dSecondMin : r.dFirstMax;
    return e;
}

std::string StepDataLinkOperand(int kind, const std::string& text, int d, const DeviceRanges& ranges) {
    if (IsWordKind(kind)) {
        // Empty or unreadable text counts as 0 before the step.
        const long long value = std::max(0LL, ReadLinkNumber(text, 10));
        return std::to_string(StepDataLinkRegister(RegisterKindOf(kind), value, d, ranges));
    }
    if (kind == LinkOperandH) {
        const long long value = std::max(0LL, ReadLinkNumber(text, 16));
        // Moves by one in the direction of d, whatever its size: F goes up to 10, and 28, which is
        // decimal 40, goes no higher.
        return Format("%llX", d > 0 ? std::min(value + 1, 40LL) : std::max(value - 1, 1LL));
    }
    return std::to_string(std::clamp(std::max(0LL, ReadLinkNumber(text, 10)) + d, 1LL, 40LL));
}

int DataLinkOperandTextRefusal(int kind, const std::string& text) {
    // Empty text is accepted here although DataLinkOperandInRange refuses it. Only the characters
    // are checked, not the limits: 12A is refused as a K constant but accepted as H.
    if (text.empty()) return 0;
    return ReadLinkNumber(text, kind == LinkOperandH ? 16 : 10) < 0 ? (kind == LinkOperandH ? 62963 : 62962)
                                                                    : 0;
}

} // namespace qv::wizards
