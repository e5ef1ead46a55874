#pragma once
// The function-instruction form of every catalogue row: function number and
// the pulse and 32-bit flags of its first word, found by matching the row's
// mnemonic against the decoder's names of its function number. A row whose
// mnemonic the decoder would not write back stops the build.
#include "vorbix/FncDecodeTable.h"
#include "vorbix/VorbixCatalogue.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace qv::vorbix {

struct FncForm {
    int16_t fnc = -1; // -1: the row has no function form
    bool pulse = false;
    bool is32 = false;
};

// The pulse form of a name: "P" before the relation sign of a comparison
// (LD= becomes LDP=), else "P" appended.
constexpr bool IsPulseNameOf(std::string_view mnemonic, std::string_view name) {
    if (name == "NULL" || mnemonic.size() != name.size() + 1) return false;
    size_t sign = name.find_first_of("=<>");
    if (sign == std::string_view::npos) sign = name.size();
    return mnemonic.substr(0, sign) == name.substr(0, sign) && mnemonic[sign] == 'P' &&
           mnemonic.substr(sign + 1) == name.substr(sign);
}

constexpr uint16_t MakeFncWord(int32_t fnc, bool pulse, bool is32) {
    return uint16_t(0xA000 + 4 * fnc + (pulse ? 0x1000 : 0) + (is32 ? 2 : 0));
}

namespace detail {

consteval int32_t FncNumberOfRow(const MnemonicRow& r) {
    if (r.mnemonic == "MBUS") return 87; // its label is empty
    if (r.fncLabel.size() < 2 || r.fncLabel[0] != 'f') return -1;
    int32_t n = 0;
    for (char c : r.fncLabel.substr(1)) {
        Require(c >= '0' && c <= '9');
        n = n * 10 + (c - '0');
    }
    return n;
}

consteval std::array<FncForm, kMnemonicCount> BuildFncForms() {
    std::array<FncForm, kMnemonicCount> t{};
    for (int i = 0; i < kMnemonicCount; ++i) {
        const MnemonicRow& r = VxMnemonicTable[i];
        int32_t fnc = FncNumberOfRow(r);
        if (fnc < 0) continue;
        Require(fnc < kFncDecodeCount);
        const FncDecodeRow& d = FncDecodeTable[fnc];
        FncForm f{int16_t(fnc), false, false};
        if (r.mnemonic == d.name16)
            f = {int16_t(fnc), false, false};
        else if (r.mnemonic == d.name32)
            f = {int16_t(fnc), false, true};
        else if (IsPulseNameOf(r.mnemonic, d.name16))
            f = {int16_t(fnc), true, false};
        else if (IsPulseNameOf(r.mnemonic, d.name32))
            f = {int16_t(fnc), true, true};
        else
            Require(false);
        // The catalogue's 32-bit rows are exactly the decoder's 32-bit names.
        Require(!(r.width == 1) || f.is32);
        // The decoder reads as many operands as its table gives.
        Require(r.operandCount == d.operandCount || r.mnemonic == "ASC");
        t[i] = f;
    }
    return t;
}

} // namespace detail

inline constexpr std::array<FncForm, kMnemonicCount> kRowFncForm = detail::BuildFncForms();

} // namespace qv::vorbix
