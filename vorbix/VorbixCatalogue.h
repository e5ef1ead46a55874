#pragma once
// The conversion library's own copy of the mnemonic and operand tables.
// It is compiled from the same rows as the program's catalogue
// (core/catalogue/*.inc) and differs from it in a few rows, which are applied
// here at compile time; a change of the shared rows that no longer fits these
// differences stops the build instead of shipping a wrong table.
//
// Lookups sit on every statement, so both are indexed: mnemonics by a hash of
// their packed bytes, operand rows by instruction code.
#include "vorbix/CharClass.h"

#include "core/catalogue/InstrCatalogueCodes.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace qv::vorbix {

struct MnemonicRow {
    std::string_view mnemonic;
    int32_t code;
    int32_t kind;
    uint16_t operandCount;
    uint16_t width;
    int32_t group;
    std::string_view fncLabel;
};

struct OperandRule {
    int32_t code;
    uint16_t position;
    uint16_t reserved;
    std::string_view devices;
    int32_t operandKind;
};

inline constexpr int kMnemonicCount = 444;
inline constexpr int kOperandRuleCount = 1080;
inline constexpr int32_t kCodeLimit = 481; // instruction codes are 0-480

namespace detail {

// A broken expectation about the shared rows ends constant evaluation, so
// the build fails at the table that no longer fits.
consteval void Require(bool ok) {
    if (!ok) throw "the shared catalogue rows no longer fit the library's differences";
}

inline constexpr MnemonicRow kSharedMnemonicRows[] = {
#define QV_MNEMONIC_ROW(mn, code, kind, count, width, group, fnc) {mn, code, kind, count, width, group, fnc},
#include "core/catalogue/InstrMnemonicRows.inc"
#undef QV_MNEMONIC_ROW
};

// The library never shows operand descriptions; they are left out.
inline constexpr OperandRule kSharedOperandRows[] = {
#define QV_OPERAND_ROW(code, pos, devices, kind, desc) {code, pos, 0, devices, kind},
#include "core/catalogue/InstrOperandRows.inc"
#undef QV_OPERAND_ROW
};

static_assert(std::size(kSharedMnemonicRows) == kMnemonicCount);
static_assert(std::size(kSharedOperandRows) == kOperandRuleCount);

consteval std::array<MnemonicRow, kMnemonicCount> BuildMnemonicTable() {
    std::array<MnemonicRow, kMnemonicCount> t{};
    for (int i = 0; i < kMnemonicCount; ++i)
        t[i] = kSharedMnemonicRows[i];
    // Rows 318 and 319: the library binds AXTCTR to code 453 (function 152,
    // four operands) and AXJOG to code 454 (function 153, five operands).
    Require(t[318].mnemonic == "AXJOG" && t[318].code == 453 && t[318].operandCount == 5 &&
            t[318].fncLabel == "f152");
    Require(t[319].mnemonic == "AXTCTR" && t[319].code == 454 && t[319].operandCount == 4 &&
            t[319].fncLabel == "f153");
    t[318].mnemonic = "AXTCTR";
    t[318].operandCount = 4;
    t[319].mnemonic = "AXJOG";
    t[319].operandCount = 5;
    return t;
}

struct DeviceOrderChange {
    int32_t code;
    int32_t position; // 0: every position
    std::string_view from;
    std::string_view to;
};

// Device lists that stand in another letter order in the library's copy.
inline constexpr DeviceOrderChange kDeviceOrderChanges[] = {
    {306, 0, "D,K,H,E,W", "E,D,K,H,W"},
    {307, 0, "D,K,H,E,W", "E,D,K,H,W"},
    {308, 0, "D,K,H,E,W", "E,D,K,H,W"},
    {309, 0, "D,K,H,E,W", "E,D,K,H,W"},
    {314, 0, "D,K,H,E,W", "E,D,K,H,W"},
    {315, 0, "D,K,H,E,W", "E,D,K,H,W"},
    {316, 0, "D,K,H,E,W", "E,D,K,H,W"},
    {317, 0, "D,K,H,E,W", "E,D,K,H,W"},
    {318, 0, "D,K,H,E,W", "E,D,K,H,W"},
    {319, 0, "D,K,H,E,W", "E,D,K,H,W"},
    {320, 0, "D,K,H,E,W", "E,D,K,H,W"},
    {321, 0, "D,K,H,E,W", "E,D,K,H,W"},
    {322, 1, "K,H,D,E,W", "E,K,H,D,W"},
    {323, 1, "K,H,D,E,W", "E,K,H,D,W"},
    {328, 1, "D,E,W", "E,D,W"},
    {329, 1, "D,E,W", "E,D,W"},
    {330, 1, "D,E,W", "E,D,W"},
    {331, 1, "D,E,W", "E,D,W"},
    {332, 1, "D,E,W", "E,D,W"},
    {333, 1, "D,E,W", "E,D,W"},
    {334, 1, "D,E,W", "E,D,W"},
    {335, 1, "D,E,W", "E,D,W"},
    {336, 1, "D,E,W", "E,D,W"},
    {337, 1, "D,E,W", "E,D,W"},
    {338, 1, "D,E,W", "E,D,W"},
    {339, 1, "D,E,W", "E,D,W"},
    {340, 1, "D,E,W", "E,D,W"},
    {341, 1, "D,E,W", "E,D,W"},
    {342, 1, "D,E,W", "E,D,W"},
    {343, 1, "D,E,W", "E,D,W"},
    {420, 3, "D,V,Z,T,C,Y,M,S,W", "D,Y,M,S,V,Z,T,C,W"},
    {422, 3, "D,V,Z,T,C,Y,M,S,W", "D,Y,M,S,V,Z,T,C,W"},
    {421, 3, "D,Z,T,C,Y,M,S,W", "D,Y,M,S,Z,T,C,W"},
    {423, 3, "D,Z,T,C,Y,M,S,W", "D,Y,M,S,Z,T,C,W"},
    {424, 3, "D,V,Z,T,C,X,Y,M,S,W", "D,X,Y,M,S,V,Z,T,C,W"},
    {426, 3, "D,V,Z,T,C,X,Y,M,S,W", "D,X,Y,M,S,V,Z,T,C,W"},
    {425, 3, "D,Z,T,C,X,Y,M,S,W", "D,X,Y,M,S,Z,T,C,W"},
    {427, 3, "D,Z,T,C,X,Y,M,S,W", "D,X,Y,M,S,Z,T,C,W"},
};

// Codes whose operand rows the library keeps in another order, in the
// library's order; the block stands where the program's block stands.
inline constexpr int32_t kReorderedCodes[] = {455, 399, 400, 401, 456, 402};

consteval bool InReorderedBlock(int32_t code) {
    for (int32_t c : kReorderedCodes)
        if (c == code) return true;
    return false;
}

consteval std::array<OperandRule, kOperandRuleCount> BuildOperandTable() {
    std::array<OperandRule, kOperandRuleCount> t{};
    int out = 0;
    bool blockDone = false;
    for (int i = 0; i < kOperandRuleCount; ++i) {
        OperandRule r = kSharedOperandRows[i];
        if (InReorderedBlock(r.code)) {
            if (blockDone) continue;
            for (int32_t c : kReorderedCodes)
                for (const OperandRule& s : kSharedOperandRows)
                    if (s.code == c) t[out++] = s;
            blockDone = true;
            continue;
        }
        t[out++] = r;
    }
    Require(out == kOperandRuleCount);
    // The program's rows of 453 (five operands) and 454 (four) become the
    // library's 454 and 453, so 454 stands before 453.
    int n453 = 0, n454 = 0;
    for (OperandRule& r : t) {
        if (r.code == 453)
            r.code = 454, ++n453;
        else if (r.code == 454)
            r.code = 453, ++n454;
    }
    Require(n453 == 5 && n454 == 4);
    for (const DeviceOrderChange& c : kDeviceOrderChanges) {
        bool found = false;
        for (OperandRule& r : t) {
            if (r.code != c.code || (c.position != 0 && r.position != c.position)) continue;
            if (c.position == 0 && r.devices != c.from) continue;
            Require(r.devices == c.from && c.from.size() == c.to.size());
            r.devices = c.to;
            found = true;
        }
        Require(found);
    }
    return t;
}

// Mnemonics are at most eight bytes, so each packs into one integer key.
constexpr uint64_t PackMnemonic(std::string_view m) {
    uint64_t k = 0;
    for (char c : m)
        k = (k << 8) | uint8_t(c);
    return k;
}

constexpr uint32_t HashKey(uint64_t k) {
    return uint32_t((k * 0x9E3779B97F4A7C15ull) >> 54);
}

inline constexpr uint32_t kMnemonicSlots = 1024; // 10 bits of hash

struct MnemonicIndex {
    std::array<uint64_t, kMnemonicSlots> key{};
    std::array<int16_t, kMnemonicSlots> row{};
};

} // namespace detail

inline constexpr std::array<MnemonicRow, kMnemonicCount> VxMnemonicTable = detail::BuildMnemonicTable();
inline constexpr std::array<OperandRule, kOperandRuleCount> VxOperandTable = detail::BuildOperandTable();

namespace detail {

consteval MnemonicIndex BuildMnemonicIndex() {
    MnemonicIndex idx{};
    for (auto& r : idx.row)
        r = -1;
    for (int i = 0; i < kMnemonicCount; ++i) {
        std::string_view m = VxMnemonicTable[i].mnemonic;
        Require(!m.empty() && m.size() <= 8);
        uint64_t k = PackMnemonic(m);
        uint32_t s = HashKey(k);
        while (idx.row[s] >= 0) {
            // Mnemonics are unique, so the first match is the only match.
            Require(idx.key[s] != k);
            s = (s + 1) & (kMnemonicSlots - 1);
        }
        idx.key[s] = k;
        idx.row[s] = int16_t(i);
    }
    return idx;
}

struct OperandIndex {
    std::array<int16_t, kCodeLimit> first{};
    std::array<uint8_t, kCodeLimit> count{};
};

consteval OperandIndex BuildOperandIndex() {
    OperandIndex idx{};
    for (auto& f : idx.first)
        f = -1;
    for (int i = 0; i < kOperandRuleCount; ++i) {
        const OperandRule& r = VxOperandTable[i];
        Require(r.code >= 0 && r.code < kCodeLimit);
        if (idx.first[r.code] < 0) idx.first[r.code] = int16_t(i);
        // The rows of one code stand together, in position order from 1.
        Require(i - idx.first[r.code] == idx.count[r.code] && r.position == idx.count[r.code] + 1);
        ++idx.count[r.code];
    }
    return idx;
}

consteval std::array<uint32_t, kOperandRuleCount> BuildDeviceMasks() {
    std::array<uint32_t, kOperandRuleCount> t{};
    for (int i = 0; i < kOperandRuleCount; ++i)
        t[i] = DeviceMask(VxOperandTable[i].devices);
    return t;
}

inline constexpr MnemonicIndex kMnemonicIndex = BuildMnemonicIndex();
inline constexpr OperandIndex kOperandIndex = BuildOperandIndex();

} // namespace detail

// The device letters of each operand rule as one bit per letter A-Z.
inline constexpr std::array<uint32_t, kOperandRuleCount> VxOperandDeviceMask = detail::BuildDeviceMasks();

// Row index of the mnemonic (exact, case-sensitive) or -1.
constexpr int32_t FindMnemonic(std::string_view mnemonic) {
    if (mnemonic.empty() || mnemonic.size() > 8) return -1;
    uint64_t k = detail::PackMnemonic(mnemonic);
    for (uint32_t s = detail::HashKey(k);; s = (s + 1) & (detail::kMnemonicSlots - 1)) {
        int16_t r = detail::kMnemonicIndex.row[s];
        if (r < 0) return -1;
        // Keys pack at most eight bytes; the length check keeps a leading
        // NUL-free text of another length from matching.
        if (detail::kMnemonicIndex.key[s] == k && VxMnemonicTable[r].mnemonic.size() == mnemonic.size())
            return r;
    }
}

// Row index of the operand rule of (code, 1-based position), or -1.
constexpr int32_t FindOperandRule(int32_t code, int32_t position) {
    if (code < 0 || code >= kCodeLimit) return -1;
    int32_t first = detail::kOperandIndex.first[code];
    if (first < 0 || position < 1 || position > detail::kOperandIndex.count[code]) return -1;
    return first + position - 1;
}

} // namespace qv::vorbix
