#include "core/element/ElementEnvironment.h"
#include "core/services/ResourceStrings.h"
#include "instructions/StandInInstruction.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "support/ElementLinks.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Connect;
using test::StandInInstruction;

// In the operand list, 0 is the role of the first input and 100 that of the first output. The
// second number is the operand's place, matching word 1 (S) and word 2 (D) of the tip used below.
StandInInstruction ElementFrameworkMov() {
    return StandInInstruction(12, "MOV", {{0, 1}, {100, 2}});
}

// Setting a flag to the value it already has must leave the text alone; otherwise the second
// SetPulse(1) would give MOVPP.
TEST(ElementForms, FlagsChangeTheMnemonicOnlyWhenTheyChange) {
    StandInInstruction e = ElementFrameworkMov();
    e.SetPulse(1);
    e.SetPulse(1);
    EXPECT_EQ(e.m_mnemonic, "MOVP");
    e.SetDoubleWord(1);
    EXPECT_EQ(e.m_mnemonic, "DMOVP");
    e.SetDoubleWord(1);
    EXPECT_EQ(e.m_mnemonic, "DMOVP");
    e.SetPulse(0);
    EXPECT_EQ(e.m_mnemonic, "DMOV");
    e.SetDoubleWord(0);
    e.SetDoubleWord(0);
    EXPECT_EQ(e.m_mnemonic, "MOV");
    e.SetFallingEdge(1);
    EXPECT_EQ(e.m_mnemonic, "MOVF");
    EXPECT_EQ(e.m_fallingEdge, 1);
}

// The fields are set directly, past the setters. The flags decide whether a final F or P is a mark
// to strip, blanks at the ends are trimmed, and the leading D stays.
TEST(ElementForms, PlainMnemonic) {
    StandInInstruction e = ElementFrameworkMov();
    e.m_mnemonic = "  LDF ";
    e.m_fallingEdge = 1;
    EXPECT_EQ(e.GetPlainMnemonic(), "LD");
    e.m_mnemonic = "DMOVP";
    e.m_fallingEdge = 0;
    e.m_pulse = 1;
    EXPECT_EQ(e.GetPlainMnemonic(), "DMOV");
    CInstrX x;
    x.m_mnemonic = "X001P";
    x.m_pulse = 1;
    EXPECT_EQ(x.GetPlainMnemonic(), "X001");
}

TEST(ElementForms, ShapeFlagsComeFromTheCatalogueRow) {
    StandInInstruction e = ElementFrameworkMov();
    EXPECT_EQ(e.m_doubleWordForm, 1);
    EXPECT_EQ(e.m_pulseForm, 1);
    CInstrX x; // basic elements keep 0
    EXPECT_EQ(x.m_doubleWordForm, 0);
    EXPECT_EQ(x.m_pulseForm, 0);
}

// Words count from 1 and a single blank ends a word. The limit is 14 characters: a word of 15
// returns 0 but is still handed back, so callers must look at the result and not at the text
// alone.
TEST(ElementForms, StatementWords) {
    struct Case {
        int32_t n;
        const char* text;
        int32_t result;
        const char* word;
    };
    const Case cases[] = {
        {1, "MOV  D0", 1, "MOV"},
        {2, "MOV  D0", 1, ""}, // two blanks enclose an empty word
        {3, "MOV  D0", 1, "D0"},
        {4, "MOV  D0", 0, ""},
        {0, "MOV D0", 0, ""},
        {1, "", 0, ""},
        {2, "MOV ", 1, ""}, // the word starts at the end of the text
        {2, "MOV ABCDEFGHIJKLMN", 1, "ABCDEFGHIJKLMN"},
        {2, "MOV ABCDEFGHIJKLMNO", 0, "ABCDEFGHIJKLMNO"},
    };
    for (const Case& c : cases) {
        // The old content proves that a failed call also overwrites the word.
        std::string word = "junk";
        EXPECT_EQ(GetStatementWord(c.n, c.text, word), c.result) << c.n << " " << c.text;
        EXPECT_EQ(word, c.word) << c.n << " " << c.text;
    }
}

TEST(ElementPins, PinCountResizesTheSlots) {
    CInstrAND block;
    EXPECT_EQ(block.GetInputPinCount(), 1);
    block.SetInputPinCount(3);
    EXPECT_EQ(block.m_pinInputs, (std::vector<CElement*>{nullptr, nullptr, nullptr}));
    CInstrX x;
    block.m_pinInputs[0] = &x;
    // Shrinking drops slots from the end, so the link in the first one survives. IsInputLinked
    // counts pins from 1, whereas m_pinInputs is indexed from 0.
    block.SetInputPinCount(1);
    EXPECT_EQ(block.m_pinInputs, (std::vector<CElement*>{&x}));
    EXPECT_EQ(block.IsInputLinked(1), 1);
    EXPECT_EQ(block.IsInputLinked(5), 0); // no slot: not linked
    CInstrY y;
    int32_t pin = -1;
    EXPECT_EQ(y.FindInputPinAt({0, 0}, pin), 0);
}

TEST(ElementPins, LabelsAreTheWordsOfTheTip) {
    SetInstructionTipProvider([](int32_t) { return std::string("MOV S D a b c d e f g h"); });
    StandInInstruction e = ElementFrameworkMov();
    e.LoadPinLabels(e.m_mnemonic);
    EXPECT_EQ(e.PinLabel(0), "MOV");
    EXPECT_EQ(e.PinLabel(7), "e"); // words after the eighth are dropped
    EXPECT_EQ(e.GetRolePinLabel(OperandRole::In1), "S");
    EXPECT_EQ(e.GetRolePinLabel(OperandRole::Out1), "D");
    EXPECT_EQ(e.GetRolePinLabel(OperandRole::In2), ""); // MOV has no second input
    // With a mnemonic that isn't known, label 0 turns blank while the operand label still reads S.
    e.m_mnemonic = "NOSUCH";
    e.LoadPinLabels(e.m_mnemonic);
    EXPECT_EQ(e.PinLabel(0), "");
    EXPECT_EQ(e.PinLabel(1), "S");
    SetInstructionTipProvider({});
}

TEST(ElementPins, RebuildPinLinksPacksLinkedPins) {
    CInstrAND block;
    CInstrX a, b, main;
    block.SetInputPinCount(3);
    Connect(&main, &block);
    // Pins 1 and 3 are linked and pin 2 stays empty. Packing moves b from 3 to 2 and reports that
    // move; a keeps its number, so the callback isn't called for it.
    Connect(&a, &block, 1);
    Connect(&b, &block, 3);
    std::vector<std::tuple<CElement*, int32_t, int32_t>> renumbered;
    auto record = [&](CElement* s, int32_t from, int32_t to) { renumbered.emplace_back(s, from, to); };
    ASSERT_EQ(block.RebuildPinLinks(record), 1);
    EXPECT_EQ(block.m_pinInputs, (std::vector<CElement*>{&a, &b}));
    EXPECT_EQ(block.m_pinCount, 2);
    ASSERT_EQ(renumbered.size(), 1u);
    EXPECT_EQ(renumbered[0], std::make_tuple(static_cast<CElement*>(&b), 3, 2));

    CInstrOR empty;
    empty.SetInputPinCount(2);
    EXPECT_EQ(empty.RebuildPinLinks(record), 0);
    CInstrX x;
    EXPECT_EQ(x.RebuildPinLinks(record), 1);
}

TEST(ElementGraph, Walks) {
    // A -> B -> C and A -> C, with B a box instruction that is followed.
    StandInInstruction b = ElementFrameworkMov();
    CInstrX a;
    CInstrY c;
    Connect(&a, &b);
    Connect(&b, &c);
    // Adds the forward link alone. The two paths from a to c make c appear twice in
    // CollectDownstream, which doesn't remove duplicates.
    a.m_outputs.push_back(&c);
    EXPECT_EQ(a.CollectDownstream(), (std::vector<CElement*>{&b, &c, &c}));
    EXPECT_EQ(a.Reaches(&c), 1);
    EXPECT_EQ(c.Reaches(&a), 0);
    EXPECT_EQ(c.GetChainHead(), &a);
    EXPECT_EQ(c.HasFanOutUpstream(), 1);
    EXPECT_EQ(b.LeadsToAndOr(), 0);

    CInstrAND gate;
    CInstrX pin, other;
    Connect(&a, &gate);
    // a enters the gate through its main input and pin through pin 1. The gate's chain head is
    // therefore a, not pin.
    Connect(&pin, &gate, 1);
    EXPECT_EQ(pin.FeedsAndOrPin(), 1);
    EXPECT_EQ(a.LeadsToAndOr(), 1);
    EXPECT_EQ(gate.GetAndOrChainHead(), &a);

    for (CElement* e : std::vector<CElement*>{&a, &b, &c, &gate, &pin, &other})
        e->m_visited = 0;
    // Starting at c, the marking has to go up to a, down to the gate and up again to pin, so it
    // must follow links both ways. The unlinked element stays unmarked.
    c.MarkConnected();
    EXPECT_TRUE(a.m_visited && b.m_visited && c.m_visited && gate.m_visited && pin.m_visited);
    EXPECT_FALSE(other.m_visited);
}

TEST(ElementLayout, HeightsOfTheInputTree) {
    CInstrOR gate;
    gate.SetInputPinCount(2);
    CInstrX feeder;
    Connect(&feeder, &gate, 1);
    CInstrY out;
    Connect(&gate, &out);
    int32_t height = 0;
    feeder.m_treeHeight = 0;
    ASSERT_EQ(gate.CalcLayoutHeight(1, height), 1);
    // The pin's device block is 120 high with comments: 120 + (15 + 120) + 135.
    EXPECT_EQ(height, 120 + 135 + 135);
    EXPECT_EQ(gate.m_treeHeight, height);

    CInstrX fan;
    CInstrY y1, y2;
    Connect(&fan, &y1);
    Connect(&fan, &y2);
    EXPECT_EQ(fan.CalcLayoutHeight(0, height), 1);
    EXPECT_EQ(height, 60);
    // An element already marked as visited returns 0, so marks left by an earlier pass have to be
    // cleared before measuring again.
    fan.m_visited = 1;
    EXPECT_EQ(fan.CalcLayoutHeight(0, height), 0);
}

TEST(ElementLayout, PlacedElementsAreNotMovedAgain) {
    CInstrY y;
    y.m_placed = 1;
    y.SetPosition(7, 9);
    int32_t x = 50, bottom = 0, limit = 50;
    EXPECT_EQ(y.LayoutTree(x, 0, bottom, limit, 0, 0), 0);
    EXPECT_EQ(y.m_x, 7);
}

TEST(ElementGeometry, WidthsAndHitTests) {
    StandInInstruction e = ElementFrameworkMov();
    EXPECT_EQ(e.CalcTextWidth(), 120); // empty texts: 15 + 15 + 90
    // Text takes 8 units per character: four characters give 32, plus a margin of 3.
    e.m_input1 = "D100";
    EXPECT_EQ(e.CalcTextWidth(), 32 + 3 + 15 + 90);

    struct Monitoring : ElementEnvironment {
        bool ShowsLiveValues() const override { return true; }
    } monitoring;
    SetElementEnvironment(&monitoring);
    // D1 alone would need 16 + 3, but live values reserve at least five characters, or ten for a
    // double word.
    e.m_input1 = "D1";
    e.CalcTextWidth();
    EXPECT_EQ(e.m_leftWidth, 40 + 3); // room for "ABCDE"
    e.m_doubleWord = 1;
    e.CalcTextWidth();
    EXPECT_EQ(e.m_leftWidth, 80 + 3); // room for "ABCDEFGHJK"
    // Must happen before the local environment object goes out of scope, or the global pointer
    // would dangle.
    SetElementEnvironment(nullptr);

    CInstrY y;
    y.SetPosition(0, 0);
    const ViewPoint out = y.GetOutputPoint();
    EXPECT_EQ(out, (ViewPoint{104, 30}));
    EXPECT_EQ(y.HitTestOutputPin({out.x - 5, out.y - 5}), 1);
    EXPECT_EQ(y.HitTestOutputPin({out.x + 5, out.y}), 0);
    // The corners are given in reverse. NormalizeRect puts them in order inside m_boxRect and also
    // reports whether the box meets the given rectangle.
    y.m_boxRect = {40, 30, 10, 0};
    EXPECT_EQ(y.NormalizeRect(0, 0, 10, 0), 1); // touching edges count
    EXPECT_EQ(y.m_boxRect, (ViewRect{10, 0, 40, 30}));
    EXPECT_EQ(y.NormalizeRect(41, 0, 50, 5), 0);
    // Unlike the overlap test above, a hit excludes the right edge: x = 10 is inside, x = 40 is
    // not.
    EXPECT_EQ(y.HitTestBox({10, 0}), 1);
    EXPECT_EQ(y.HitTestBox({40, 10}), 0);
}

} // namespace
} // namespace qv
