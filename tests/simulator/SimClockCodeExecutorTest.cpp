// Time records, byte swap and Gray code in one scan.
#include "SimOneScanCases.h"
#include "SimTestRig.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Cells D<first>, D<first+1>, D<first+2> holding hour, minute, second.
std::vector<std::pair<std::string, int64_t>> Time(int32_t first, int64_t hour, int64_t minute,
                                                  int64_t second) {
    // The same list serves as preset cells or as expected cells. Nothing is checked here, so a row
    // can hold a minute of 60.
    return {{"D" + std::to_string(first), hour},
            {"D" + std::to_string(first + 1), minute},
            {"D" + std::to_string(first + 2), second}};
}

// Joins the lists in the order given, so a row can mix time records with single flags where the
// table takes one list.
std::vector<std::pair<std::string, int64_t>>
Cells(std::initializer_list<std::vector<std::pair<std::string, int64_t>>> parts) {
    std::vector<std::pair<std::string, int64_t>> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(SimClockCodeExecutors, TimeRecords) {
    // TADD carries upwards: 10:20:30 plus 1:50:40 has 70 seconds and then 71 minutes, giving
    // 12:11:10. Passing midnight wraps: noon plus noon is 0:00:00 with zero flag M8020 and carry
    // M8022, and 1:00:00 less 2:00:00 is 23:00:00 with borrow M8021. Flags preset to 1 show that a
    // result without them clears them. TZCP does not swap limits given as 10:00:00 and 9:00:00:
    // 10:00:00 lies inside and 9:59:59 below. A minute or second of 60 or a negative hour is
    // refused and the target keeps its values.
    const OneScanCase cases[] = {
        {"TADD noon and noon",
         {"LD M8000", "TADD D0 D10 D20"},
         Cells({Time(0, 12, 0, 0), Time(10, 12, 0, 0), Time(20, 9, 9, 9)}),
         Cells({Time(20, 0, 0, 0), {{"M8020", 1}, {"M8022", 1}}})},
        {"TADD carries",
         {"LD M8000", "TADD D0 D10 D20"},
         Cells({Time(0, 10, 20, 30), Time(10, 1, 50, 40), {{"M8020", 1}, {"M8022", 1}}}),
         Cells({Time(20, 12, 11, 10), {{"M8020", 0}, {"M8022", 0}, {"M8067", 0}}})},
        {"TSUB below midnight",
         {"LD M8000", "TSUB D0 D10 D20"},
         Cells({Time(0, 1, 0, 0), Time(10, 2, 0, 0)}),
         Cells({Time(20, 23, 0, 0), {{"M8021", 1}, {"M8020", 0}}})},
        {"TSUB to zero",
         {"LD M8000", "TSUB D0 D10 D20"},
         Cells({Time(0, 2, 0, 0), Time(10, 2, 0, 0), Time(20, 9, 9, 9), {{"M8021", 1}}}),
         Cells({Time(20, 0, 0, 0), {{"M8020", 1}, {"M8021", 0}}})},
        {"TSUB borrows a minute and an hour",
         {"LD M8000", "TSUB D0 D10 D20"},
         Cells({Time(0, 10, 0, 0), Time(10, 0, 0, 1)}),
         Time(20, 9, 59, 59)},
        {"TZCP at the raised lower limit",
         {"LD M8000", "TZCP D0 D3 D6 M0", "TZCP D0 D3 D10 M3"},
         Cells({Time(0, 10, 0, 0), Time(3, 9, 0, 0), Time(6, 10, 0, 0), Time(10, 9, 59, 59)}),
         {{"M0", 0}, {"M1", 1}, {"M2", 0}, {"M3", 1}, {"M4", 0}, {"M5", 0}, {"M8067", 0}}},
        {"TZCP above the zone",
         {"LD M8000", "TZCP D0 D3 D6 M0"},
         Cells({Time(0, 8, 0, 0), Time(3, 9, 0, 0), Time(6, 9, 0, 1)}),
         {{"M0", 0}, {"M1", 0}, {"M2", 1}}},
        {"TZCP with a minute of 60",
         {"LD M8000", "TZCP D0 D3 D6 M0"},
         Cells({Time(0, 8, 0, 0), Time(3, 9, 60, 0), Time(6, 9, 0, 0), {{"M1", 1}}}),
         {{"M1", 1}, {"M8067", 1}, {"D8067", 6706}}},
        {"TADD with a minute of 60",
         {"LD M8000", "TADD D0 D10 D20"},
         Cells({Time(0, 1, 60, 0), Time(20, 9, 9, 9)}),
         Cells({Time(20, 9, 9, 9), {{"M8067", 1}}})},
        {"TSUB with a second of 60",
         {"LD M8000", "TSUB D0 D10 D20"},
         Cells({Time(10, 1, 0, 60), Time(20, 9, 9, 9)}),
         Cells({Time(20, 9, 9, 9), {{"M8067", 1}}})},
        {"TADD with a negative hour",
         {"LD M8000", "TADD K-1 D10 D20"},
         Time(20, 9, 9, 9),
         Cells({Time(20, 9, 9, 9), {{"M8067", 1}}})},
        {"TWR changes nothing",
         {"LD M8000", "TWR D0"},
         Cells({Time(0, 1, 2, 3), {{"D8015", 14}}}),
         Cells({Time(0, 1, 2, 3), {{"D8067", 0}}})},
        {"undriven TADD",
         {"LD X0", "TADD D0 D10 D20"},
         Cells({Time(0, 1, 0, 0), Time(20, 9, 9, 9)}),
         Time(20, 9, 9, 9)},
    };
    RunOneScanCases(cases);
}

TEST(SimClockCodeExecutors, SwapAndGrayCode) {
    // DSWAP swaps the bytes inside each word and leaves the words in place. Gray code is the value
    // XOR itself shifted right by one: 5 is 101, XOR 010 gives 111, so 7, and GBIN turns 7 back
    // into 5. A value with its top bit set is refused both ways. The 16-bit form takes the low
    // word of a constant: 65541 is 0x10005, so it acts as 5. In the 32-bit form D1 is the high
    // word, and 0x40000000 becomes 0x60000000.
    const OneScanCase cases[] = {
        {"SWAP", {"LD M8000", "SWAP D0"}, {{"D0", 0x1234}}, {{"D0", 0x3412}}},
        {"DSWAP",
         {"LD M8000", "DSWAP D0"},
         {{"D0", 0x5678}, {"D1", 0x1234}},
         {{"D0", 0x7856}, {"D1", 0x3412}}},
        {"SWAP of a constant", {"LD M8000", "SWAP K5"}, {}, {{"M8067", 1}}},
        {"GRY and GBIN", {"LD M8000", "GRY K5 D0", "GBIN K7 D1"}, {}, {{"D0", 7}, {"D1", 5}}},
        {"GRY of bit 15", {"LD M8000", "GRY D0 D1"}, {{"D0", 0x8000}, {"D1", 9}}, {{"D1", 9}, {"M8067", 1}}},
        {"GBIN of bit 15",
         {"LD M8000", "GBIN D0 D1"},
         {{"D0", 0xC000}, {"D1", 9}},
         {{"D1", 9}, {"M8067", 1}}},
        {"GRY takes the word of a constant", {"LD M8000", "GRY K65541 D0"}, {}, {{"D0", 7}}},
        {"DGRY and DGBIN",
         {"LD M8000", "DGRY D0 D10", "DGBIN D10 D20"},
         {{"D0", 0}, {"D1", 0x4000}},
         {{"D10", 0}, {"D11", 0x6000}, {"D20", 0}, {"D21", 0x4000}}},
        {"DGRY of a negative", {"LD M8000", "DGRY K-1 D10"}, {{"D10", 9}}, {{"D10", 9}, {"M8067", 1}}},
    };
    RunOneScanCases(cases);
}

} // namespace
} // namespace qv
