// Generated programs run in both decoding modes on one scripted clock and
// one input script: the image and the logic state agree after every scan.
#include "SimTestRig.h"
#include "simulator/SimScanCycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace qv {
namespace {

// Operands of every form the built executors take: plain, octal, indexed,
// groups, out of range, constants and texts that are refused.
const std::vector<std::string> kSimAgreementContacts = {
    "X0", "X1", "X2",   "X7", "X10",  "Y0", "M0",   "M1", "M10", "M10Z1", "M8000", "S20",
    "T0", "T1", "T250", "C0", "C200", "D0", "K1X0", "K1", "Q1",  "M9000", "T0Z1",  "X8",
};
// Used with every coil instruction, so the list mixes bits with words, constants and indexed texts
// that not every instruction can take. What matters is that both modes treat each pairing alike.
const std::vector<std::string> kSimAgreementCoils = {
    "Y0", "Y1", "Y7", "M0", "M1", "M10", "M10Z1", "X10Z0", "S20", "S21", "K1Y0", "D0", "K5", "M8512",
};
// Complete statements, because each output needs its own kind of value: constants, zero and
// negative ones, registers, indexed registers and bit groups. OUT T6 has no value at all.
const std::vector<std::string> kSimAgreementTimers = {
    "OUT T0 K3", "OUT T1 K0",   "OUT T200 K20", "OUT T246 K500", "OUT T250 K4", "OUT T600 K1",
    "OUT T2 D0", "OUT T3 D0Z1", "OUT T4 K4M0",  "OUT T5 Q1",     "OUT T6",      "OUT C0 K3",
    "OUT C1 D0", "OUT C200 K2", "OUT C201 K-1", "OUT C240 K5",   "OUT C300 K1", "OUT C2 K2Y0",
};
// Put in at random places, so they come without their partners: STL and FOR lack an operand, MCR
// may meet no MC, and no program contains the labels P2 and P99.
const std::vector<std::string> kSimAgreementFlow = {
    "END",    "SRET",    "MCR N0",  "MC N0",   "STL",     "FOR",
    "CJ P99", "CALL P2", "CALL D0", "OUT S21", "SET S22", "RST S20",
};
// Includes comparison contacts, statements with tokens missing such as ADD K1 and DEXP, and
// sources that are also targets. Many take D0, D1 or Z1, which the test sets anew before each
// scan, so one statement meets changing counts and addresses.
const std::vector<std::string> kSimAgreementApplied = {
    "MOV D0 D1",
    "MOVP K5 D2",
    "DMOV K100000 D4",
    "MOV K5 Q1",
    "MOV D0Z1 D10",
    "MOV K4M0 D3",
    "MOV D3 K4Y0",
    "MOV D0 K1M0Z1",
    "ADD D0 K1 D0",
    "DADD D0 K1 D0",
    "SUB K1 D1 D2",
    "MUL D0 K3 D6",
    "DMUL D0 D0 D6",
    "DIV D0 K3 D8",
    "DIV K7 D1 K4M0",
    "DDIV D0 K-1 D8",
    "INC D1",
    "DEC D1",
    "INCP Z1",
    "NEG D2",
    "WAND D0 H0F D3",
    "DXOR D0 D2 D4",
    "CMP D0 K5 M20",
    "DZCP K1 K5 D0 M30",
    "SMOV D0 K2 K1 D5 K2",
    "CML D0 D5",
    "BMOV D0 D10 K3",
    "BMOV D0 D10 D1",
    "FMOV K7 D20 K3",
    "DFMOV D0 D20 D1",
    "XCH D0 D1",
    "XCH D2 D2",
    "BCD D0 D12",
    "BIN D12 D13",
    "LD= D0 K3",
    "AND> D1 D0",
    "OR<> K4X0 K0",
    "DLD< D0 K100000",
    "ADD K1",
    "CMP D0 D1 D9",
    "DEADD D0 E1.5 D4",
    "DEDIV D0 D2 D6",
    "DEDIVP K1 D0 D6",
    "DEBCD D4 D8",
    "DEBIN D8 D10",
    "INT D4 D12",
    "DINT E-2.7 D12",
    "DSIN D4 D14",
    "DLOGE D0 D14",
    "DECMP D0 K3 M20",
    "DEZCP K1 E5 D4 M30",
    "DENEG D4",
    "DEMOV E1.5+3 D16",
    "DESQR D0Z1 D16",
    "DEXP",
    "TADD D0 D3 D20",
    "TSUB D0 K1 D20",
    "TZCP D0 D3 D6 M40",
    "TRD D30",
    "TWR D30",
    "SWAPP D0",
    "DGRY D0 D2",
    "GBIN D0Z1 D2",
    "RAMP K0 K100 D40 D0",
    "RAMP D0 K0 D42Z1 K3",
    "SORT D0 K3 K2 D50 K1",
    "SORT D0Z1 K4 K1 D60 D0",
    "ASC A\xB0 D70Z1",
    "ASCI D0 D72 K5",
    "HEX D72 D76 K4",
    "CCD D0 D78 K4",
    "CRC D0Z1 D80 D0",
    "CRCP K4M0 D80 K3",
    "PRUN K4X0 K4M40",
    "PRUN K4M40Z1 K4Y0",
};
// Rotations, shifts, FIFOs, data operations, decode, encode and
// annunciators; some walk operands that step by their texts (constants,
// groups), some have counts out of range or a token missing.
const std::vector<std::string> kSimAgreementDataOps = {
    "ROR D0 K4",
    "ROLP D1 K1",
    "RCR D2 D0",
    "DRCL D0 K3",
    "DROR D4 K33",
    "ROR D0",
    "SFTR X0 M0 K16 K4",
    "SFTLP M0 K1Y0 K8 K2",
    "SFTR X0 M0 K4 K-1",
    "WSFR D0 D10 K4 K2",
    "WSFL D0Z1 D10 D0 K1",
    "WSFR K10 D20 K3 K2",
    "SFWR D0 D30 K5",
    "SFRDP D30 D40 K5",
    "SFWR D0 D30 K1",
    "ZRST M0 M20",
    "ZRST X0 X17",
    "ZRST C198 C201",
    "ZRST D10Z1 D12",
    "ZRST T0 T2",
    "ZRSTP K4M0 K4M16",
    "SUM D0 D5",
    "DSUM D0 D6",
    "BON D0 M40 D1",
    "DBON D0 M41 K33",
    "MEAN D0 D12 K3",
    "DMEAN D0 D12 D1",
    "MEAN H10 D12 K2",
    "SQR D0 D13",
    "DSQR D0 D14",
    "SER D0 K5 D20 K4",
    "DSER D0 D1 D20 K3",
    "SER K10 K5 D20 K3",
    "SER D0 K1 D20 K257",
    "FLT D0 D14",
    "DFLTP D0 D16",
    "ALT M50",
    "ALTP M51",
    "DECO X0 M60 K3",
    "DECO D0 D15 K2",
    "DECOP K1X0 K2M0 K2",
    "ENCO M0 D16 K3",
    "ENCO D0 M70 D1",
    "ENCO K4M0 D17 K5",
    "ANS T10 K3 S900",
    "ANS T210 D0 S901",
    "ANS T600 K1 S902",
    "ANS D0 K1 S903",
    "ANR",
    "ANRP",
};
// Resets a timer or counter by name, or whatever an indexed text points to in that scan: with Z1 =
// 3, D0Z1 means D3.
const std::vector<std::string> kSimAgreementResets = {
    "RST T0", "RST C0", "RST C200", "RST D0Z1", "RST M10Z1", "RST K4M0", "RST W0", "RST Z1", "RST T600",
};

// The list must not be empty: size() - 1 would wrap round to the largest size_t.
std::string SimPick(std::mt19937& random, const std::vector<std::string>& list) {
    return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)];
}

// Contacts, blocks and coils in random order.
void AppendSimStraightCode(std::mt19937& random, std::vector<std::string>& program, int length) {
    static const char* const loads[] = {"LD", "LDI", "LDP", "LDF"};
    static const char* const contacts[] = {"AND", "ANI", "ANDP", "ANDF", "OR", "ORI", "ORP", "ORF"};
    static const char* const blocks[] = {"ANB", "ORB", "MPS", "MRD", "MPP", "INV"};
    static const char* const coils[] = {"OUT", "OUTI", "SET", "RST", "PLS", "PLF"};
    std::uniform_int_distribution<int> choice(0, 99);
    for (int i = 0; i < length; ++i) {
        // One draw settles both the branch and the instruction, the latter by remainder: 25 falls
        // among the contacts and 25 % 8 = 1 picks ANI. The bounds are running totals out of 100,
        // so 22 in 100 are loads and 12 are block operations. Nothing balances the blocks, so ANB
        // or MPP may come with too little on the stack. 94 gives the unknown XYZ K1 and 95 an LD
        // without operand.
        const int c = choice(random);
        if (c < 22)
            program.push_back(std::string(loads[c % 4]) + " " + SimPick(random, kSimAgreementContacts));
        else if (c < 42)
            program.push_back(std::string(contacts[c % 8]) + " " + SimPick(random, kSimAgreementContacts));
        else if (c < 54)
            program.push_back(blocks[c % 6]);
        else if (c < 72)
            program.push_back(std::string(coils[c % 6]) + " " + SimPick(random, kSimAgreementCoils));
        else if (c < 80)
            program.push_back(SimPick(random, kSimAgreementTimers));
        else if (c < 86)
            program.push_back(SimPick(random, c % 2 ? kSimAgreementApplied : kSimAgreementDataOps));
        else if (c < 90)
            program.push_back(SimPick(random, kSimAgreementResets));
        else if (c < 94)
            program.push_back(SimPick(random, c % 2 ? kSimAgreementApplied : kSimAgreementDataOps));
        else if (c < 96)
            program.push_back(c % 2 ? "LD" : "XYZ K1");
        else
            program.push_back(SimPick(random, kSimAgreementFlow));
    }
}

// Straight code with forward jumps, master control, STL blocks, FOR loops
// and JCS skips in it, then subroutines after FEND. Jumps only go forward
// and subroutines call none, so every scan ends.
std::vector<std::string> GenerateSimProgram(std::mt19937& random) {
    std::vector<std::string> program;
    std::uniform_int_distribution<int> choice(0, 99);
    // Starts at 10, clear of the subroutine labels P0 and P1. With at most eight sections the
    // labels end at P17.
    int nextLabel = 10;
    std::vector<int> pendingLabels;
    const int sections = std::uniform_int_distribution<int>(2, 8)(random);
    for (int k = 0; k < sections; ++k) {
        AppendSimStraightCode(random, program, std::uniform_int_distribution<int>(1, 8)(random));
        const int c = choice(random);
        if (c < 15) {
            const int label = nextLabel++;
            // The label is only noted here and written later, which is what keeps the jump a
            // forward one.
            program.push_back((c % 2 ? "CJ P" : "CJP P") + std::to_string(label));
            pendingLabels.push_back(label);
        } else if (c < 30) {
            // The remainder can be 2, as for 17, which gives CALL P2: a call without a target.
            program.push_back((c % 2 ? "CALL P" : "CALLP P") + std::to_string(c % 3));
        } else if (c < 42) {
            // Level and contact share the remainder: 31 gives MC N1 M101. The MCR below is drawn
            // on its own, so levels may stay open or be closed unopened.
            program.push_back("MC N" + std::to_string(c % 3) + " M" + std::to_string(100 + c % 3));
        } else if (c < 52) {
            program.push_back("MCR N" + std::to_string(c % 3));
        } else if (c < 66) {
            program.push_back("STL S" + std::to_string(20 + c % 3));
            // Two STL in a row: 52 gives STL S21 and then STL S22.
            if (c % 4 == 0) program.push_back("STL S" + std::to_string(21 + c % 3));
        } else if (c < 72) {
            program.push_back("RET");
        } else if (c < 80) {
            // The odd draws 73 to 79 leave remainder 1 or 3, so the fixed counts are K1 and K3.
            // FOR D0 takes its count at run time.
            program.push_back(c % 2 ? "FOR K" + std::to_string(c % 4) : "FOR D0");
            AppendSimStraightCode(random, program, std::uniform_int_distribution<int>(1, 6)(random));
            // Of the draws 72 to 79 just 77 is a multiple of 7, so one loop in eight lacks its
            // NEXT.
            if (c % 7 != 0) program.push_back("NEXT");
        } else if (c < 86) {
            program.push_back("JCS");
            AppendSimStraightCode(random, program, 2);
            // Left out for 81 and 84, so a skip can also run on without its end.
            if (c % 3 != 0) program.push_back("JCR");
        } else if (c < 92) {
            program.push_back(c % 2 ? "SMCS" : "SMCR");
        } else if (!pendingLabels.empty()) {
            // Places the newest open label; whichever is taken, its jump already stands earlier in
            // the program.
            program.push_back("P" + std::to_string(pendingLabels.back()));
            pendingLabels.pop_back();
        }
    }
    // Labels still open go before FEND, so each jump made above has its target in the main
    // program.
    for (int label : pendingLabels)
        program.push_back("P" + std::to_string(label));
    program.push_back("FEND");
    // P0 and P1 stand behind FEND, each closed by SRET. Their bodies are straight code, which may
    // still contain a stray flow statement.
    for (int sub = 0; sub < 2; ++sub) {
        program.push_back("P" + std::to_string(sub));
        AppendSimStraightCode(random, program, std::uniform_int_distribution<int>(1, 6)(random));
        program.push_back("SRET");
    }
    return program;
}

TEST(SimDecodeAgreement, DecodedOnceAndDecodedEveryTimeAgreeAfterEveryScan) {
    // A fixed seed repeats the same programs on each run. The standard fixes the generator's
    // numbers but not how distributions use them, so program numbers may mean other programs with
    // another standard library.
    std::mt19937 random(20261213);
    for (int program = 0; program < 300; ++program) {
        // The device family changes with each program in the order 2, 0, 5, so a statement is
        // tried with different device ranges.
        const int32_t family = program % 3 == 0 ? 2 : program % 3 == 1 ? 0 : 5;
        const std::vector<std::string> statements = GenerateSimProgram(random);
        SimRig once(family, SimDecodeMode::Once);
        SimRig fresh(family, SimDecodeMode::EveryExecution);
        // Both clocks advance with every reading, so timers see time pass
        // within a scan and the watchdog would end a scan that never ends.
        once.clock.step = fresh.clock.step = 1;
        once.Load(statements);
        fresh.Load(statements);
        uint32_t clock = 0;
        for (int scan = 0; scan < 25; ++scan) {
            clock += std::uniform_int_distribution<uint32_t>(0, 250)(random);
            // Readings also move the clock, so it may already be past the scripted time; the
            // larger value keeps time from running backwards. With the script at 10 and the clock
            // at 40, both rigs start the scan at 40.
            once.clock.now = fresh.clock.now = std::max(clock, once.clock.now);
            ASSERT_EQ(once.clock.now, fresh.clock.now);
            // The same inputs, index registers and data for both runs.
            for (const char* device :
                 {"X0", "X1", "X2", "X7", "X10", "M8200", "M8201", "S20", "S21", "M8040", "M8024", "M8160",
                  "M8168", "M8022", "S900", "S905", "M8161", "M8026"}) {
                // Drawn once and poked into both images; a draw for each rig would make them
                // differ by input alone.
                const int64_t value = std::uniform_int_distribution<int>(0, 1)(random);
                PokeSim(once.state.image, device, value);
                PokeSim(fresh.state.image, device, value);
            }
            for (const char* device : {"Z1", "Z0", "D0", "D1", "D30"}) {
                // Small values keep indexed operands near their base and let D0 serve as a count,
                // 0 included.
                const int64_t value = std::uniform_int_distribution<int>(0, 12)(random);
                PokeSim(once.state.image, device, value);
                PokeSim(fresh.state.image, device, value);
            }
            // A run stopped by an error starts again, so that later scans
            // still execute statements.
            once.state.runFlag = fresh.state.runFlag = 1;
            const SimScanStatus a = RunSimScan(once.state);
            const SimScanStatus b = RunSimScan(fresh.state);
            // Compares more than the image: logic state, edge memory and sort progress carry into
            // later scans, so a difference there is caught before it reaches a device. The scan
            // status must agree as well, so both runs have to end a scan the same way.
            const bool same =
                once.state.image == fresh.state.image && once.state.logic == fresh.state.logic &&
                once.state.edges == fresh.state.edges && once.state.runFlag == fresh.state.runFlag &&
                once.state.sortPass == fresh.state.sortPass && a.kind == b.kind && a.code == b.code;
            // FAIL leaves the test at the first difference, since later scans would only carry it
            // on. The statements are printed so that the program can be rebuilt without the
            // generator.
            if (!same) {
                std::string text;
                for (const std::string& s : statements)
                    text += s + "\n";
                FAIL() << "program " << program << " differs after scan " << scan + 1 << ":\n" << text;
            }
        }
    }
}

} // namespace
} // namespace qv
