#pragma once
// The library's model exclusion lists: the mnemonics that a model series
// does not offer. Modes 0 and 1 use the base list, 2 QH, 3 VB8, 4 MV200 and
// 5 MV300; any other mode value consults no list. Only the mnemonic text is
// compared; the function number documents the entry.
#include "vorbix/VorbixCatalogue.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace qv::vorbix {

struct ExclusionEntry {
    std::string_view mnemonic;
    int32_t fnc;
};

inline constexpr ExclusionEntry kExcludedBase[] = {
    {"FROM", 78},   {"DFROM", 78},  {"FROMP", 78},  {"DFROMP", 78}, {"TO", 79},      {"DTO", 79},
    {"TOP", 79},    {"DTOP", 79},   {"COIW", 90},   {"MCIR", 91},   {"MCIW", 92},    {"REGW", 93},
    {"MRGR", 94},   {"MRGW", 95},   {"ICIR", 96},   {"IRGR", 97},   {"STOREP", 100}, {"LOAD", 101},
    {"LOADP", 101}, {"DPTPO", 204}, {"DCLLM", 205}, {"DVSPO", 206}, {"DICF", 207},   {"DPPMI", 200},
    {"DPPMA", 201}, {"CSFO", 208},  {"SLCH", 209},  {"DCWI", 202},  {"DCWA", 203},   {"DLINI", 210},
    {"DLINA", 211}, {"DCIMI", 212}, {"DCIMA", 213}, {"DBALI", 214}, {"DBALA", 215},
};

inline constexpr ExclusionEntry kExcludedQH[] = {
    {"PLSY", 57},   {"DPLSY", 57},  {"PWM", 58},    {"PLSR", 59},    {"DPLSR", 59},  {"FROM", 78},
    {"DFROM", 78},  {"FROMP", 78},  {"DFROMP", 78}, {"TO", 79},      {"DTO", 79},    {"TOP", 79},
    {"DTOP", 79},   {"VRRD", 85},   {"VRRDP", 85},  {"VRSC", 86},    {"VRSCP", 86},  {"EPSC", 89},
    {"EPSCP", 89},  {"ZRN", 156},   {"DZRN", 156},  {"PLSV", 157},   {"DPLSV", 157}, {"DRVI", 158},
    {"DDRVI", 158}, {"DRVA", 159},  {"DDRVA", 159}, {"TCMP", 160},   {"TCMPP", 160}, {"TZCP", 161},
    {"TZCPP", 161}, {"TADD", 162},  {"TADDP", 162}, {"TSUB", 163},   {"TSUBP", 163}, {"TRD", 166},
    {"TRDP", 166},  {"TWR", 167},   {"TWRP", 167},  {"DTLK", 190},   {"RMIO", 191},  {"TEXT", 192},
    {"TEXTP", 192}, {"COIW", 90},   {"MCIR", 91},   {"MCIW", 92},    {"REGW", 93},   {"MRGR", 94},
    {"MRGW", 95},   {"ICIR", 96},   {"IRGR", 97},   {"STOREP", 100}, {"LOAD", 101},  {"LOADP", 101},
    {"DPTPO", 204}, {"DCLLM", 205}, {"DVSPO", 206}, {"DICF", 207},   {"DPPMI", 200}, {"DPPMA", 201},
    {"CSFO", 208},  {"SLCH", 209},  {"DCWI", 202},  {"DCWA", 203},   {"DLINI", 210}, {"DLINA", 211},
    {"DCIMI", 212}, {"DCIMA", 213}, {"DBALI", 214}, {"DBALA", 215},
};

inline constexpr ExclusionEntry kExcludedVB8[] = {
    {"VRRD", 85},     {"VRRDP", 85},   {"VRSC", 86},     {"VRSCP", 86},   {"EPSC", 89},     {"EPSCP", 89},
    {"DTLK", 190},    {"TEXT", 192},   {"TEXTP", 192},   {"DPTPO", 204},  {"DCLLM", 205},   {"DVSPO", 206},
    {"DICF", 207},    {"DPPMI", 200},  {"DPPMA", 201},   {"CSFO", 208},   {"SLCH", 209},    {"DCWI", 202},
    {"DCWA", 203},    {"DLINI", 210},  {"DLINA", 211},   {"DCIMI", 212},  {"DCIMA", 213},   {"DBALI", 214},
    {"DBALA", 215},   {"LDP=", 224},   {"DLDP=", 224},   {"LDP<>", 228},  {"DLDP<>", 228},  {"LDP>", 225},
    {"DLDP>", 225},   {"LDP<=", 229},  {"DLDP<=", 229},  {"LDP<", 226},   {"DLDP<", 226},   {"LDP>=", 230},
    {"DLDP>=", 230},  {"ICIR", 96},    {"IRGR", 97},     {"ANDP=", 232},  {"DANDP=", 232},  {"ANDP<>", 236},
    {"DANDP<>", 236}, {"ORP=", 240},   {"DORP=", 240},   {"ORP<>", 244},  {"DORP<>", 244},  {"ANDP>", 233},
    {"DANDP>", 233},  {"ANDP<=", 237}, {"DANDP<=", 237}, {"ORP>", 241},   {"DORP>", 241},   {"ORP<=", 245},
    {"DORP<=", 245},  {"ANDP<", 234},  {"DANDP<", 234},  {"ANDP>=", 238}, {"DANDP>=", 238}, {"ORP<", 242},
    {"DORP<", 242},   {"ORP>=", 246},  {"DORP>=", 246},
};

inline constexpr ExclusionEntry kExcludedMV200[] = {
    {"VRRD", 85},   {"VRRDP", 85},  {"VRSC", 86},   {"VRSCP", 86},  {"EPSC", 89},   {"EPSCP", 89},
    {"DTLK", 190},  {"TEXT", 192},  {"TEXTP", 192}, {"DCWI", 202},  {"DCWA", 203},  {"DLINI", 210},
    {"DLINA", 211}, {"DCIMI", 212}, {"DCIMA", 213}, {"DBALI", 214}, {"DBALA", 215},
};

inline constexpr ExclusionEntry kExcludedMV300[] = {
    {"VRRD", 85},  {"VRRDP", 85}, {"VRSC", 86},  {"VRSCP", 86},  {"EPSC", 89},
    {"EPSCP", 89}, {"DTLK", 190}, {"TEXT", 192}, {"TEXTP", 192},
};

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
