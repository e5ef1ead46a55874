/*
 * Puts generated networks into a ladder program and checks the outcome as rows, as compiled
 * statements, as saved bytes and as undo steps. PlaceWizardNetworks inserts a run at the cursor
 * row or refuses it and leaves the program unchanged. PlaceWizardRun does the same through an
 * editor host, which must hear of one modification and one snapshot per successful run and of none
 * after a refusal. The longest test sends the output of all the network builders used here through
 * saving, reading and conversion back to ladder.
 */
#include "GeneratedProgram.h"
#include "compile/CBooleanToLadder.h"
#include "core/file/CScrambledFile.h"
#include "editors/ladder/LadderEditorHost.h"
#include "editors/ladder/LadderUndoHistory.h"
#include "support/IlCorpus.h"
#include "support/LadderRowText.h"
#include "wizards/DataLinkNetworks.h"
#include "wizards/HscNetworks.h"
#include "wizards/MbusWizardNetworks.h"
#include "wizards/PidNetworks.h"
#include "wizards/RmioNetworks.h"
#include "wizards/RsWizardNetworks.h"
#include "wizards/WizardRun.h"
#include "wizards/WizardStatementCheck.h"

#include <gtest/gtest.h>

namespace qv::wizards {
namespace {

using test::DescribeRows;
using test::GeneratedProgram;
using test::ProgramState;
using test::Texts;

// The false marks the output as an instruction box, not a coil.
WizardOutput Box(std::vector<std::string> operands) {
    return {std::move(operands), false};
}

// Rows 0 to 5 each a network of its own, then the trailing row.
void SixNetworks(CLadderProgram& program) {
    test::BuildEditableProgram(program, {
                                            ". X:X000 - - - - - - - (:Y000",
                                            ". X:X001 - - - - - - - (:Y001",
                                            ". X:X002 - - - - - - - (:Y002",
                                            ". X:X003 - - - - - - - (:Y003",
                                            ". X:X004 - - - - - - - (:Y004",
                                            ". X:X005 - - - - - - - (:Y005",
                                            ". . . . . . . . . . .",
                                        });
}

TEST(WizardNetworkPlacer, BlockGoesInBeforeTheCursorRow) {
    GeneratedProgram g;
    SixNetworks(g.program);
    const std::string fifth = test::DescribeRow(*g.program.GetRow(5));
    // Row 5 is the X005 network. The run needs 3 + 1 + 1 = 5 rows, so that network and the cursor
    // with it end up at row 10.
    g.program.cursorRow = 5;
    ASSERT_TRUE(g.Place(BuildRsNetworks({}, {}, 0)));
    // Three rows of set-up, one of send request, one of RS.
    EXPECT_EQ(test::DescribeRow(*g.program.GetRow(10)), fifth);
    EXPECT_EQ(g.program.cursorRow, 10);
    EXPECT_EQ(g.Statements(),
              (Texts{"LD X000",   "OUT Y000",      "LD X001",           "OUT Y001",  "LD X002",
                     "OUT Y002",  "LD X003",       "OUT Y003",          "LD X004",   "OUT Y004",
                     "LD X000",   "MOV H89 D8120", "MOV K5 D8129",      "SET M8161", "LD X000",
                     "SET M8122", "LD X000",       "RS D0 K0 D0 K0 K0", "LD X005",   "OUT Y005"}));
}

TEST(WizardNetworkPlacer, FurtherOutputsHangBelowColumnZero) {
    GeneratedProgram g;
    // One condition with three outputs takes three rows, and the trailing row makes four. Rows 0
    // and 1 carry a link down to the output below them, while row 2 ends the branch. The contact
    // stands in row 0 alone, which is why the outputs compile under a single LDP.
    ASSERT_TRUE(g.Place({{"LDP M10", false, {Box({"SET", "M0"}), Box({"RST", "M1"}), Box({"SET", "M2"})}}}));
    const std::vector<std::string> rows = DescribeRows(g.program);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(g.program.GetRow(0)->LinkAt(2), 1) << rows[0];
    EXPECT_EQ(g.program.GetRow(1)->LinkAt(2), 1) << rows[1];
    EXPECT_EQ(g.program.GetRow(2)->LinkAt(2), 0) << rows[2];
    EXPECT_EQ(g.program.GetRow(0)->GetCellAt(0)->kind, CellRisingContact) << rows[0];
    for (int32_t r = 1; r < 3; ++r)
        EXPECT_EQ(g.program.GetRow(r)->GetCellAt(0)->kind, CellEmpty) << rows[r];
    EXPECT_EQ(g.Statements(), (Texts{"LDP M10", "SET M0", "RST M1", "SET M2"}));
}

// A network whose branch hangs from column 8 of row 0 down to row 1: a box
// in the last columns of a row below row 0 would sit under that link, which
// the row refuses.
void BranchedNetwork(CLadderProgram& program) {
    test::BuildEditableProgram(program, {
                                            ". X:X000 - - - - - - - -| (:Y000",
                                            ". X:X001 - - - - - - - . .",
                                            ". . . . . . . . . . .",
                                        });
}

TEST(WizardNetworkPlacer, ARefusedRowLeavesTheProgramAsItWas) {
    GeneratedProgram g;
    BranchedNetwork(g.program);
    // Row 1 lies inside the branched network, so the insertion point falls under the link from row
    // 0.
    g.program.cursorRow = 1;
    const std::string before = ProgramState(g.program);
    const WizardPlacement placement = PlaceWizardNetworks(
        g.program, {{"LD X2", false, {Box({"SET", "M0"})}}, {"LD X3", false, {Box({"MOV", "K1", "D1"})}}},
        &g.comments);
    EXPECT_FALSE(placement.placed);
    EXPECT_NE(placement.refusalCode, 0);
    EXPECT_EQ(ProgramState(g.program), before);
    // A refusal is reported once, although two networks were offered, and with the same code that
    // the caller gets back.
    ASSERT_EQ(g.listener.refusals.size(), 1u);
    EXPECT_EQ(g.listener.refusals[0], placement.refusalCode);
}

// A view host that keeps an undo history of its program.
class UndoHost : public LadderEditorHost {
public:
    // Gives the history a starting state, the empty program, to which a later undo can return.
    UndoHost() { history.TakeSnapshot(program); }
    CLadderProgram* Program() override { return &program; }
    // Left empty because the tests observe refusals through the edit listener.
    void ShowLadderError(int32_t) override {}
    void MarkProjectModified() override { ++modified; }
    void TakeUndoSnapshot() override {
        ++snapshots;
        history.TakeSnapshot(program);
    }

    CLadderProgram program;
    LadderUndoHistory history;
    int modified = 0;
    int snapshots = 0;
};

TEST(WizardRun, OneUndoRemovesTheWholeRun) {
    UndoHost host;
    SixNetworks(host.program);
    // The constructor's snapshot shows the program while it was still empty. It is replaced by one
    // of the six networks, so that a single undo leads back to them and leaves nothing more to
    // undo.
    host.history.ClearAll();
    host.history.TakeSnapshot(host.program);
    const std::string before = ProgramState(host.program);
    host.program.cursorRow = 1;
    test::RecordingEditListener listener;
    host.program.SetEditListener(&listener);
    ASSERT_TRUE(PlaceWizardRun(host, BuildMbusNetworks({}, {}, 0)));
    EXPECT_EQ(host.modified, 1);
    EXPECT_EQ(host.snapshots, 1);
    ASSERT_TRUE(host.history.Undo(host.program));
    EXPECT_EQ(ProgramState(host.program), before);
    EXPECT_FALSE(host.history.CanUndo());
    // The listener is declared after the host and is destroyed before it, so the program must let
    // go of the pointer first.
    host.program.SetEditListener(nullptr);
}

TEST(WizardRun, ARefusalMarksNothing) {
    UndoHost host;
    test::RecordingEditListener listener;
    host.program.SetEditListener(&listener);
    BranchedNetwork(host.program);
    host.program.cursorRow = 1;
    EXPECT_FALSE(PlaceWizardRun(host, {{"LD X3", false, {Box({"SET", "M0"})}}}));
    EXPECT_EQ(host.modified, 0);
    EXPECT_EQ(host.snapshots, 0);
    // The listener was attached before the branched network was built, so the count of one also
    // shows that building it caused no refusal.
    EXPECT_EQ(listener.refusals.size(), 1u);
    host.program.SetEditListener(nullptr);
}

// Returns the bytes a program is saved as, which lets two programs be compared by their stored
// form. A failed write is recorded as a test failure, but the function still returns what the
// memory file holds.
std::string WrittenBlock(CLadderProgram& program) {
    CMemFile memory;
    CScrambledFile file(memory);
    EXPECT_TRUE(program.Write(file));
    return memory.Data();
}

TEST(WizardNetworkPlacer, GeneratedProgramsSaveReopenAndConvertBack) {
    ProtocolSettings protocol;
    protocol.resetReceiveComplete = true;
    protocol.sixteenBitMode = true;
    RsDataSettings rs;
    rs.crcOn = true;
    rs.startCharacterOn = true;
    MbusSettings mbus;
    mbus.frameMode = true;
    // In 16-bit mode the value bytes 1 and 0x9C share a word, giving 0x9C01. That is above 32767,
    // so the run also contains a constant that must be written in hexadecimal.
    mbus.request = {3, WriteRegisters, "a0", 2, {"1", "40000"}};
    DataLinkSettings dtlk2;
    dtlk2.form = DataLinkForm::Dtlk2;
    dtlk2.registerIndex = "V2";
    PidSettings pid;
    pid.inputChangeAlarm = pid.outputLimits = true;
    HscSettings hsc;
    hsc.down = hsc.dhscs.enabled = hsc.dhscr.enabled = hsc.dhsz.enabled = true;
    const WizardNetworks cases[] = {BuildRsNetworks(protocol, rs, 0),
                                    BuildMbusNetworks(protocol, mbus, 0),
                                    BuildDataLinkNetworks({}, 0),
                                    BuildDataLinkNetworks(dtlk2, 0),
                                    BuildRmioNetworks({}, 0),
                                    BuildPidNetworks(pid),
                                    BuildHscNetworks(hsc)};
    for (const WizardNetworks& networks : cases) {
        GeneratedProgram g;
        ASSERT_TRUE(g.Place(networks));
        const Texts statements = g.Statements();
        // Without this, an empty program would pass all the comparisons that follow.
        ASSERT_FALSE(statements.empty());

        const std::string block = WrittenBlock(g.program);
        CLadderProgram reopened;
        CMemFile memory(block);
        CScrambledFile file(memory);
        // The version has to be set before Read, which is given only the program block and no file
        // header.
        file.SetFormatVersion(kCurrentFileFormatVersion);
        std::string error;
        ASSERT_TRUE(reopened.Read(file, &error)) << error;
        // Writing the reopened program again must give identical bytes, which would show up
        // anything lost or altered while reading.
        EXPECT_EQ(WrittenBlock(reopened), block);

        std::vector<TextEntry> lines = test::IlRows(statements);
        CLadderProgram converted;
        CBooleanToLadder converter;
        // The converter works through pointers to the lines and to the target program, so both
        // must stay alive until Convert returns.
        converter.statements = &lines;
        converter.program = &converted;
        ASSERT_EQ(converter.Convert(), 1);
        ASSERT_EQ(converted.Compile(), 1);
        // Closes the circle: statements converted to ladder and compiled again must match the text
        // they started from, in the same order.
        EXPECT_EQ(test::TextsOf(converted.m_steps), statements);
    }
}

TEST(WizardStatementCheck, ConditionsAreWrittenUpperCaseAndCheckedByTheLibrary) {
    EXPECT_EQ(WizardConditionStatement("ldp", "m", 100), "LDP M100");
    struct Case {
        const char* statement;
        bool valid;
    };
    // X8 fails because X numbers are octal, M99999 because it is out of range, and LDP because it
    // has no device.
    const Case cases[] = {
        {"LD X0", true},      {"LDI Y17", true}, {"LDF C255", true}, {"LD X8", false},
        {"LD M99999", false}, {"", false},       {"LDP", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidWizardStatement(c.statement), c.valid) << c.statement;
}

} // namespace
} // namespace qv::wizards
