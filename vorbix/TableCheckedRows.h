#pragma once
// The catalogue rows whose decoded statements are checked by table: the
// encoder reads their statements the plain way (every operand against its
// rule, the instruction's limits, then the operands' coding), so what it
// would say follows from the rows and the decoded operands. Basic
// instructions, ASC, DHSCR and OUT read their statements in their own ways
// and are checked by encoding their text.
#include "vorbix/BasicEncoder.h"
#include "vorbix/DecodedOperand.h"
#include "vorbix/FncForms.h"
#include "vorbix/StatementEncoder.h"
#include "vorbix/VorbixCatalogue.h"

#include <array>
#include <cstdint>

namespace qv::vorbix {

namespace detail {

consteval bool ReadThePlainWay(int32_t row) {
    const MnemonicRow& r = VxMnemonicTable[size_t(row)];
    if (IsBasicCode(r.code) || r.code == kCodeAsc || r.code == kCodeDhscr || r.code == kCodeOut ||
        r.code == kCodeOutI || r.operandCount > kMaxDecodedOperands)
        return false;
    const bool compact = IsCompareCode(r.code) || IsMoveCode(r.code);
    // A comparison or move whose compact form does not apply falls back to
    // the function form; with word operands both forms accept the same.
    if (compact && kRowFncForm[size_t(row)].fnc < 0) return false;
    for (int32_t p = 1; p <= r.operandCount; ++p) {
        const int32_t rule = FindOperandRule(r.code, p);
        if (rule < 0) return false;
        const int32_t kind = VxOperandTable[size_t(rule)].operandKind;
        if (compact && kind != OperandKind::Word16 && kind != OperandKind::Word32) return false;
    }
    return true;
}

struct TableCheckedRowIndex {
    std::array<bool, kMnemonicCount> plain{};
    // By function number, 32-bit flag and pulse flag.
    std::array<int16_t, kFncDecodeCount * 4> fncForm{};
};

consteval TableCheckedRowIndex BuildTableCheckedRows() {
    TableCheckedRowIndex t{};
    for (auto& r : t.fncForm)
        r = -1;
    for (int32_t i = 0; i < kMnemonicCount; ++i) {
        t.plain[size_t(i)] = ReadThePlainWay(i);
        const FncForm& f = kRowFncForm[size_t(i)];
        if (f.fnc >= 0 && t.plain[size_t(i)])
            t.fncForm[size_t(f.fnc * 4 + (f.is32 ? 2 : 0) + (f.pulse ? 1 : 0))] = int16_t(i);
    }
    return t;
}

inline constexpr TableCheckedRowIndex kTableCheckedRows = BuildTableCheckedRows();

} // namespace detail

// The row, when its statements are checked by table; else -1.
constexpr int32_t TableCheckedRow(int32_t row) {
    return row >= 0 && detail::kTableCheckedRows.plain[size_t(row)] ? row : -1;
}

// The table-checked row whose function form has this first word's function
// number and flags, or -1.
constexpr int32_t TableCheckedFncRow(uint32_t fnc, bool is32, bool pulse) {
    return fnc < uint32_t(kFncDecodeCount)
               ? detail::kTableCheckedRows.fncForm[size_t(fnc * 4 + (is32 ? 2 : 0) + (pulse ? 1 : 0))]
               : -1;
}

} // namespace qv::vorbix
