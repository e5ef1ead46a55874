#include "support/IlCorpus.h"

#include "core/catalogue/InstrQueries.h"
#include "core/services/CVorbixLib.h"
#include "platform/Paths.h"

#include <filesystem>

namespace qv::test {

namespace {

using Lines = std::vector<std::string>;

// One case per line of the table: a condition and one applied instruction,
// one instruction per operand shape (the operand kinds in order) of the
// catalogue's box instructions.
const char* const kAppliedInstructions[] = {
    "ALT M10",                      // bit
    "INC D0",                       // word
    "RST D0",                       // word, no index
    "DINC D10",                     // double word
    "REF X000 K8",                  // basic bit, word no index
    "PR D10 Y000",                  // word, bit
    "MOV K1 D0",                    // word, word
    "ROR D10 K2",                   // word, word no index
    "ZRST M0 M10",                  // range, range
    "ASC ABCDEFGH D20",             // text, word
    "DMOV K123456789 D10",          // double words; an operand of two cells
    "DROR D10 K2",                  // double word, double word no index
    "IST X020 S20 S40",             // bit, bit, bit
    "TKY X000 D20 Y000",            // bit, word, bit
    "SPD X000 K100 D30",            // bit, word, word
    "DTKY X000 D20 Y000",           // 32-bit bit, double word, 32-bit bit
    "DSPD X000 K100 D30",           // 32-bit bit, double words
    "PLSV D10 Y000 Y001",           // word, bit, bit
    "BON D10 M0 K3",                // word, bit, word no index
    "CMP D10 K100 M0",              // word, word, bit
    "ADD D10 D20 D30",              // three words
    "BMOV D10 D20 K3",              // word, word, word no index
    "STMR T0 K100 M0",              // word, word no index, bit
    "STOREP D10 F0 D30",            // word, words no index
    "LOAD F0 D20 D30",              // word no index, word, word no index
    "ENCO M0 D20 K3",               // range, word, word no index
    "DECO D10 D20 K3",              // range, range, word no index
    "DPLSV D10 Y000 Y001",          // double word, 32-bit bits
    "DBON D10 M0 K3",               // double word, 32-bit bit, double word no index
    "DCMP D10 K100 M0",             // double words, 32-bit bit
    "DADD D10 D20 D30",             // three double words
    "DFMOV D10 D20 K3",             // double words, double word no index
    "DPTPO D10 D20 Y000",           // double word, double word no index, 32-bit bit
    "MTR X000 Y000 M0 K4",          // bits, word no index
    "HKY X000 Y000 D30 M0",         // bit, bit, word, bit
    "DSW X010 Y010 D0 K1",          // bit, bit, word, word no index
    "SFTR X000 M0 K16 K4",          // bit, bit, words no index
    "ARWS X000 D0 Y000 K0",         // bit, word, bit, word no index
    "DHKY X000 Y000 D30 M0",        // 32-bit bits around a double word
    "CSFO X000 D20 D30 Y000",       // basic bit, words, bit
    "DRVA D10 D20 Y000 Y001",       // words, bits
    "ABSD D10 C0 M0 K4",            // words, bit, word no index
    "ZCP K10 K20 D30 M0",           // three words, bit
    "PID D10 D20 D30 D40",          // four words
    "SER D10 D20 D30 D40",          // three words, word no index
    "WSFR D0 D10 K16 K4",           // words, words no index
    "COIW K1 K2 M0 K1",             // words, range, word no index
    "ROTC D0 K10 K5 M0",            // word, words no index, bit
    "FROM K0 K1 D0 K1",             // words no index around a word
    "AXJOGA D10 D20 Y000 Y001",     // double words, 32-bit bits
    "DABSD D0 C235 M0 K4",          // double words, 32-bit bit, double word no index
    "DZCP D10 D20 D30 M0",          // three double words, 32-bit bit
    "AXTCTR D10 D20 D30 D40",       // four double words
    "DSER D10 D20 D30 D40",         // three double words, double word no index
    "DFROM K0 K1 D0 K1",            // double words no index around a double word
    "DCLLM X000 D20 D30 Y000 Y001", // 32-bit bit, double words, 32-bit bits
    "MCIR K1 K2 D0 M0 K1",          // three words, bit, word no index
    "TCMP K10 K20 K30 D0 M0",       // four words, bit
    "SDOW D10 D20 D30 D40 D50",     // five words
    "MRGR K1 K2 K3 D0 K1",          // four words, word no index
    "RS D10 D20 D30 D40 K5",        // word, word no index, word, words no index
    "SMOV D0 K4 K2 D10 K3",         // word, words no index, word, word no index
    "AXJOG D10 D20 Y000 Y001 D50",  // double words, 32-bit bits, double word
    "DPPMI D10 D20 D30 Y000 Y001",  // three double words, 32-bit bits
    "DSDOW D10 D20 D30 D40 D50",    // five double words
    "DEMOV E1.5 D0",                // a floating-point constant
    "MOV K4X000 D0",                // a bit group
    "MOV D0Z0 D100V1",              // index registers
};

// The comparison contacts: load, series and parallel forms, each with its
// pulse and 32-bit forms, of the six operators.
void AddComparisons(std::vector<IlCorpusCase>& cases) {
    const char* const operators[] = {"=", "<>", ">", "<", ">=", "<="};
    for (const char* d : {"", "D"}) {
        for (const char* pulse : {"", "P"}) {
            IlCorpusCase c;
            c.name = std::string("comparisons ") + d + "LD" + pulse;
            int32_t output = 0;
            for (const char* op : operators) {
                const std::string operands = *d ? " D0 K100000" : " D0 K10";
                const std::string coil = "OUT Y" + std::string("0") + std::to_string(10 + output++);
                c.lines.push_back(std::string(d) + "LD" + pulse + op + operands);
                c.lines.push_back(std::string(d) + "AND" + pulse + op + " D2 K20");
                c.lines.push_back(std::string(d) + "OR" + pulse + op + " D4 K30");
                c.lines.push_back(coil);
            }
            cases.push_back(std::move(c));
        }
    }
}

std::vector<IlCorpusCase> BuildCorpus() {
    std::vector<IlCorpusCase> cases = {
        // ---- Contacts, coils and blocks ----------------------------------
        {"open contact and coil", {"LD X000", "OUT Y000"}, {}, true},
        {"closed contacts, inverted coil", {"LDI X000", "ANI X001", "ORI X002", "OUTI Y001"}, {}, true},
        {"rising edges", {"LDP X000", "ANDP X001", "ORP X002", "OUT Y002"}, {}, true},
        {"falling edges", {"LDF X000", "ANDF X001", "ORF X002", "OUT Y003"}, {}, true},
        {"series and parallel", {"LD X000", "AND X001", "OR X002", "AND X003", "OUT Y004"}, {}, true},
        {"inverter", {"LD X000", "OR X001", "INV", "OUT Y005"}, {}, true},
        {"ANB of two loads",
         {"LD X000", "LD X001", "ANB", "OUT Y006"},
         {"LD X000", "AND X001", "OUT Y006"},
         true},
        {"ANB of a series block",
         {"LD X000", "LD X001", "AND X002", "ANB", "OUT Y007"},
         {"LD X000", "AND X001", "AND X002", "OUT Y007"},
         true},
        {"ORB of two loads",
         {"LD X000", "LD X001", "ORB", "OUT Y010"},
         {"LD X000", "OR X001", "OUT Y010"},
         true},
        {"ORB of series blocks", {"LD X000", "AND X001", "LD X002", "AND X003", "ORB", "OUT Y011"}, {}, true},
        {"ANB of parallel blocks", {"LD X000", "OR X001", "LD X002", "OR X003", "ANB", "OUT Y012"}, {}, true},
        {"ANB of an ORB",
         {"LD X000", "LD X001", "LD X002", "ORB", "ANB", "OUT Y013"},
         {"LD X000", "LD X001", "OR X002", "ANB", "OUT Y013"},
         true},
        {"two branches", {"LD X000", "MPS", "AND X001", "OUT Y014", "MPP", "AND X002", "OUT Y015"}, {}, true},
        {"three branches",
         {"LD X000", "MPS", "AND X001", "OUT Y016", "MRD", "AND X002", "OUT Y017", "MPP", "AND X003",
          "OUT Y020"},
         {},
         true},
        {"coil on the branch point", {"LD X000", "MPS", "AND X001", "OUT Y021", "MPP", "OUT Y022"}, {}, true},
        {"outputs on one condition", {"LD X000", "OUT Y023", "OUT Y024", "SET M0", "RST M1"}, {}, true},
        {"condition going on after an output", {"LD X000", "OUT Y025", "AND X001", "OUT Y026"}, {}, true},
        {"pulses", {"LD X000", "PLS M2", "LD X001", "PLF M3"}, {}, true},

        // ---- Timers and counters with presets --------------------------------
        {"timers",
         {"LD X000", "OUT T0 K10", "LD T0", "OUT Y027", "LD X001", "OUT T250 D0", "LD X002", "RST T250"},
         {},
         true},
        {"counters",
         {"LD X000", "OUT C0 K5", "LD X001", "RST C0", "LD X002", "OUT C235 K100", "LD C235", "OUT Y030"},
         {},
         true},

        // ---- Flow ------------------------------------------------------------------
        {"conditional jump",
         {"LD X000", "CJ P1", "LD X001", "OUT Y031", "P1", "LD X002", "OUT Y032"},
         {},
         true},
        {"subroutine", {"LD X000", "CALL P2", "FEND", "P2", "LD X001", "OUT Y033", "SRET"}, {}, true},
        {"interrupt", {"EI", "I001", "LD X000", "OUT Y034", "IRET", "DI"}, {}, true},
        {"loop", {"FOR K3", "LD X000", "INC D0", "NEXT"}, {}, true},
        {"master control", {"LD X000", "MC N0 M100", "LD X001", "OUT Y035", "MCR N0"}, {}, true},
        {"step ladder", {"STL S20", "OUT Y036", "LD X000", "SET S21", "RET"}, {}, true},
        {"jump blocks", {"LD X000", "JCS", "LD X001", "OUT Y037", "JCR"}, {}, true},
        {"step jump blocks", {"LD X000", "SMCS", "LD X001", "OUT Y040", "SMCR"}, {}, true},
        {"watchdog and pulse jump",
         {"LD X000", "WDT", "LD X001", "CJP P3", "P3", "LD X002", "CALLP P4"},
         {},
         true},

        // ---- Comments, labels, NOP --------------------------------------------------
        {"network comments and a label",
         {"*first comment", "*second comment", "P5", "LD X000", "OUT Y041"},
         {},
         true},
        {"output comment", {"LD X000", "OUT Y042", "<lamp on", "LD X001", "MOV K1 D0", "<preset"}, {}, true},
        {"device comment", {"LD X000", ";X000=start", "OUT Y043"}, {"LD X000", "OUT Y043"}, true},
        {"NOP after a network",
         {"LD X000", "OUT Y044", "NOP", "LD X001", "OUT Y045"},
         {"LD X000", "OUT Y044", "LD X001", "OUT Y045"},
         true},
        {"ASC text holding a comment sign", {"LD X000", "ASC AB<DEFGH D20", "<text"}, {}, true},

        // ---- The MATH family: no ladder element of its own ------------------------
        {"MATH", {"LD X000", "MATH D0= D1+D2"}, {}, false},
        {"DMATHP", {"LD X001", "DMATHP D10= (D0+D2)*D4"}, {}, false},
        {"DEMATH", {"LD X002", "DEMATH D20= SIN(D10)+D30"}, {}, false},
    };
    AddComparisons(cases);
    int32_t contact = 0100; // X100 to X177, octal
    for (const char* instruction : kAppliedInstructions) {
        const int32_t n = contact++;
        const std::string x = {char('0' + n / 64 % 8), char('0' + n / 8 % 8), char('0' + n % 8)};
        cases.push_back({std::string("applied ") + instruction, {"LD X" + x, instruction}, {}, true});
        if (contact > 0177) contact = 0100;
    }
    cases.push_back({"end", {"END"}, {}, true});
    return cases;
}

} // namespace

const std::vector<IlCorpusCase>& IlCorpus() {
    static const std::vector<IlCorpusCase> corpus = BuildCorpus();
    return corpus;
}

std::vector<TextEntry> IlRows(const std::vector<std::string>& lines, const StepCounter& stepsOf) {
    std::vector<TextEntry> rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines) {
        const int32_t kind = GetStatementKind(line);
        const bool statement = kind == LineKind::Statement;
        rows.push_back(TextEntry{statement ? (stepsOf ? stepsOf(line) : 1) : -1, kind, line, 0});
    }
    return rows;
}

std::vector<std::string> IlCorpusLines() {
    std::vector<std::string> lines;
    for (const IlCorpusCase& c : IlCorpus())
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    return lines;
}

std::vector<TextEntry> IlCorpusProgram(int32_t steps) {
    const bool library = std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName));
    const std::vector<TextEntry> corpus = IlRows(IlCorpusLines(), [library](const std::string& line) {
        const int32_t count = library ? GetVorbixLib().GetStepCount(line) : 0;
        return count > 0 ? count : 1;
    });
    std::vector<TextEntry> rows;
    int32_t total = 0;
    while (total < steps) {
        for (const TextEntry& row : corpus) {
            rows.push_back(row);
            if (row.kind == TextEntryKind::Statement) total += row.stepCount;
        }
    }
    return rows;
}

} // namespace qv::test
