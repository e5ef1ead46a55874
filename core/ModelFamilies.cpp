/*
 * Maps numeric model codes to families and looks up mnemonics in each family's exclusion list. The
 * range and code tests return 1 or 0, and ModelModeOf asks them in turn to pick one mode. The
 * lookups scan constant lists assembled at compile time and return a position or -1. Nothing here
 * keeps mutable state, so calls can come in any order, but the caller has to choose the lookup
 * that fits the mode.
 */
#include "core/ModelFamilies.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace qv {

namespace {

// Both bounds count, so a single code is written as a pair with equal ends, such as {0x1064,
// 0x1064}.
bool InRanges(int32_t code, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    for (auto [lo, hi] : ranges)
        if (code >= lo && code <= hi) return true;
    return false;
}

// Compares the whole mnemonic, case included, and stops at the first match. The result is a
// position in the given list, not the function number, and 0 is a hit: FROM gives 0 in the base
// list, so test against -1.
template <size_t N>
int32_t Lookup(const std::array<ExcludedInstruction, N>& list, std::string_view mnemonic) {
    for (size_t i = 0; i < N; ++i)
        if (mnemonic == list[i].mnemonic) return int32_t(i);
    return -1;
}

constexpr std::array<ExcludedInstruction, 31> kBaseList{{
    {"FROM", 78},   {"DFROM", 78},  {"FROMP", 78},   {"DFROMP", 78}, {"TO", 79},     {"DTO", 79},
    {"TOP", 79},    {"DTOP", 79},   {"COIW", 90},    {"MCIR", 91},   {"MCIW", 92},   {"REGW", 93},
    {"MRGR", 94},   {"MRGW", 95},   {"STOREP", 100}, {"LOAD", 101},  {"LOADP", 101}, {"DPTPO", 204},
    {"DCLLM", 205}, {"DVSPO", 206}, {"DICF", 207},   {"DPPMI", 200}, {"DPPMA", 201}, {"CSFO", 208},
    {"SLCH", 209},  {"DCWI", 202},  {"DCWA", 203},   {"DLINI", 210}, {"DLINA", 211}, {"DCIMI", 212},
    {"DCIMA", 213},
}};

// Lists are built from shared runs so that an entry is written once: the QH
// list ends with the base list from COIW on, the VB8-only list is the base
// list's head, and the VB8 and MV200 lists extend the MV300 list with base
// entries.
template <size_t From, size_t To, size_t N>
constexpr std::array<ExcludedInstruction, To - From> Slice(const std::array<ExcludedInstruction, N>& list) {
    static_assert(From <= To && To <= N);
    std::array<ExcludedInstruction, To - From> out{};
    for (size_t i = From; i < To; ++i)
        out[i - From] = list[i];
    return out;
}

template <size_t A, size_t B>
constexpr std::array<ExcludedInstruction, A + B> Concat(const std::array<ExcludedInstruction, A>& a,
                                                        const std::array<ExcludedInstruction, B>& b) {
    std::array<ExcludedInstruction, A + B> out{};
    for (size_t i = 0; i < A; ++i)
        out[i] = a[i];
    for (size_t i = 0; i < B; ++i)
        out[A + i] = b[i];
    return out;
}

// Positions of the named mnemonics in kBaseList; inserting or moving a row ahead of them means
// updating these numbers.
constexpr size_t kBaseCOIW = 8, kBaseDPTPO = 17, kBaseDCWI = 25;

constexpr std::array<ExcludedInstruction, 43> kQHOwnList{{
    {"PLSY", 57},   {"DPLSY", 57}, {"PWM", 58},    {"PLSR", 59},  {"DPLSR", 59},  {"FROM", 78},
    {"DFROM", 78},  {"FROMP", 78}, {"DFROMP", 78}, {"TO", 79},    {"DTO", 79},    {"TOP", 79},
    {"DTOP", 79},   {"VRRD", 85},  {"VRRDP", 85},  {"VRSC", 86},  {"VRSCP", 86},  {"EPSC", 89},
    {"EPSCP", 89},  {"ZRN", 156},  {"DZRN", 156},  {"PLSV", 157}, {"DPLSV", 157}, {"DRVI", 158},
    {"DDRVI", 158}, {"DRVA", 159}, {"DDRVA", 159}, {"TCMP", 160}, {"TCMPP", 160}, {"TZCP", 161},
    {"TZCPP", 161}, {"TADD", 162}, {"TADDP", 162}, {"TSUB", 163}, {"TSUBP", 163}, {"TRD", 166},
    {"TRDP", 166},  {"TWR", 167},  {"TWRP", 167},  {"DTLK", 190}, {"RMIO", 191},  {"TEXT", 192},
    {"TEXTP", 192},
}};

constexpr std::array<ExcludedInstruction, 9> kMV300List{{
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

// The 43 own rows plus base rows 8 to 30 make 66. The end bound 31 is written out, so a row
// appended to kBaseList joins the lists sliced up to it only when the bound is raised too.
constexpr auto kQHList = Concat(kQHOwnList, Slice<kBaseCOIW, 31>(kBaseList));
constexpr auto kVB8OnlyList = Slice<0, 17>(kBaseList);
constexpr auto kVB8List = Concat(kMV300List, Slice<kBaseDPTPO, 31>(kBaseList));
constexpr auto kMV200List = Concat(kMV300List, Slice<kBaseDCWI, 31>(kBaseList));
static_assert(kQHList.size() == 66 && kVB8List.size() == 23 && kMV200List.size() == 15);

} // namespace

int32_t IsModelQH(int32_t c) {
    return c == 0x01 || c == 0x41 || c == 0x51 || c == 0x81 || c == 0xC1;
}

int32_t IsModelVB8(int32_t c) {
    return InRanges(c, {{0x1000, 0x1003},
                        {0x1011, 0x1013},
                        {0x1019, 0x101B},
                        {0x1020, 0x1023},
                        {0x1032, 0x1033},
                        {0x1039, 0x103B}});
}

int32_t IsModelMV200(int32_t c) {
    return InRanges(c, {{0x1064, 0x1064},
                        {0x1101, 0x1101},
                        {0x1103, 0x1105},
                        {0x1111, 0x1111},
                        {0x1113, 0x1115},
                        {0x1119, 0x1119},
                        {0x111B, 0x111D},
                        {0x1121, 0x1121},
                        {0x1123, 0x1125},
                        {0x1131, 0x1131},
                        {0x1133, 0x1135},
                        {0x1139, 0x1139},
                        {0x113B, 0x113D}});
}

// Same pattern as the MV200 ranges from 0x1101 on, shifted up by 0x100.
int32_t IsModelMV300(int32_t c) {
    return InRanges(c, {{0x1201, 0x1201},
                        {0x1203, 0x1205},
                        {0x1211, 0x1211},
                        {0x1213, 0x1215},
                        {0x1219, 0x1219},
                        {0x121B, 0x121D},
                        {0x1221, 0x1221},
                        {0x1223, 0x1225},
                        {0x1231, 0x1231},
                        {0x1233, 0x1235},
                        {0x1239, 0x1239},
                        {0x123B, 0x123D}});
}

int32_t IsModel7319(int32_t) {
    return 0;
}

// Each range is the matching VB8 range without its highest code: 0x1003 is VB8 but gives 0 here.
// Keep the two tables in step.
int32_t IsModelWithoutExpansion(int32_t c) {
    return InRanges(c, {{0x1000, 0x1002},
                        {0x1011, 0x1012},
                        {0x1019, 0x101A},
                        {0x1020, 0x1022},
                        {0x1032, 0x1032},
                        {0x1039, 0x103A}});
}

// The families share no code, so the order of the tests does not affect the result. A code in none
// of them, such as 0x1102, falls through to Base.
int32_t ModelModeOf(int32_t c) {
    if (IsModelQH(c)) return ModelMode::QH;
    if (IsModelVB8(c)) return ModelMode::VB8;
    if (IsModelMV200(c)) return ModelMode::MV200;
    if (IsModelMV300(c)) return ModelMode::MV300;
    if (IsModel7319(c)) return ModelMode::M7319;
    return ModelMode::Base;
}

int32_t LookupExcludedBase(std::string_view m) {
    return Lookup(kBaseList, m);
}
int32_t LookupExcludedQH(std::string_view m) {
    return Lookup(kQHList, m);
}
// Covers FROM to LOADP, the base rows that LookupExcludedVB8 leaves out, so the two together span
// the whole base list.
int32_t LookupVB8Only(std::string_view m) {
    return Lookup(kVB8OnlyList, m);
}
int32_t LookupExcludedVB8(std::string_view m) {
    return Lookup(kVB8List, m);
}
// Positions differ per list: DCWI is 25 in the base list, 17 in the VB8 list and 9 here, right
// after the nine MV300 rows.
int32_t LookupExcludedMV200(std::string_view m) {
    return Lookup(kMV200List, m);
}
int32_t LookupExcludedMV300(std::string_view m) {
    return Lookup(kMV300List, m);
}

} // namespace qv
