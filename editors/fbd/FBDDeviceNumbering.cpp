// Numbering new device blocks and labels from the device-use tables.
#include "editors/fbd/FBDDeviceNumbering.h"
#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace qv {
namespace {

using NumberRange = std::pair<int32_t, int32_t>;

// The ranges searched for a free number, in order, by family.
std::vector<NumberRange> NumberingRanges(int32_t typeCode, int32_t family, const DeviceRanges& r) {
    // Families 2 and 3 get fixed, mostly split ranges and families 4 and 5 take theirs from r.
    // Every other family gets one fixed range per type.
    const bool small = family == 2 || family == 3;
    const bool ranged = family == 4 || family == 5;
    switch (typeCode) {
    case ElementType::M:
        // Order matters: TakeNextDeviceText uses up the first range before it looks at the second.
        if (ranged) return {{r.mMin, r.mFirstMax}, {r.mSecondMin, r.mMax}};
        if (small) return {{0, 1535}, {8000, 8511}};
        return {{0, 8511}};
    case ElementType::S:
        if (ranged) return {{r.sMin, r.sMax}};
        return {{0, small ? 1023 : 4095}};
    case ElementType::T:
        if (ranged) return {{r.tMin, r.tSecondMax}};
        if (small) return {{0, 39}, {196, 255}};
        return {{0, 511}};
    case ElementType::C:
        if (ranged) return {{r.cMin, r.cMax}};
        if (small) return {{0, 99}, {220, 255}};
        return {{0, 255}};
    case ElementType::ILabel:
        return {{0, 899}};
    default:
        // X, Y and P end up here, so their range is the same for every family.
        return {{0, 255}};
    }
}

char DeviceLetter(int32_t typeCode) {
    switch (typeCode) {
    case ElementType::X:
        return 'X';
    case ElementType::Y:
        return 'Y';
    case ElementType::M:
        return 'M';
    case ElementType::S:
        return 'S';
    case ElementType::T:
        return 'T';
    case ElementType::C:
        return 'C';
    case ElementType::PLabel:
        return 'P';
    case ElementType::ILabel:
        return 'I';
    default:
        // No letter: TakeNextDeviceText then returns an empty text and counts nothing.
        return 0;
    }
}

bool IsOctalDeviceType(int32_t typeCode) {
    return typeCode == ElementType::X || typeCode == ElementType::Y;
}

} // namespace

int32_t* DeviceUsageTable(CFBDProgram& program, int32_t typeCode, int32_t& size) {
    // The pointer leads into the program's own table, so a counter changed through it changes the
    // program.
    auto pick = [&size](auto& table) {
        size = int32_t(table.size());
        return table.data();
    };
    switch (typeCode) {
    case ElementType::X:
        return pick(program.m_xUsage);
    case ElementType::Y:
        return pick(program.m_yUsage);
    case ElementType::M:
        return pick(program.m_mUsage);
    case ElementType::S:
        return pick(program.m_sUsage);
    case ElementType::T:
        return pick(program.m_tUsage);
    case ElementType::C:
        return pick(program.m_cUsage);
    case ElementType::PLabel:
        return pick(program.m_pUsage);
    case ElementType::ILabel:
        return pick(program.m_iUsage);
    default:
        size = 0;
        return nullptr;
    }
}

int32_t DeviceTextNumber(int32_t typeCode, const std::string& deviceText) {
    const int32_t base = IsOctalDeviceType(typeCode) ? 8 : 10;
    int64_t value = 0;
    // Starts behind the letter, which is not checked here.
    size_t i = 1;
    for (; i < deviceText.size(); ++i) {
        const int32_t digit = deviceText[i] - '0';
        // A digit outside the base ends the run: X17 gives 15, but X18 stops at the 8 and gives 1.
        if (digit < 0 || digit >= base) break;
        value = value * base + digit;
        // Testing after each digit keeps the 64-bit value from overflowing however long the text
        // is.
        if (value > 0x7FFFFFFF) return -1;
    }
    return i > 1 ? int32_t(value) : -1;
}

void CountElementDevice(CFBDProgram& program, const CElement& element, int32_t delta) {
    int32_t size = 0;
    int32_t* table = DeviceUsageTable(program, element.m_typeCode, size);
    if (!table) return;
    const int32_t number = DeviceTextNumber(element.m_typeCode, element.GetPlainMnemonic());
    // Counters are not held at zero, and only a counter of exactly 0 marks a free number. Every -1
    // therefore has to match an earlier +1 for the same device text.
    if (number >= 0 && number < size) table[number] += delta;
}

std::string TakeNextDeviceText(CFBDProgram& program, int32_t typeCode, int32_t family,
                               const DeviceRanges& ranges) {
    // The number handed out is counted here already; calling CountElementDevice for the new block
    // as well would count it twice.
    int32_t size = 0;
    int32_t* table = DeviceUsageTable(program, typeCode, size);
    const char letter = DeviceLetter(typeCode);
    if (!table || !letter) return {};
    const std::vector<NumberRange> searched = NumberingRanges(typeCode, family, ranges);
    // NumberingRanges gives at least one range for every type, so back() is valid. With family 2
    // and type T, T196 follows once 0 to 39 are in use, and T255 is repeated when both ranges are
    // full.
    int32_t number = searched.back().second;
    bool found = false;
    for (const auto& [first, last] : searched) {
        // The ranges may come from the model, so both ends are held inside the table before it is
        // indexed.
        for (int32_t n = std::max(first, 0); n <= last && n < size && !found; ++n)
            if (table[n] == 0) {
                number = n;
                found = true;
            }
        if (found) break;
    }
    // A full table gives the last number; one outside the table is not counted.
    if (number >= 0 && number < size) ++table[number];
    char text[24];
    // Written in the base that DeviceTextNumber reads: number 8 becomes X010, which reads back as
    // 8.
    if (IsOctalDeviceType(typeCode))
        std::snprintf(text, sizeof text, "%c%03o", letter, unsigned(number));
    else if (typeCode == ElementType::ILabel)
        std::snprintf(text, sizeof text, "%c%03d", letter, number);
    else
        std::snprintf(text, sizeof text, "%c%d", letter, number);
    return text;
}

} // namespace qv
