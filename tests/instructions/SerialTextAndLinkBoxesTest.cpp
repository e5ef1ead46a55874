// The serial data, code conversion, ASCII text and print, potentiometer, PID,
// MBUS, EPSC, data-link, remote I/O and text boxes: what departs from the
// table-driven box tests, with the worked statements and records.
#include "BoxTestSupport.h"
#include "core/services/CVorbixLib.h"
#include "core/services/ResourceStrings.h"
#include "instructions/CreateElementByMnemonic.h"
#include "platform/ByteString.h"
#include "platform/Paths.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <tuple>

namespace qv {
namespace {

using namespace test;
using Entries = std::vector<MonitorDeviceEntry>;

constexpr const char* kErrorColour = "#ff0000";
constexpr const char* kOperandColour = "#0080ff";
// Monitored values are drawn in this colour too, and the ASC monitoring test picks them out by it.
constexpr const char* kCommentColour = "#0000ff";

std::string SerialTextAndLinkBoxesStatementOf(CElement& e) {
    std::string text;
    e.GetStatementText(text);
    return text;
}

// The class number and the position of a role, the position starting at -7.
std::pair<int32_t, int32_t> SerialTextAndLinkBoxesIndexOf(CElement& e, int32_t role) {
    // No role has position -7, so a -7 in the result shows that the box left the position alone
    // because it lacks the role.
    int32_t code = -7, position = -7;
    e.GetCatalogueIndex(code, position, role);
    return {code, position};
}

// The operand-font texts drawn, as "'text' #colour".
Texts OperandTexts(const RecordingDrawContext& dc) {
    // Entries end in the font size, and the operand font is the one of size 14. Live values use
    // that size as well, so with monitoring on they would be in this list too.
    Texts out;
    for (const std::string& styled : dc.styledTexts)
        if (styled.size() > 3 && styled.compare(styled.size() - 3, 3, " 14") == 0)
            out.push_back(styled.substr(0, styled.size() - 3));
    return out;
}

// The conversion library is a separate file beside the test program, so a test that needs it can
// ask here and skip itself when it is absent.
bool LibraryBuilt() {
    return std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName));
}

// --- Serial data and code conversion ---

TEST_F(BoxClasses, ProgramTransferTakesEachOfItsFourForms) {
    auto prun = Create(81);
    prun->SetFromStatement("DPRUNP X0 M8");
    // The leading D and the trailing P each set their flag, and the pair of flags selects the
    // class number: 376 for both set, 290 for none.
    EXPECT_EQ(prun->m_mnemonic, "DPRUNP");
    EXPECT_EQ(prun->m_doubleWord, 1);
    EXPECT_EQ(prun->m_pulse, 1);
    EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*prun, O1), std::make_pair(376, 2));
    prun->SetFromStatement("PRUN X0 M8");
    EXPECT_EQ(prun->m_mnemonic, "PRUN");
    EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*prun, I1), std::make_pair(290, 1));
    // No form: the form stays, the operands are taken.
    prun->SetFromStatement("DPRUN X0 M8");
    // The box is in the DPRUN form beforehand, so the check below tells a form that was kept from
    // a fall back to plain PRUN.
    prun->SetFromStatement("PRUNQ X1 Y0");
    EXPECT_EQ(prun->m_mnemonic, "DPRUN");
    EXPECT_EQ(prun->m_input1, "X1");
    EXPECT_EQ(prun->m_output1, "Y0");
    EXPECT_EQ(
        Saved(*prun),
        RecordBytes().Int(81).Int(0).Int(1).Int(0).Text("DPRUN").Text("X1").Text("Y0").Text("").Bytes());
}

// ASCI, HEX, CCD and CRC are one box: the count is written last and drawn
// as the second input.
TEST_F(BoxClasses, CodeConversionsWriteTheCountLast) {
    struct Case {
        int32_t type;
        const char* statement;
        int32_t classNumber;
    };
    // All but ASCI are given in their pulse form. The statement must come back with its P, and the
    // class number is the one of that form.
    const Case cases[] = {
        {84, "CCDP D0 D100 K10", 297},
        {82, "ASCI D0 D100 K10", 292},
        {83, "HEXP D0 D100 K10", 295},
        {188, "CRCP D0 D100 K10", 380},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        auto e = Create(c.type);
        e->SetFromStatement(c.statement);
        EXPECT_EQ(e->m_input1, "D0");
        EXPECT_EQ(e->m_output1, "D100");
        // The third word of the statement goes to the second input, and so the catalogue position
        // of that role is 3, after the destination.
        EXPECT_EQ(e->m_input2, "K10");
        EXPECT_EQ(SerialTextAndLinkBoxesStatementOf(*e), c.statement);
        EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*e, I2), std::make_pair(c.classNumber, 3));
        e->SetPosition(0, 0);
        RecordingDrawContext dc;
        e->Draw(dc);
        // The count on the second input row, 30 pixels below the source.
        EXPECT_EQ(dc.CallsStartingWith("text 'D0' 0,50-").size(), 1u);
        EXPECT_EQ(dc.CallsStartingWith("text 'K10' 0,80-").size(), 1u);
    }
}

TEST_F(BoxClasses, CodeConversionCountsAreCheckedFrom1To256) {
    struct Case {
        int32_t type;
        const char* count;
        bool accepted;
    };
    // H100 is 256 in hexadecimal and so still allowed, while K257 is one too many. The box of type
    // 188 is not held to this limit and takes K300.
    const Case cases[] = {
        {82, "K256", true},  {82, "H100", true}, {82, "K1", true},  {82, "K0", false},  {82, "K257", false},
        {83, "K257", false}, {83, "H100", true}, {84, "K0", false}, {84, "K256", true}, {188, "K300", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.count);
        auto e = Create(c.type);
        // The statement uses the box's own mnemonic, so that only the count differs between the
        // cases.
        e->SetFromStatement(std::string(e->m_mnemonic) + " D0 D100 " + c.count);
        // The range is judged in this call, which sets the invalid flag of the count. The flag
        // then shows in the picture as the colour of the operand.
        e->CheckAllOperands();
        EXPECT_EQ(*e->RoleInvalidFlag(I2), c.accepted ? 0 : 1);
        RecordingDrawContext dc;
        e->Draw(dc);
        const Texts drawn = OperandTexts(dc);
        const std::string styled =
            std::string("'") + c.count + "' " + (c.accepted ? kOperandColour : kErrorColour);
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), styled), drawn.end());
    }
}

// The port is written last and drawn as the lowest input; any first word
// gives RS.
TEST_F(BoxClasses, SerialTransferDrawsThePortAsTheLowestInput) {
    auto rs = Create(80);
    // The words are source, count, destination, count and port. The fifth one lands in the third
    // input, so the inputs are not filled in statement order.
    rs->SetFromStatement("XYZ D0 K4 D10 K4 K2");
    EXPECT_EQ(rs->m_mnemonic, "RS");
    EXPECT_EQ(rs->m_input3, "K2");
    EXPECT_EQ(rs->m_output1, "D10");
    EXPECT_EQ(rs->m_output2, "K4");
    // 289 whatever the flags.
    rs->m_pulse = 1;
    rs->m_doubleWord = 1;
    EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*rs, I3), std::make_pair(289, 5));
    EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*rs, O2), std::make_pair(289, 4));
    // The flags were set by hand only for the class number check and are cleared again before the
    // statement and the record are compared.
    rs->m_pulse = 0;
    rs->m_doubleWord = 0;
    rs->SetFromStatement("RS D100 K10 D200 K10 K1");
    EXPECT_EQ(SerialTextAndLinkBoxesStatementOf(*rs), "RS D100 K10 D200 K10 K1");
    // The port K1 is stored with the inputs, ahead of the outputs, although the statement has it
    // last. No flag words stand between the index and the mnemonic.
    EXPECT_EQ(Saved(*rs), RecordBytes()
                              .Int(80)
                              .Int(0)
                              .Text("RS")
                              .Text("D100")
                              .Text("K10")
                              .Text("K1")
                              .Text("D200")
                              .Text("K10")
                              .Text("")
                              .Bytes());
    rs->SetPosition(0, 0);
    RecordingDrawContext dc;
    rs->Draw(dc);
    const int32_t left = rs->m_leftWidth;
    // Rows at 60, 90 and 120: transmit data, transmit count, port.
    for (const auto& [text, row] : {std::pair{"D100", 60}, {"K1", 120}, {"D200", 60}}) {
        const bool output = std::string(text) == "D200";
        // The output column begins 90 right of the input column: a stub of 15, the box of 60 and
        // another stub of 15. Rows are centred, hence the 10 taken off.
        const std::string rect = output ? Format("%d,%d-", left + 90, row - 10) : Format("0,%d-", row - 10);
        EXPECT_EQ(dc.CallsStartingWith(std::string("text '") + text + "' " + rect).size(), 1u) << text;
    }
}

// --- ASCII text and print ---

TEST_F(BoxClasses, AscTextRunsFromTheFirstToTheLastBlank) {
    struct Case {
        const char* statement;
        const char* text;
        const char* destination;
        const char* written;
    };
    // The text runs from behind the first blank to before the last one, so of the four blanks
    // after HELLO three belong to the text. When written it is cut or filled up to 8 characters
    // and followed by one blank, which is why a plain HELLO also comes out with four blanks. With
    // a single blank in the statement the text is empty.
    const Case cases[] = {
        {"ASC HELLO D100", "HELLO", "D100", "ASC HELLO    D100"},
        {"ASC HELLO    D100", "HELLO   ", "D100", "ASC HELLO    D100"},
        {"ASC A B C D10", "A B C", "D10", "ASC A B C    D10"},
        {"ASC    X     D10", "   X    ", "D10", "ASC    X     D10"},
        {"ASC D100", "", "D100", "ASC          D100"},
        {"ASC ABCDEFGHIJKL D0", "ABCDEFGHIJKL", "D0", "ASC ABCDEFGH D0"},
        // A statement without a blank is all destination.
        {"ASC", "", "ASC", "ASC          ASC"},
        // Any first word; the mnemonic stays ASC.
        {"ASCP AB D2", "AB", "D2", "ASC AB       D2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        auto asc = Create(76);
        // Set beforehand to show that taking a statement clears the mark of an earlier refusal.
        asc->m_invalidIn1 = 1;
        asc->SetFromStatement(c.statement);
        EXPECT_EQ(asc->m_mnemonic, "ASC");
        EXPECT_EQ(asc->m_pulse, 0);
        EXPECT_EQ(asc->m_doubleWord, 0);
        EXPECT_EQ(asc->m_input1, c.text);
        EXPECT_EQ(asc->m_output1, c.destination);
        EXPECT_EQ(asc->m_invalidIn1, 0);
        EXPECT_EQ(asc->m_invalidOut1, 0);
        EXPECT_EQ(SerialTextAndLinkBoxesStatementOf(*asc), c.written);
        // The text stays whole.
        EXPECT_EQ(asc->m_input1, c.text);
    }
}

TEST_F(BoxClasses, AscIsStoredWholeWithoutFlags) {
    auto asc = Create(76);
    // The text has 11 characters. The record keeps them all, while the statement written further
    // down holds just the first 8, "AB CD EF", so a text rebuilt from the statement would lose its
    // end.
    asc->SetFromStatement("ASC AB CD EF GH D100");
    asc->SetComment("twelve bytes");
    const std::string bytes = Saved(*asc);
    EXPECT_EQ(bytes, RecordBytes()
                         .Int(76)
                         .Int(0)
                         .Text("ASC")
                         .Text("AB CD EF GH")
                         .Text("D100")
                         .Text("twelve bytes")
                         .Bytes());
    auto back = Create(76);
    ASSERT_TRUE(Load(*back, bytes));
    EXPECT_EQ(back->m_input1, "AB CD EF GH");
    EXPECT_EQ(Saved(*back), bytes);
    EXPECT_EQ(SerialTextAndLinkBoxesStatementOf(*back), "ASC AB CD EF D100");
    EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*back, I1), std::make_pair(287, 1));
    EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*back, O1), std::make_pair(287, 2));
    // ASC has no second input: the class number is still given, but the position stays at its
    // starting value.
    EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*back, I2), std::make_pair(287, -7));
}

TEST_F(BoxClasses, AscTextIsNoDevice) {
    auto asc = Create(76);
    // The text looks like a data register on purpose. Treated as a device, it would be registered
    // for monitoring beside D100.
    asc->SetFromStatement("ASC D5       D100");
    Entries list;
    asc->RegisterDevices(list);
    EXPECT_EQ(list, (Entries{{"D100", 16, 1}}));
    // Found by the operand test alone; the device lists hold the destination.
    EXPECT_EQ(asc->MatchDevice("D5", 0), 1);
    EXPECT_EQ(asc->MatchDevice("D100", 0), 1);
    Texts first, second;
    asc->CollectDevices(first, second);
    EXPECT_EQ(std::find(first.begin(), first.end(), "D5"), first.end());
    EXPECT_EQ(std::find(second.begin(), second.end(), "D5"), second.end());
    // A destination marked invalid must not be monitored. The list is emptied first, so that it
    // stays empty only if the call adds nothing.
    asc->m_invalidOut1 = 1;
    list.clear();
    asc->RegisterDevices(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(BoxClasses, AscTextCheckKeepsBlanksAndTakesAtMost8Bytes) {
    struct Case {
        const char* text;
        int32_t flag;
    };
    // Blanks count as well: " ABCDEFG" makes exactly 8 bytes, and "ABCDEFGHI" with 9 is the
    // shortest one refused here.
    const Case cases[] = {
        {" ABCDEFG", 0}, {"ABCDEFGH", 0}, {"A B", 0}, {"ABCDEFGHI", 1}, {"ABCDEFGHIJKL", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto asc = Create(76);
        asc->SetFromStatement("ASC X D100");
        // The text is set as an operand, without the splitting of a statement, so the check sees
        // exactly the string of the table.
        asc->SetRoleOperand(c.text, I1);
        asc->CheckAllOperands();
        EXPECT_EQ(asc->m_invalidIn1, c.flag);
        // The check only sets the flag. It neither trims nor shortens the text, so the user's
        // input is still there to correct.
        EXPECT_EQ(asc->m_input1, c.text);
        RecordingDrawContext dc;
        asc->Draw(dc);
        const Texts drawn = OperandTexts(dc);
        const std::string styled =
            std::string("'") + c.text + "' " + (c.flag ? kErrorColour : kOperandColour);
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), styled), drawn.end());
        // A refused text makes the element invalid whatever its statement.
        if (c.flag) {
            EXPECT_EQ(asc->Validate(), 0);
            EXPECT_EQ(asc->m_errorText, ResourceString(ElementMessage::AscStatementRejected));
        }
    }
}

// A new ASC: its "??" text is given, its "??" destination is not.
TEST_F(BoxClasses, NewAscShowsItsTextAsGiven) {
    auto asc = Create(76);
    EXPECT_EQ(asc->m_input1, "??");
    EXPECT_EQ(asc->m_output1, "??");
    EXPECT_EQ(asc->m_invalidIn1, 0);
    EXPECT_EQ(asc->m_invalidOut1, 1);
    // The height of a box with one operand row and the comment band: 60 + 90.
    EXPECT_EQ(asc->m_height, 150);
    RecordingDrawContext dc;
    asc->Draw(dc);
    // The literals are split because two question marks followed by a quote form a trigraph, which
    // older language modes replace by another character.
    EXPECT_EQ(OperandTexts(dc),
              (Texts{std::string("'?") + "?' " + kOperandColour, std::string("'?") + "?' " + kErrorColour}));
}

TEST_F(BoxClasses, MonitoredAscShowsTheDestinationValueOnly) {
    env.live = true;
    // AB is given a value as a trap: if the box read its text as a device, 99 would turn up and AB
    // would be among the widths asked for.
    env.values = {{"D100", 1234}, {"AB", 99}};
    auto asc = Create(76);
    asc->SetFromStatement("ASC AB D100");
    *asc->RoleMonitorText(OperandRole::In1) = "kept";
    // The text column is as wide as its two characters, 2 * 8 + 3 = 19. The destination column
    // makes room for a value of five characters, 5 * 8 + 3 = 43, although D100 has only four. With
    // the 90 for box and stubs this gives 152.
    EXPECT_EQ(asc->CalcTextWidth(), (2 * 8 + 3) + (5 * 8 + 3) + 90);
    RecordingDrawContext dc;
    asc->Draw(dc);
    EXPECT_EQ(asc->m_leftWidth, 2 * 8 + 3);
    EXPECT_EQ(*asc->RoleMonitorText(OperandRole::Out1), "1234");
    EXPECT_EQ(*asc->RoleMonitorText(OperandRole::In1), "kept");
    EXPECT_EQ(env.widths.count("AB"), 0u);
    Texts values;
    for (const std::string& styled : dc.styledTexts)
        if (styled.find(kCommentColour) != std::string::npos) values.push_back(styled);
    EXPECT_EQ(values, (Texts{std::string("'1234' ") + kCommentColour + " 14"}));
    // Without texts both columns are 15 wide, monitored or not.
    asc->SetFromStatement("ASC");
    // A lone "ASC" is taken as the destination, as the table of statements above shows, so it has
    // to be cleared by hand to leave both columns without text.
    asc->m_output1.clear();
    EXPECT_EQ(asc->CalcTextWidth(), 15 + 15 + 90);
}

TEST(AscLibrary, ValidateReportsTheTextTheStatementAndTheInput) {
    if (!LibraryBuilt()) GTEST_SKIP() << "the conversion library is not built";
    ReplaceVorbixLib(nullptr);
    // This test does not use the BoxClasses fixture and therefore brings its own element
    // environment.
    FakeElementEnvironment env;
    // Declared before asc, and so destroyed after it: asc will hold a plain pointer to the feeder
    // as its input.
    auto feeder = Create(12);
    auto asc = Create(76);
    asc->SetFromStatement("ASC A B C    D10");
    // The statement itself is accepted here, as the second call shows once an input is connected.
    // What fails first is the missing link.
    EXPECT_EQ(asc->Validate(), 0);
    EXPECT_EQ(asc->m_errorText, ResourceString(ElementMessage::InputNotConnected));
    asc->m_input = feeder.get();
    // A marker to show that a successful Validate leaves the error text as it was.
    asc->m_errorText = "before";
    EXPECT_EQ(asc->Validate(), 1);
    EXPECT_EQ(asc->m_errorText, "before");
    // A statement the library refuses, and a text the operand check refused.
    asc->SetFromStatement("ASC ABC X000");
    EXPECT_EQ(asc->Validate(), 0);
    EXPECT_EQ(asc->m_errorText, ResourceString(ElementMessage::AscStatementRejected));
    asc->SetFromStatement("ASC ABC D10");
    // The statement is a good one again, so the refusal below comes from the flag alone. Both
    // causes report the same message.
    asc->m_invalidIn1 = 1;
    EXPECT_EQ(asc->Validate(), 0);
    EXPECT_EQ(asc->m_errorText, ResourceString(ElementMessage::AscStatementRejected));
    ReplaceVorbixLib(nullptr);
}

TEST_F(BoxClasses, PrintTakesAnyFirstWord) {
    auto pr = Create(77);
    // The P of the first word is dropped with the word, so it neither changes the mnemonic nor
    // sets the pulse flag.
    pr->SetFromStatement("PRP D0 Y0");
    EXPECT_EQ(pr->m_mnemonic, "PR");
    EXPECT_EQ(pr->m_pulse, 0);
    EXPECT_EQ(pr->m_doubleWord, 0);
    EXPECT_EQ(SerialTextAndLinkBoxesStatementOf(*pr), "PR D0 Y0");
}

// --- Potentiometer, PID, MBUS and EPSC ---

TEST_F(BoxClasses, PotentiometerAndScaleTakeTheirPulseForms) {
    struct Step {
        int32_t type;
        const char* statement;
        const char* mnemonic;
        int32_t classNumber;
    };
    // Each type has its pulse form first and its plain form second, and the loop keeps the box
    // while the type stays the same. The plain statement therefore has to take the P and its class
    // number away again, not just leave a new box unchanged.
    const Step steps[] = {
        {85, "VRRDP K3 D100", "VRRDP", 299},         {85, "VRRD K3 D100", "VRRD", 298},
        {86, "VRSCP K0 D10", "VRSCP", 301},          {86, "VRSC K0 D10", "VRSC", 300},
        {89, "EPSCP K0 K0 K4000 D10", "EPSCP", 305}, {89, "EPSC K0 K0 K4000 D10", "EPSC", 304},
    };
    std::unique_ptr<CBoxInstruction> e;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.statement);
        if (!e || e->m_typeCode != s.type) e = Create(s.type);
        e->SetFromStatement(s.statement);
        EXPECT_EQ(e->m_mnemonic, s.mnemonic);
        EXPECT_EQ(SerialTextAndLinkBoxesStatementOf(*e), s.statement);
        EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*e, I1), std::make_pair(s.classNumber, 1));
        // A role the class lacks: the class number, the position untouched.
        EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*e, O2), std::make_pair(s.classNumber, -7));
    }
    // The other potentiometer's form is no form of VRRD.
    auto vrrd = Create(85);
    vrrd->SetFromStatement("VRRDP K1 D1");
    // The box keeps its whole form, the P included, while both operands are replaced.
    vrrd->SetFromStatement("VRSC K2 D2");
    EXPECT_EQ(vrrd->m_mnemonic, "VRRDP");
    EXPECT_EQ(vrrd->m_input1, "K2");
    EXPECT_EQ(vrrd->m_output1, "D2");
}

// The worked MBUS record: the port is the third input, stored before the outputs.
TEST_F(BoxClasses, MbusWritesThePortLastAndStoresItBeforeTheOutputs) {
    auto mbus = Create(87);
    // The trailing P makes no pulse form here: the mnemonic stays MBUS and the class number 302.
    mbus->SetFromStatement("MBUSP D0 K6 D100 K8 K1");
    EXPECT_EQ(mbus->m_mnemonic, "MBUS");
    EXPECT_EQ(mbus->m_input1, "D0");
    EXPECT_EQ(mbus->m_input2, "K6");
    EXPECT_EQ(mbus->m_output1, "D100");
    EXPECT_EQ(mbus->m_output2, "K8");
    EXPECT_EQ(mbus->m_input3, "K1");
    EXPECT_EQ(SerialTextAndLinkBoxesStatementOf(*mbus), "MBUS D0 K6 D100 K8 K1");
    // The positions follow the order of the words in the statement. The port has position 5,
    // although the record below stores it third.
    const std::pair<int32_t, int32_t> positions[] = {{I1, 1}, {I2, 2}, {O1, 3}, {O2, 4}, {I3, 5}};
    for (const auto& [role, position] : positions)
        EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*mbus, role), std::make_pair(302, position)) << role;
    EXPECT_EQ(Saved(*mbus), RecordBytes()
                                .Int(87)
                                .Int(0)
                                .Text("MBUS")
                                .Text("D0")
                                .Text("K6")
                                .Text("K1")
                                .Text("D100")
                                .Text("K8")
                                .Text("")
                                .Bytes());
}

TEST_F(BoxClasses, PidWithMissingWordsLeavesEmptyGivenOperands) {
    auto pid = Create(88);
    pid->SetFromStatement("PID D0 D1 D100 D150");
    for (const auto& [role, position] : {std::pair{I1, 1}, {I2, 2}, {I3, 3}, {O1, 4}})
        EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*pid, role), std::make_pair(303, position)) << role;
    // This statement is shorter than the one before. The missing operands become empty instead of
    // keeping D2-style leftovers such as D100 and D150, and an empty operand is not marked
    // invalid.
    pid->SetFromStatement("PID D0 D1");
    EXPECT_EQ(pid->m_input3, "");
    EXPECT_EQ(pid->m_output1, "");
    EXPECT_EQ(pid->m_invalidIn3, 0);
    EXPECT_EQ(pid->m_invalidOut1, 0);
    // Each missing operand still brings its separating blank, hence the two at the end.
    EXPECT_EQ(SerialTextAndLinkBoxesStatementOf(*pid), "PID D0 D1  ");
}

// --- Data link, remote I/O and text ---

TEST_F(BoxClasses, LinkBoxesAnswerPositionOneForEveryRole) {
    for (const auto& [type, statement, classNumber] :
         {std::tuple{190, "DTLK K0", 381}, {191, "RMIO K1", 382}}) {
        SCOPED_TRACE(statement);
        auto e = Create(type);
        e->SetFromStatement(statement);
        EXPECT_EQ(SerialTextAndLinkBoxesStatementOf(*e), statement);
        // The list goes beyond the single input of these boxes on purpose: the role is ignored,
        // and the answer is position 1 even for an output or for 7.
        for (int32_t role : {I1, O1, I4, 7})
            EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*e, role), std::make_pair(classNumber, 1)) << role;
    }
    // Any first word: a DTLK stays a DTLK.
    auto dtlk = Create(190);
    dtlk->SetFromStatement("RMIO K0");
    EXPECT_EQ(dtlk->m_mnemonic, "DTLK");
    EXPECT_EQ(dtlk->m_input1, "K0");
    auto dtlk2 = Create(193);
    dtlk2->SetFromStatement("DTLK2 D0 K10 K1");
    EXPECT_EQ(SerialTextAndLinkBoxesStatementOf(*dtlk2), "DTLK2 D0 K10 K1");
    EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*dtlk2, I3), std::make_pair(386, 3));
    // Unlike the two boxes above, this one looks at the role and leaves the position alone for an
    // output.
    EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*dtlk2, O1), std::make_pair(386, -7));
}

// Boxes without output operands keep the output stub, "OUT" and the output
// point, and draw and hit nothing on the right.
TEST_F(BoxClasses, OutputlessBoxesKeepTheirPowerFlowOutput) {
    env.commentsShown = 1;
    for (const auto& [type, statement, rows] :
         {std::tuple{193, "DTLK2 D0 K10 K1", 3}, {190, "DTLK K0", 1}, {191, "RMIO K1", 1}}) {
        SCOPED_TRACE(statement);
        auto e = Create(type);
        e->SetFromStatement(statement);
        e->SetPosition(100, 200);
        // The comment band takes 60, the head of the box 30, and each operand row another 30 with
        // 30 below the last: three rows give 210 and one gives 150.
        EXPECT_EQ(e->ShowComment(1), rows == 3 ? 210 : 150);
        RecordingDrawContext dc;
        e->Draw(dc);
        // With no output texts the right column shrinks to its least width of 15.
        EXPECT_EQ(e->m_rightWidth, 15);
        // Here a is the right edge of the input column, from which the box and its stubs are
        // measured. The box top is the position 200 plus the 60 of the comment band.
        const int32_t a = 100 + e->m_leftWidth, top = 260;
        EXPECT_EQ(e->m_boxRect, (ViewRect{a + 15, top, a + 75, 200 + e->m_height}));
        // The point lies one pixel inside the end of the stub at a + 90, on the row 30 below the
        // box top.
        EXPECT_EQ(e->GetOutputPoint(), (ViewPoint{a + 89, top + 30}));
        EXPECT_NE(std::find(dc.texts.begin(), dc.texts.end(), "OUT"), dc.texts.end());
        // The input texts on rows 60, 90, 120 below the box top.
        for (int32_t k = 1; k <= rows; ++k) {
            // Input roles count from 0 and rows from 1, so row k shows role k - 1. The first row
            // lies 60 below the box top, as the 30 row belongs to the power flow.
            const std::string text = *e->RoleOperand(k - 1);
            EXPECT_EQ(dc.CallsStartingWith(Format("text '%s' 100,%d-%d,%d", text.c_str(),
                                                  top + 30 * (k + 1) - 10, a, top + 30 * (k + 1) + 10))
                          .size(),
                      1u)
                << text;
        }
        // Nothing right of the output stub, which ends at a + 90.
        for (const std::string& call : dc.calls) {
            int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            // Only a call that yields all four numbers is a line; the others are left to the text
            // test below.
            if (std::sscanf(call.c_str(), "line %d,%d-%d,%d", &x1, &y1, &x2, &y2) == 4) {
                EXPECT_LE(std::max(x1, x2), a + 90) << call;
            }
            const size_t rect = call.find("' ");
            // The rectangle follows the closing quote of the text. The test for "text " has to
            // come first, because other calls need not contain that quote and rect would then be
            // no usable place.
            if (call.starts_with("text ") && std::sscanf(call.c_str() + rect + 2, "%d,", &x1) == 1) {
                EXPECT_LT(x1, a + 90) << call;
            }
        }
        ViewPoint edit{-1, -1};
        int32_t width = -1, role = -1;
        // The point is on the first operand row but right of the output stub, where a box with
        // outputs would have its operand. The mirrored point left of the box then finds the first
        // input.
        EXPECT_EQ(e->HitTestOperand({a + 95, top + 60}, edit, width, role), 0);
        EXPECT_EQ(e->HitTestOperand({a - 5, top + 60}, edit, width, role), 1);
        EXPECT_EQ(role, I1);
    }
}

// The worked TEXTP record: the text file number is written first and stored
// last, after the pulse flag 1.
TEST_F(BoxClasses, TextPanelWritesItsOutputFirst) {
    auto textp = Create(192);
    EXPECT_EQ(textp->m_mnemonic, "TEXTP");
    EXPECT_EQ(textp->m_pulse, 1);
    EXPECT_EQ(SerialTextAndLinkBoxesStatementOf(*textp), "TEXTP ?? ?? ??");
    textp->SetFromStatement("TEXTP K1 D100 K4");
    EXPECT_EQ(textp->m_mnemonic, "TEXTP");
    EXPECT_EQ(textp->m_pulse, 1);
    // The first operand of the statement is the output, so the inputs take the second and third
    // words and the catalogue positions are shifted in the same way.
    EXPECT_EQ(textp->m_output1, "K1");
    EXPECT_EQ(textp->m_input1, "D100");
    EXPECT_EQ(textp->m_input2, "K4");
    EXPECT_EQ(SerialTextAndLinkBoxesStatementOf(*textp), "TEXTP K1 D100 K4");
    for (const auto& [role, position] : {std::pair{O1, 1}, {I1, 2}, {I2, 3}})
        EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*textp, role), std::make_pair(383, position)) << role;
    EXPECT_EQ(SerialTextAndLinkBoxesIndexOf(*textp, I3), std::make_pair(383, -7));
    // One flag word stands before the mnemonic, and it is the pulse flag. K1 is first in the
    // statement but last of the operands, since inputs are stored before outputs.
    EXPECT_EQ(Saved(*textp), RecordBytes()
                                 .Int(192)
                                 .Int(0)
                                 .Int(1)
                                 .Text("TEXTP")
                                 .Text("D100")
                                 .Text("K4")
                                 .Text("K1")
                                 .Text("")
                                 .Bytes());
}

// The text panel has its pulse form only: no flag change or record gives a
// "TEXT" or "TEXTPP".
TEST_F(BoxClasses, TextPanelKeepsItsPulseForm) {
    auto textp = Create(192);
    // Clearing the flag must have no effect, or the mnemonic would lose its P and name a form the
    // class does not have.
    textp->SetPulse(0);
    EXPECT_EQ(textp->m_mnemonic, "TEXTP");
    EXPECT_EQ(textp->m_pulse, 1);
    textp->SetPulse(1);
    EXPECT_EQ(textp->m_mnemonic, "TEXTP");
    // Creation by name has to arrive at the same state, with the final P taken once and the flag
    // set.
    std::unique_ptr<CElement> named = CreateElementByMnemonic("TEXTP", 0, 0);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->m_mnemonic, "TEXTP");
    EXPECT_EQ(named->m_pulse, 1);
    auto back = Create(192);
    // The pulse word of this record is 0. Loading must still leave the flag at 1, or the
    // SetPulse(1) that follows would count as a change and append a second P.
    ASSERT_TRUE(Load(*back, RecordBytes()
                                .Int(192)
                                .Int(0)
                                .Int(0)
                                .Text("TEXTP")
                                .Text("D100")
                                .Text("K4")
                                .Text("K1")
                                .Text("")
                                .Bytes()));
    EXPECT_EQ(back->m_pulse, 1);
    back->SetPulse(1);
    EXPECT_EQ(back->m_mnemonic, "TEXTP");
    EXPECT_EQ(SerialTextAndLinkBoxesStatementOf(*back), "TEXTP K1 D100 K4");
}

} // namespace
} // namespace qv
