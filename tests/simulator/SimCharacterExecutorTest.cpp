// Character codes, hexadecimal digits, check codes and the octal bit
// transfer, in 16-bit mode (M8161 off) and 8-bit mode (M8161 on).
#include "SimOneScanCases.h"
#include "SimTestRig.h"
#include "core/file/Crc16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Runs one-scan statement programs on a simulated image and checks the registers and bits they
// leave. Most cases are table rows of preset cells, statements and expected cells; the two CRC
// tests with computed data fill the image themselves and take the expected value from Crc16Modbus.
// For characters and check codes M8161 picks the packing: off, a register holds two bytes, low
// byte first; on, it holds one in its low byte. Targets are often preset to 9, so that a refused
// statement, which sets M8067, can be seen to write nothing.
TEST(SimCharacterExecutors, CharacterCodesAndHexadecimalDigits) {
    // ASC ABC packs A and B as 0x4241 and C as 0x0043. ASCI takes D0 as the low word and writes
    // the highest digit first: D1 = 0x000F and D0 = 0x0ABC give F, 0, A, B, C. HEX puts the
    // highest digits in the first register: 12ABCD leaves the short group 0x12 in D10 and 0xABCD
    // in D11. ASCI takes 280 digits, which fill the 140 registers D100 to D239, and refuses 281.
    const OneScanCase cases[] = {
        {"ASC", {"LD M8000", "ASC ABC D0"}, {{"D2", 9}}, {{"D0", 0x4241}, {"D1", 0x0043}, {"D2", 9}}},
        {"ASC 8-bit",
         {"LD M8000", "ASC ABC D0"},
         {{"M8161", 1}, {"D3", 9}},
         {{"D0", 0x41}, {"D1", 0x42}, {"D2", 0x43}, {"D3", 9}}},
        {"ASC of a double-byte character", {"LD M8000", "ASC \xB0\xA1 D0"}, {}, {{"D0", 0xA1B0}}},
        {"ASC of a double-byte character, 8-bit",
         {"LD M8000", "ASC \xB0\xA1 D0"},
         {{"M8161", 1}},
         {{"D0", 0x00B0}, {"D1", 0x00A1}}},
        {"ASC keeps blanks", {"LD M8000", "ASC A B D0"}, {}, {{"D0", 0x2041}, {"D1", 0x0042}}},
        {"ASC without text", {"LD M8000", "ASC D0"}, {}, {}, 0},
        {"ASC undriven", {"LD X0", "ASC AB D0"}, {}, {{"D0", 0}}},
        {"ASCI then HEX",
         {"LD M8000", "ASCI D0 D10 K4", "HEX D10 D20 K4"},
         {{"D0", 0x0ABC}},
         {{"D10", 0x4130}, {"D11", 0x4342}, {"D20", 0x0ABC}, {"M8067", 0}}},
        {"ASCI 8-bit",
         {"LD M8000", "ASCI D0 D10 K4"},
         {{"D0", 0x0ABC}, {"M8161", 1}},
         {{"D10", '0'}, {"D11", 'A'}, {"D12", 'B'}, {"D13", 'C'}}},
        {"ASCI of five digits",
         {"LD M8000", "ASCI D0 D10 K5"},
         {{"D0", 0x0ABC}, {"D1", 0x000F}, {"D13", 9}},
         {{"D10", 'F' + 256 * '0'}, {"D11", 'A' + 256 * 'B'}, {"D12", 'C'}, {"D13", 9}}},
        {"ASCI into an indexed register",
         {"LD M8000", "ASCI D0 D10Z1 K4"},
         {{"Z1", 5}, {"D0", 0x0ABC}},
         {{"D15", 0x4130}, {"D16", 0x4342}}},
        {"ASCI of 280 digits",
         {"LD M8000", "ASCI D0 D100 K280"},
         {},
         {{"D100", '0' * 257}, {"D239", '0' * 257}}},
        {"ASCI of 281 digits", {"LD M8000", "ASCI D0 D100 K281"}, {{"D100", 9}}, {{"D100", 9}, {"M8067", 1}}},
        {"HEX of six characters",
         {"LD M8000", "HEX D0 D10 K6"},
         {{"M8161", 1}, {"D0", '1'}, {"D1", '2'}, {"D2", 'A'}, {"D3", 'B'}, {"D4", 'C'}, {"D5", 'D'}},
         {{"D10", 0x12}, {"D11", 0xABCD}}},
        {"HEX with a lower-case digit",
         {"LD M8000", "HEX D0 D10 K4"},
         {{"D0", '1' + 256 * 'a'}, {"D1", '2' + 256 * '3'}, {"D10", 9}},
         {{"D10", 9}, {"M8067", 1}, {"D8067", 6706}}},
        {"HEX of 601 characters", {"LD M8000", "HEX D0 D10 K601"}, {{"D10", 9}}, {{"D10", 9}, {"M8067", 1}}},
        {"HEX to a constant",
         {"LD M8000", "HEX D0 K10 K4"},
         {{"D0", '1' + 256 * '2'}, {"D1", '3' + 256 * '4'}},
         {{"M8067", 1}}},
    };
    RunOneScanCases(cases);
}

TEST(SimCharacterExecutors, CheckCodes) {
    // CCD writes the sum of the bytes and, in the next register, their exclusive OR: 1, 2 and 7
    // give 10 and 4. In 8-bit mode the high byte of 0xFF01 is ignored. A bit group steps by its 16
    // bits: M0, M16 and M17 make the words 1 and 3, so the bytes 1, 0, 3, 0 give 4 and 2. Thirty
    // bytes from D8500 would need registers up to D8514.
    const OneScanCase cases[] = {
        {"CCD", {"LD M8000", "CCD D0 D10 K3"}, {{"D0", 0x0201}, {"D1", 0x0003}}, {{"D10", 6}, {"D11", 0}}},
        {"CCD 8-bit",
         {"LD M8000", "CCD D0 D10 K3"},
         {{"M8161", 1}, {"D0", 0xFF01}, {"D1", 0x02}, {"D2", 0x07}},
         {{"D10", 10}, {"D11", 4}}},
        {"CCD of 500 bytes",
         {"LD M8000", "CCD D0 D1000 K500"},
         {{"D0", 0xFFFF}},
         {{"D1000", 510}, {"D1001", 0}}},
        {"CCD of 501 bytes", {"LD M8000", "CCD D0 D1000 K501"}, {{"D1000", 9}}, {{"D1000", 9}, {"M8067", 1}}},
        {"CCD from an indexed register",
         {"LD M8000", "CCD D0Z1 D10Z1 K3"},
         {{"Z1", 2}, {"D2", 0x0201}, {"D3", 0x0003}},
         {{"D12", 6}, {"D13", 0}}},
        {"CCD of a bit group",
         {"LD M8000", "CCD K4M0 D10 K4"},
         {{"M0", 1}, {"M16", 1}, {"M17", 1}},
         {{"D10", 4}, {"D11", 2}}},
        {"CRC of no bytes", {"LD M8000", "CRC D0 D10 K0"}, {}, {{"D10", 0xFFFF}}},
        {"CRC of a negative count", {"LD M8000", "CRC D0 D10 K-1"}, {{"D10", 9}}, {{"D10", 9}, {"M8067", 1}}},
        {"CRC of 65,536 bytes", {"LD M8000", "CRC D0 D10 K65536"}, {{"D10", 9}}, {{"D10", 9}, {"M8067", 1}}},
        {"CRC past the last register",
         {"LD M8000", "CRC D8500 D10 K30"},
         {{"D10", 9}},
         {{"D10", 9}, {"M8067", 1}}},
    };
    RunOneScanCases(cases);
}

TEST(SimCharacterExecutors, CrcOfShortStringsInBothPackings) {
    // Every length up to nine in both packings, so that a string ends at
    // each place within the steps that take several bytes at once.
    std::vector<uint8_t> bytes(9);
    for (size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = uint8_t(0x31 + 0x47 * k);
    for (const bool eightBit : {false, true}) {
        for (int32_t n = 0; n <= 9; ++n) {
            SCOPED_TRACE(testing::Message() << (eightBit ? "8-bit, " : "16-bit, ") << n << " bytes");
            // A new rig for each length, because the bytes are joined into the registers with OR
            // and need them to start at 0.
            SimRig rig(0);
            rig.Load({"LD M8000", "CRC D100 D10 K" + std::to_string(n)});
            PokeSim(rig.state.image, "M8161", eightBit);
            // All nine bytes are stored whatever n is, so reading past the count would change the
            // result.
            for (size_t k = 0; k < bytes.size(); ++k) {
                const size_t at = eightBit ? k : k / 2;
                // In 16-bit mode even bytes go low and odd ones high: 0x31 and 0x78 make D100 =
                // 0x7831.
                rig.state.image.d[100 + at] |= uint16_t(eightBit || k % 2 == 0 ? bytes[k] : bytes[k] << 8);
            }
            RunSimScan(rig.state);
            const uint16_t crc = Crc16Modbus(size_t(n), bytes.data());
            // 8-bit mode also splits the result, low byte in D10 and high byte in D11.
            if (eightBit) {
                EXPECT_EQ(PeekSim(rig.state.image, "D10"), crc & 0xFF);
                EXPECT_EQ(PeekSim(rig.state.image, "D11"), crc >> 8);
            } else {
                EXPECT_EQ(PeekSim(rig.state.image, "D10"), crc);
            }
        }
    }
}

TEST(SimCharacterExecutors, CrcOfTheLargestString) {
    // 65,535 bytes from W0 in 16-bit mode: 32,768 registers, the last one
    // giving its low byte only. Family 5 has W0 to W32767.
    SimRig rig(5);
    rig.Load({"LD M8000", "CRC W0 D10 D0"});
    std::vector<uint8_t> bytes(65535);
    // k * 7 alone repeats every 256 bytes; adding k / 256 makes the blocks differ, so a skipped or
    // repeated block shows.
    for (size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = uint8_t(k * 7 + k / 256);
    for (size_t k = 0; k < 32768; ++k) {
        // For k = 32767 the high byte would be byte 65535, one past the end; the filler 0xEE must
        // not enter the sum.
        const uint32_t low = bytes[2 * k], high = 2 * k + 1 < bytes.size() ? bytes[2 * k + 1] : 0xEE;
        rig.state.image.w[k] = uint16_t(low | high << 8);
    }
    // The count is read from the register as unsigned: 65535 is accepted here, not taken as -1.
    PokeSim(rig.state.image, "D0", 65535);
    RunSimScan(rig.state);
    EXPECT_EQ(PeekSim(rig.state.image, "D10"), Crc16Modbus(bytes.size(), bytes.data()));
    EXPECT_EQ(rig.state.image.m[8067], 0);

    // In 8-bit mode the same count needs 65,535 registers, more than there
    // are: nothing is written.
    PokeSim(rig.state.image, "M8161", 1);
    // Overwrites the first run's result, so an unchanged D10 can be told from a second write.
    PokeSim(rig.state.image, "D10", 9);
    RunSimScan(rig.state);
    EXPECT_EQ(PeekSim(rig.state.image, "D10"), 9);
    EXPECT_EQ(rig.state.image.m[8067], 1);
}

TEST(SimCharacterExecutors, OctalBitTransfer) {
    // X and Y are numbered in octal, M in decimal, and PRUN matches the digits: X10 goes to M10,
    // not M8, and M8 and M9 keep their values. K3 stops after twelve bits at X13, so M14 is
    // neither copied nor cleared. An index counts bits: X0 with Z1 = 8 starts at X10, so X10 lands
    // in M100 and X20 in M110.
    const OneScanCase cases[] = {
        {"K4X0 to K4M0",
         {"LD M8000", "PRUN K4X0 K4M0"},
         {{"X0", 1}, {"X10", 1}, {"M1", 1}, {"M17", 1}, {"M8", 1}, {"M9", 1}},
         {{"M0", 1},
          {"M1", 0},
          {"M7", 0},
          {"M8", 1},
          {"M9", 1},
          {"M10", 1},
          {"M11", 0},
          {"M17", 0},
          {"M18", 0}}},
        {"K2X0 to K2M0",
         {"LD M8000", "PRUN K2X0 K2M0"},
         {{"X0", 1}, {"X7", 1}, {"X10", 1}},
         {{"M0", 1}, {"M6", 0}, {"M7", 1}, {"M8", 0}}},
        {"K4M0 to K4Y0",
         {"LD M8000", "PRUN K4M0 K4Y0"},
         {{"M0", 1}, {"M8", 1}, {"M10", 1}, {"M17", 1}},
         {{"Y0", 1}, {"Y7", 0}, {"Y10", 1}, {"Y17", 1}}},
        {"K3M0 to K3Y0",
         {"LD M8000", "PRUN K3M0 K3Y0"},
         {{"M7", 1}, {"M13", 1}, {"M14", 1}},
         {{"Y7", 1}, {"Y13", 1}, {"Y14", 0}}},
        {"K3X0 to K3M0",
         {"LD M8000", "PRUN K3X0 K3M0"},
         {{"X7", 1}, {"X13", 1}, {"M14", 1}},
         {{"M7", 1}, {"M13", 1}, {"M14", 1}}},
        {"indexed groups",
         {"LD M8000", "PRUN K4X0Z1 K4M0Z2"},
         {{"Z1", 8}, {"Z2", 100}, {"X10", 1}, {"X20", 1}},
         {{"M100", 1}, {"M110", 1}}},
        {"PRUN to a constant", {"LD M8000", "PRUN K4X0 K10"}, {}, {{"M8067", 1}}},
        {"PRUNP undriven", {"LD X1", "PRUNP K4X0 K4M0"}, {{"X0", 1}}, {{"M0", 0}}},
    };
    RunOneScanCases(cases);
}

} // namespace
} // namespace qv
