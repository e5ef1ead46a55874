#pragma once
// The library's model exclusion lists: the mnemonics that a model series
// does not offer. Modes 0 and 1 use the base list, 2 QH, 3 VB8, 4 MV200 and
// 5 MV300; any other mode value consults no list. Only the mnemonic text is
// compared; the function number documents the entry.
#include "core/catalogue/ExcludedInstructionLists.h"
#include "vorbix/VorbixCatalogue.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace qv::vorbix {

using ExclusionEntry = catalogue::ExcludedInstruction;

namespace detail {
using catalogue::Concat;
using catalogue::ExclusionList;
using catalogue::Slice;

// Entries only the library's lists hold.
inline constexpr ExclusionList<2> kInterruptRegisterEntries{{{"ICIR", 96}, {"IRGR", 97}}};
inline constexpr ExclusionList<2> kBalanceEntries{{{"DBALI", 214}, {"DBALA", 215}}};
inline constexpr ExclusionList<38> kVB8PulseCompareEntries{{
    {"LDP=", 224},   {"DLDP=", 224},   {"LDP<>", 228},  {"DLDP<>", 228},  {"LDP>", 225},   {"DLDP>", 225},
    {"LDP<=", 229},  {"DLDP<=", 229},  {"LDP<", 226},   {"DLDP<", 226},   {"LDP>=", 230},  {"DLDP>=", 230},
    {"ICIR", 96},    {"IRGR", 97},     {"ANDP=", 232},  {"DANDP=", 232},  {"ANDP<>", 236}, {"DANDP<>", 236},
    {"ORP=", 240},   {"DORP=", 240},   {"ORP<>", 244},  {"DORP<>", 244},  {"ANDP>", 233},  {"DANDP>", 233},
    {"ANDP<=", 237}, {"DANDP<=", 237}, {"ORP>", 241},   {"DORP>", 241},   {"ORP<=", 245},  {"DORP<=", 245},
    {"ANDP<", 234},  {"DANDP<", 234},  {"ANDP>=", 238}, {"DANDP>=", 238}, {"ORP<", 242},   {"DORP<", 242},
    {"ORP>=", 246},  {"DORP>=", 246},
}};

// The program's list with ICIR and IRGR after MRGW (at 'afterMrgw') and the
// balance entries at the end.
template <size_t AfterMrgw, size_t N> constexpr auto WithLibraryEntries(const ExclusionList<N>& list) {
    return Concat(
        Concat(Concat(Slice<0, AfterMrgw>(list), kInterruptRegisterEntries), Slice<AfterMrgw, N>(list)),
        kBalanceEntries);
}

inline constexpr size_t kQHAfterMrgw =
    catalogue::kQHOwnList.size() + catalogue::kBaseSTOREP - catalogue::kBaseCOIW;
} // namespace detail

// The library's lists: the program's, with the entries of its own.
inline constexpr auto kExcludedBase =
    detail::WithLibraryEntries<catalogue::kBaseSTOREP>(catalogue::kBaseList);
inline constexpr auto kExcludedQH = detail::WithLibraryEntries<detail::kQHAfterMrgw>(catalogue::kQHList);
inline constexpr auto kExcludedVB8 = detail::Concat(
    detail::Concat(catalogue::kVB8List, detail::kBalanceEntries), detail::kVB8PulseCompareEntries);
inline constexpr auto kExcludedMV200 = detail::Concat(catalogue::kMV200List, detail::kBalanceEntries);
inline constexpr auto kExcludedMV300 = catalogue::kMV300List;

static_assert(std::size(kExcludedBase) == 35 && std::size(kExcludedQH) == 70 &&
              std::size(kExcludedVB8) == 63 && std::size(kExcludedMV200) == 17 &&
              std::size(kExcludedMV300) == 9);

// The list a mode consults; empty for mode values outside 0-5.
constexpr std::span<const ExclusionEntry> ExclusionListOf(int32_t mode) {
    switch (mode) {
    case 0:
    case 1:
        return kExcludedBase;
    case 2:
        return kExcludedQH;
    case 3:
        return kExcludedVB8;
    case 4:
        return kExcludedMV200;
    case 5:
        return kExcludedMV300;
    default:
        return {};
    }
}

// Index of the mnemonic in the mode's list (first match, exact), or -1.
constexpr int32_t LookupExcluded(int32_t mode, std::string_view mnemonic) {
    std::span<const ExclusionEntry> list = ExclusionListOf(mode);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].mnemonic == mnemonic) return int32_t(i);
    return -1;
}

namespace detail {

// Bit m set when catalogue row r is excluded in mode m (0-5): the lookup on
// every statement becomes one table read.
consteval std::array<uint8_t, kMnemonicCount> BuildRowExclusions() {
    std::array<uint8_t, kMnemonicCount> t{};
    for (int32_t mode = 0; mode <= 5; ++mode)
        for (const ExclusionEntry& e : ExclusionListOf(mode)) {
            int32_t r = FindMnemonic(e.mnemonic);
            if (r >= 0) t[r] = uint8_t(t[r] | (1u << mode));
        }
    return t;
}

inline constexpr std::array<uint8_t, kMnemonicCount> kRowExclusions = BuildRowExclusions();

} // namespace detail

// Whether the mnemonic field is excluded in the mode; row is its catalogue
// row or -1 when it is in no row.
constexpr bool IsExcluded(int32_t mode, int32_t row, std::string_view mnemonic) {
    if (row >= 0) return mode >= 0 && mode <= 5 && (detail::kRowExclusions[row] >> mode) & 1;
    return LookupExcluded(mode, mnemonic) >= 0;
}

} // namespace qv::vorbix
