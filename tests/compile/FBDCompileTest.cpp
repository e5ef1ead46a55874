/*
 * Builds small FBD networks in memory, compiles them and checks the step list, the error state and
 * the changes the compile makes to the networks themselves. A test adds a network to a program,
 * adds elements and links to it, calls Compile and compares the texts in m_steps or in the
 * network's m_statements. A return of 1 means success and 0 a failure, which is then described by
 * the program's current network, current element and error text. The fixture tests run on a fake
 * conversion library, while the last test loads the real one and is skipped when its file is
 * absent.
 */
#include "core/services/ResourceStrings.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrEND.h"
#include "instructions/basic/CInstrI.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrMCR.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrP.h"
#include "instructions/basic/CInstrRET.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "support/FakeVorbix.h"
#include "support/FbdTestNetwork.h"
#include "support/ScriptedUiServices.h"
#include "support/StepTexts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

using test::AddElement;
using test::AddLink;
using test::AddNetwork;
using test::Texts;
using test::TextsOf;

// GoogleTest constructs this fixture anew for each test, so program starts without networks. The
// UI and library substitutes are declared before the program, so they are in place before it is
// built and outlive it.
class FbdCompile : public ::testing::Test {
protected:
    // A network X00n -> device (an M for "M", else the Y or label given).
    CFBDNetwork& Rung(const char* device) {
        CFBDNetwork& net = AddNetwork(program);
        // The order of adding sets the element indexes that error positions use: the contact is 0
        // and the output is 1.
        auto* x = AddElement<CInstrX>(net);
        AddLink(net, x, AddElement<CInstrY>(net, device));
        return net;
    }

    test::ScriptedUiServices ui;
    test::ScopedFakeVorbix vorbix;
    CFBDProgram program;
};

TEST_F(FbdCompile, EmptyProgramHasNoSteps) {
    // No networks is a success, not an error, and it yields no NOP either, because a NOP belongs
    // to a rung.
    EXPECT_EQ(program.Compile(), 1);
    EXPECT_TRUE(program.m_steps.empty());
}

// A stand-alone element whose statement no element class writes.
class StandAlone : public CElement {
public:
    // It carries the type code of END but a text of its own, so the test can vary the spelling
    // alone. Validate accepts it without any link.
    explicit StandAlone(const char* statement) {
        m_typeCode = ElementType::END;
        m_mnemonic = statement;
    }
    int32_t Validate() override { return 1; }
};

// A stand-alone element of the class, with the given statement text.
template <typename Element> std::unique_ptr<CElement> Closing(const char* text) {
    // The text is written straight into m_mnemonic, bypassing SetFromStatement, so the compile
    // receives exactly the spelling of the table.
    auto e = std::make_unique<Element>();
    e->m_mnemonic = text;
    return e;
}

// The statement text decides whether a NOP follows: P10 closes its rung but P63 does not, and
// I100, RET and END close theirs while MCR N0 does not. A closed rung gives one step, the others
// two.
TEST_F(FbdCompile, NopAfterEveryRungThatDoesNotCloseItself) {
    struct Case {
        const char* last;
        std::unique_ptr<CElement> (*make)(const char*);
        bool nop;
    };
    // This maker ignores its argument and sets its own statement, so the text in the table row
    // must stay "MCR N0" for the check of the first step to hold.
    auto mcr = [](const char*) -> std::unique_ptr<CElement> {
        auto e = std::make_unique<CInstrMCR>();
        e->SetFromStatement("MCR N0");
        return e;
    };
    auto lowerCase = [](const char* text) -> std::unique_ptr<CElement> {
        return std::make_unique<StandAlone>(text);
    };
    const Case cases[] = {
        {"END", Closing<CInstrEND>, false},
        {"P10", Closing<CInstrP>, false},
        {"RET", Closing<CInstrRET>, false},
        {"I100", Closing<CInstrI>, false},
        {"MCR N0", mcr, true},
        {"P63", Closing<CInstrP>, true},
        {"end", lowerCase, true}, // the closing statements are compared case by case
    };
    for (const Case& c : cases) {
        // A program of its own for each row keeps the step count down to this one element and its
        // possible NOP.
        CFBDProgram p;
        CFBDNetwork& net = AddNetwork(p);
        net.m_elements.push_back(c.make(c.last));
        ASSERT_EQ(p.Compile(), 1) << c.last;
        EXPECT_EQ(p.m_steps.size(), c.nop ? 2u : 1u) << c.last;
        EXPECT_EQ(p.m_steps.front().text, c.last);
    }
    Rung("Y000");
    ASSERT_EQ(program.Compile(), 1);
    EXPECT_EQ(TextsOf(program.m_steps), (Texts{"LD X000", "OUT Y000", "NOP"}));
    // The whole entry is compared here, so the numeric fields of the added NOP are fixed as well
    // as its text.
    EXPECT_EQ(program.m_steps.back(), (TextEntry{1, TextEntryKind::Statement, "NOP", 0}));
}

TEST_F(FbdCompile, LineCommentsComeFirst) {
    CFBDNetwork& net = Rung("Y000");
    CLineComment a, b;
    a.SetText("pump");
    b.SetText("valve");
    net.m_lineComments = {a, b};
    ASSERT_EQ(program.Compile(), 1);
    // The two indexed reads below need at least two entries, so the test has to stop here if there
    // are fewer.
    ASSERT_GE(net.m_statements.size(), 2u);
    EXPECT_EQ(net.m_statements[0], (TextEntry{-1, TextEntryKind::LineComment, "*pump", 0}));
    EXPECT_EQ(net.m_statements[1], (TextEntry{-1, TextEntryKind::LineComment, "*valve", 0}));
    EXPECT_EQ(net.m_compiled, 1);

    // A network without elements still compiles when it has a comment, and its rung still gets the
    // NOP.
    CFBDProgram commentsOnly;
    AddNetwork(commentsOnly).m_lineComments = {a};
    ASSERT_EQ(commentsOnly.Compile(), 1);
    EXPECT_EQ(TextsOf(commentsOnly.m_steps), (Texts{"*pump", "NOP"}));
}

TEST_F(FbdCompile, PinsArePackedAndLinksRenumbered) {
    CFBDNetwork& net = AddNetwork(program);
    auto* x0 = AddElement<CInstrX>(net);
    // The gate gets three extra pins, but only pin 3 will be linked. The compile drops the empty
    // pins 1 and 2, so the pin count falls from 3 to 1 and the link to pin 3 moves to pin 1. The
    // network itself is changed, not just the steps.
    auto* gate = AddElement<CInstrAND>(net, nullptr, 3);
    auto* x1 = AddElement<CInstrX>(net, "X001");
    AddLink(net, x0, gate);
    AddLink(net, x1, gate, 3);
    AddLink(net, gate, AddElement<CInstrY>(net));
    ASSERT_EQ(program.Compile(), 1);
    EXPECT_EQ(gate->m_pinCount, 1);
    // Link 1 is the second one added, X001 to the gate, so the index depends on the order of the
    // AddLink calls.
    EXPECT_EQ(net.m_links[1].m_pin, 1);
    EXPECT_EQ(TextsOf(program.m_steps), (Texts{"LD X000", "AND X001", "OUT Y000", "NOP"}));
}

TEST_F(FbdCompile, GateWithoutLinkedPinFails) {
    CFBDNetwork& net = AddNetwork(program);
    auto* x0 = AddElement<CInstrX>(net);
    // The link from X000 goes to the main input, so both extra pins stay empty. Packing would
    // leave none, and the compile fails instead of writing a gate with a single input.
    auto* gate = AddElement<CInstrAND>(net, nullptr, 2);
    AddLink(net, x0, gate);
    AddLink(net, gate, AddElement<CInstrY>(net));
    EXPECT_EQ(program.Compile(), 0);
    EXPECT_EQ(program.m_errorText, ResourceString(ElementMessage::NoExtraPinConnected));
    // Element 1 is the gate, the second one added. The failing element is also selected.
    EXPECT_EQ(program.m_currentElement, 1);
    EXPECT_EQ(gate->m_selected, 1);
}

TEST_F(FbdCompile, FailingSecondNetworkKeepsTheFirstCompiled) {
    Rung("Y000");
    CFBDNetwork& bad = AddNetwork(program);
    AddElement<CInstrY>(bad, "Y001"); // linked on neither side
    // A marker entry shows that a failed compile leaves the previous step list as it was, rather
    // than emptying or partly filling it.
    program.m_steps = {TextEntry{1, 1, "old", 0}};
    EXPECT_EQ(program.Compile(), 0);
    EXPECT_EQ(program.m_currentNetwork, 1);
    EXPECT_EQ(program.m_currentElement, 0);
    EXPECT_EQ(program.m_currentLineComment, -1);
    EXPECT_EQ(program.m_errorText, ResourceString(ElementMessage::DeviceNotConnected));
    EXPECT_EQ(program.m_networks[0].m_compiled, 1);
    // The network's own statements have no NOP, which appears only in the program's step list.
    EXPECT_EQ(TextsOf(program.m_networks[0].m_statements), (Texts{"LD X000", "OUT Y000"}));
    EXPECT_EQ(TextsOf(program.m_steps), Texts{"old"});
    EXPECT_EQ(program.m_networks[1].m_elements[0]->m_selected, 1);
}

TEST_F(FbdCompile, StartIsTheHeadWhoseChainEnds) {
    // X001 feeds only the AND's pin; X000 on IN1 is the start.
    CFBDNetwork& net = AddNetwork(program);
    // X001 is added first on purpose: taking the first unfed element as the start would give LD
    // X001 instead of LD X000.
    auto* x1 = AddElement<CInstrX>(net, "X001");
    auto* gate = AddElement<CInstrAND>(net, nullptr, 1);
    auto* x0 = AddElement<CInstrX>(net);
    AddLink(net, x1, gate, 1);
    AddLink(net, x0, gate);
    AddLink(net, gate, AddElement<CInstrM>(net));
    ASSERT_EQ(program.Compile(), 1);
    EXPECT_EQ(TextsOf(net.m_statements), (Texts{"LD X000", "AND X001", "OUT M0"}));
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// Runs when the real conversion library has been built next to the tests:
// the statements of a network with a nested pin, stack instructions and a
// coil that is also a contact, each checked and counted by the library.
TEST(FbdCompileWithTheLibrary, StatementsAreAcceptedAndCounted) {
    if (!std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName)))
        GTEST_SKIP() << "the conversion library is not built";
    test::ScriptedUiServices ui;
    ReplaceVorbixLib(nullptr); // the default binding, loaded from the executable's folder
    CFBDProgram program;
    CFBDNetwork& net = AddNetwork(program);
    // The network is X000 AND (X001 OR X002) into M0. From M0 one branch goes through X003 to Y000
    // and another goes directly to Y001.
    auto* x0 = AddElement<CInstrX>(net);
    auto* inner = AddElement<CInstrOR>(net, nullptr, 1);
    auto* x1 = AddElement<CInstrX>(net, "X001");
    auto* x2 = AddElement<CInstrX>(net, "X002");
    AddLink(net, x1, inner);
    AddLink(net, x2, inner, 1);
    auto* both = AddElement<CInstrAND>(net, nullptr, 1);
    AddLink(net, x0, both);
    AddLink(net, inner, both, 1);
    auto* m0 = AddElement<CInstrM>(net);
    AddLink(net, both, m0);
    auto* gate = AddElement<CInstrAND>(net, nullptr, 1);
    auto* x3 = AddElement<CInstrX>(net, "X003");
    AddLink(net, m0, gate);
    AddLink(net, x3, gate, 1);
    AddLink(net, gate, AddElement<CInstrY>(net));
    AddLink(net, m0, AddElement<CInstrY>(net, "Y001"));
    ASSERT_EQ(program.Compile(), 1) << program.m_errorText;
    // The OR on the pin becomes a block of its own, joined by ANB. M0 is written as a coil and
    // loaded again as a contact, and its two branches are held by MPS and MPP.
    EXPECT_EQ(TextsOf(program.m_steps), (Texts{"LD X000", "LD X001", "OR X002", "ANB", "OUT M0", "LD M0",
                                               "MPS", "AND X003", "OUT Y000", "MPP", "OUT Y001", "NOP"}));
    for (const TextEntry& step : program.m_steps) {
        EXPECT_EQ(GetVorbixLib().IsValidStatement(step.text), 1) << step.text;
        EXPECT_GE(step.stepCount, 1) << step.text;
    }
    EXPECT_TRUE(ui.shown.empty());
    ReplaceVorbixLib(nullptr);
}

} // namespace
} // namespace qv
