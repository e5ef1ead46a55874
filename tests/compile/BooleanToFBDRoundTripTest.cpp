// Well-formed IL programs converted to FBD: the networks compile back to the
// same statements, and the FBD block writes, reads and writes the same bytes.
// A program whose statements need an element class that does not exist yet
// is skipped until it does; a program joins the corpus as one more entry.
#include "IlToFbd.h"
#include "core/file/ElementRecordIO.h"
#include "support/FakeVorbix.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Lines = std::vector<std::string>;

// One corpus entry: an IL program and, where it differs, the text its networks compile to. An
// empty compiled list means that the rows kept by Statements are expected, so an entry whose
// compiled text should be empty cannot be written this way.
struct CorpusProgram {
    const char* name;
    Lines il;
    // What the compile gives when it is not the program itself, and why.
    Lines compiled = {};
    const char* why = "";
};

// clang-format off
const CorpusProgram kCorpus[] = {
    // Contacts, coils and edges.
    {"Rung", {"LD X000", "OUT Y000", "NOP"}},
    {"ContactKinds", {"LDI X000", "ANDP X001", "ANI X002", "ANDF M3", "OUT Y000", "NOP",
                      "LDP S0", "ORF X001", "ORI M2", "ORP S1", "OUT M10", "NOP"}},
    {"InvertedCoils", {"LDF X000", "OUTI Y000", "OUTI M7", "OUT S20", "NOP"}},
    {"ParallelOutputs", {"LD X000", "OUT Y000", "OUT M0", "OUT S1", "NOP"}},
    {"CoilReadAgain", {"LD X000", "OUT M0", "LD M0", "AND X001", "OUT Y000", "NOP"}},
    {"SelfHolding", {"LD X000", "OR Y000", "ANI X001", "OUT Y000", "NOP"}},
    // Block nests.
    {"AndOfOrs", {"LD X000", "OR X001", "LD X002", "OR X003", "ANB", "OUT Y000", "NOP"}},
    {"OrOfAnds", {"LD X000", "AND X001", "LD X002", "AND X003", "ORB", "OUT Y000", "NOP"}},
    {"NestedBlocks", {"LD X000", "LD X001", "AND X002", "LD X003", "ANI X004", "ORB", "ANB",
                      "LDP X005", "OR X006", "ANB", "OUT Y000", "NOP"}},
    {"LongChain", {"LD X000", "AND X001", "AND X002", "AND X003", "AND X004", "AND X005", "AND X006",
                   "AND X007", "AND X010", "AND X011", "AND X012", "AND X013", "AND X014", "AND X015",
                   "AND X016", "AND X017", "AND X020", "OUT Y000", "NOP"}},
    // Stack instructions.
    {"StackBranches", {"LD X000", "MPS", "AND X001", "OUT Y001", "MRD", "AND X002", "OUT Y002", "MPP",
                       "AND X003", "OUT Y003", "NOP"}},
    {"StackTwoBranches", {"LD X000", "MPS", "AND X001", "OUT Y001", "MPP", "OUT Y002", "NOP"}},
    {"StackAfterAnd", {"LD X000", "AND X001", "MPS", "AND X002", "OUT Y001", "MPP", "AND X003", "OUT Y003",
                       "NOP"}},
    {"NestedStack", {"LD X000", "MPS", "AND X001", "MPS", "AND X002", "OUT Y001", "MPP", "OUT Y003", "MPP",
                     "OUT Y004", "NOP"}},
    {"StackWithPlainBranch", {"LD X000", "MPS", "AND X001", "OUT Y000", "MRD", "OUT Y001", "MPP", "ANI X002",
                              "OUT Y002", "NOP"}},
    {"StackAroundABlock", {"LD X000", "MPS", "LD X001", "OR X002", "ANB", "OUT Y000", "MPP", "OUT Y001",
                           "NOP"}},
    {"AndAfterOutput", {"LD X000", "OUT Y000", "AND X001", "OUT Y001", "NOP"}},
    // Coils read again as contacts, folded into one block.
    {"HoldingRelay", {"LD X000", "OR M0", "OUT M0", "NOP"}},
    {"CoilReadOnAPin", {"LD X000", "OUT M0", "LD X001", "AND M0", "OUT Y000", "NOP"}},
    {"CoilReadIntoOr", {"LD X000", "OUT M0", "LD M0", "OR X002", "OUT Y000", "NOP"}},
    {"CoilOnAnOrPin", {"LD X000", "OUT M0", "LD X001", "OR M0", "OUT Y000", "NOP"}},
    {"CoilsReadInTurn", {"LD X000", "OUT M0", "LD M0", "OUT M1", "LD M1", "OUT Y000", "NOP"}},
    {"CoilsReadBack", {"LD X000", "OUT Y000", "LD Y000", "OUT Y001", "LD Y001", "AND Y000", "OUT M0", "NOP"}},
    // A contact read before its coil is written keeps that order.
    {"ReadBeforeWrite", {"LD M0", "OUT Y000", "NOP", "LD X000", "OUT M0", "NOP"}},
    {"OneShot", {"LD X000", "ANI M1", "OUT M0", "NOP", "LD X000", "OUT M1", "NOP"}},
    // Comments.
    {"Comments", {"*pump control", "*second line", "LD X000", "OUT Y000", "<pump on", "NOP",
                  "*valve", "LD X001", "OUT M0", "<valve open", "OUT Y001", "NOP"}},
    // Equivalent programs written another way.
    {"RungsWithoutNop", {"LD X000", "OUT Y000", "LD X001", "OUT Y001"},
     {"LD X000", "OUT Y000", "NOP", "LD X001", "OUT Y001", "NOP"},
     "every network ends with a NOP of its own"},
    {"BlankAndRemarkRows", {"", "LD X000", ";remark", "OUT Y000", "NOP"}, {"LD X000", "OUT Y000", "NOP"},
     "empty rows and remarks are no part of a network"},
    {"OneShotInOneRung", {"LD X000", "ANI M1", "OUT M0", "LD X000", "OUT M1", "NOP"},
     {"LD X000", "ANI M1", "OUT M0", "NOP", "LD X000", "OUT M1", "NOP"},
     "the coil read before it is written is not folded, so the two parts are networks of their own"},

    // Timers and counters.
    {"Timer", {"LD X000", "OUT T0 K10", "NOP", "LD T0", "OUT Y000", "NOP"}},
    {"Counter", {"LD X001", "RST C0", "NOP", "LD X000", "OUT C0 K5", "NOP", "LD C0", "OUT Y001", "NOP"}},
    // INV and comparisons.
    {"Inverted", {"LD X000", "AND X001", "INV", "OUT Y000", "NOP"}},
    {"Comparisons", {"LD= D0 K10", "OUT Y000", "NOP", "LD X000", "AND> D0 K5", "OUT Y001", "NOP",
                     "DLD<> D0 D2", "OR<= D4 K1", "OUT Y002", "NOP", "LD X001", "DAND>= D0 K100",
                     "OUT Y003", "NOP", "LD< D10 K3", "DOR< D12 K4", "OUT Y004", "NOP"}},
    // Master control, pulses, set and reset.
    {"MasterControl", {"LD X000", "MC N0 M100", "NOP", "LD X001", "OUT Y001", "NOP", "MCR N0", "NOP"}},
    {"PulseSetReset", {"LD X000", "PLS M0", "PLF M1", "NOP", "LD M0", "SET Y000", "NOP", "LD M1",
                       "RST Y000", "NOP"}},
    // Step ladder.
    {"StepLadder", {"LD M8002", "SET S0", "NOP", "STL S0", "OUT Y000", "NOP", "LD X000", "SET S20", "NOP",
                    "STL S20", "OUT Y001", "NOP", "LD X001", "SET S0", "NOP", "RET", "END"}},
    {"SubroutineMarkers", {"LD X000", "SMCS", "NOP", "LD X001", "OUT Y000", "NOP", "SMCR", "LD X002", "JCS",
                           "NOP", "JCR"}},
    // Program flow and labels.
    {"Jumps", {"LD X000", "CJ P10", "NOP", "LD X001", "OUT Y000", "NOP", "P10", "LD X002", "CALLP P11", "NOP",
               "FEND", "P11", "LD X003", "OUT Y001", "NOP", "SRET", "END"}},
    {"Interrupts", {"EI", "LD X000", "OUT Y000", "NOP", "FEND", "I001", "LD X001", "OUT Y001", "NOP",
                    "IRET", "DI", "END"}},
    {"Loop", {"FOR K3", "NOP", "LD M8000", "WDT", "NOP", "NEXT", "END"}},
    // An applied instruction feeding what follows it.
    {"AppliedChain", {"LD X000", "MOV K1 D0", "DMOVP D2 D4", "OUT Y000", "NOP"}},
};
// clang-format on

// Names the entry in failure messages.
void PrintTo(const CorpusProgram& entry, std::ostream* os) {
    *os << entry.name;
}

// Stores the program through ElementRecordWriter and CScrambledFile into memory and returns the
// raw bytes. The file refers to mem and the writer to the file, so the three are declared in that
// order. Programs are compared through this result; state that Write leaves out goes unnoticed.
std::string Written(CFBDProgram& program) {
    CMemFile mem;
    CScrambledFile file(mem);
    ElementRecordWriter writer(file);
    program.Write(writer);
    return mem.Data();
}

// Mirror of Written, with the same layers in the same order and mem filled from bytes beforehand.
// Only a result of exactly 1 counts as success. error is overwritten on success as well as on
// failure, so that the caller can put it in its message.
bool ReadBack(CFBDProgram& program, const std::string& bytes, std::string& error) {
    CMemFile mem(bytes);
    CScrambledFile file(mem);
    ElementRecordReader reader(file);
    const bool ok = program.Read(reader) == 1;
    error = reader.Error();
    return ok;
}

// The kinds and texts of the steps, as rows written in the corpus.
Lines RowTexts(const std::vector<TextEntry>& steps) {
    // The kind of each step is lost here, so the round trip checks the kinds in a loop of its own.
    Lines texts;
    for (const TextEntry& step : steps)
        texts.push_back(step.text);
    return texts;
}

// Gives the rows that must survive a conversion. Empty rows and those starting with ; are dropped,
// while * and < rows stay because the compile writes them back as steps. For the Comments entry
// nothing is removed, so its twelve rows are expected again.
Lines Statements(const Lines& il) {
    Lines kept;
    for (const std::string& line : il)
        if (!line.empty() && line[0] != ';') kept.push_back(line);
    return kept;
}

class IlToFbdRoundTrip : public ::testing::TestWithParam<CorpusProgram> {
protected:
    // googletest builds a new fixture for each test, so this object is in place before the body
    // runs and is gone after it, separately for each corpus entry.
    test::ScopedFakeVorbix vorbix;
};

// Takes one entry through stages that build on each other: convert, compile, store and load,
// compile again. The ASSERT checks stop where a later stage would work on a program that was never
// built; the EXPECT checks let the test go on, so that one run shows more of the differences.
TEST_P(IlToFbdRoundTrip, CompilesBackAndStoresStably) {
    const CorpusProgram& entry = GetParam();
    if (test::NeedsMissingClass(entry.il)) GTEST_SKIP() << "waits for its element classes";
    // For RungsWithoutNop, four input rows have to come back as six, because each of its two
    // networks gains a NOP. For Rung, compiled is empty and the three input rows are expected as
    // they stand.
    const Lines expected = entry.compiled.empty() ? Statements(entry.il) : entry.compiled;

    CFBDProgram program;
    ASSERT_EQ(test::ConvertInto(program, entry.il), 1);
    // The second test compiles without this call, so between them the two tests compile networks
    // both with and without a layout.
    program.LayoutNetworks();
    ASSERT_EQ(program.Compile(), 1) << program.m_errorText;
    EXPECT_EQ(RowTexts(program.m_steps), expected);
    // Each step text is classified anew by IlTextRows and the kind of that single row is compared.
    // A step that Compile labels with the wrong kind therefore fails even when its text is right.
    for (const TextEntry& step : program.m_steps)
        EXPECT_EQ(step.kind, test::IlTextRows({step.text})[0].kind) << step.text;

    // Taken after LayoutNetworks and Compile, so whatever these two changed in the stored data is
    // part of the round trip.
    const std::string bytes = Written(program);
    CFBDProgram back;
    std::string error;
    ASSERT_TRUE(ReadBack(back, bytes, error)) << error;
    // Writing the loaded program again must give identical bytes; a stored value that Read drops
    // or alters shows up as a difference here.
    EXPECT_EQ(Written(back), bytes);
    // Equal bytes do not prove that the loaded elements are connected in a usable way. Compiling
    // the copy does, since the same statements can only come out if the relations were restored.
    ASSERT_EQ(back.Compile(), 1) << back.m_errorText;
    EXPECT_EQ(RowTexts(back.m_steps), expected);
}

// The entry name becomes part of the test name, so it must be unique in kCorpus and made of
// letters, digits and underscores. This instantiation also serves the TEST_P defined below it,
// because googletest expands the parameters at start-up.
INSTANTIATE_TEST_SUITE_P(Corpus, IlToFbdRoundTrip, ::testing::ValuesIn(kCorpus),
                         [](const ::testing::TestParamInfo<CorpusProgram>& info) { return info.param.name; });

// The converted program of a compiled program is that program again.
TEST_P(IlToFbdRoundTrip, ConvertingTheCompiledProgramGivesTheSameNetworks) {
    const CorpusProgram& entry = GetParam();
    if (test::NeedsMissingClass(entry.il)) GTEST_SKIP() << "waits for its element classes";
    CFBDProgram first;
    ASSERT_EQ(test::ConvertInto(first, entry.il), 1);
    // Fills m_steps, which is the input of the second conversion. RungsWithoutNop shows what is at
    // stake: first is split at the second LD, second at the NOP the compile added, and both must
    // end up with the same two networks.
    ASSERT_EQ(first.Compile(), 1) << first.m_errorText;
    CFBDProgram second;
    ASSERT_EQ(test::ConvertInto(second, RowTexts(first.m_steps)), 1);
    // Shapes shows neither operands nor inverted contacts, so a loss of those is left to the text
    // comparison in the other test.
    EXPECT_EQ(test::Shapes(second), test::Shapes(first));
}

} // namespace
} // namespace qv
