/*
 * Converts small IL programs to FBD networks, mostly through ConvertInto, and checks what is
 * appended to a CFBDProgram. The table at the top describes each result as text made by Shapes;
 * the tests after it look at what that text leaves out, such as contact kinds, presets, output
 * comments, links and invalid flags. The last group feeds statements that must be refused and
 * checks that the program keeps the same element and the same stored bytes. Used directly, the
 * converter needs m_program and m_rows set before Convert, which returns 1 on success and 0 on
 * refusal.
 */
#include "IlToFbd.h"
#include "core/file/ElementRecordIO.h"
#include "instructions/CreateElementOfType.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ConvertInto;
using test::NeedsMissingClass;
using test::Shapes;
using Lines = std::vector<std::string>;

// Each string in networks lists the elements of one network in stored order, with their sources in
// parentheses. Logic blocks carry their index in the network: in X000 X001 AND2(X000,X001) the AND
// is element 2. A P or F after a device marks a rising or falling edge, and line comments stand in
// front with their star. Inversion and operands do not show, so ORI X001 appears as plain X001.
struct ShapeCase {
    const char* name;
    Lines il;
    // Empty when no row gives an element, as with remarks and comments alone; the conversion still
    // has to succeed then.
    Lines networks;
};

// An IL program in, its networks out. A case whose statements need
// an element class that does not exist yet is skipped until it does.
const ShapeCase kShapeCases[] = {
    {"NoStatementRows", {"", ";remark", "*dropped", "<ignored"}, {}},
    {"TwoRungsSplitIntoTwoNetworks",
     {"LD X000", "OUT Y000", "LD X001", "OUT Y001"},
     {"X000 Y000(X000)", "X001 Y001(X001)"}},
    {"ChainedAndBlocksFoldIntoOne",
     {"LD X000", "AND X001", "AND X002", "OUT Y000"},
     {"X000 X001 AND2(X000,X001,X002) X002 Y000(AND2)"}},
    {"ChainedOrBlocksFoldIntoOne",
     {"LD X000", "ORI X001", "ORP X002", "ORF X003", "OUT Y000"},
     {"X000 X001 OR2(X000,X001,X002P,X003F) X002P X003F Y000(OR2)"}},
    {"AnbJoinsTwoOrBlocks",
     {"LD X000", "OR X001", "LD X002", "OR X003", "ANB", "OUT Y000"},
     {"X000 X001 OR2(X000,X001) X002 X003 OR5(X002,X003) AND6(OR2,OR5) Y000(AND6)"}},
    {"OrbJoinsTwoAndBlocks",
     {"LD X000", "AND X001", "LD X002", "AND X003", "ORB", "OUT Y000"},
     {"X000 X001 AND2(X000,X001) X002 X003 AND5(X002,X003) OR6(AND2,AND5) Y000(OR6)"}},
    {"StackBranchesFromOneContact",
     {"LD X000", "MPS", "AND X001", "OUT Y001", "MRD", "AND X002", "OUT Y002", "MPP", "AND X003", "OUT Y003"},
     {"X000 X001 AND2(X000,X001) Y001(AND2) X002 AND5(X000,X002) Y002(AND5) X003 AND8(X000,X003) "
      "Y003(AND8)"}},
    {"ConsecutiveOutputsHangOnOneElement",
     {"LD X000", "OUT Y000", "OUT M1", "OUTI Y001"},
     {"X000 Y000(X000) M1(X000) Y001(X000)"}},
    {"CoilFoldsIntoTheContactOfItsDevice",
     {"LD X000", "OUT M0", "LD M0", "OUT Y000"},
     {"X000 M0(X000) Y000(M0)"}},
    {"FoldsAmongUnrelatedRungs",
     {"LD X000", "OUT M0", "LD X001", "OUT Y001", "LD M0", "AND X002", "OUT Y000", "LD X003", "OR X004",
      "OR X005", "OUT Y002"},
     {"X000 M0(X000) X002 AND3(M0,X002) Y000(AND3)", "X001 Y001(X001)",
      "X003 X004 OR2(X003,X004,X005) X005 Y002(OR2)"}},
    {"ContactReadBeforeItsCoilIsNotFolded",
     {"LD M0", "OUT Y000", "LD X000", "OUT M0"},
     {"M0 Y000(M0)", "X000 M0(X000)"}},
    {"NopEndsANetwork",
     {"LD X000", "OUT M0", "NOP", "LD M0", "OUT Y000", "NOP", "NOP"},
     {"X000 M0(X000)", "M0 Y000(M0)"}},
    {"LineCommentsGoToTheNextNetworksFirstGroup",
     {"*a", "*b", "LD X000", "OUT Y000", "LD X001", "OUT Y001", "*c", "LD X002", "OUT Y002", "*dropped"},
     {"*a *b X000 Y000(X000)", "X001 Y001(X001)", "*c X002 Y002(X002)"}},
    {"InvReplacesTheCurrentElement",
     {"LD X000", "INV", "AND X001", "OUT Y000"},
     {"X000 INV1(X000) X001 AND3(INV1,X001) Y000(AND3)"}},
    {"ComparisonContactsOpenAndFeedBlocks",
     {"LD= D0 K10", "AND= D0 K10", "DOR<> D2 K1", "OUT Y000"},
     {"LD= LD= AND2(LD=,LD=) DLD<> OR4(AND2,DLD<>) Y000(OR4)"}},
    {"OutputInstructionsKeepTheCurrentElement",
     {"LD X000", "SET M0", "RST M1", "PLS M2", "OUT Y000"},
     {"X000 SET(X000) RST(X000) PLS(X000) Y000(X000)"}},
    {"AppliedInstructionBecomesTheCurrentElement",
     {"LD X000", "MOV K1 D0", "OUT Y000"},
     {"X000 MOV(X000) Y000(MOV)"}},
    {"ClosingElementsAndLabelsStandAlone",
     {"LD X000", "OUT Y000", "*jump target", "P10", "LD X001", "OUT Y001", "*end", "FEND", "END"},
     {"X000 Y000(X000)", "*jump target P10", "X001 Y001(X001)", "*end FEND", "END"}},
    {"StlOpensANetworkItsOutputsJoin",
     {"STL S20", "OUT Y000", "LD X000", "SET S21", "STL S21", "OUT Y001"},
     {"STL Y000(STL)", "X000 SET(X000)", "STL Y001(STL)"}},
    {"LoopMarkersStandAlone",
     {"*loop", "FOR K3", "LD X000", "OUT Y000", "NEXT"},
     {"*loop FOR", "X000 Y000(X000)", "NEXT"}},
};

// googletest finds this overload through the namespace of the argument and uses it instead of
// dumping the bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class BooleanToFbdShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BooleanToFbdShapes, NetworksOfTheProgram) {
    const ShapeCase& c = GetParam();
    if (NeedsMissingClass(c.il)) GTEST_SKIP() << "waits for its element classes";
    CFBDProgram program;
    ASSERT_EQ(ConvertInto(program, c.il), 1);
    // The comparison covers the order of networks and of elements too, so a wrong split, a missed
    // fold or a misplaced block fails here.
    EXPECT_EQ(Shapes(program), c.networks);
}

INSTANTIATE_TEST_SUITE_P(Cases, BooleanToFbdShapes, ::testing::ValuesIn(kShapeCases),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// Looks at the contact element itself, because Shapes hides part of its kind. In the expected
// values m_contactKind is 0 for a plain contact, 1 for a rising edge, 2 for an inverted contact
// and 3 for a falling edge. m_pulse goes with kind 1 only and m_fallingEdge with kind 3 only.
TEST(BooleanToFbd, ContactAndCoilKinds) {
    struct Case {
        const char* statement;
        const char* device;
        int32_t contactKind, pulse, fallingEdge;
    };
    const Case cases[] = {
        {"LD X000", "X000", 0, 0, 0},   {"LDI X000", "X000", 2, 0, 0}, {"LDP X000", "X000P", 1, 1, 0},
        {"LDF X000", "X000F", 3, 0, 1}, {"ANI M5", "M5", 2, 0, 0},     {"ANDP S3", "S3P", 1, 1, 0},
        {"ORF Y007", "Y007F", 3, 0, 1}, {"ORI X010", "X010", 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        CFBDProgram program;
        const std::string statement = c.statement;
        // A statement of the LD family opens the network, so its contact is element 0. The AND and
        // OR forms are refused without a current element, so they get LD X017 in front and their
        // contact becomes element 1: for ANDP S3 the elements begin X017, S3P.
        const bool head = statement.starts_with("LD");
        const Lines il = head ? Lines{statement, "OUT Y017"} : Lines{"LD X017", statement, "OUT Y017"};
        ASSERT_EQ(ConvertInto(program, il), 1);
        ASSERT_EQ(program.m_networks.size(), 1u);
        const CElement& contact = *program.m_networks[0].m_elements[head ? 0 : 1];
        EXPECT_EQ(contact.m_mnemonic, c.device);
        EXPECT_EQ(contact.m_contactKind, c.contactKind);
        EXPECT_EQ(contact.m_pulse, c.pulse);
        EXPECT_EQ(contact.m_fallingEdge, c.fallingEdge);
    }

    // Both coils hang on X000 and are elements 1 and 2. The plain OUT after the OUTI shows that
    // the inversion does not carry over to the next coil.
    CFBDProgram program;
    ASSERT_EQ(ConvertInto(program, {"LD X000", "OUTI Y000", "OUT M0"}), 1);
    EXPECT_EQ(program.m_networks[0].m_elements[1]->m_invertedCoil, 1);
    EXPECT_EQ(program.m_networks[0].m_elements[2]->m_invertedCoil, 0);
}

TEST(BooleanToFbd, TimerAndCounterCoilsTakeTheirPreset) {
    const Lines il = {"LD X000", "OUT T0 K10", "OUT C5 D0"};
    if (NeedsMissingClass(il)) GTEST_SKIP() << "the timer and counter blocks do not exist yet";
    CFBDProgram program;
    ASSERT_EQ(ConvertInto(program, il), 1);
    const auto& elements = program.m_networks[0].m_elements;
    EXPECT_EQ(elements[1]->m_mnemonic, "T0");
    EXPECT_EQ(elements[1]->GetInput1(), "K10");
    EXPECT_EQ(elements[2]->m_mnemonic, "C5");
    EXPECT_EQ(elements[2]->GetInput1(), "D0");
}

TEST(BooleanToFbd, OutputCommentsBelongToTheLastOutputOrInstruction) {
    CFBDProgram program;
    // A < row goes to the last output, and a later one replaces an earlier one. The first row has
    // no output to go to yet, and the one after LD X000 does not attach to the contact. Y000 gets
    // first and then pump on, which remains. The last < row follows NOP and LD X001 but still
    // lands on Y001 in the first network, since neither of them sets a new last output.
    ASSERT_EQ(ConvertInto(program, {"<before anything", "LD X000", "<not a contact's", "OUT Y000", "<first",
                                    "<pump on", "OUT Y001", "NOP", "LD X001", "<still Y001's", "OUT M0"}),
              1);
    ASSERT_EQ(program.m_networks.size(), 2u);
    const auto& first = program.m_networks[0].m_elements;
    EXPECT_EQ(first[0]->GetComment(), "");
    EXPECT_EQ(first[1]->GetComment(), "pump on");
    EXPECT_EQ(first[2]->GetComment(), "still Y001's");
    EXPECT_EQ(program.m_networks[1].m_elements[1]->GetComment(), "");
}

TEST(BooleanToFbd, EveryOperandCountsAsValidAndLinksMatchTheRelations) {
    CFBDProgram program;
    // Mixes OR, ORB and a stack branch so that the network has plain inputs as well as block pins.
    // The result of the ORB feeds both the AND with M0 and, after MPP, Y001, which gives one
    // source with two targets.
    ASSERT_EQ(ConvertInto(program, {"LD X000", "OR X001", "LD X002", "ANI X003", "ORB", "MPS", "AND M0",
                                    "OUT Y000", "MPP", "OUT Y001"}),
              1);
    for (const CFBDNetwork& network : program.m_networks) {
        // Each element lists its targets in m_outputs, so the sum over the network is the number
        // of connections. m_links must hold one link for each of them.
        size_t relations = 0;
        for (const auto& e : network.m_elements) {
            for (int32_t* flag : {&e->m_invalidIn1, &e->m_invalidIn2, &e->m_invalidIn3, &e->m_invalidIn4,
                                  &e->m_invalidOut1, &e->m_invalidOut2, &e->m_invalidOut3})
                EXPECT_EQ(*flag, 0) << e->m_mnemonic;
            relations += e->m_outputs.size();
        }
        EXPECT_EQ(network.m_links.size(), relations);
        for (const CFBDLink& link : network.m_links) {
            const CElement* target = link.GetInputElement();
            const CElement* source = link.GetOutputElement();
            // Pin 0 stands for the single input m_input. Higher pins are block inputs, stored one
            // place lower: pin 2 is m_pinInputs[1].
            if (link.m_pin == 0)
                EXPECT_EQ(target->m_input, source);
            else
                EXPECT_EQ(target->m_pinInputs[size_t(link.m_pin - 1)], source);
        }
    }
}

TEST(BooleanToFbd, NetworksAreAppendedAfterThoseOfTheProgram) {
    CFBDProgram program;
    ASSERT_EQ(ConvertInto(program, {"LD X000", "OUT Y000"}), 1);
    ASSERT_EQ(ConvertInto(program, {"LD X001", "OUT Y001"}), 1);
    // The second conversion adds its network behind the first one and leaves that one as it was,
    // although no NOP separates the two programs.
    EXPECT_EQ(Shapes(program), (Lines{"X000 Y000(X000)", "X001 Y001(X001)"}));
}

// --- Statements that cannot become blocks ---

std::string BooleanToFBDWritten(CFBDProgram& program) {
    // Stored form of the program, used as a fingerprint: taken before and after a refusal, it
    // reveals a change in the data that Write covers.
    CMemFile mem;
    CScrambledFile file(mem);
    ElementRecordWriter writer(file);
    program.Write(writer);
    return mem.Data();
}

// A refusal is all or nothing: one bad statement rejects the whole program, including rungs
// completed before it. In the FROM case the rung LD X000, OUT Y000 is fine by itself, yet it must
// not reach the program. The cases cover statements that get no block, a stack with too few
// entries, a missing current element, and rows that reach back over a network boundary.
TEST(BooleanToFbd, RefusedStatementLeavesTheProgramAsItWas) {
    struct Case {
        const char* why;
        Lines il;
    };
    // Each program builds blocks first, so that a refusal has something to drop.
    const Case cases[] = {
        {"FROM", {"LD X000", "OUT Y000", "LD X001", "FROM K0 K10 D0 K1"}},
        {"TO", {"LD X001", "DTOP K0 K10 D0 K1"}},
        {"axis", {"LD X001", "AXDRVA K0 K100 K10"}},
        {"CANopen", {"LD X001", "SDOW K1 H1000 K0 D0"}},
        {"pulse comparison", {"LD X000", "OUT Y000", "LDP= D0 K1", "OUT Y001"}},
        {"pulse comparison on an AND", {"LD X000", "ANDP= D0 K1", "OUT Y001"}},
        {"interrupt label with a letter", {"LD X000", "OUT Y000", "IA1", "LD X001"}},
        {"device letter without a block", {"LD X000", "AND D0", "OUT Y000"}},
        {"contact without operand", {"LD X000", "OUT Y000", "LD"}},
        {"coil without operand", {"LD X000", "OUT"}},
        {"ANB with one entry", {"LD X000", "ANB", "OUT Y000"}},
        {"ORB with no entry", {"ORB"}},
        {"MRD with one entry", {"LD X000", "MRD", "OUT Y000"}},
        {"MPS on an empty stack", {"MPS"}},
        {"MPP that empties the stack", {"LD X000", "MPS", "AND X001", "OUT Y000", "MPP", "MPP", "OUT Y001"}},
        {"AND without a current element", {"AND X000"}},
        {"OR without a current element", {"OR X000", "OUT Y000"}},
        {"OUT without a current element", {"OUT Y000"}},
        {"INV without a current element", {"INV"}},
        {"output instruction without a current element", {"SET M0"}},
        {"applied instruction without a current element", {"MOV K1 D0"}},
        {"comparison on an AND without a current element", {"AND= D0 K1"}},
        {"current element in the network before", {"LD X000", "OUT Y000", "NOP", "OUT Y001"}},
        {"ANB across a network boundary", {"LD X000", "NOP", "LD X001", "ANB", "OUT Y000"}},
        {"MRD back into the network before", {"LD X000", "MPS", "NOP", "LD X001", "MRD", "OUT Y000"}},
        {"output after a stand-alone element", {"LD X000", "OUT Y000", "END", "OUT Y001"}},
    };
    // The stack cases follow from counting entries. LD leaves one and MPS adds one, while ANB and
    // MRD need two. In the case with two MPP rows, LD and MPS give two entries, the first MPP
    // brings them back to one, and the second is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CFBDProgram program;
        // The program starts with content of its own, line comment included, so that a refusal
        // which clears networks or loses the comment is noticed.
        ASSERT_EQ(ConvertInto(program, {"*kept", "LD X017", "OUT M17"}), 1);
        // Kept as an address because the bytes alone would not show an element replaced by an
        // equal copy, which would leave pointers to the old one dangling.
        const CElement* kept = program.m_networks[0].m_elements[0].get();
        const std::string before = BooleanToFBDWritten(program);
        EXPECT_EQ(ConvertInto(program, c.il), 0);
        ASSERT_EQ(program.m_networks.size(), 1u);
        EXPECT_EQ(program.m_networks[0].m_elements[0].get(), kept);
        EXPECT_EQ(BooleanToFBDWritten(program), before);
    }
}

TEST(BooleanToFbd, ConvertWithoutProgramOrRowsRefuses) {
    // Convert needs both pointers. The three calls try it with neither, with only the program and
    // with only the rows; m_program is set back to null before the last one so that just the
    // program is lacking there.
    CBooleanToFBD converter;
    EXPECT_EQ(converter.Convert(), 0);
    CFBDProgram program;
    converter.m_program = &program;
    EXPECT_EQ(converter.Convert(), 0);
    const std::vector<TextEntry> rows = test::IlTextRows({"LD X000", "OUT Y000"});
    converter.m_program = nullptr;
    converter.m_rows = &rows;
    EXPECT_EQ(converter.Convert(), 0);
}

TEST(BooleanToFbd, TheConverterCanBeUsedAgainAfterARefusal) {
    // Chosen to fail with work in progress. Each ANB joins two entries into one, so three of them
    // would need four, while LD and two MPS supply three. The refusal therefore comes while the
    // converter still holds a current element and stack entries.
    const std::vector<TextEntry> refused = test::IlTextRows({"LD X000", "MPS", "MPS", "ANB", "ANB", "ANB"});
    const std::vector<TextEntry> good = test::IlTextRows({"LD X000", "OUT Y000"});
    CFBDProgram program;
    CBooleanToFBD converter;
    converter.m_program = &program;
    converter.m_rows = &refused;
    EXPECT_EQ(converter.Convert(), 0);
    // Only the rows are exchanged; the converter is not reset by the caller, so Convert itself
    // must start from a clean state.
    converter.m_rows = &good;
    ASSERT_EQ(converter.Convert(), 1);
    // Both conversions target the same program, so a single network here also shows that nothing
    // from the refused rows stayed in it.
    EXPECT_EQ(Shapes(program), Lines{"X000 Y000(X000)"});
}

} // namespace
} // namespace qv
