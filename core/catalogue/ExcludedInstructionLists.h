#pragma once
// The lists of mnemonics that a model family does not offer, as the program
// holds them. Header-only constant data: the program's lookups and the
// conversion library's longer lists are both built from these rows, so that
// every entry is written once. Only the mnemonic is ever compared; the
// function number documents the entry.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qv::catalogue {

struct ExcludedInstruction {
    std::string_view mnemonic;
    int32_t fnc;
};

template <size_t N> using ExclusionList = std::array<ExcludedInstruction, N>;

template <size_t From, size_t To, size_t N>
constexpr ExclusionList<To - From> Slice(const ExclusionList<N>& list) {
    static_assert(From <= To && To <= N);
    ExclusionList<To - From> out{};
    for (size_t i = From; i < To; ++i)
        out[i - From] = list[i];
    return out;
}

template <size_t A, size_t B>
constexpr ExclusionList<A + B> Concat(const ExclusionList<A>& a, const ExclusionList<B>& b) {
    ExclusionList<A + B> out{};
    for (size_t i = 0; i < A; ++i)
        out[i] = a[i];
    for (size_t i = 0; i < B; ++i)
        out[A + i] = b[i];
    return out;
}

inline constexpr ExclusionList<31> kBaseList{{
    {"FROM", 78},   {"DFROM", 78},  {"FROMP", 78},   {"DFROMP", 78}, {"TO", 79},     {"DTO", 79},
    {"TOP", 79},    {"DTOP", 79},   {"COIW", 90},    {"MCIR", 91},   {"MCIW", 92},   {"REGW", 93},
    {"MRGR", 94},   {"MRGW", 95},   {"STOREP", 100}, {"LOAD", 101},  {"LOADP", 101}, {"DPTPO", 204},
    {"DCLLM", 205}, {"DVSPO", 206}, {"DICF", 207},   {"DPPMI", 200}, {"DPPMA", 201}, {"CSFO", 208},
    {"SLCH", 209},  {"DCWI", 202},  {"DCWA", 203},   {"DLINI", 210}, {"DLINA", 211}, {"DCIMI", 212},
    {"DCIMA", 213},
}};

// Positions in the base list where the other lists take their runs from.
inline constexpr size_t kBaseCOIW = 8, kBaseSTOREP = 14, kBaseDPTPO = 17, kBaseDCWI = 25;

// The QH family's own entries; its list goes on with the base list from COIW.
inline constexpr ExclusionList<43> kQHOwnList{{
    {"PLSY", 57},   {"DPLSY", 57}, {"PWM", 58},    {"PLSR", 59},  {"DPLSR", 59},  {"FROM", 78},
    {"DFROM", 78},  {"FROMP", 78}, {"DFROMP", 78}, {"TO", 79},    {"DTO", 79},    {"TOP", 79},
    {"DTOP", 79},   {"VRRD", 85},  {"VRRDP", 85},  {"VRSC", 86},  {"VRSCP", 86},  {"EPSC", 89},
    {"EPSCP", 89},  {"ZRN", 156},  {"DZRN", 156},  {"PLSV", 157}, {"DPLSV", 157}, {"DRVI", 158},
    {"DDRVI", 158}, {"DRVA", 159}, {"DDRVA", 159}, {"TCMP", 160}, {"TCMPP", 160}, {"TZCP", 161},
    {"TZCPP", 161}, {"TADD", 162}, {"TADDP", 162}, {"TSUB", 163}, {"TSUBP", 163}, {"TRD", 166},
    {"TRDP", 166},  {"TWR", 167},  {"TWRP", 167},  {"DTLK", 190}, {"RMIO", 191},  {"TEXT", 192},
    {"TEXTP", 192},
}};

inline constexpr ExclusionList<9> kMV300List{{
    {"VRRD", 85},
    {"VRRDP", 85},
    {"VRSC", 86},
    {"VRSCP", 86},
    {"EPSC", 89},
    {"EPSCP", 89},
    {"DTLK", 190},
    {"TEXT", 192},
    {"TEXTP", 192},
}};

inline constexpr auto kQHList = Concat(kQHOwnList, Slice<kBaseCOIW, 31>(kBaseList));
inline constexpr auto kVB8OnlyList = Slice<0, 17>(kBaseList);
inline constexpr auto kVB8List = Concat(kMV300List, Slice<kBaseDPTPO, 31>(kBaseList));
inline constexpr auto kMV200List = Concat(kMV300List, Slice<kBaseDCWI, 31>(kBaseList));
static_assert(kQHList.size() == 66 && kVB8OnlyList.size() == 17 && kVB8List.size() == 23 &&
              kMV200List.size() == 15);

} // namespace qv::catalogue
