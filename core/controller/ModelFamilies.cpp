/*
 * Sorts model codes into families by fixed code lists and finds mnemonics in the lists kept per
 * family. ModelModeOf turns the family tests into the one mode number that MathTemporaryStart,
 * among others, works from. Nothing here keeps state, so calls may come in any order.
 */
#include "core/controller/ModelFamilies.h"

#include "core/catalogue/ExcludedInstructionLists.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace qv {

namespace {

// Both ends belong to a range, so a single code is written as a pair of equal numbers.
bool InRanges(int32_t code, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    for (auto [lo, hi] : ranges)
        if (code >= lo && code <= hi) return true;
    return false;
}

// 0 is a hit on the first entry, so callers must test for a negative result and not for zero.
template <size_t N> int32_t Lookup(const catalogue::ExclusionList<N>& list, std::string_view mnemonic) {
    for (size_t i = 0; i < N; ++i)
        if (mnemonic == list[i].mnemonic) return int32_t(i);
    return -1;
}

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

// These are the VB8 ranges without the last code of each: 0x1002 is listed, 0x1003 is not. A new
// VB8 range needs a decision here too.
int32_t IsModelWithoutExpansion(int32_t c) {
    return InRanges(c, {{0x1000, 0x1002},
                        {0x1011, 0x1012},
                        {0x1019, 0x101A},
                        {0x1020, 0x1022},
                        {0x1032, 0x1032},
                        {0x1039, 0x103A}});
}

// No code belongs to two families, so the order of the tests does not affect the result. An
// unknown code, 0 included, becomes Base.
int32_t ModelModeOf(int32_t c) {
    if (IsModelQH(c)) return ModelMode::QH;
    if (IsModelVB8(c)) return ModelMode::VB8;
    if (IsModelMV200(c)) return ModelMode::MV200;
    if (IsModelMV300(c)) return ModelMode::MV300;
    if (IsModel7319(c)) return ModelMode::M7319;
    return ModelMode::Base;
}

// Each lookup is tied to one list, so an index is meaningful only for the list it came from.
int32_t LookupExcludedBase(std::string_view m) {
    return Lookup(catalogue::kBaseList, m);
}
int32_t LookupExcludedQH(std::string_view m) {
    return Lookup(catalogue::kQHList, m);
}
int32_t LookupVB8Only(std::string_view m) {
    return Lookup(catalogue::kVB8OnlyList, m);
}
int32_t LookupExcludedVB8(std::string_view m) {
    return Lookup(catalogue::kVB8List, m);
}
int32_t LookupExcludedMV200(std::string_view m) {
    return Lookup(catalogue::kMV200List, m);
}
int32_t LookupExcludedMV300(std::string_view m) {
    return Lookup(catalogue::kMV300List, m);
}

// The register argument counts only for MV200 and MV300 and must belong to the same model as the
// mode: 2047 on MV200 gives 2048, 7999 on MV300 gives 8000.
int32_t MathTemporaryStart(int32_t modelMode, int32_t lastOrdinaryDataRegister) {
    switch (modelMode) {
    case ModelMode::QH:
    case ModelMode::VB8:
        return 512;
    case ModelMode::MV200:
    case ModelMode::MV300:
        return lastOrdinaryDataRegister + 1;
    default:
        return 8000;
    }
}

} // namespace qv
