// The floating-point executors: results compared bit for bit as the two
// registers of a float (low half in the named register, high half in the
// next), flags, errors and the K/H conversion of the sources that take it.
#include "SimOneScanCases.h"
#include "SimTestRig.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>

namespace qv {
namespace {

// The two registers of a float: {low, high}.
std::vector<std::pair<std::string, int64_t>> FloatCells(int32_t first, uint32_t bits) {
    // The bits are unsigned, so the shift brings in zeros and a negative float keeps a positive
    // cell value. For 0xBFC00000, which is -1.5, the first register expects 0 and the next 0xBFC0.
    return {{"D" + std::to_string(first), bits & 0xFFFF}, {"D" + std::to_string(first + 1), bits >> 16}};
}

// The first list is taken by value so that it can be extended without touching the caller's copy.
// Entries are appended in order and duplicates are kept, so the two lists should name different
// cells.
std::vector<std::pair<std::string, int64_t>> Join(std::vector<std::pair<std::string, int64_t>> a,
                                                  const std::vector<std::pair<std::string, int64_t>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// These are kept as bit patterns and not as floats, because a NaN never compares equal to itself,
// not even to an identical one.
constexpr uint32_t kOne = 0x3F800000, kHalf = 0x3F000000, kNaN = 0x7FC00000, kInfinity = 0x7F800000;

// Whether K is converted depends on the instruction. DEADD K1 E2.5 turns K1 into 1.0 and stores
// 3.5, or 0x40600000, while DEMOV and DSIN take K1 as the raw bits 0x00000001, a tiny float whose
// sine rounds to itself.
TEST(SimFloatExecutors, OneScanResultsBitForBit) {
    // DEBCD writes a four-digit mantissa and a power of ten, cutting off further digits: 12345
    // becomes 1234 and 1, 99995 becomes 9999 and 1, and -0.5 becomes -5000 and -4. A refused DEBCD
    // or DEDIV leaves its target alone, which is why targets are preset to 7. A later good DEDIV
    // clears M8067 but leaves 6706 in D8067. INT refuses 40000 as too large for a word, while DINT
    // clamps to the nearest 32-bit limit.
    const OneScanCase cases[] = {
        {"DEADD converts K", {"LD M8000", "DEADD K1 E2.5 D0"}, {}, FloatCells(0, 0x40600000)},
        {"DEMOV copies the bits of K", {"LD M8000", "DEMOV K1 D0"}, {}, FloatCells(0, 1)},
        {"DSIN takes K as bits", {"LD M8000", "DSIN K1 D0"}, {}, FloatCells(0, 1)},
        {"DESQR converts K", {"LD M8000", "DESQR K4 D0"}, {}, FloatCells(0, 0x40000000)},
        {"exponent form of a constant", {"LD M8000", "DEMOV E1.5+3 D0"}, {}, FloatCells(0, 0x44BB8000)},
        {"DESUB and DEMUL",
         {"LD M8000", "DESUB E1 E2.5 D0", "DEMUL H2 E0.25 D2"},
         {},
         Join(FloatCells(0, 0xBFC00000), FloatCells(2, kHalf))},
        {"DEDIV by zero writes nothing",
         {"LD M8000", "DEDIV E1 K0 D0"},
         {{"D0", 7}, {"D1", 7}},
         {{"D0", 7}, {"D1", 7}, {"M8067", 1}, {"D8067", 6706}}},
        {"the next DEDIV clears M8067",
         {"LD M8000", "DEDIV E1 K0 D0", "DEDIV E1 K2 D2"},
         {},
         Join(FloatCells(2, kHalf), {{"M8067", 0}, {"D8067", 6706}})},
        {"DEDIV by a NaN", {"LD M8000", "DEDIV E1 D10 D0"}, FloatCells(10, kNaN), {{"D1", 0}, {"M8067", 1}}},
        {"DEBCD 12345", {"LD M8000", "DEBCD E12345.0 D0"}, {}, {{"D0", 1234}, {"D1", 1}}},
        {"DEBCD of a negative", {"LD M8000", "DEBCD E-0.5 D0"}, {}, {{"D0", 0x10000 - 5000}, {"D1", 0xFFFC}}},
        {"DEBCD 0", {"LD M8000", "DEBCD E0 D0"}, {{"D0", 7}, {"D1", 7}}, {{"D0", 0}, {"D1", 0}}},
        {"DEBCD 3.4E38", {"LD M8000", "DEBCD E3.4E38 D0"}, {}, {{"D0", 3400}, {"D1", 35}}},
        {"DEBCD of the largest float",
         {"LD M8000", "DEBCD D10 D0"},
         Join(FloatCells(10, 0x7F7FFFFF), {{"D0", 7}}),
         {{"D0", 7}, {"D1", 0}, {"M8067", 1}}},
        {"DEBCD below the range",
         {"LD M8000", "DEBCD D10 D0"},
         Join(FloatCells(10, 1), {{"D0", 7}}),
         {{"D0", 7}, {"M8067", 1}}},
        {"DEBCD of an infinity",
         {"LD M8000", "DEBCD D10 D0"},
         Join(FloatCells(10, kInfinity), {{"D0", 7}}),
         {{"D0", 7}, {"D1", 0}, {"M8067", 1}, {"D8067", 6706}}},
        {"DEBCD of a NaN",
         {"LD M8000", "DEBCD D10 D0"},
         Join(FloatCells(10, kNaN), {{"D0", 7}}),
         {{"D0", 7}, {"M8067", 1}}},
        {"DEBCD just below 10,000", {"LD M8000", "DEBCD E9999.5 D0"}, {}, {{"D0", 9999}, {"D1", 0}}},
        {"DEBCD just below 100,000", {"LD M8000", "DEBCD E99995 D0"}, {}, {{"D0", 9999}, {"D1", 1}}},
        {"DEBIN with a zero mantissa",
         {"LD M8000", "DEBIN D0 D10"},
         Join({{"D1", 400}}, FloatCells(10, 7)),
         FloatCells(10, 0)},
        {"DEBIN of a large exponent",
         {"LD M8000", "DEBIN D0 D10"},
         {{"D0", 1}, {"D1", 39}},
         FloatCells(10, kInfinity)},
        {"INT too large for a word",
         {"LD M8000", "INT E40000.0 D0"},
         {{"D0", 7}},
         {{"D0", 7}, {"M8022", 1}, {"M8067", 1}}},
        {"INT of a NaN",
         {"LD M8000", "INT D10 D0"},
         Join(FloatCells(10, kNaN), {{"D0", 7}}),
         {{"D0", 7}, {"M8022", 1}}},
        {"INT of 0", {"LD M8000", "INT E0 D0"}, {{"D0", 7}}, {{"D0", 0}, {"M8020", 1}, {"M8021", 0}}},
        {"INT converts K", {"LD M8000", "INT K5 D0"}, {}, {{"D0", 5}, {"M8021", 0}}},
        {"DINT beyond 32 bits",
         {"LD M8000", "DINT E3.0E9 D0", "DINT E-3.0E9 D2"},
         {},
         {{"D0", 0xFFFF}, {"D1", 0x7FFF}, {"D2", 0}, {"D3", 0x8000}, {"M8021", 1}}},
        {"DESQR of a negative", {"LD M8000", "DESQR E-1 D0"}, {{"D0", 7}}, {{"D0", 7}, {"M8067", 1}}},
        {"DESQR of 0", {"LD M8000", "DESQR E0 D0"}, {{"D0", 7}}, {{"D0", 0}, {"D1", 0}, {"M8020", 1}}},
        {"DECMP with a NaN",
         {"LD M8000", "DECMP D10 E1 M0"},
         FloatCells(10, kNaN),
         {{"M0", 0}, {"M1", 1}, {"M2", 0}}},
        {"DECMP converts K",
         {"LD M8000", "DECMP K2 E1.5 M0"},
         {{"M2", 1}},
         {{"M0", 1}, {"M1", 0}, {"M2", 0}}},
        {"DEZCP with the limits crossed",
         {"LD M8000", "DEZCP E10 E5 E10 M0", "DEZCP E10 E5 E9.5 M3"},
         {},
         {{"M0", 0}, {"M1", 1}, {"M2", 0}, {"M3", 1}, {"M4", 0}}},
        {"DEZCP above", {"LD M8000", "DEZCP K1 K5 E6 M0"}, {}, {{"M0", 0}, {"M1", 0}, {"M2", 1}}},
        {"DDEG", {"LD M8000", "DDEG E5.041 D0"}, {}, FloatCells(0, 0x439069FD)},
        {"DRAD", {"LD M8000", "DRAD E10 D0"}, {}, FloatCells(0, 0x3E32B8C3)},
        {"DSIN and DCOS",
         {"LD M8000", "DSIN E1.5707964 D0", "DCOS E0 D2", "DTAN E0 D4"},
         {},
         Join(Join(FloatCells(0, kOne), FloatCells(2, kOne)), FloatCells(4, 0))},
        {"DATAN", {"LD M8000", "DATAN E1 D0"}, {}, FloatCells(0, 0x3F490FDB)},
        {"DEXP and DLOG10",
         {"LD M8000", "DEXP E1 D0", "DLOG10 E1000 D2"},
         {},
         Join(FloatCells(0, 0x402DF854), FloatCells(2, 0x40400000))},
        {"DLOGE of 0", {"LD M8000", "DLOGE E0 D0"}, {}, FloatCells(0, 0xFF800000)},
        {"DEADD overflows to infinity",
         {"LD M8000", "DEADD D10 D10 D0"},
         FloatCells(10, 0x7F7FFFFF),
         Join(FloatCells(0, kInfinity), {{"M8067", 0}})},
        {"DENEG in place",
         {"LD M8000", "DENEG D0", "DENEG D2"},
         FloatCells(0, 0x3FC00000),
         Join(FloatCells(0, 0xBFC00000), FloatCells(2, 0x80000000))},
        {"undriven DSIN without operand", {"LD X0", "DSIN D0"}, {}, {}},
        {"undriven DEXP without operand", {"LD X0", "DEXP D0"}, {}, {}, 0},
        {"undriven DENEG without operand", {"LD X0", "DENEG"}, {}, {}, 0},
    };
    // The last rows concern a missing operand in an undriven statement: DEXP and DENEG still stop
    // the run, DSIN does not.
    RunOneScanCases(cases);
}

// Arguments outside the domain of these functions store a NaN and set no error, unlike DESQR of a
// negative number, which sets M8067 and writes nothing.
TEST(SimFloatExecutors, DomainErrorsStoreANaN) {
    for (const char* statement : {"DASIN E2 D0", "DACOS E-2 D0", "DLOGE E-1 D0", "DLOG10 E-1 D0"}) {
        SCOPED_TRACE(statement);
        SimRig rig;
        rig.Load({"LD M8000", statement});
        RunSimScan(rig.state);
        // Each half is made unsigned before the shift, so a set sign bit in D1 lands in bit 31
        // without signed overflow.
        const uint32_t bits =
            uint32_t(PeekSim(rig.state.image, "D0")) | uint32_t(PeekSim(rig.state.image, "D1")) << 16;
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // The sign and payload of a NaN can differ between math libraries, so the test asks only
        // whether the value is one.
        EXPECT_TRUE(std::isnan(value)) << std::hex << bits;
        EXPECT_EQ(rig.state.image.m[8067], 0);
    }
}

// The sum is written back to its own source, so each extra execution would show. M8000 stays on,
// giving a single rising condition: three scans must leave 1.0, where acting in each of them would
// leave 3.0.
TEST(SimFloatExecutors, PulseFormActsInTheFirstDrivenScanOnly) {
    SimRig rig;
    rig.Load({"LD M8000", "DEADDP D0 E1 D0"});
    for (int scan = 0; scan < 3; ++scan)
        RunSimScan(rig.state);
    EXPECT_EQ(PeekSim(rig.state.image, "D0"), 0);
    EXPECT_EQ(PeekSim(rig.state.image, "D1"), kOne >> 16);
}

// Constants are read the same whatever decimal separator the process locale
// has (the GUI toolkit sets the locale from the environment).
TEST(SimFloatExecutors, ConstantsIgnoreTheLocale) {
    const char* chosen = nullptr;
    // The same locale may be installed under either spelling. The decimal point is checked as
    // well, since the test proves nothing unless the separator really is a comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
            chosen = name;
            break;
        }
    }
    if (!chosen) {
        // A locale from the list may have been set and then rejected for its separator, so the
        // default is restored before skipping.
        std::setlocale(LC_NUMERIC, "C");
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    SimRig rig;
    // Loading and scanning both run under the comma locale, so a constant is covered whichever of
    // the two steps converts it.
    rig.Load({"LD M8000", "DEMOV E1.5 D0", "DEMOV E2.5+2 D2"});
    RunSimScan(rig.state);
    // The locale belongs to the whole process, so it is put back before the checks to keep it from
    // reaching other tests.
    std::setlocale(LC_NUMERIC, "C");
    // 1.5 has the high half 0x3FC0. A conversion that expected a comma would stop at the point and
    // give 1.0, or 0x3F80.
    EXPECT_EQ(PeekSim(rig.state.image, "D1"), 0x3FC0) << chosen;
    // E2.5+2 means 2.5 times 100, and 250.0 has the high half 0x437A.
    EXPECT_EQ(PeekSim(rig.state.image, "D3"), 0x437A) << chosen;
}

} // namespace
} // namespace qv
