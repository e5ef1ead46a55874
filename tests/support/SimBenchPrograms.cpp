/*
 * Builds programs as lists of statement texts, one list per mix number. Most mixes are a lambda
 * that appends one block for block number n, which RepeatSimBenchBlock calls with n = 0, 1, 2 and
 * so on until the size is reached; the STL and jump mixes fill their lists in loops of their own.
 * Operand numbers are computed from n and wrapped by a modulo, so blocks move through the devices
 * and later ones come back to those used before. Nothing depends on time or chance: a mix gives
 * the same text on each call, which a test of its results relies on.
 */
#include "support/SimBenchPrograms.h"

#include <functional>

namespace qv::test {
namespace {

// Gives the last three octal digits of n, padded with zeros, by putting each new digit in front:
// 200 gives 0, then 1, then 3, so "310". Callers stay below 256, which is "377"; from 512 on the
// higher digits would be lost.
std::string SimBenchOctal(int n) {
    std::string digits;
    for (int k = 0; k < 3; ++k, n /= 8)
        digits.insert(digits.begin(), char('0' + n % 8));
    return digits;
}

using SimBenchBlock = std::function<void(int n, std::vector<std::string>& out)>;

// Repeats the block until the program holds kSimBenchStatements statements.
std::vector<std::string> RepeatSimBenchBlock(const SimBenchBlock& block) {
    std::vector<std::string> program;
    for (int n = 0; program.size() < kSimBenchStatements; ++n)
        block(n, program);
    // The last block may run past the size and is cut. Blocks of 11 statements, for example, reach
    // 24,002 after 2,182 rounds, and two statements are dropped.
    program.resize(kSimBenchStatements);
    return program;
}

std::vector<std::string> ContactsAndCoils() {
    return RepeatSimBenchBlock([](int n, std::vector<std::string>& out) {
        const std::string x = "X" + SimBenchOctal(n % 256), m = "M" + std::to_string(n % 3000);
        const std::string y = "Y" + SimBenchOctal(n % 256), s = "S" + std::to_string(n % 1000);
        // The list needs one element type, so the bare literals are wrapped in std::string to
        // match the concatenated texts. A block has 16 statements, so 1,500 blocks fill the
        // program exactly.
        for (std::string text :
             {"LD " + x, "AND " + m, "ORI " + y, "ANI " + s, "LDP " + x,
              "ORF M" + std::to_string(n % 3000 + 1), std::string("ANB"), std::string("MPS"),
              "AND M" + std::to_string(n % 3000 + 2), "OUT " + y, std::string("MPP"),
              "OUT M" + std::to_string(3000 + n % 3000), "LD " + x, "SET M" + std::to_string(6000 + n % 1000),
              "RST M" + std::to_string(6000 + (n + 1) % 1000), "PLS M" + std::to_string(7000 + n % 600)})
            out.push_back(std::move(text));
    });
}

std::vector<std::string> TimersAndCounters() {
    return RepeatSimBenchBlock([](int n, std::vector<std::string>& out) {
        const std::string x = "X" + SimBenchOctal(n % 256);
        out.push_back("LD " + x);
        // The 3,000 blocks share 246 timers, so each timer gets 12 or 13 OUT statements, with
        // presets from K10 to K99.
        out.push_back("OUT T" + std::to_string(n % 246) + " K" + std::to_string(10 + n % 90));
        out.push_back("LD M8013");
        out.push_back("OUT C" + std::to_string(n % 200) + " K" + std::to_string(5 + n % 20));
        out.push_back("LD M8011");
        out.push_back("OUT C" + std::to_string(200 + n % 35) + " K1000");
        out.push_back("LD " + x);
        // Resets the counter that the block seven later counts: n = 0 resets C7, and n = 195 wraps
        // to C2.
        out.push_back("RST C" + std::to_string((n + 7) % 200));
    });
}

std::vector<std::string> MovesComparesArithmetic() {
    return RepeatSimBenchBlock([](int n, std::vector<std::string>& out) {
        // The modulo covers k as well, so a block can straddle the wrap: for n = 437, d(0) is
        // D6992 but d(8) is D0. The next block starts at D8.
        const auto d = [n](int k) { return "D" + std::to_string((n * 16 + k) % 7000); };
        const std::string m = "M" + std::to_string(n * 3 % 7600);
        out.push_back("LD M8000");
        for (std::string text : {"MOV K" + std::to_string(n) + " " + d(0), "DMOV " + d(0) + " " + d(2),
                                 "CMP " + d(0) + " K100 " + m, "DCMP " + d(2) + " K70000 " + m,
                                 "ZCP K10 K90 " + d(0) + " " + m, "DZCP K-5 K500000 " + d(2) + " " + m,
                                 "ADD " + d(0) + " K3 " + d(4), "DADD " + d(2) + " K70000 " + d(6),
                                 "MUL " + d(0) + " K3 " + d(8), "DMUL " + d(2) + " K-3 " + d(12)})
            out.push_back(std::move(text));
    });
}

std::vector<std::string> GroupsAndIndexes() {
    return RepeatSimBenchBlock([](int n, std::vector<std::string>& out) {
        const std::string d = "D" + std::to_string(n * 8 % 7000);
        out.push_back("LD M8000");
        out.push_back("MOV K4X0 " + d);
        // The multiple of 8 makes each group start at an output whose last octal digit is 0: n = 1
        // gives Y010, n = 15 gives Y170.
        out.push_back("MOV " + d + " K4Y" + SimBenchOctal(n % 16 * 8));
        // The index register is written straight after the operand: n = 1 gives "MOV D8Z0 D9V1".
        // No statement of this mix loads V or Z, so the offsets are those the registers already
        // hold.
        out.push_back("MOV " + d + "Z0 D" + std::to_string(n * 8 % 7000 + 1) + "V1");
        out.push_back("DMOV K8M" + std::to_string(n % 7000) + " D" + std::to_string(n * 8 % 7000 + 2) + "Z1");
        out.push_back("ADD K4M" + std::to_string(n % 7000) + " " + d + "Z2 K4M" +
                      std::to_string(7000 + n % 600));
        out.push_back("CMP K2X10 K3Y0Z3 M" + std::to_string(n % 7000));
    });
}

// 1,000 STL blocks of 24 statements; every step is active, so every block
// runs.
std::vector<std::string> StlSteps() {
    std::vector<std::string> program;
    for (int step = 0; step < 1000; ++step) {
        program.push_back("STL S" + std::to_string(step));
        for (int k = 0; k < 11; ++k) {
            program.push_back("LD X" + SimBenchOctal((step + k) % 256));
            program.push_back("OUT Y" + SimBenchOctal((step * 3 + k) % 256));
        }
        // Brings the block to 24 statements: one STL, 11 pairs and this one.
        program.push_back("LD M" + std::to_string(step));
    }
    // Replaces the last LD, M999, instead of being appended, so the program keeps exactly 24,000
    // statements.
    program.back() = "RET";
    return program;
}

// 200 conditional jumps to the statement after them and 200 subroutines,
// each called once.
std::vector<std::string> JumpsAndCalls() {
    std::vector<std::string> main, subroutines;
    for (int k = 0; k < 200; ++k) {
        main.push_back("LD M8000");
        main.push_back("CJ P" + std::to_string(k));
        // The label directly follows its jump, so the scan goes on at the same place whether or
        // not the jump is taken.
        main.push_back("P" + std::to_string(k));
        main.push_back("LD M8000");
        // Subroutine labels run from P250 to P449, clear of the jump labels P0 to P199.
        main.push_back("CALL P" + std::to_string(250 + k));
        subroutines.push_back("P" + std::to_string(250 + k));
        for (int j = 0; j < 25; ++j) {
            subroutines.push_back("LD X" + SimBenchOctal((k + j) % 256));
            // k * 25 + j reaches 4999 at most, so each of the 5,000 coils is driven by one
            // statement only.
            subroutines.push_back("OUT M" + std::to_string((k * 25 + j) % 7000));
        }
        subroutines.push_back("SRET");
    }
    // Straight code fills the main program up to the size.
    for (int n = 0; main.size() + subroutines.size() + 1 < kSimBenchStatements; ++n)
        main.push_back(n % 2 ? "OUT Y" + SimBenchOctal(n % 256) : "LD X" + SimBenchOctal(n % 256));
    main.push_back("FEND");
    // The subroutines go after FEND, so they run only through their CALL.
    main.insert(main.end(), subroutines.begin(), subroutines.end());
    return main;
}

// Rotations, bit and word shifts of strings of 16 and a FIFO of 16 that is
// written and read once per block.
std::vector<std::string> ShiftsAndFifos() {
    return RepeatSimBenchBlock([](int n, std::vector<std::string>& out) {
        // A block uses 40 registers: d(8) to d(23) for the word shifts and d(24) to d(39) for the
        // FIFO. As 6960 is 174 times 40, block 174 starts again exactly at D0 and no block
        // overlaps half of another.
        const int a = n * 40 % 6960, m = n * 32 % 7000;
        const auto d = [a](int k) { return "D" + std::to_string(a + k); };
        const std::string bits = "M" + std::to_string(m), more = "M" + std::to_string(m + 16);
        out.push_back("LD M8000");
        for (std::string text :
             {"ROR " + d(0) + " K3", "DROL " + d(2) + " K5", "RCR " + d(4) + " K1", "DRCL " + d(6) + " K7",
              "SFTR X" + SimBenchOctal(n % 240) + " " + bits + " K16 K4",
              "SFTL " + more + " " + bits + " K16 K2", "WSFR " + d(0) + " " + d(8) + " K16 K4",
              "WSFL " + d(2) + " " + d(8) + " K16 K2", "SFWR " + d(0) + " " + d(24) + " K16",
              "SFRD " + d(24) + " " + d(6) + " K16"})
            out.push_back(std::move(text));
    });
}

// Bit counts, means and searches over tables of 16 words and 16 double words.
std::vector<std::string> SumMeanSearch() {
    return RepeatSimBenchBlock([](int n, std::vector<std::string>& out) {
        // The table takes d(0) to d(31), seen as 16 double words, and the results start at d(32).
        // Within a block no result therefore changes the table that the next statement reads. The
        // highest result still fits in the stride of 64.
        const int a = n * 64 % 6900;
        const auto d = [a](int k) { return "D" + std::to_string(a + k); };
        out.push_back("LD M8000");
        for (std::string text :
             {"SUM " + d(0) + " " + d(32), "DSUM " + d(0) + " " + d(33),
              "MEAN " + d(0) + " " + d(35) + " K16", "DMEAN " + d(0) + " " + d(36) + " K16",
              "SER " + d(0) + " K5 " + d(40) + " K16", "DSER " + d(0) + " K5 " + d(46) + " K16"})
            out.push_back(std::move(text));
    });
}

// Decode and encode between words and strings of 8 and 16 bits.
std::vector<std::string> DecodeEncode() {
    return RepeatSimBenchBlock([](int n, std::vector<std::string>& out) {
        // K4 covers 2^4 = 16 bits and K3 covers 8. In each run of 32 bits, the first 16 go with
        // K4, the next 8 with K3, and the last encode writes from m + 24 on, so the strings of a
        // block do not overlap.
        const int a = n * 8 % 7000, m = n * 32 % 7000;
        const auto d = [a](int k) { return "D" + std::to_string(a + k); };
        const std::string bits = "M" + std::to_string(m), eight = "M" + std::to_string(m + 16);
        out.push_back("LD M8000");
        for (std::string text : {"DECO " + d(0) + " " + bits + " K4", "DECO " + d(0) + " " + d(1) + " K4",
                                 "ENCO " + bits + " " + d(2) + " K4", "ENCO " + d(1) + " " + d(3) + " K4",
                                 "DECO X" + SimBenchOctal(n % 240) + " " + eight + " K3",
                                 "ENCO " + eight + " M" + std::to_string(m + 24) + " K3"})
            out.push_back(std::move(text));
    });
}

// Register D(base + k), for the blocks below that each use their own run of
// registers.
std::string SimBenchRegister(int n, int stride, int k) {
    // k is added after the modulo, so a block's registers stay in one run: with stride 24, n = 291
    // starts at D8 and goes up to D31. With k up to 23 the result stays below D7000, where the
    // ramp mix keeps its limits.
    return "D" + std::to_string((n * stride) % 6976 + k);
}

std::vector<std::string> FloatsAndTrigonometry() {
    return RepeatSimBenchBlock([](int n, std::vector<std::string>& out) {
        const auto d = [n](int k) { return SimBenchRegister(n, 24, k); };
        // Each value takes two registers, hence the even offsets. The chain gives 1.25, 2.75,
        // 1.375, 0.375 and 0.125, so the sine and cosine get a small angle, and INT turns 1.375
        // into 1.
        for (std::string text :
             {std::string("LD M8000"), "DEMOV E1.25 " + d(0), "DEADD " + d(0) + " E1.5 " + d(2),
              "DEMUL " + d(2) + " E0.5 " + d(4), "DESUB " + d(4) + " K1 " + d(6),
              "DEDIV " + d(6) + " E3 " + d(8), "DSIN " + d(8) + " " + d(10), "DCOS " + d(8) + " " + d(12),
              "DATAN " + d(10) + " " + d(14), "DRAD " + d(12) + " " + d(16), "DEBCD " + d(2) + " " + d(18),
              "DEBIN " + d(18) + " " + d(20), "INT " + d(4) + " " + d(22)})
            out.push_back(std::move(text));
    });
}

// Time records read from constants: K7 stands for 7:08:09 (a constant of
// two digits or more would step like a bit group).
std::vector<std::string> ClockRecords() {
    return RepeatSimBenchBlock([](int n, std::vector<std::string>& out) {
        const auto d = [n](int k) { return SimBenchRegister(n, 16, k); };
        // TADD gives 8:10:12 and TSUB takes it back to 7:08:09. TRD fills seven registers, d(6) to
        // d(12), which is why SWAP starts at d(13). GRY turns 5 into 7 and GBIN turns it back into
        // 5.
        for (std::string text :
             {std::string("LD M8000"), "TADD K7 K1 " + d(0), "TSUB " + d(0) + " K1 " + d(3),
              "TZCP K1 K7 " + d(0) + " M" + std::to_string(n * 3 % 7600), "TRD " + d(6), "SWAP " + d(13),
              "GRY K5 " + d(14), "GBIN " + d(14) + " " + d(15), "TWR " + d(0)})
            out.push_back(std::move(text));
    });
}

// Each string 16 bytes long: ASC of 16 characters, ASCI of 16 digits to 16
// characters, HEX of those back, CCD and CRC of them.
std::vector<std::string> CharactersAndCheckCodes() {
    return RepeatSimBenchBlock([](int n, std::vector<std::string>& out) {
        const auto d = [n](int k) { return SimBenchRegister(n, 24, k); };
        // Two characters fit in a register, so ASC fills d(0) to d(7) and ASCI d(8) to d(15); 16
        // hex digits fill d(16) to d(19). CCD writes d(20) and d(21), and CRC starts at d(22), so
        // no result falls on a string that is still to be read.
        for (std::string text : {std::string("LD M8000"), "ASC ABCDEFGHIJKLMNOP " + d(0),
                                 "ASCI " + d(0) + " " + d(8) + " K16", "HEX " + d(8) + " " + d(16) + " K16",
                                 "CCD " + d(8) + " " + d(20) + " K16", "CRC " + d(8) + " " + d(22) + " K16"})
            out.push_back(std::move(text));
    });
}

// Rising, falling and short ramps between the values that the program's
// first statements put in D7000 to D7002 (the start and end of a ramp are
// registers).
std::vector<std::string> Ramps() {
    return RepeatSimBenchBlock([](int n, std::vector<std::string>& out) {
        const auto d = [n](int k) { return SimBenchRegister(n, 8, k); };
        // Only the first block has these four statements, and they stand ahead of the first RAMP
        // that reads the registers. With four statements per block after them, 5,999 blocks end
        // exactly at the size.
        if (n == 0) {
            for (const char* text : {"LD M8000", "MOV K0 D7000", "MOV K1000 D7001", "MOV K-50 D7002"})
                out.push_back(text);
        }
        for (std::string text : {std::string("LD M8000"), "RAMP D7000 D7001 " + d(0) + " K50",
                                 "RAMP D7001 D7000 " + d(2) + " K40", "RAMP D7002 D7001 " + d(4) + " K7"})
            out.push_back(std::move(text));
    });
}

} // namespace

std::vector<std::string> SimBenchProgram(int32_t mix) {
    switch (mix) {
    case 0:
        return ContactsAndCoils();
    case 1:
        return TimersAndCounters();
    case 2:
        return MovesComparesArithmetic();
    case 3:
        return GroupsAndIndexes();
    case 4:
        return StlSteps();
    case 5:
        return JumpsAndCalls();
    case 6:
        return ShiftsAndFifos();
    case 7:
        return SumMeanSearch();
    case 8:
        return DecodeEncode();
    case 9:
        return FloatsAndTrigonometry();
    case 10:
        return ClockRecords();
    case 11:
        return CharactersAndCheckCodes();
    // Mix 12, and also any number outside 0 to 12.
    default:
        return Ramps();
    }
}

} // namespace qv::test
