// The box instructions, class by class from one table of what each class is
// (forms, class numbers, operands in statement order, height, record flags),
// and the departures of single classes with the worked records.
#include "BoxTestSupport.h"
#include "core/catalogue/InstrCatalogue.h"
#include "core/file/CScrambledFile.h"
#include "core/file/ElementRecordIO.h"
#include "core/services/CVorbixLib.h"
#include "instructions/CBoxInstruction.h"
#include "instructions/CreateElementByMnemonic.h"
#include "instructions/CreateElementOfType.h"
#include "platform/Paths.h"
#include "support/FakeElementEnvironment.h"
#include "support/RecordBytes.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace qv {
namespace {

using namespace test;
using enum FormSet;

TEST_F(BoxClasses, Construction) {
    for (const BoxClass& c : Classes()) {
        SCOPED_TRACE(c.base);
        auto e = Create(c.type);
        // Stops the test here if the type has no box, because the following lines read through the
        // pointer.
        ASSERT_TRUE(e);
        EXPECT_EQ(e->m_typeCode, c.type);
        EXPECT_EQ(e->m_mnemonic, c.base);
        // The flags come from the first form and are not simply 0: a class with 32-bit forms only
        // starts with doubleWord 1.
        EXPECT_EQ(e->m_doubleWord, FormsOf(c).front().d);
        EXPECT_EQ(e->m_pulse, FormsOf(c).front().p);
        // A new element has the height that includes the comment band, before ShowComment is
        // called.
        EXPECT_EQ(e->m_height, c.shownHeight);
        EXPECT_EQ(e->m_input, nullptr);
        for (int32_t role : kAllRoles) {
            EXPECT_EQ(*e->RoleOperand(role), Has(c.roles, role) ? "??" : "") << role;
            EXPECT_EQ(*e->RoleInvalidFlag(role), 1) << role;
        }
        std::string text;
        e->GetStatementText(text);
        std::string expected = c.base;
        for (size_t i = 0; i < c.roles.size(); ++i)
            expected += " ??";
        EXPECT_EQ(text, expected);
        // ShowComment returns the height it sets, and the comment band is 60 high. For CMP this
        // gives 120 without comments and 180 again with them, so the switch must work in both
        // directions.
        EXPECT_EQ(e->ShowComment(0), c.shownHeight - 60);
        EXPECT_EQ(e->ShowComment(1), c.shownHeight);
    }
}

// Takes each form of each class through parsing, printing, the catalogue numbers and the factory
// by mnemonic. The expected values come from the table alone.
TEST_F(BoxClasses, EveryFormParsesPrintsAndNumbers) {
    for (const BoxClass& c : Classes()) {
        const std::vector<Form> forms = FormsOf(c);
        for (const Form& f : forms) {
            SCOPED_TRACE(f.text);
            auto e = Create(c.type);
            ASSERT_TRUE(e);
            // Start from the last form, so that each flag has to move.
            e->SetFromStatement(forms.back().text);
            // The operands are named by their place in the statement, A1, A2 and so on, so a word
            // that lands in the wrong role is visible in the failure message.
            const std::string statement = Statement(f.text, c.roles.size());
            // The surplus word must be dropped without a trace; the printed text below is compared
            // with the statement that lacks it.
            e->SetFromStatement(statement + " EXTRA");
            EXPECT_EQ(e->m_mnemonic, f.text);
            EXPECT_EQ(e->m_doubleWord, f.d);
            EXPECT_EQ(e->m_pulse, f.p);
            // Here i is the place in the statement and roles[i] the member it belongs to. For
            // BMOV, A2 must arrive in the output and A3 in the second input.
            for (size_t i = 0; i < c.roles.size(); ++i) {
                EXPECT_EQ(e->GetRoleOperand(c.roles[i]), "A" + std::to_string(i + 1));
                EXPECT_EQ(*e->RoleInvalidFlag(c.roles[i]), 0);
            }
            std::string text;
            e->GetStatementText(text);
            EXPECT_EQ(text, statement);
            for (int32_t role : kAllRoles) {
                // -7 is neither a class number nor a position, so finding it afterwards proves
                // that the method did not write the value.
                int32_t code = -7, position = -7;
                e->GetCatalogueIndex(code, position, role);
                // A form without a catalogue row has a negative number in the table, and the
                // caller's value must then survive.
                EXPECT_EQ(code, f.classNumber < 0 ? -7 : f.classNumber);
                const auto at = std::find(c.roles.begin(), c.roles.end(), role);
                // Three cases: a class marked positionOne answers 1 for any role, a role the class
                // lacks leaves the position alone, and otherwise the position is the place in the
                // statement counted from 1. For BMOV, I1 gives 1, O1 gives 2, I2 gives 3 and I3
                // leaves -7.
                const int32_t expected = c.positionOne         ? 1
                                         : at == c.roles.end() ? -7
                                                               : int32_t(at - c.roles.begin()) + 1;
                EXPECT_EQ(position, expected) << "role " << role;
            }
            // The factory by mnemonic gives the same form.
            std::unique_ptr<CElement> named = CreateElementByMnemonic(f.text, f.d, f.p);
            ASSERT_TRUE(named);
            EXPECT_EQ(named->m_mnemonic, f.text);
        }
    }
}

// Covers the three irregular inputs of SetFromStatement on one element, one after the other: a
// first word that is no form, a statement without operands, and an operand that is too long.
TEST_F(BoxClasses, UnknownFirstWordKeepsTheFormMissingWordsEmpty) {
    for (const BoxClass& c : Classes()) {
        SCOPED_TRACE(c.base);
        const std::vector<Form> forms = FormsOf(c);
        auto e = Create(c.type);
        e->SetFromStatement(forms.back().text);
        std::string lower = forms.front().text;
        // Setting bit 0x20 turns an ASCII capital into its small letter, 'C' 0x43 into 'c' 0x63,
        // and leaves digits as they are, so "DLOG10" becomes "dlog10". Mnemonics are matched by
        // case, which makes the result an unknown word.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char ch) { return char(ch | 0x20); });
        e->SetFromStatement(Statement(lower, c.roles.size()));
        // The form stays as the earlier statement left it, while the operands of the rejected word
        // are still taken over.
        EXPECT_EQ(e->m_mnemonic, forms.back().text);
        EXPECT_EQ(e->GetRoleOperand(c.roles.front()), "A1");

        // The first word is a form again, so the mnemonic changes. The missing operands must
        // become empty instead of keeping A1 and its followers, and they count as entered.
        e->SetFromStatement(forms.front().text);
        EXPECT_EQ(e->m_mnemonic, forms.front().text);
        for (int32_t role : c.roles) {
            EXPECT_EQ(e->GetRoleOperand(role), "");
            EXPECT_EQ(*e->RoleInvalidFlag(role), 0);
        }
        // A word of 20 characters keeps its first 15.
        e->SetFromStatement(forms.front().text + " ABCDEFGHIJKLMNOPQRST");
        EXPECT_EQ(e->GetRoleOperand(c.roles.front()), "ABCDEFGHIJKLMNO");
    }
}

// The counterpart for writes by role: SetRoleOperand stores the text for a role of the class and
// changes nothing for another one.
TEST_F(BoxClasses, RolesOutsideTheClassAreIgnored) {
    for (const BoxClass& c : Classes()) {
        SCOPED_TRACE(c.base);
        auto e = Create(c.type);
        for (int32_t role : kAllRoles) {
            if (Has(c.roles, role)) {
                e->SetRoleOperand("D9", role);
                EXPECT_EQ(e->GetRoleOperand(role), "D9");
                // The flag is still 1 from construction. Writing the text does not confirm the
                // operand; a statement does.
                EXPECT_EQ(*e->RoleInvalidFlag(role), 1); // the text only
            } else {
                e->SetRoleOperand("D9", role);
                EXPECT_EQ(e->GetRoleOperand(role), "");
                // Looks at the stored text as well as at the getter, so a value kept behind an
                // empty answer would be noticed.
                EXPECT_EQ(*e->RoleOperand(role), "");
            }
        }
    }
}

// Records hold the inputs, then the outputs, whatever the statement order;
// each form writes, reads and writes the same bytes.
TEST_F(BoxClasses, RecordsAndWriteReadWrite) {
    // The expected bytes are put together by hand: type code, a zero, the flags the class stores,
    // the mnemonic, the operands and the comment. The order is fixed, because the reader takes the
    // fields one after the other.
    for (const BoxClass& c : Classes()) {
        for (const Form& f : FormsOf(c)) {
            SCOPED_TRACE(f.text);
            auto e = Create(c.type);
            e->SetFromStatement(Statement(f.text, c.roles.size()));
            e->SetComment("note");
            RecordBytes expected;
            expected.Int(c.type).Int(0);
            // Whether a flag word is present depends on the class. CMP stores both, SMOV just the
            // pulse flag and INT neither, so one word too many would shift everything after it.
            if (c.recordD) expected.Int(f.d);
            if (c.recordP) expected.Int(f.p);
            expected.Text(f.text);
            // The role order is that of the record, the word number that of the statement. BMOV
            // therefore writes A1, A3, A2: source, count, destination.
            for (int32_t role : SortedRoles(c.roles)) {
                const auto at = std::find(c.roles.begin(), c.roles.end(), role);
                expected.Text("A" + std::to_string(at - c.roles.begin() + 1));
            }
            expected.Text("note");
            const std::string bytes = Saved(*e);
            EXPECT_EQ(bytes, expected.Bytes());

            // A second new element is used so that whatever it shows afterwards must have come
            // from the bytes.
            auto back = Create(c.type);
            ASSERT_TRUE(Load(*back, bytes));
            EXPECT_EQ(back->m_mnemonic, f.text);
            // For classes that store no D flag this value cannot be read from a flag word. It
            // still has to match the form, as for "DINT" with 1.
            EXPECT_EQ(back->m_doubleWord, f.d);
            EXPECT_EQ(back->m_pulse, f.p);
            // Writing the loaded element again must give the same bytes, so loading and saving a
            // project does not alter a record.
            EXPECT_EQ(Saved(*back), bytes);
            std::string a, b;
            e->GetStatementText(a);
            back->GetStatementText(b);
            EXPECT_EQ(a, b);
        }
    }
}

// Takes away the last byte, which belongs to the comment at the end of the record. Loading has to
// fail even though the fields before it are complete.
TEST_F(BoxClasses, RecordCutShortIsRefused) {
    for (const BoxClass& c : Classes()) {
        SCOPED_TRACE(c.base);
        auto e = Create(c.type);
        const std::string bytes = Saved(*e);
        auto back = Create(c.type);
        EXPECT_FALSE(Load(*back, bytes.substr(0, bytes.size() - 1)));
    }
}

// Puts one device into the first operand and searches for it. Mode 1 compares the mnemonic of the
// present form, mode 0 the devices, and mode 2 finds nothing.
TEST_F(BoxClasses, DeviceMatch) {
    for (const BoxClass& c : Classes()) {
        SCOPED_TRACE(c.base);
        const std::vector<Form> forms = FormsOf(c);
        auto e = Create(c.type);
        e->SetFromStatement(forms.back().text + " D7");
        EXPECT_EQ(e->MatchDevice(forms.back().text, 1), 1);
        // A class with a single form has the same first and last form, so the check that the other
        // form is not found makes sense only from two forms on.
        if (forms.size() > 1) {
            EXPECT_EQ(e->MatchDevice(forms.front().text, 1), 0);
        }
        EXPECT_EQ(e->MatchDevice("D7", 0), 1);
        // The role flags are not consulted for the operand texts.
        *e->RoleInvalidFlag(c.roles.front()) = 1;
        EXPECT_EQ(e->MatchDevice("D7", 0), 1);
        EXPECT_EQ(e->MatchDevice("D6", 0), 0);
        EXPECT_EQ(e->MatchDevice("D7", 2), 0);
    }
}

// Box, pins and connection points for both comment states.
TEST_F(BoxClasses, Geometry) {
    // Draws each box at 100, 200 with comments hidden and shown, and derives the expected places
    // from that position, the width of the left text column and the comment band.
    for (const BoxClass& c : Classes()) {
        for (int32_t shown : {0, 1}) {
            SCOPED_TRACE(std::string(c.base) + (shown ? " shown" : " hidden"));
            // The environment's setting and the ShowComment call below have to agree; the drawing
            // is compared for one state at a time.
            env.commentsShown = shown;
            auto e = Create(c.type);
            e->SetFromStatement(Statement(c.base, c.roles.size()));
            e->SetPosition(100, 200);
            const int32_t height = e->ShowComment(shown);
            test::RecordingDrawContext dc;
            // Draw comes before the width is read, since the expected box and points below are
            // computed from m_leftWidth.
            e->Draw(dc);
            const int32_t band = shown ? 60 : 0;
            // The box begins 15 to the right of the left text column, and that gap holds the input
            // pin lines.
            const int32_t left = 100 + e->m_leftWidth + 15;
            EXPECT_EQ(e->m_boxRect, (ViewRect{left, 200 + band, left + 60, 200 + height}));
            // The fuller side decides the height: CMP with two inputs and one output gives 60 + 30
            // * 2 = 120.
            EXPECT_EQ(height - band, 60 + 30 * int32_t(std::max(e->Layout().inputs, e->Layout().outputs)));
            EXPECT_EQ(e->GetInputPoint(), (ViewPoint{100 + e->m_leftWidth, 230 + band}));
            // 89 is one less than the 15 before the box, its width of 60 and the 15 behind it
            // together.
            EXPECT_EQ(e->GetOutputPoint(), (ViewPoint{100 + e->m_leftWidth + 89, 230 + band}));
            // Four outline lines, the enable and output lines, one pin line per operand.
            EXPECT_EQ(dc.CallsStartingWith("line ").size(), 6 + c.roles.size());
            for (size_t i = 0; i < c.roles.size(); ++i)
                EXPECT_NE(std::find(dc.texts.begin(), dc.texts.end(), "A" + std::to_string(i + 1)),
                          dc.texts.end());
            // Each state saved on the drawing context during Draw must have been restored by its
            // end.
            EXPECT_EQ(dc.SavedDepth(), 0u);
        }
    }
}

// Every descriptor against the catalogue: class numbers, operand rows, shape rows.
TEST(BoxCatalogue, DescriptorsAgreeWithTheCatalogue) {
    // Counts the types that have a box. The final check needs it: if Create returned nothing for
    // each type, the loop would otherwise pass without comparing anything.
    int32_t boxes = 0;
    // Walks through the type codes of the shape table instead of the class table, so boxes without
    // a row in Classes() are compared as well.
    for (int32_t type = 0; type < kInstrShapeCount; ++type) {
        auto e = Create(type);
        if (!e) continue;
        ++boxes;
        const BoxDescriptor& d = e->Descriptor();
        SCOPED_TRACE(d.mnemonic);
        EXPECT_EQ(d.typeCode, type);
        // The first form of a descriptor is the base mnemonic; construction and the default
        // statement rely on that order.
        EXPECT_STREQ(d.mnemonic, d.forms.begin()->text);
        bool anyD = false, anyP = false;
        for (const BoxForm& f : d.forms) {
            anyD |= f.doubleWord != 0;
            anyP |= f.pulse != 0;
            const int32_t row = FindMnemonic(f.text);
            // A form with a negative class number is not expected in the catalogue, so the row
            // found for it is not examined.
            if (f.classNumber < 0) continue;
            ASSERT_GE(row, 0) << f.text;
            const InstrMnemonicRow& m = InstrMnemonicTable[row];
            EXPECT_EQ(m.code, f.classNumber) << f.text;
            EXPECT_EQ(m.operandCount, d.roles.count) << f.text;
            // Each operand must have a row at its position, counted from 1. The check after the
            // loop looks one position further and expects none, which fixes the number of operands
            // exactly.
            for (int32_t position = 1; position <= d.roles.count; ++position)
                EXPECT_GE(FindOperandTableRow(m.code, position), 0) << f.text << " " << position;
            EXPECT_LT(FindOperandTableRow(m.code, d.roles.count + 1), 0) << f.text;
        }
        const InstrShapeRow& shape = ShapeRowOf(type);
        // SPD keeps the "DSPD" form its shape row does not offer.
        if (type != 56) {
            EXPECT_EQ(shape.doubleWordForm != 0, anyD);
        }
        EXPECT_EQ(shape.pulseForm != 0, anyP);
        // The flags are listed in the order of kAllRoles, inputs 0 to 3 and then outputs 100 to
        // 102, because the loop below pairs the two by index.
        const int32_t has[7] = {shape.hasInput0,    shape.hasInput1,    shape.hasInput2,   shape.hasInput3,
                                shape.hasOutput100, shape.hasOutput101, shape.hasOutput102};
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(has[i] != 0, e->HasRole(kAllRoles[i])) << "role " << kAllRoles[i];
        // Each role once.
        std::vector<int32_t> roles(d.roles.begin(), d.roles.end());
        EXPECT_EQ(std::unique(roles.begin(), roles.end()), roles.end());
    }
    EXPECT_GE(boxes, int32_t(Classes().size()));
}

// With the conversion library built next to the tests: a new element's
// statement is refused, and each form with operands the catalogue allows is
// accepted and printed back unchanged.
TEST(BoxLibrary, StatementsAreJudgedByTheLibrary) {
    if (!std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName)))
        GTEST_SKIP() << "the conversion library is not built";
    ReplaceVorbixLib(nullptr);
    // This test does not use the fixture, so it has to set up its own element environment before
    // an element is created.
    test::FakeElementEnvironment env;
    // clang-format off
    const std::vector<std::pair<const char*, int32_t>> statements = {
        {"CMP D0 D2 M0", 10}, {"DCMPP D0 D2 M0", 10}, {"ZCP K10 K20 D0 M0", 11}, {"DZCPP K10 K20 D0 M0", 11},
        {"MOV K1 D0", 12}, {"DMOVP D0 D10", 12}, {"SMOVP D0 K4 K2 D10 K3", 13}, {"CML D0 D1", 14},
        {"BMOV D0 D100 K10", 15}, {"FMOVP K0 D0 K10", 16}, {"XCH D0 D1", 17},
        {"BCD D0 K4Y0", 18}, {"DBINP D0 D10", 19}, {"ADD D0 K5 D10", 20}, {"DSUB D0 D2 D10", 21},
        {"DMULP D0 D2 D10", 22}, {"DIV D0 D2 D10", 23}, {"INC D5", 24}, {"DDECP D20", 25},
        {"DANDP D0 D2 D4", 26}, {"WOR D0 K1 D4", 27}, {"DXOR D0 D2 D4", 28}, {"DNEG D10", 29},
        {"ROR D0 K4", 30}, {"DROLP D0 K4", 31}, {"RCRP D0 K1", 32}, {"DRCLP D0 K4", 33},
        {"SFTRP M0 M100 K16 K4", 34}, {"SFTL X000 M0 K16 K4", 35}, {"WSFR D0 D100 K16 K4", 36},
        {"WSFLP D0 D100 K16 K4", 37}, {"SFWR D0 D10 K5", 38}, {"SFRDP D10 D0 K5", 39}, {"ZRST M0 M100", 40},
        {"DECO D0 M0 K3", 41},
        {"ENCOP X0 D0 K3", 42}, {"DSUMP D0 D10", 43}, {"DBON D0 M0 K31", 44}, {"MEAN D0 D10 K5", 45},
        {"ANS T0 K10 S900", 46}, {"ANR", 47}, {"ANRP", 47}, {"DSQR D0 D10", 48}, {"FLTP D0 D10", 49},
        {"DESUB D0 D2 D4", 121}, {"DEZCPP D0 D2 D4 M0", 111}, {"DEXP D0 D10", 124}, {"DLOGEP D0 D10", 125},
        {"DLOG10 D0 D10", 126}, {"INT D0 D10", 129}, {"DINTP D0 D10", 129}, {"DSIN D0 D10", 130},
        {"DTANP D0 D10", 132}, {"DRAD D0 D10", 136}, {"DSWAPP D0", 147}, {"ZRN K1000 K100 X010 Y000", 156},
        {"DPLSV D0 Y000 Y004", 157}, {"TCMP K12 K30 K0 D0 M0", 160}, {"TZCPP D0 D20 D10 M3", 161},
        {"TADD D0 D10 D20", 162}, {"TSUBP D0 D10 D20", 163}, {"TRD D0", 166}, {"TWRP D10", 167},
        {"GRY K10 D0", 170}, {"DGBINP D0 D10", 171},
        {"ALT M0", 66}, {"ALTP Y000", 66}, {"RAMP D0 D1 D2 K100", 67}, {"ROTC D0 K10 K5 M0", 68},
        {"SORT D100 K5 K3 D200 K2", 69}, {"TKY X000 D0 M0", 70}, {"DTKY X000 D0 M0", 70},
        {"HKY X000 Y000 D0 M0", 71}, {"DHKY X000 Y000 D0 M0", 71}, {"DSW X010 Y010 D100 K2", 72},
        {"SEGD D0 K2Y000", 73}, {"SEGDP D0 D10", 73}, {"SEGL D0 Y000 K4", 74}, {"ARWS X000 D0 Y010 K1", 75},
        {"REFP X010 K8", 50}, {"MTR X020 Y020 M30 K3", 52}, {"DHSCS K100 C235 Y010", 53},
        {"DHSCS K100 C235 I010", 53}, {"DHSCR K100 C235 C235", 54}, {"DHSZ K10 K20 C235 M10", 55},
        {"SPD X000 K1000 D100", 56}, {"DSPD X000 K1000 D100", 56}, {"DPLSY K1000 D0 Y000", 57},
        {"PWM K10 K20 Y001", 58}, {"PLSR K1000 D0 K100 Y000", 59}, {"DPLSR K1000 D0 K100 Y000", 59},
        {"IST X020 S20 S40", 60}, {"DSERP D0 D2 D10 K3", 61}, {"ABSD D300 C0 M0 K5", 62},
        {"DABSD D300 C200 M0 K5", 62}, {"INCD D300 C0 M10 K8", 63}, {"TTMR D0 K1", 64},
        {"STMR T0 K100 M0", 65},
        {"DECMP D0 D2 M0", 110}, {"DECMPP E1.5 K10 Y000", 110}, {"DEMOV E1.5 D0", 112}, {"DEMOVP D0 D10", 112},
        {"DEBCD D0 D10", 118}, {"DEBCDP D0 D10", 118}, {"DEBIN D0 D10", 119}, {"DEBINP D0 D10", 119},
        {"DEADD D0 K5 D10", 120}, {"DEMULP D0 D2 D10", 122}, {"DEDIV E2 D2 D10", 123}, {"DESQRP K4 D10", 127},
        {"DENEG D10", 128}, {"DENEGP D10", 128}, {"DCOS D0 D10", 131}, {"DASINP D0 D10", 133},
        {"DACOS D0 D10", 134}, {"DATANP D0 D10", 135}, {"DDEG D0 D10", 137},
        {"DRVI K1000 K100 Y000 Y004", 158}, {"DDRVI K100000 D0 Y001 M0", 158},
        {"DRVA D0 K200 Y000 Y004", 159}, {"DDRVA K-500 K100 Y000 Y004", 159},
        {"ASC A B C    D10", 76}, {"PR D0 Y000", 77}, {"RS D100 K10 D200 K10 K1", 80},
        {"DPRUNP K8X010 K8M8", 81}, {"ASCIP D0 D100 K10", 82}, {"HEX D0 D100 K10", 83},
        {"CCDP D0 D100 K10", 84}, {"MBUS D0 K6 D100 K8 K1", 87}, {"PID D0 D1 D100 D150", 88},
        {"CRCP D0 D10 K8", 188}, {"RMIO K1", 191}, {"DTLK2 D0 K10 K1", 193},
        // statements: end
    };
    // clang-format on
    for (const auto& [statement, type] : statements) {
        auto e = Create(type);
        ASSERT_TRUE(e) << statement;
        std::string text;
        // "??" operands are refused; a box without operands has none.
        if (e->Descriptor().roles.count > 0) {
            EXPECT_EQ(e->GetStatementText(text), 0) << text;
        }
        e->SetFromStatement(statement);
        EXPECT_EQ(e->GetStatementText(text), 1) << statement;
        // The text must come back character by character, including the run of blanks in "ASC A B
        // C    D10", which a printer that joins words with one blank would lose.
        EXPECT_EQ(text, statement);
    }
    ReplaceVorbixLib(nullptr);
}

// --- Departures and worked cases ---

TEST_F(BoxClasses, CompareResultBitsAreFoundWhateverTheOutputFlag) {
    // CMP and ZCP write three result bits, the named one and the two after it. The statement names
    // the first; the other two must be found by a search and appear in the second list of
    // CollectDevices.
    for (int32_t type : {10, 11}) {
        auto e = Create(type);
        e->SetFromStatement(type == 10 ? "CMP D0 D2 M10" : "ZCP D0 D2 D4 Y6");
        // Y devices are numbered in octal: the second bit after Y6 is Y10, not Y8. For M10 it is
        // simply M12.
        const char* next = type == 10 ? "M12" : "Y010";
        EXPECT_EQ(e->MatchDevice(next, 0), 1);
        *e->RoleInvalidFlag(O1) = 1;
        Texts first, second;
        e->CollectDevices(first, second);
        // The expected lists hold both following bits although the output flag is now 1. Derived Y
        // names are written with three digits.
        EXPECT_EQ(second, type == 10 ? (Texts{"M11", "M12"}) : (Texts{"Y007", "Y010"}));
    }
}

// The statement order and the record order of BMOV differ: the count is the third word but belongs
// to the second input, and inputs are stored ahead of outputs.
TEST_F(BoxClasses, BlockMoveWritesCountThirdAndStoresItBeforeTheDestination) {
    auto e = Create(15);
    e->SetFromStatement("BMOV D0 D100 K10");
    EXPECT_EQ(e->m_input1, "D0");
    EXPECT_EQ(e->m_output1, "D100");
    EXPECT_EQ(e->m_input2, "K10");
    EXPECT_EQ(Saved(*e), RecordBytes()
                             .Int(15)
                             .Int(0)
                             .Int(0)
                             .Int(0)
                             .Text("BMOV")
                             .Text("D0")
                             .Text("K10")
                             .Text("D100")
                             .Text("")
                             .Bytes());
    // A stray D flag in the record does not change the class number.
    auto back = Create(15);
    // The record carries D flag 1 together with "BMOVP", a combination the class has no form for.
    // Loading must accept it.
    ASSERT_TRUE(Load(*back, RecordBytes()
                                .Int(15)
                                .Int(0)
                                .Int(1)
                                .Int(1)
                                .Text("BMOVP")
                                .Text("D0")
                                .Text("K10")
                                .Text("D100")
                                .Text("")
                                .Bytes()));
    int32_t code = 0, position = 0;
    back->GetCatalogueIndex(code, position, I2);
    // 137 is the first class number 136 plus one for the pulse form. Position 3 shows that the
    // count is still third in the statement after loading.
    EXPECT_EQ(code, 137);
    EXPECT_EQ(position, 3);
}

// "DSMOV" looks like a 32-bit form, but SMOV has none. The form and its pulse flag stay while the
// five operands are replaced by the new ones.
TEST_F(BoxClasses, DigitMoveOutsideItsFormsKeepsTheForm) {
    auto e = Create(13);
    e->SetFromStatement("SMOVP D0 K4 K2 D10 K3");
    e->SetFromStatement("DSMOV D1 K1 K1 D11 K1");
    EXPECT_EQ(e->m_mnemonic, "SMOVP");
    EXPECT_EQ(e->m_doubleWord, 0);
    // The fifth word goes to the second output, so the record below ends with D11, K1 and the
    // empty comment.
    EXPECT_EQ(e->m_output2, "K1");
    EXPECT_EQ(Saved(*e), RecordBytes()
                             .Int(13)
                             .Int(0)
                             .Int(1)
                             .Text("SMOVP")
                             .Text("D1")
                             .Text("K1")
                             .Text("K1")
                             .Text("D11")
                             .Text("K1")
                             .Text("")
                             .Bytes());
}

// Draws once with monitoring on and once with it off. The first drawing reads the values of the
// two operands, the second must leave the texts of the first in place.
TEST_F(BoxClasses, LiveValuesThroughTheValueReader) {
    env.live = true;
    // 0x12345 is 74565 in decimal. It does not fit into 16 bits, so it also shows that the whole
    // 32-bit value is displayed.
    env.values = {{"D0", 0x12345}, {"D10", -1}};
    auto e = Create(12);
    e->SetFromStatement("DMOV D0 D10");
    test::RecordingDrawContext dc;
    e->Draw(dc);
    EXPECT_EQ(*e->RoleMonitorText(OperandRole::In1), "74565");
    EXPECT_EQ(*e->RoleMonitorText(OperandRole::Out1), "-1");
    // The width the reader was asked for follows the form; DMOV has to ask for 32 bits.
    EXPECT_EQ(env.widths["D0"], 32);
    env.live = false;
    test::RecordingDrawContext quiet;
    e->Draw(quiet);
    EXPECT_EQ(*e->RoleMonitorText(OperandRole::In1), "74565"); // kept after monitoring stops
}

// Separates two reasons why a following word is found. A 32-bit form occupies two words for each
// operand, so DADD finds D1, D3 and D11. MUL and DIV reach the word after the destination even in
// the 16-bit form, which ADD and SUB do not.
TEST_F(BoxClasses, ProductAndRemainderReachTheWordAfterTheDestination) {
    struct Case {
        const char* statement;
        int32_t type;
        const char* device;
        int32_t matches;
    };
    // The index registers continue in pairs: after Z3 comes V3, and after V3 comes Z4. A
    // destination such as C250 or K4Y0 has no following word that counts.
    const Case cases[] = {
        {"MUL D0 D2 D10", 22, "D11", 1},   {"DIV D0 D2 D10", 23, "D11", 1},   {"ADD D0 D2 D10", 20, "D11", 0},
        {"SUB D0 D2 D10", 21, "D11", 0},   {"DADD D0 D2 D10", 20, "D1", 1},   {"DADD D0 D2 D10", 20, "D3", 1},
        {"DADD D0 D2 D10", 20, "D11", 1},  {"MUL D0 D2 Z3", 22, "V3", 1},     {"DIV D0 D2 V3", 23, "Z4", 1},
        {"MUL D0 D2 C250", 22, "C251", 0}, {"MUL D0 D2 K4Y0", 22, "K4Y1", 0},
    };
    for (const Case& c : cases) {
        auto e = Create(c.type);
        e->SetFromStatement(c.statement);
        EXPECT_EQ(e->MatchDevice(c.device, 0), c.matches) << c.statement << " " << c.device;
    }
    // An unconfirmed destination is not listed itself, but its next word is.
    auto mul = Create(22);
    mul->SetFromStatement("MUL D0 D2 D10");
    // Marks the destination as not confirmed after the statement had confirmed it.
    mul->m_invalidOut1 = 1;
    Texts first, second;
    mul->CollectDevices(first, second);
    EXPECT_EQ(first, (Texts{"D0", "D2"}));
    EXPECT_EQ(second, Texts{"D11"});
}

// The last number of an entry is how many 16-bit words are watched. MUL asks for two at its
// product in both forms, while DIV and ADD ask for one in the 16-bit form.
TEST_F(BoxClasses, ProductIsWatchedAt32Bits) {
    using Entries = std::vector<MonitorDeviceEntry>;
    struct Case {
        const char* statement;
        int32_t type;
        bool outputConfirmed;
        Entries expected;
    };
    const Case cases[] = {
        {"MUL D0 D2 D10", 22, true, {{"D0", 16, 1}, {"D2", 16, 1}, {"D10", 16, 2}}},
        {"DMUL D0 D2 D10", 22, true, {{"D0", 16, 2}, {"D2", 16, 2}, {"D10", 16, 2}}},
        {"MUL D0 D2 D10", 22, false, {{"D0", 16, 1}, {"D2", 16, 1}}},
        {"ADD D0 D2 D10", 20, true, {{"D0", 16, 1}, {"D2", 16, 1}, {"D10", 16, 1}}},
        {"DIV D0 D2 D10", 23, true, {{"D0", 16, 1}, {"D2", 16, 1}, {"D10", 16, 1}}},
    };
    for (const Case& c : cases) {
        auto e = Create(c.type);
        e->SetFromStatement(c.statement);
        // The output is left out of the list altogether when it is not confirmed, not merely
        // registered with one word.
        if (!c.outputConfirmed) e->m_invalidOut1 = 1;
        Entries list;
        e->RegisterDevices(list);
        EXPECT_EQ(list, c.expected) << c.statement;
    }
}

// DEC and DIV begin with a D of their own, so a leading D does not prove a 32-bit form. Each row
// goes from one form to another and checks the name and the class number.
TEST_F(BoxClasses, BaseMnemonicsThatBeginWithD) {
    struct Case {
        int32_t type;
        const char* before;
        const char* statement;
        const char* after;
        int32_t classNumber;
    };
    const Case cases[] = {
        {25, "DDECP D0", "DEC D0", "DEC", 174},
        {25, "DEC D0", "DDEC D0", "DDEC", 175},
        {23, "DDIV D0 D1 D2", "DIV D0 D1 D2", "DIV", 166},
        {23, "DIV D0 D1 D2", "DDIV D0 D1 D2", "DDIV", 167},
        {25, "DDECP D0", "DECP D0", "DECP", 176},
    };
    for (const Case& c : cases) {
        auto e = Create(c.type);
        e->SetFromStatement(c.before);
        // Applied to the element that already holds the other form. "DEC" after "DDECP" must clear
        // both flags, which gives 174.
        e->SetFromStatement(c.statement);
        EXPECT_EQ(e->m_mnemonic, c.after) << c.statement;
        int32_t code = 0, position = 0;
        e->GetCatalogueIndex(code, position, I1);
        EXPECT_EQ(code, c.classNumber) << c.statement;
    }
    auto dec = Create(25);
    // The element is already in its 16-bit form. Cutting a D off without looking at the form would
    // leave "EC".
    dec->SetDoubleWord(0);
    EXPECT_EQ(dec->m_mnemonic, "DEC");
}

TEST_F(BoxClasses, WorkedRecordsOfTheArithmetic) {
    auto dec = Create(25);
    dec->SetFromStatement("DDECP D20");
    // DEC has one operand but stores both flags, so the D and P words come before the mnemonic
    // here.
    EXPECT_EQ(Saved(*dec),
              RecordBytes().Int(25).Int(0).Int(1).Int(1).Text("DDECP").Text("D20").Text("").Bytes());
    auto bcd = Create(18);
    bcd->SetFromStatement("BCD D0 K4Y0");
    EXPECT_EQ(
        Saved(*bcd),
        RecordBytes().Int(18).Int(0).Int(0).Int(0).Text("BCD").Text("D0").Text("K4Y0").Text("").Bytes());
    // BCD values show in decimal like every other box.
    env.live = true;
    // 0x12 must show as 18. Read digit by digit as BCD it would be 12.
    env.values = {{"D0", 0x12}};
    test::RecordingDrawContext dc;
    bcd->Draw(dc);
    EXPECT_EQ(*bcd->RoleMonitorText(OperandRole::In1), "18");
}

// In this group the 32-bit form exchanges the first letter, W for D, instead of putting a D in
// front: WORP and DORP. Asking for the width an element already has must change nothing.
TEST_F(BoxClasses, WordLogicSwitchesItsFirstLetter) {
    struct Case {
        int32_t type;
        const char* start;
        int32_t doubleWord;
        const char* after;
    };
    const Case cases[] = {
        {27, "DORP", 0, "WORP"}, {27, "WORP", 1, "DORP"}, {26, "DAND", 1, "DAND"},
        {26, "WAND", 0, "WAND"}, {28, "DXOR", 0, "WXOR"}, {26, "DANDP", 0, "WANDP"},
    };
    for (const Case& c : cases) {
        auto e = Create(c.type);
        // The start form is set by a statement, so the flag and the name agree before
        // SetDoubleWord is called.
        e->SetFromStatement(std::string(c.start) + " D0 D2 D4");
        e->SetDoubleWord(c.doubleWord);
        EXPECT_EQ(e->m_mnemonic, c.after) << c.start;
        EXPECT_EQ(e->m_doubleWord, c.doubleWord) << c.start;
    }
    // The block dialog's order, 32-bit then pulse, from a new element.
    auto wor = CreateElementByMnemonic("DORP", 1, 1);
    EXPECT_EQ(wor->m_mnemonic, "DORP");
    // Every other class of the group keeps the prefix rule.
    auto neg = Create(29);
    // NEG stands for the usual rule, where the D is added and no letter is lost.
    neg->SetDoubleWord(1);
    EXPECT_EQ(neg->m_mnemonic, "DNEG");
}

TEST_F(BoxClasses, WorkedRecordOfARotation) {
    auto rcl = Create(33);
    rcl->SetFromStatement("DRCLP D0 K4");
    EXPECT_EQ(
        Saved(*rcl),
        RecordBytes().Int(33).Int(0).Int(1).Int(1).Text("DRCLP").Text("D0").Text("K4").Text("").Bytes());
}

// The highest rotation count is the width of the operand: 16 for ROR and 32 for DROR. H10 is
// accepted because it is 16.
TEST_F(BoxClasses, RotationCountRangeFollowsTheForm) {
    struct Case {
        const char* statement;
        const char* count;
        int32_t accepted;
    };
    // K4294967296 is 2 to the power of 32. Cut to 32 bits it would become 0, so refusing it takes
    // a check on the number before any such cut.
    const Case cases[] = {
        {"ROR D0 K1", "K16", 1},  {"ROR D0 K1", "H10", 1},         {"ROR D0 K1", "K17", 0},
        {"DROR D0 K1", "K32", 1}, {"DROR D0 K1", "K33", 0},        {"ROR D0 K1", "K-1", 0},
        {"DROR D0 K1", "K-1", 0}, {"ROR D0 K1", "K4294967296", 0},
    };
    for (const Case& c : cases) {
        auto e = Create(30);
        e->SetFromStatement(c.statement);
        // The text to judge is passed in and need not be what the element holds; the element
        // supplies the form that decides the range.
        EXPECT_EQ(e->CheckOperandText(c.count, I2), c.accepted) << c.statement << " " << c.count;
    }
}

TEST_F(BoxClasses, WorkedRecordsOfTheShifts) {
    auto sftr = Create(34);
    sftr->SetFromStatement("SFTRP M0 M100 K16 K4");
    // The statement reads M0 M100 K16 K4, but the record holds the three inputs first and M100
    // last. There is one flag word, because the class has no 32-bit form.
    EXPECT_EQ(Saved(*sftr), RecordBytes()
                                .Int(34)
                                .Int(0)
                                .Int(1)
                                .Text("SFTRP")
                                .Text("M0")
                                .Text("K16")
                                .Text("K4")
                                .Text("M100")
                                .Text("")
                                .Bytes());
    int32_t code = 0, position = 0;
    sftr->GetCatalogueIndex(code, position, I2);
    // 211 is the first class number 210 plus one for the pulse form, and the count K16 is the
    // third operand of the statement.
    EXPECT_EQ(code, 211);
    EXPECT_EQ(position, 3);
    auto sfwr = Create(38);
    sfwr->SetFromStatement("SFWR D0 D10 K5");
    EXPECT_EQ(
        Saved(*sfwr),
        RecordBytes().Int(38).Int(0).Int(0).Text("SFWR").Text("D0").Text("K5").Text("D10").Text("").Bytes());
    // Read back, the statement writes the output second again.
    auto back = Create(38);
    // The loaded element must print the destination second again, although it was read last.
    ASSERT_TRUE(Load(*back, Saved(*sfwr)));
    std::string text;
    back->GetStatementText(text);
    EXPECT_EQ(text, "SFWR D0 D10 K5");
}

// The D of DECO belongs to its name. It must survive the change from the pulse form back, and
// doubleWord must stay 0.
TEST_F(BoxClasses, DecodeKeepsItsLeadingD) {
    auto deco = Create(41);
    deco->SetFromStatement("DECOP D0 M0 K3");
    EXPECT_EQ(deco->m_mnemonic, "DECOP");
    deco->SetFromStatement("DECO D0 M0 K3");
    EXPECT_EQ(deco->m_mnemonic, "DECO");
    EXPECT_EQ(deco->m_doubleWord, 0);
}

// A range named by its two ends is not searched in between: D50 lies between D0 and D100 and is
// not found. The same holds for the bits a shift covers after M0.
TEST_F(BoxClasses, RangesAreNotReadAsDeviceRanges) {
    auto zrst = Create(40);
    zrst->SetFromStatement("ZRST D0 D100");
    EXPECT_EQ(zrst->MatchDevice("D50", 0), 0);
    EXPECT_EQ(zrst->MatchDevice("D100", 0), 1);
    auto sftr = Create(34);
    sftr->SetFromStatement("SFTR X000 M0 K16 K4");
    EXPECT_EQ(sftr->MatchDevice("M5", 0), 0);
}

// The two counts of a shift limit each other, so checking one of them can change the flag of the
// other. The steps build on one another and cannot be reordered.
TEST_F(BoxClasses, ShiftCountsAreCheckedAsAPair) {
    auto sftr = Create(34);
    sftr->SetFromStatement("SFTR X000 M0 K16 ??");
    // n2 still "??": n1 stands alone and n2's flag stays.
    *sftr->RoleInvalidFlag(I3) = 1;
    EXPECT_EQ(sftr->CheckOperandText("K16", I2), 1);
    EXPECT_EQ(*sftr->RoleInvalidFlag(I3), 1);
    // The text is put straight into the member, which leaves the flags alone. From here on both
    // counts are numbers and the check compares them.
    sftr->m_input3 = "K4";
    EXPECT_EQ(sftr->CheckOperandText("K4", I3), 1);
    EXPECT_EQ(*sftr->RoleInvalidFlag(I2), 0);
    // 20 exceeds the first count of 16, so the value is refused. The refusal also marks the other
    // count, I2, as invalid.
    EXPECT_EQ(sftr->CheckOperandText("K20", I3), 0);
    EXPECT_EQ(*sftr->RoleInvalidFlag(I2), 1);
    // The first count may go up to 1024: 1025 is refused and H400, which is 1024, accepted.
    EXPECT_EQ(sftr->CheckOperandText("K1025", I2), 0);
    EXPECT_EQ(sftr->CheckOperandText("H400", I2), 1);
    auto sfwr = Create(38);
    sfwr->SetFromStatement("SFWR D0 D10 K5");
    // The length of SFWR runs from 2 to 512. H200 is 512 and shows that hexadecimal texts are held
    // to the same limits.
    for (const auto& [count, ok] : std::vector<std::pair<const char*, int32_t>>{
             {"K1", 0}, {"K513", 0}, {"K2", 1}, {"K512", 1}, {"H200", 1}})
        EXPECT_EQ(sfwr->CheckOperandText(count, I2), ok) << count;
}

// The record puts the number of bits ahead of the destination, while the catalogue position of the
// destination is still 2, its place in the statement.
TEST_F(BoxClasses, WorkedRecordOfTheEncoder) {
    auto enco = Create(42);
    enco->SetFromStatement("ENCOP X0 D0 K3");
    EXPECT_EQ(
        Saved(*enco),
        RecordBytes().Int(42).Int(0).Int(1).Text("ENCOP").Text("X0").Text("K3").Text("D0").Text("").Bytes());
    int32_t code = 0, position = 0;
    enco->GetCatalogueIndex(code, position, O1);
    EXPECT_EQ(code, 227);
    EXPECT_EQ(position, 2);
    // ENCO has no 32-bit form, so the first word is ignored and the pulse form stays. The operands
    // are taken over all the same.
    enco->SetFromStatement("DENCO X1 D1 K1");
    EXPECT_EQ(enco->m_mnemonic, "ENCOP");
    EXPECT_EQ(enco->m_input1, "X1");
}

// ANS accepts its three operands under any first word and keeps its one name. The three statements
// go to the same element, one after the other.
TEST_F(BoxClasses, AnnunciatorSetHasOneForm) {
    auto ans = Create(46);
    for (const char* statement : {"ANS T0 K10 S900", "ANSP T0 K10 S900", "XYZ T0 K10 S900"}) {
        ans->SetFromStatement(statement);
        EXPECT_EQ(ans->m_mnemonic, "ANS") << statement;
        EXPECT_EQ(ans->m_input1, "T0");
        EXPECT_EQ(ans->m_input2, "K10");
        EXPECT_EQ(ans->m_output1, "S900");
        std::string text;
        ans->GetStatementText(text);
        EXPECT_EQ(text, "ANS T0 K10 S900");
    }
    // 240 whatever the flags; the output last.
    ans->m_pulse = 1;
    ans->m_doubleWord = 1;
    int32_t code = 0, position = 0;
    ans->GetCatalogueIndex(code, position, O1);
    EXPECT_EQ(code, 240);
    EXPECT_EQ(position, 3);
    // One flag word is written, with the value 1 set above, although the mnemonic is still "ANS".
    EXPECT_EQ(
        Saved(*ans),
        RecordBytes().Int(46).Int(0).Int(1).Text("ANS").Text("T0").Text("K10").Text("S900").Text("").Bytes());
}

// ANR takes no operands and compares the whole statement with its forms, not just the first word.
// "ANR D0" and the small letters in "anr" therefore match nothing and leave the form as it was.
TEST_F(BoxClasses, AnnunciatorResetIsABareBoxNamedByTheWholeStatement) {
    struct Case {
        const char* statement;
        const char* mnemonic;
    };
    const Case cases[] = {{"ANRP", "ANRP"}, {"DANR", "DANR"}, {"DANRP", "DANRP"}, {"ANR", "ANR"},
                          {"ANR ", "ANR"},  {"anr", "ANR"},   {"ANR D0", "ANR"}};
    for (const Case& c : cases) {
        auto anr = Create(47);
        // Sets a known form first, so that a statement that matches nothing has something to keep.
        anr->SetFromStatement("ANR");
        anr->SetFromStatement(c.statement);
        EXPECT_EQ(anr->m_mnemonic, c.mnemonic) << "'" << c.statement << "'";
    }
    auto anr = Create(47);
    EXPECT_EQ(anr->m_height, 120);
    EXPECT_EQ(anr->m_width, 120);
    // Without the comment band just the box of 60 is left, since there are no pins to add height.
    EXPECT_EQ(anr->ShowComment(0), 60);
    std::string text;
    anr->SetFromStatement("ANRP");
    anr->GetStatementText(text);
    EXPECT_EQ(text, "ANRP");
    int32_t code = -7, position = -7;
    anr->GetCatalogueIndex(code, position, I1);
    // With no operands there is no row to name, so both values stay as the caller set them.
    EXPECT_EQ(code, -7);
    EXPECT_EQ(position, -7);
    anr->SetRoleOperand("D0", I1);
    EXPECT_EQ(anr->GetRoleOperand(I1), "");
    EXPECT_EQ(anr->MatchDevice("ANRP", 1), 1);
    EXPECT_EQ(anr->MatchDevice("ANRP", 0), 0);
    ViewPoint edit{-1, -1};
    int32_t width = -1, role = -1;
    for (int32_t shown : {0, 1}) {
        env.commentsShown = shown;
        anr->SetPosition(100, 200);
        anr->ShowComment(shown);
        test::RecordingDrawContext dc;
        anr->Draw(dc);
        const int32_t top = 200 + 60 * shown;
        // There is no text column on the left: the box begins 30 from the position, 15 after the
        // input point.
        EXPECT_EQ(anr->m_boxRect, (ViewRect{130, top, 190, top + 60}));
        EXPECT_EQ(anr->GetInputPoint(), (ViewPoint{115, top + 30}));
        EXPECT_EQ(anr->GetOutputPoint(), (ViewPoint{204, top + 30}));
        // The four outline lines and the lines of the enable input and the output; operand pins
        // would add more.
        EXPECT_EQ(dc.CallsStartingWith("line ").size(), 6u);
        EXPECT_EQ(anr->HitTestOperand({110, top + 60}, edit, width, role), 0);
    }
    // The hit tests found no operand and must have left the caller's role alone.
    EXPECT_EQ(role, -1);
}

// The 32-bit forms come back from their mnemonic, so that no "DDANR" follows.
TEST_F(BoxClasses, AnnunciatorResetReloadsItsDFlagFromTheMnemonic) {
    // The record of ANR has one flag word, for pulse. The 32-bit flag can therefore be recovered
    // only from the name "DANRP".
    auto anr = Create(47);
    anr->SetFromStatement("DANRP");
    const std::string bytes = Saved(*anr);
    EXPECT_EQ(bytes, RecordBytes().Int(47).Int(0).Int(1).Text("DANRP").Text("").Bytes());
    auto back = Create(47);
    ASSERT_TRUE(Load(*back, bytes));
    EXPECT_EQ(back->m_doubleWord, 1);
    // This would add another D if loading had left the flag at 0 beside a name that already begins
    // with D.
    back->SetDoubleWord(1);
    EXPECT_EQ(back->m_mnemonic, "DANRP");
    back->SetDoubleWord(0);
    EXPECT_EQ(back->m_mnemonic, "ANRP");
}

// FLT stores a floating-point number, which takes two words even when the source is a 16-bit one.
// SQR and SUM keep to the width of their form.
TEST_F(BoxClasses, FloatDestinationIsWatchedAt32Bits) {
    using Entries = std::vector<MonitorDeviceEntry>;
    struct Case {
        int32_t type;
        const char* statement;
        Entries expected;
    };
    const Case cases[] = {
        {49, "FLT D0 D10", {{"D0", 16, 1}, {"D10", 16, 2}}},
        {49, "DFLT D0 D10", {{"D0", 16, 2}, {"D10", 16, 2}}},
        {48, "SQR D0 D10", {{"D0", 16, 1}, {"D10", 16, 1}}},
        {43, "SUM D0 D10", {{"D0", 16, 1}, {"D10", 16, 1}}},
    };
    for (const Case& c : cases) {
        auto e = Create(c.type);
        e->SetFromStatement(c.statement);
        Entries list;
        e->RegisterDevices(list);
        EXPECT_EQ(list, c.expected) << c.statement;
    }
    auto flt = Create(49);
    flt->SetFromStatement("FLT D0 D10");
    // The source alone is marked unconfirmed. It drops out, and the destination keeps its two
    // words.
    flt->m_invalidIn1 = 1;
    Entries list;
    flt->RegisterDevices(list);
    EXPECT_EQ(list, (Entries{{"D10", 16, 2}}));
}

// BON counts bits from 0, so the last one is 15 in the 16-bit form and 31 in the 32-bit form. MEAN
// accepts 64 values but neither 65 nor 0.
TEST_F(BoxClasses, BitTestAndMeanCountRanges) {
    struct Case {
        int32_t type;
        const char* statement;
        const char* count;
        int32_t accepted;
    };
    const Case cases[] = {
        {44, "BON D0 M0 K1", "K15", 1},  {44, "BON D0 M0 K1", "K16", 0},   {44, "DBON D0 M0 K1", "K31", 1},
        {44, "DBON D0 M0 K1", "K32", 0}, {45, "MEAN D0 D10 K1", "K64", 1}, {45, "MEAN D0 D10 K1", "K65", 0},
        {45, "MEAN D0 D10 K1", "K0", 0},
    };
    for (const Case& c : cases) {
        auto e = Create(c.type);
        e->SetFromStatement(c.statement);
        EXPECT_EQ(e->CheckOperandText(c.count, I2), c.accepted) << c.statement << " " << c.count;
    }
}

// --- Floating-point, positioning, code and clock elements ---

// The float source registers at 32 bits in every form; the integer
// destination at the form's width.
TEST_F(BoxClasses, FloatToIntegerRegistersItsSourceAt32Bits) {
    using Entries = std::vector<MonitorDeviceEntry>;
    // The reverse of FLT: here the source has two words in any form, and the destination has two
    // only in the 32-bit form.
    const std::pair<const char*, Entries> cases[] = {
        {"INT D0 D10", {{"D0", 16, 2}, {"D10", 16, 1}}},
        {"DINT D0 D10", {{"D0", 16, 2}, {"D10", 16, 2}}},
        {"INTP D0 D10", {{"D0", 16, 2}, {"D10", 16, 1}}},
    };
    for (const auto& [statement, expected] : cases) {
        auto e = Create(129);
        e->SetFromStatement(statement);
        Entries list;
        e->RegisterDevices(list);
        EXPECT_EQ(list, expected) << statement;
    }
    auto e = Create(129);
    e->SetFromStatement("INT D0 D10");
    // Takes away the destination's confirmation; the source must still be registered with its two
    // words.
    e->m_invalidOut1 = 1;
    Entries list;
    e->RegisterDevices(list);
    EXPECT_EQ(list, (Entries{{"D0", 16, 2}}));
}

TEST_F(BoxClasses, FloatToIntegerReservesRoomForA32BitSource) {
    env.live = true;
    // While monitoring, a column is as wide as a value may need: ten characters for 32 bits and
    // five for 16 bits, plus 3. The 16-bit INT thus has a wide left column and a narrow right one.
    const int32_t wide = env.OperandTextWidth("ABCDEFGHJK") + 3, narrow = env.OperandTextWidth("ABCDE") + 3;
    struct Case {
        const char* statement;
        int32_t left, right;
    };
    for (const Case& c :
         {Case{"INT D0 D10", wide, narrow}, Case{"DINT D0 D10", wide, wide}, Case{"INT", 15, 15}}) {
        auto e = Create(129);
        e->SetFromStatement(c.statement);
        // The 90 are the box of 60 and 15 on either side. With empty operands, as in the bare
        // "INT", both columns shrink to 15.
        EXPECT_EQ(e->CalcTextWidth(), c.left + c.right + 90) << c.statement;
        EXPECT_EQ(e->m_leftWidth, c.left) << c.statement;
        EXPECT_EQ(e->m_rightWidth, c.right) << c.statement;
    }
    env.live = false;
    auto e = Create(129);
    e->SetFromStatement("INT D0 D10");
    // The statement alone does not set the column width; it stays 0 until it is computed.
    EXPECT_EQ(e->m_leftWidth, 0);
    e->CalcTextWidth();
    // Without monitoring the operand's own text decides the width.
    EXPECT_EQ(e->m_leftWidth, env.OperandTextWidth("D0") + 3);
}

// The destination is an integer of the form's width, although the type code
// lies in the floating-point range; the source stays a float.
TEST_F(BoxClasses, FloatToIntegerShowsAnIntegerDestination) {
    env.live = true;
    // 0x3FC00000 is the bit pattern of the float 1.5. 0xFFFF read as a signed 16-bit number is -1,
    // and 0x20001 is 131073, which needs the 32-bit form.
    env.values = {{"D0", int32_t(0x3FC00000)}, {"D10", 0xFFFF}, {"D20", 0x20001}};
    struct Case {
        const char* statement;
        bool hex;
        const char* destination;
        int32_t width;
    };
    const Case cases[] = {
        {"INT D0 D10", false, "-1", 16},      {"INT D0 D10", true, "FFFF", 16},
        {"DINT D0 D20", false, "131073", 32}, {"DINTP D0 D20", true, "20001", 32},
        {"INT D0 D99", false, "0", 16},       {"INT D0 ??", false, "0", 16},
    };
    for (const Case& c : cases) {
        env.hex = c.hex;
        // Cleared for each row, because a width left by an earlier one would satisfy the check on
        // D0 without a new read.
        env.widths.clear();
        auto e = Create(129);
        e->SetFromStatement(c.statement);
        test::RecordingDrawContext dc;
        e->Draw(dc);
        EXPECT_EQ(*e->RoleMonitorText(OperandRole::Out1), c.destination) << c.statement;
        // In hexadecimal the source shows its raw bits, not a converted number. Its display does
        // not depend on the form.
        EXPECT_EQ(*e->RoleMonitorText(OperandRole::In1), c.hex ? "3FC00000" : "1.50000e+00") << c.statement;
        EXPECT_EQ(env.widths["D0"], 32) << c.statement;
        EXPECT_NE(std::find(dc.texts.begin(), dc.texts.end(), c.destination), dc.texts.end()) << c.statement;
    }
}

// The record holds no flag words; the flags come back from the mnemonic.
TEST_F(BoxClasses, FloatToIntegerRecordHoldsNoFlags) {
    // With neither flag in the record, the name is the one source for them: "DINTP" has to bring
    // back both D and P.
    auto e = Create(129);
    e->SetFromStatement("DINTP D0 D10");
    const std::string bytes = Saved(*e);
    EXPECT_EQ(bytes, RecordBytes().Int(129).Int(0).Text("DINTP").Text("D0").Text("D10").Text("").Bytes());
    auto back = Create(129);
    ASSERT_TRUE(Load(*back, bytes));
    EXPECT_EQ(back->m_doubleWord, 1);
    EXPECT_EQ(back->m_pulse, 1);
    int32_t code = 0, position = 0;
    back->GetCatalogueIndex(code, position, O1);
    // The forms are numbered from 324 in the order INT, DINT, INTP, DINTP, which puts the last one
    // at 327.
    EXPECT_EQ(code, 327);
    EXPECT_EQ(position, 2);
    // A mnemonic that is no form leaves both flags clear.
    auto odd = Create(129);
    ASSERT_TRUE(
        Load(*odd, RecordBytes().Int(129).Int(0).Text("INTX").Text("D0").Text("D10").Text("").Bytes()));
    EXPECT_EQ(odd->m_doubleWord, 0);
    EXPECT_EQ(odd->m_pulse, 0);
    // Loading keeps the unknown name as it was stored, whereas a statement with an unknown first
    // word would have left the old one.
    EXPECT_EQ(odd->m_mnemonic, "INTX");
}

// A class with 32-bit forms only whose record holds the D flag 0 (or that is
// asked to clear it) keeps its D: no "DDESUB" and no unwritten class number.
TEST_F(BoxClasses, DoubleWordOnlyClassesKeepTheirDFlag) {
    // Runs over the classes that have 32-bit forms only and store the flag. Whatever clears the
    // flag, the element must stay 32-bit, because it has no other form to go to.
    for (const BoxClass& c : Classes()) {
        // A record without the D flag cannot hold it clear.
        if (c.forms != Double || !c.recordD) continue;
        SCOPED_TRACE(c.base);
        const std::string pulse = std::string(c.base) + "P";
        RecordBytes record;
        // The third number is the contradictory D flag 0, and the 1 after it is the pulse flag
        // that matches the name.
        record.Int(c.type).Int(0).Int(0).Int(1).Text(pulse);
        for (size_t i = 0; i < c.roles.size(); ++i)
            record.Text("D" + std::to_string(2 * i));
        record.Text("");
        auto e = Create(c.type);
        ASSERT_TRUE(Load(*e, record.Bytes()));
        // The name, not the stored 0, decides the flag after loading.
        EXPECT_EQ(e->m_doubleWord, 1);
        e->SetDoubleWord(1);
        EXPECT_EQ(e->m_mnemonic, pulse);
        e->SetDoubleWord(0);
        // The request to clear is refused completely: neither the name nor the flag changes.
        EXPECT_EQ(e->m_mnemonic, pulse);
        EXPECT_EQ(e->m_doubleWord, 1);
        int32_t code = -7, position = 0;
        e->GetCatalogueIndex(code, position, I1);
        // These classes have two forms, so the pulse form is the second and its number is one
        // above the first.
        EXPECT_EQ(code, c.firstClass + 1);
        // The factory gets 0 for the width although the mnemonic is a 32-bit one. The element must
        // still come out with the flag set.
        std::unique_ptr<CElement> named = CreateElementByMnemonic(c.base, 0, 0);
        ASSERT_TRUE(named);
        EXPECT_EQ(named->m_mnemonic, c.base);
        EXPECT_EQ(named->m_doubleWord, 1);
    }
}

// Each operand of a 32-bit instruction covers the named word and the next one. D0, D2 and D4
// together fill D0 to D5, and D6 lies outside.
TEST_F(BoxClasses, FloatingPointOperandsOccupyTheirUpperWords) {
    auto sub = Create(121);
    sub->SetFromStatement("DESUB D0 D2 D4");
    for (const char* device : {"D0", "D1", "D2", "D3", "D4", "D5"})
        EXPECT_EQ(sub->MatchDevice(device, 0), 1) << device;
    EXPECT_EQ(sub->MatchDevice("D6", 0), 0);
    // A zone compare also holds the two result bits after its output.
    auto zcp = Create(111);
    // The output is a bit and not a 32-bit word. It covers three devices, M10 to M12, for the
    // results below, within and above the zone.
    zcp->SetFromStatement("DEZCP D0 D2 D4 M10");
    for (const char* device : {"M10", "M11", "M12"})
        EXPECT_EQ(zcp->MatchDevice(device, 0), 1) << device;
    EXPECT_EQ(zcp->MatchDevice("M13", 0), 0);
    // The time compares do as well; a time addition does not.
    auto tcmp = Create(160);
    tcmp->SetFromStatement("TCMP K12 K30 K0 D0 M0");
    EXPECT_EQ(tcmp->MatchDevice("M2", 0), 1);
    auto tzcp = Create(161);
    tzcp->SetFromStatement("TZCP D0 D20 D10 M0");
    EXPECT_EQ(tzcp->MatchDevice("M1", 0), 1);
    auto tadd = Create(162);
    tadd->SetFromStatement("TADD D0 D10 D20");
    // TADD is a 16-bit instruction without result bits, so a search finds just the devices it
    // names.
    EXPECT_EQ(tadd->MatchDevice("D21", 0), 0);
    EXPECT_EQ(tadd->MatchDevice("D1", 0), 0);
}

// The positioning output has no catalogue row: the class number stays as the
// caller set it, every role answers position 1 and word 1 is not examined.
TEST_F(BoxClasses, PositioningOutputHasNoCatalogueRow) {
    // "DZRNP" would be a form with both flags elsewhere. PG does not look at the first word, so
    // its name and flags stay while D0 is taken as the operand.
    auto pg = Create(155);
    pg->SetFromStatement("DZRNP D0");
    EXPECT_EQ(pg->m_mnemonic, "PG");
    EXPECT_EQ(pg->m_doubleWord, 0);
    EXPECT_EQ(pg->m_pulse, 0);
    EXPECT_EQ(pg->m_input1, "D0");
    int32_t code = -7, position = -7;
    pg->GetCatalogueIndex(code, position, O1);
    EXPECT_EQ(code, -7);
    EXPECT_EQ(position, 1);
}

// The clock read is the narrow box: no input column, box at x + 30.
TEST_F(BoxClasses, ClockReadDrawsTheSmallBox) {
    // TRD has a single output and no input, so the space for a left text column falls away, as
    // with ANR. Here the output keeps its pin and adds 30 to the height.
    for (int32_t shown : {0, 1}) {
        env.commentsShown = shown;
        auto trd = Create(166);
        trd->SetFromStatement("TRDP D0");
        trd->SetPosition(100, 200);
        trd->ShowComment(shown);
        test::RecordingDrawContext dc;
        trd->Draw(dc);
        const int32_t top = 200 + 60 * shown;
        // The box is 90 high: 60 plus 30 for the one output.
        EXPECT_EQ(trd->m_boxRect, (ViewRect{130, top, 190, top + 90}));
        EXPECT_EQ(trd->GetInputPoint(), (ViewPoint{115, top + 30}));
        EXPECT_EQ(trd->GetOutputPoint(), (ViewPoint{204, top + 30}));
        ViewPoint edit{};
        int32_t width = 0, role = -1;
        // The point lies just to the right of the output point at 204 and one pin below it, so it
        // hits the output operand. The edit field begins at 205.
        EXPECT_EQ(trd->HitTestOperand({206, top + 60}, edit, width, role), 1);
        EXPECT_EQ(role, O1);
        EXPECT_EQ(edit.x, 205);
        // The same height on the left side hits nothing, since the class has no input operand
        // there.
        EXPECT_EQ(trd->HitTestOperand({110, top + 60}, edit, width, role), 0);
    }
}

} // namespace
} // namespace qv
