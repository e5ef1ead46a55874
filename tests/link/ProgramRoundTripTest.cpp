// A project written to the fake controller and read back into a fresh
// document, in both frame forms over both transports, for a family-0 and a
// family-4 controller.
#include "ProgramTransferRig.h"
#include "TestProjects.h"

#include <gtest/gtest.h>

#include <tuple>

namespace qv::test {
namespace {

// Writes a document's programs to the fake controller, reads them into a fresh document and
// compares the two. RoundTripCase selects the transport, frame form and family for the main test,
// while a second test sends 24 programs to a family 5 controller. Each test connects the rig, adds
// programs, activates one by index and only then writes, since the active index has to travel with
// the programs.
struct RoundTripCase {
    Transport transport;
    bool ascii;
    int32_t family;
};

// Transport, form and family all go into the name, as test names must be unique within the suite:
// {Pty, false, 0} gives PtyRtuFamily0.
std::string Name(const ::testing::TestParamInfo<RoundTripCase>& info) {
    return std::string(info.param.transport == Transport::Pty ? "Pty" : "Tcp") +
           (info.param.ascii ? "Ascii" : "Rtu") + "Family" + std::to_string(info.param.family);
}

class ProgramRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ProgramRoundTrip, ProjectComesBackEqual) {
    const RoundTripCase c = GetParam();
    ProgramTransferRig t;
    ASSERT_TRUE(t.Connect({c.family, 25, 2500, c.ascii, c.transport}));
    // Together the four programs cover three kinds, names in ASCII and Chinese, programs with and
    // without a password, and a list that brings its own END.
    AddTestProgram(t.doc, ProgramKind::IL, "main", {"LD X000", "OUT Y000", "MOV K10 D0", "DMOV D0 D2"});
    AddTestProgram(t.doc, ProgramKind::Ladder, "梯形图程序", {"LD X000", "OR Y000", "ANI X001", "OUT Y000"},
                   "1234abcd");
    AddTestProgram(t.doc, ProgramKind::FBD, "blocks", {"LD X002", "AND X003", "OUT Y001"});
    AddTestProgram(t.doc, ProgramKind::IL, "加密的指令表", {"LD M0", "OUT T0 K100", "END"}, "00c0ffee");
    // Index 1 and not 0, so a read that fell back to the first program would fail the last check.
    t.doc.ActivateProgram(1);
    ASSERT_EQ(t.Write(), 1) << TransferErrorText(t.doc);

    auto back = t.NewDocument();
    ASSERT_EQ(t.Read(*back), 1) << TransferErrorText(*back);
    // Stops on a mismatch, because the loop indexes both lists by the sent count.
    ASSERT_EQ(back->programs.size(), t.doc.programs.size());
    for (size_t i = 0; i < t.doc.programs.size(); ++i) {
        ProgramEntry& sent = t.doc.programs[i];
        ProgramEntry& read = back->programs[i];
        EXPECT_EQ(read.name, sent.name) << i;
        EXPECT_EQ(read.kind, sent.kind) << i;
        // The position must equal the index in the list read back.
        EXPECT_EQ(read.position, int32_t(i));
        EXPECT_EQ(read.program->m_password, sent.program->m_password) << i;
        EXPECT_EQ(read.program->m_passwordState, sent.program->m_passwordState) << i;
        EXPECT_EQ(CompiledTexts(read), CompiledTexts(sent)) << i;
    }
    EXPECT_EQ(back->activeProgramIndex, 1);
}

// All eight combinations of two transports, two forms and two families. For family 4 the rig opens
// the masked transfer before writing; for family 0 it does not.
INSTANTIATE_TEST_SUITE_P(
    FormsTransportsFamilies, ProgramRoundTrip,
    ::testing::Values(RoundTripCase{Transport::Pty, false, 0}, RoundTripCase{Transport::Pty, true, 0},
                      RoundTripCase{Transport::Tcp, false, 0}, RoundTripCase{Transport::Tcp, true, 0},
                      RoundTripCase{Transport::Pty, false, 4}, RoundTripCase{Transport::Pty, true, 4},
                      RoundTripCase{Transport::Tcp, false, 4}, RoundTripCase{Transport::Tcp, true, 4}),
    Name);

TEST(ProgramRoundTripLimits, TwentyFourProgramsOnAFamilyFiveController) {
    ProgramTransferRig t;
    ASSERT_TRUE(t.Connect({5, 21, 2100}));
    // Even numbers are IL and odd ones ladder. Number 23 is a ladder with LD X007 and alone has a
    // password, so the checks on the last entry also prove its record arrived whole.
    for (int i = 0; i < 24; ++i)
        AddTestProgram(t.doc, i % 2 ? ProgramKind::Ladder : ProgramKind::IL, "p" + std::to_string(i),
                       {"LD X00" + std::to_string(i % 8), "OUT Y000"}, i == 23 ? "ffffffff" : "");
    t.doc.ActivateProgram(23);
    ASSERT_EQ(t.Write(), 1) << TransferErrorText(t.doc);
    auto back = t.NewDocument();
    ASSERT_EQ(t.Read(*back), 1) << TransferErrorText(*back);
    ASSERT_EQ(back->programs.size(), 24u);
    EXPECT_EQ(back->programs[23].name, "p23");
    EXPECT_EQ(back->programs[23].program->m_password, "ffffffff");
    EXPECT_EQ(back->activeProgramIndex, 23);
}

} // namespace
} // namespace qv::test
