// The statements of the basic, flow-control and comparison elements: taking
// a statement apart, building it again, the catalogue row of an operand, the
// network check and find by instruction or device.
#include "core/catalogue/InstrCatalogue.h"
#include "core/services/ResourceStrings.h"
#include "instructions/CreateElementOfType.h"
#include "instructions/basic/CInstrC.h"
#include "instructions/basic/CInstrCALL.h"
#include "instructions/basic/CInstrCJ.h"
#include "instructions/basic/CInstrEI.h"
#include "instructions/basic/CInstrEND.h"
#include "instructions/basic/CInstrFOR.h"
#include "instructions/basic/CInstrI.h"
#include "instructions/basic/CInstrINV.h"
#include "instructions/basic/CInstrJCS.h"
#include "instructions/basic/CInstrLDEQ.h"
#include "instructions/basic/CInstrLDGE.h"
#include "instructions/basic/CInstrLDGT.h"
#include "instructions/basic/CInstrMC.h"
#include "instructions/basic/CInstrMCR.h"
#include "instructions/basic/CInstrNEXT.h"
#include "instructions/basic/CInstrP.h"
#include "instructions/basic/CInstrRET.h"
#include "instructions/basic/CInstrRST.h"
#include "instructions/basic/CInstrSET.h"
#include "instructions/basic/CInstrSMCS.h"
#include "instructions/basic/CInstrSTL.h"
#include "instructions/basic/CInstrT.h"
#include "instructions/basic/CInstrWDT.h"
#include "instructions/basic/CInstrX.h"
#include "support/ElementLinks.h"
#include "support/FakeVorbix.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace qv {
namespace {

using test::Connect;

class BasicElementStatement : public ::testing::Test {
protected:
    test::ScriptedUiServices ui;
    test::ScopedFakeVorbix vorbix;
};

// Gives back the text GetStatementText writes and, when a pointer is passed, its return value as
// the verdict. The text is used whatever the verdict, which lets rows with a missing operand still
// compare what was printed.
std::string StatementOf(CElement& e, int32_t* accepted = nullptr) {
    std::string text;
    int32_t ok = e.GetStatementText(text);
    if (accepted) *accepted = ok;
    return text;
}

// Sends one statement per row into a new element, then reads back the mnemonic, the operands,
// their flags and the printed text. Since the element is new, a row whose first word is unknown
// shows the default form: "JMP P1" on type 0 leaves "CJ" but still stores P1.
TEST_F(BasicElementStatement, TakingAStatementApartAndBuildingItAgain) {
    struct Case {
        int32_t typeCode;
        const char* statement;
        const char* mnemonic;
        // The first character also decides which branch of the checks runs. A class that takes
        // operands has at least the two bars here, as in the bare "FOR" row with "||", while a
        // column with no characters marks a class that reads none.
        const char* operands; // roles 0, 1 and 100, joined by "|"
        // The flags expected after parsing. They follow from the first word when it is a form of
        // the class: "CJP" sets pulse and "DLD>=" sets doubleWord.
        int32_t pulse, doubleWord;
        // A missing operand still gets its separating blank, so "LD> D0" comes back as "LD> D0 "
        // and "FOR" as "FOR ". Surplus words are dropped: "PLS M5 X" comes back as "PLS M5".
        const char* rebuilt; // GetStatementText
        // The stand-in checker's verdict; -1 where it cannot stand for the
        // real one (it does not count operands).
        int32_t accepted;
    };
    // clang-format off
    const Case cases[] = {
        {230,   "DLD>= D0 D10", "DLD>=", "D0|D10|",   0, 1, "DLD>= D0 D10", 1},
        {225,   "LD> D0 K10",   "LD>",   "D0|K10|",   0, 0, "LD> D0 K10", 1},
        {225,   "LD> D0",       "LD>",   "D0||",      0, 0, "LD> D0 ", -1},  // S2 missing: empty
        {225,   "AND> D0 K1",   "LD>",   "D0|K1|",    0, 0, "LD> D0 K1", 1}, // another first word keeps the form
        {70008, "MC N0 M100",   "MC",    "N0||M100",  0, 0, "MC N0 M100", 1},
        {70008, "MC N0",        "MC",    "N0||",      0, 0, "MC N0 ", -1},
        {70009, "MCR N0",       "MCR",   "N0||",      0, 0, "MCR N0", 1},
        {70014, "RST T5",       "RST",   "T5||",      0, 0, "RST T5", 1},
        {70011, "PLS M5 X",     "PLS",   "M5||",      0, 0, "PLS M5", 1},   // further words are ignored
        {70015, "STL S20",      "STL",   "S20||",     0, 0, "STL S20", 1},
        {0,     "CJP P10",      "CJP",   "P10||",     1, 0, "CJP P10", 1},
        {1,     "CALL P5",      "CALL",  "P5||",      0, 0, "CALL P5", 1},
        {0,     "JMP P1",       "CJ",    "P1||",      0, 0, "CJ P1", 1},    // neither form: the form stays
        {8,     "FOR K10",      "FOR",   "K10||",     0, 0, "FOR K10", 1},
        {8,     "FOR",          "FOR",   "||",        0, 0, "FOR ", -1},
        {7,     "WDTP",         "WDTP",  "",          1, 0, "WDTP", 1},
        {7,     "WDT P",        "WDT",   "",          0, 0, "WDT", 1},      // not a form of WDT: nothing changes
        {70016, "RET X",        "RET",   "",          0, 0, "RET", 1},      // markers take nothing from a statement
        {70010, "INV",          "INV",   "",          0, 0, "INV", 1},
        {70022, "P1",           "P0",    "",          0, 0, "P0", 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        // A new element per row, because an unknown first word keeps the current form and a reused
        // element would carry the form of the row before.
        std::unique_ptr<CElement> e = CreateElementOfType(c.typeCode);
        e->SetFromStatement(c.statement);
        EXPECT_EQ(e->m_mnemonic, c.mnemonic);
        // The operands a statement sets count as entered, even when missing.
        const bool takesOperands = *c.operands != 0;
        if (takesOperands) {
            // The place in the joined text shows which role a word went to. "MC N0 M100" must give
            // "N0||M100", since the second word of MC belongs to role 100 and not to role 1.
            EXPECT_EQ(e->m_input1 + "|" + e->m_input2 + "|" + e->m_output1, c.operands);
            // A flag of 0 means the operand counts as entered. The "FOR" row reaches this line
            // with an empty operand and must still have 0.
            EXPECT_EQ(e->m_invalidIn1, 0);
        } else {
            EXPECT_EQ(e->m_input1, "");
            // A class that reads nothing from the statement must leave the flag at its starting
            // value 1. "RET X" would fail here if the X were taken as an operand.
            EXPECT_EQ(e->m_invalidIn1, 1);
        }
        // Type codes 224 to 230 are the comparisons, which take a second input. "LD> D0" has none
        // in its text, yet its flag goes to 0 like that of a full statement. For the other types
        // in the table the flag stays 1.
        EXPECT_EQ(e->m_invalidIn2, c.typeCode >= 224 && c.typeCode <= 230 ? 0 : 1);
        // MC is the one class in this table with an output operand from the statement. Its flag
        // goes to 0 even for "MC N0", where the output word is missing.
        EXPECT_EQ(e->m_invalidOut1, c.typeCode == 70008 ? 0 : 1);
        EXPECT_EQ(e->m_pulse, c.pulse);
        EXPECT_EQ(e->m_doubleWord, c.doubleWord);
        // Starts at a value that stands for no verdict, so a helper that failed to pass the result
        // on would not look like an acceptance or a refusal.
        int32_t accepted = -1;
        EXPECT_EQ(StatementOf(*e, &accepted), c.rebuilt);
        if (c.accepted >= 0) {
            EXPECT_EQ(accepted, c.accepted);
        }
    }
}

// Applies a second statement to an element that already has a form. The new first word must
// replace the form and clear its flag, not merely add to it.
TEST_F(BasicElementStatement, PulseFormsComeAndGo) {
    CInstrCJ cj;
    cj.SetFromStatement("CJP P10");
    cj.SetFromStatement("CJ P10");
    EXPECT_EQ(cj.m_mnemonic, "CJ");
    EXPECT_EQ(cj.m_pulse, 0);
    CInstrWDT wdt;
    wdt.SetFromStatement("WDTP");
    // The repeated pulse form checks that the P is not appended twice, which would give "WDTPP".
    wdt.SetFromStatement("WDTP");
    EXPECT_EQ(wdt.m_mnemonic, "WDTP");
    wdt.SetFromStatement("WDT");
    EXPECT_EQ(wdt.m_mnemonic, "WDT");
    CInstrLDGE ge;
    ge.SetFromStatement("DLD>= D0 D10");
    // Going back to the 16-bit form has to remove the leading D and clear doubleWord together,
    // because the name and the flag describe the same state.
    ge.SetFromStatement("LD>= D0 D10");
    EXPECT_EQ(ge.m_mnemonic, "LD>=");
    EXPECT_EQ(ge.m_doubleWord, 0);
}

// On an AND or OR pin the LD part of the mnemonic is exchanged while a leading D and the operands
// stay. "DLD>= D0 D10" therefore prints as "DAND>= D0 D10" or "DOR>= D0 D10".
TEST_F(BasicElementStatement, ComparisonFormsOnAndOrPins) {
    CInstrLDGE ge;
    ge.SetFromStatement("DLD>= D0 D10");
    EXPECT_EQ(ge.GetAndText(), "DAND>= D0 D10");
    EXPECT_EQ(ge.GetOrText(), "DOR>= D0 D10");
    CInstrLDEQ eq;
    eq.SetFromStatement("LD= D0 K1");
    EXPECT_EQ(eq.GetAndText(), "AND= D0 K1");
    EXPECT_EQ(eq.GetOrText(), "OR= D0 K1");
}

// GetCatalogueIndex gives two numbers for a role: the code of the instruction in its present form,
// and the place of the operand within it. The first loop checks them against fixed numbers, the
// second checks the comparison codes against the mnemonic table, and the third checks classes that
// give no code.
TEST_F(BasicElementStatement, CatalogueRowOfEachRole) {
    struct Case {
        std::function<std::unique_ptr<CElement>()> make;
        int32_t role;
        int32_t code, position; // position -1: left as it was
    };
    // Returns a function that creates the element later, when the row runs. The type code is
    // captured by value because the inner function outlives the call that made it.
    auto type = [](int32_t t) { return [t] { return CreateElementOfType(t); }; };
    // As above, but the element also takes a statement, which is how a row reaches a form other
    // than the default one. The statements are string literals, so the captured pointer stays
    // valid.
    auto formed = [](int32_t t, const char* statement) {
        return [t, statement] {
            std::unique_ptr<CElement> e = CreateElementOfType(t);
            e->SetFromStatement(statement);
            return e;
        };
    };
    // A 32-bit or pulse form has its own code: LD> gives 72 and DLD> 73, CJ gives 110 and CJP 111.
    // A role the class lacks can still get the code while the position is left alone, as for MC
    // with role 101. MCR answers position 1 even for role 5.
    const Case cases[] = {
        {type(70004), 0, 28, 2},
        {type(70005), 100, 28, 2},
        {type(224), 0, 60, 1},
        {type(224), 1, 60, 2},
        {type(225), 100, 72, -1},
        {formed(230, "DLD>= D0 D1"), 1, 87, 2},
        {type(226), 0, 84, 1},
        {type(228), 0, 62, 1},
        {type(229), 0, 74, 1},
        {formed(225, "DLD> D0 D1"), 0, 73, 1},
        {type(70008), 0, 102, 1},
        {type(70008), 100, 102, 2},
        {type(70008), 101, 102, -1},
        {type(70009), 5, 103, 1},
        {type(70011), 0, 46, 1},
        {type(70012), 0, 47, 1},
        {type(70013), 100, 20, 1},
        {type(70014), 0, 21, 1},
        {type(70015), 0, 100, 1},
        {type(0), 0, 110, 1},
        {formed(0, "CJP P1"), 0, 111, 1},
        {type(1), 0, 112, 1},
        {formed(1, "CALLP P1"), 0, 113, 1},
        {type(8), 0, 120, 1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CElement> e = c.make();
        // Both start at -1, so a value the method does not write can be told from one it does. The
        // rows that expect position -1 depend on this.
        int32_t code = -1, position = -1;
        e->GetCatalogueIndex(code, position, c.role);
        EXPECT_EQ(code, c.code) << e->m_mnemonic << " role " << c.role;
        EXPECT_EQ(position, c.position) << e->m_mnemonic << " role " << c.role;
    }
    // The comparison codes are the catalogue rows of the LD forms.
    for (int32_t t : {224, 225, 226, 228, 229, 230}) {
        std::unique_ptr<CElement> e = CreateElementOfType(t);
        int32_t code = -1, position = -1;
        e->GetCatalogueIndex(code, position, 0);
        // FindMnemonic gives the row index, not the code; the code is read from that row. The
        // element's own answer and the table must agree for the mnemonic it holds now.
        EXPECT_EQ(InstrMnemonicTable[FindMnemonic(e->m_mnemonic)].code, code) << e->m_mnemonic;
        // Switching the width changes the mnemonic as well as the code. The lookup below uses the
        // new name, so an element that changed just one of the two would fail: for type 225 the
        // pair moves from "LD>" and 72 to "DLD>" and 73.
        e->SetDoubleWord(1);
        e->GetCatalogueIndex(code, position, 0);
        EXPECT_EQ(InstrMnemonicTable[FindMnemonic(e->m_mnemonic)].code, code) << e->m_mnemonic;
    }
    // Markers and labels have no operand row.
    for (int32_t t : {70016, 70017, 70021, 70022, 7, 9, 70010}) {
        std::unique_ptr<CElement> e = CreateElementOfType(t);
        int32_t code = -1, position = -1;
        e->GetCatalogueIndex(code, position, 0);
        EXPECT_EQ(code, -1) << t;
    }
}

TEST_F(BasicElementStatement, NetworkCheck) {
    // The neighbour that linked rows point to. It is declared before the cases because the
    // elements hold a plain pointer to it, and it has to outlive them.
    CInstrX x;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CElement>()> make;
        int32_t result;
        int32_t message;
    };
    auto fed = [&x](std::unique_ptr<CElement> e) {
        e->m_input = &x; // linked on its input side only
        return e;
    };
    // The counterpart for the output side: the element gets an output but no input. A timer built
    // this way is checked as a contact, one built with the function above as a coil.
    auto feeding = [&x](std::unique_ptr<CElement> e) {
        e->m_outputs.push_back(&x);
        return e;
    };
    // Unlike the helpers of the same name or kind in the other tests, this builds the element at
    // once. The rows call it inside their own function, so creation still waits for the row.
    auto from = [](int32_t t, const char* statement) {
        std::unique_ptr<CElement> e = CreateElementOfType(t);
        e->SetFromStatement(statement);
        return e;
    };
    const Case cases[] = {
        {"timer contact with ?? preset", [&] { return feeding(std::make_unique<CInstrT>()); }, 1, 0},
        {"timer linked nowhere", [] { return std::make_unique<CInstrT>(); }, 0,
         ElementMessage::DeviceNotConnected},
        {"timer coil with ?? preset", [&] { return fed(std::make_unique<CInstrT>()); }, 0,
         ElementMessage::CoilStatementRejected},
        {"counter coil with preset",
         [&] {
             auto c = std::make_unique<CInstrC>();
             c->SetPreset("K10");
             return fed(std::move(c));
         },
         1, 0},
        {"INV without input", [&] { return feeding(std::make_unique<CInstrINV>()); }, 0,
         ElementMessage::InputNotConnected},
        {"INV without output", [&] { return fed(std::make_unique<CInstrINV>()); }, 0,
         ElementMessage::OutputNotConnected},
        {"new comparison with output", [&] { return feeding(std::make_unique<CInstrLDGT>()); }, 0,
         ElementMessage::CoilStatementRejected},
        {"comparison without output", [&] { return from(225, "LD> D0 K1"); }, 0,
         ElementMessage::OutputNotConnected},
        {"comparison", [&] { return feeding(from(225, "LD> D0 K1")); }, 1, 0},
        {"MC with ??", [&] { return fed(std::make_unique<CInstrMC>()); }, 0,
         ElementMessage::StatementRejected},
        {"MC unlinked", [&] { return from(70008, "MC N0 M1"); }, 0, ElementMessage::InputNotConnected},
        {"MC", [&] { return fed(from(70008, "MC N0 M1")); }, 1, 0},
        {"MCR with ??", [] { return std::make_unique<CInstrMCR>(); }, 0,
         ElementMessage::CoilStatementRejected},
        {"MCR needs no input", [&] { return from(70009, "MCR N0"); }, 1, 0},
        {"SET with ??", [&] { return fed(std::make_unique<CInstrSET>()); }, 0,
         ElementMessage::StatementRejected},
        {"SET unlinked", [&] { return from(70013, "SET M0"); }, 0, ElementMessage::InputNotConnected},
        {"RST", [&] { return fed(from(70014, "RST D0")); }, 1, 0},
        {"STL with ??", [] { return std::make_unique<CInstrSTL>(); }, 0, ElementMessage::StatementRejected},
        {"STL needs no input", [&] { return from(70015, "STL S20"); }, 1, 0},
        {"RET", [] { return std::make_unique<CInstrRET>(); }, 1, 0},
        {"SMCS unlinked", [] { return std::make_unique<CInstrSMCS>(); }, 0,
         ElementMessage::InputNotConnected},
        {"JCS", [&] { return fed(std::make_unique<CInstrJCS>()); }, 1, 0},
        {"END", [] { return std::make_unique<CInstrEND>(); }, 1, 0},
        {"label the checker refuses",
         [] {
             // The name is written straight into the member because a statement cannot change it:
             // SetFromStatement("P1") leaves a label at "P0". The lower-case letter is what the
             // checker refuses.
             auto p = std::make_unique<CInstrP>();
             p->m_mnemonic = "p1";
             return p;
         },
         0, ElementMessage::StatementRejected},
        {"CJ unlinked", [&] { return from(0, "CJ P1"); }, 0, ElementMessage::InputNotConnected},
        {"CALL with ??", [&] { return fed(std::make_unique<CInstrCALL>()); }, 0,
         ElementMessage::StatementRejected},
        {"FOR with ??", [] { return std::make_unique<CInstrFOR>(); }, 0,
         ElementMessage::CoilStatementRejected},
        {"FOR", [&] { return from(8, "FOR K10"); }, 1, 0},
        {"NEXT", [] { return std::make_unique<CInstrNEXT>(); }, 1, 0},
        {"WDT unlinked", [] { return std::make_unique<CInstrWDT>(); }, 0, ElementMessage::InputNotConnected},
        {"WDT", [&] { return fed(std::make_unique<CInstrWDT>()); }, 1, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CElement> e = c.make();
        EXPECT_EQ(e->Validate(), c.result) << c.name;
        // The text is compared for passing rows too, so an element that returns 1 but leaves a
        // message behind is caught.
        EXPECT_EQ(e->m_errorText, c.message ? ResourceString(c.message) : "") << c.name;
    }
}

// Mode 0 searches for a device and mode 1 for an instruction. A device search also reaches the
// upper word of a 32-bit operand, D1 for "DLD> D0 K5", and an index register inside an operand, V1
// in "D0V1". Both modes compare whole names, so "M10" does not find M100 and "MCR" does not find
// MC.
TEST_F(BasicElementStatement, FindByInstructionAndByDevice) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CElement>()> make;
        const char* text;
        int32_t mode;
        int32_t result;
    };
    auto from = [](int32_t t, const char* statement) {
        return [t, statement] {
            std::unique_ptr<CElement> e = CreateElementOfType(t);
            e->SetFromStatement(statement);
            return e;
        };
    };
    // Sets the label name directly, since the name lives in m_mnemonic and is not read from a
    // statement. That is also why a label is found in both modes.
    auto label = [](const char* text) {
        return [text] {
            auto p = std::make_unique<CInstrP>();
            p->m_mnemonic = text;
            return p;
        };
    };
    const Case cases[] = {
        {"comparison by device", from(225, "DLD> D0 K5"), "D0", 0, 1},
        {"comparison by the upper word", from(225, "DLD> D0 K5"), "D1", 0, 1},
        {"comparison by its form", from(225, "DLD> D0 K5"), "DLD>", 1, 1},
        {"comparison by the 16-bit form", from(225, "DLD> D0 K5"), "LD>", 1, 0},
        {"comparison by an index register", from(225, "LD> D0V1 K5"), "V1", 0, 1},
        {"MC by device", from(70008, "MC N0 M100"), "M100", 0, 1},
        {"MC by level", from(70008, "MC N0 M100"), "N0", 0, 1},
        {"MC", from(70008, "MC N0 M100"), "MC", 1, 1},
        {"MC is no MCR", from(70008, "MC N0 M100"), "MCR", 1, 0},
        {"MC by another device", from(70008, "MC N0 M100"), "M10", 0, 0},
        {"MCR by level", from(70009, "MCR N0"), "N0", 0, 1},
        {"SET by device", from(70013, "SET M0"), "M0", 0, 1},
        {"SET", from(70013, "SET M0"), "SET", 1, 1},
        {"SET is no RST", from(70013, "SET M0"), "RST", 1, 0},
        {"SET by the mnemonic in device mode", from(70013, "SET M0"), "SET", 0, 0},
        {"STL by device", from(70015, "STL S20"), "S20", 0, 1},
        {"STL", from(70015, "STL S20"), "STL", 1, 1},
        {"RET by mnemonic", [] { return std::make_unique<CInstrRET>(); }, "RET", 1, 1},
        {"RET by device search", [] { return std::make_unique<CInstrRET>(); }, "RET", 0, 0},
        {"EI", [] { return std::make_unique<CInstrEI>(); }, "EI", 1, 1},
        {"EI by device search", [] { return std::make_unique<CInstrEI>(); }, "EI", 0, 0},
        {"WDT", [] { return std::make_unique<CInstrWDT>(); }, "WDT", 1, 1},
        {"END", [] { return std::make_unique<CInstrEND>(); }, "END", 1, 1},
        {"END by device search", [] { return std::make_unique<CInstrEND>(); }, "END", 0, 0},
        {"label by device search", label("P10"), "P10", 0, 1},
        {"label by instruction search", label("P10"), "P10", 1, 1},
        {"label is not a prefix", label("P10"), "P1", 0, 0},
        {"interrupt label", [] { return std::make_unique<CInstrI>(); }, "I000", 0, 1},
        {"CALL by label", from(1, "CALL P5"), "P5", 0, 1},
        {"CALL", from(1, "CALL P5"), "CALL", 1, 1},
        {"CALL is no CALLP", from(1, "CALL P5"), "CALLP", 1, 0},
        {"FOR by count", from(8, "FOR D0"), "D0", 0, 1},
        {"INV", [] { return std::make_unique<CInstrINV>(); }, "INV", 1, 1},
        {"INV by device search", [] { return std::make_unique<CInstrINV>(); }, "INV", 0, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CElement> e = c.make();
        // Operands from a statement are entered ones: their devices count.
        EXPECT_EQ(e->MatchDevice(c.text, c.mode), c.result) << c.name;
    }
}

// The answer of a timer in instruction mode depends on its links. It is checked first with an
// input alone and then with an output added, so the order of the Connect calls is part of the
// test.
TEST_F(BasicElementStatement, TimerFindsItsPresetAndItsContactOnly) {
    CInstrT timer, driver;
    timer.SetPreset("D100");
    EXPECT_EQ(timer.MatchDevice("D100", 0), 1);
    // The timer's own device is found besides its preset; a new timer is T0.
    EXPECT_EQ(timer.MatchDevice("T0", 0), 1);
    // D10 is the beginning of D100 and must not count as a match.
    EXPECT_EQ(timer.MatchDevice("D10", 0), 0);
    Connect(&driver, &timer);
    EXPECT_EQ(timer.MatchDevice("OUT", 1), 0); // a coil is never found as OUT
    EXPECT_EQ(timer.MatchDevice("LD", 1), 0);  // nor as a contact without outputs
    CInstrX lamp;
    // With an output linked the timer is a contact as well, and the same search that failed two
    // lines earlier now succeeds.
    Connect(&timer, &lamp);
    EXPECT_EQ(timer.MatchDevice("LD", 1), 1);
}

// Writes and reads an operand through its role number. A role the class maps keeps the text; for
// another role the write is dropped and the read gives an empty text.
TEST_F(BasicElementStatement, RoleOperands) {
    struct Case {
        std::function<std::unique_ptr<CElement>()> make;
        std::vector<int32_t> roles; // the roles the class maps
    };
    const Case cases[] = {
        {[] { return std::make_unique<CInstrT>(); }, {0}},
        {[] { return std::make_unique<CInstrLDGT>(); }, {0, 1}},
        {[] { return std::make_unique<CInstrMC>(); }, {0, 100}},
        {[] { return std::make_unique<CInstrMCR>(); }, {0}},
        {[] { return std::make_unique<CInstrRST>(); }, {0}},
        {[] { return std::make_unique<CInstrSTL>(); }, {0}},
        {[] { return std::make_unique<CInstrCJ>(); }, {0}},
        {[] { return std::make_unique<CInstrFOR>(); }, {0}},
        {[] { return std::make_unique<CInstrRET>(); }, {}},
        {[] { return std::make_unique<CInstrWDT>(); }, {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CElement> e = c.make();
        // Sets the flags to a known 1 before the writes, so that the last loop can tell whether
        // one of the writes cleared a flag.
        e->SetAllInvalidFlags(1);
        // Besides the real roles the list holds 7, which no row maps, to check that an unknown
        // number is ignored as well.
        for (int32_t role : {0, 1, 2, 3, 100, 101, 102, 7}) {
            const bool mapped = std::find(c.roles.begin(), c.roles.end(), role) != c.roles.end();
            // Read before the write, because afterwards it could no longer be seen whether an
            // unmapped role had shown some other text at first.
            const std::string before = e->GetRoleOperand(role);
            e->SetRoleOperand("D7", role);
            EXPECT_EQ(e->GetRoleOperand(role), mapped ? "D7" : "") << e->m_mnemonic << " role " << role;
            if (!mapped) {
                EXPECT_EQ(before, "") << e->m_mnemonic << " role " << role;
            }
        }
        for (int32_t role : kAllRoles) // the editor's check sets the flags, not SetRoleOperand
            EXPECT_EQ(*e->RoleInvalidFlag(role), 1) << e->m_mnemonic;
    }
}

} // namespace
} // namespace qv
