// The statements that networks of the basic, flow-control and comparison
// elements compile into, as step sequences.
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrC.h"
#include "instructions/basic/CInstrCALL.h"
#include "instructions/basic/CInstrCJ.h"
#include "instructions/basic/CInstrEND.h"
#include "instructions/basic/CInstrFOR.h"
#include "instructions/basic/CInstrINV.h"
#include "instructions/basic/CInstrJCS.h"
#include "instructions/basic/CInstrLDGT.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrMC.h"
#include "instructions/basic/CInstrMCR.h"
#include "instructions/basic/CInstrNEXT.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrP.h"
#include "instructions/basic/CInstrPLS.h"
#include "instructions/basic/CInstrRET.h"
#include "instructions/basic/CInstrSET.h"
#include "instructions/basic/CInstrSTL.h"
#include "instructions/basic/CInstrT.h"
#include "instructions/basic/CInstrWDT.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "support/ElementLinks.h"
#include "support/FakeVorbix.h"
#include "support/ScriptedUiServices.h"
#include "support/StepTexts.h"

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

using test::Connect;
using test::Texts;
using test::TextsOf;

// Owns the elements and the steps of one test. Links between elements are plain pointers, so a
// network stays usable only until `m_elements` is cleared or the fixture ends.
class BasicEmission : public ::testing::Test {
protected:
    // A new element owned by the test; a statement, when given, fills it.
    template <typename T> T* Make(const char* statement = nullptr) {
        auto e = std::make_unique<T>();
        if (statement) e->SetFromStatement(statement);
        // The raw pointer is taken before ownership moves into the vector. It stays valid when the
        // vector grows, because only the unique_ptr objects are relocated.
        T* raw = e.get();
        m_elements.push_back(std::move(e));
        return raw;
    }
    // The device name replaces the default one directly, without parsing a statement.
    template <typename T> T* Device(const char* device) {
        T* e = Make<T>();
        e->m_mnemonic = device;
        return e;
    }
    // An AND or OR block fed by `main`, with the given elements on its pins.
    template <typename Gate> Gate* GateOf(CElement* main, std::initializer_list<CElement*> pins) {
        Gate* g = Make<Gate>();
        // The count covers the extra pins only; `main` enters through the default pin and the
        // others are numbered from 1. The pins are set up before anything is connected to them.
        g->SetInputPinCount(int32_t(pins.size()));
        Connect(main, g);
        int32_t k = 1;
        for (CElement* p : pins)
            Connect(p, g, k++);
        return g;
    }
    Texts Emit(CElement* head, int32_t direct = 0) {
        // Clearing first lets a test emit the same network several times, after adding links or
        // changing a statement, and get a full listing each time. The null argument means the walk
        // has no element to stop at.
        m_steps.clear();
        m_result = head->EmitStatements(m_steps, nullptr, direct);
        return TextsOf(m_steps);
    }

    test::ScriptedUiServices ui;
    test::ScopedFakeVorbix vorbix;
    std::vector<std::unique_ptr<CElement>> m_elements;
    std::vector<TextEntry> m_steps;
    // Starts at a value that differs from the 0 and 1 the walks return in these tests.
    int32_t m_result = -1;
};

TEST_F(BasicEmission, TimerAndCounterCoils) {
    auto* x = Make<CInstrX>();
    auto* timer = Make<CInstrT>();
    timer->SetPreset("K10");
    // The timer has an input but no output yet, so it writes only its coil, with the preset as
    // part of the statement.
    Connect(x, timer);
    EXPECT_EQ(Emit(x), (Texts{"LD X000", "OUT T0 K10"}));

    // A coil that also feeds a coil: its contact starts a rung of its own.
    auto* y = Make<CInstrY>();
    Connect(timer, y);
    EXPECT_EQ(Emit(x), (Texts{"LD X000", "OUT T0 K10", "LD T0", "OUT Y000"}));

    // An edge contact of a counter as head and on an AND pin.
    auto* c5 = Device<CInstrC>("C5P");
    c5->m_contactKind = 1;
    c5->m_pulse = 1;
    auto* y1 = Device<CInstrY>("Y001");
    Connect(c5, y1);
    EXPECT_EQ(Emit(c5), (Texts{"LDP C5", "OUT Y001"}));
    EXPECT_EQ(c5->GetAndText(), "ANDP C5");
    EXPECT_EQ(c5->GetOrText(), "ORP C5");
}

TEST_F(BasicEmission, InversionSequences) {
    struct Case {
        const char* name;
        // The network is built by a function rather than in the table, because each pass first
        // deletes the elements of the one before.
        std::function<CElement*()> build; // returns the head
        Texts expected;
    };
    const Case cases[] = {
        {"contact, INV, coil",
         [&] {
             auto* x = Device<CInstrX>("X001");
             auto* inv = Make<CInstrINV>();
             Connect(x, inv);
             Connect(inv, Device<CInstrY>("Y001"));
             return x;
         },
         {"LD X001", "INV", "OUT Y001"}},
        {"INV on an OR pin is nested",
         [&] {
             // `INV` inverts the whole result so far. Written as LD X000, OR X001, INV it would
             // invert X000 as well, so X001 and its inversion form a block of their own that ORB
             // then joins.
             auto* x0 = Make<CInstrX>();
             auto* x1 = Device<CInstrX>("X001");
             auto* inv = Make<CInstrINV>();
             Connect(x1, inv);
             Connect(GateOf<CInstrOR>(x0, {inv}), Make<CInstrY>());
             return x0;
         },
         {"LD X000", "LD X001", "INV", "ORB", "OUT Y000"}},
        {"INV on an AND pin is nested",
         [&] {
             // The same nesting holds for AND: only X001 may be inverted, so the block is closed
             // by ANB.
             auto* x0 = Make<CInstrX>();
             auto* x1 = Device<CInstrX>("X001");
             auto* inv = Make<CInstrINV>();
             Connect(x1, inv);
             Connect(GateOf<CInstrAND>(x0, {inv}), Make<CInstrY>());
             return x0;
         },
         {"LD X000", "LD X001", "INV", "ANB", "OUT Y000"}},
        {"INV before an AND block and a coil",
         [&] {
             // Both branches need the inverted result, so `INV` comes before MPS and the stored
             // value is already inverted when MPP brings it back for Y002.
             auto* x = Make<CInstrX>();
             auto* inv = Make<CInstrINV>();
             Connect(x, inv);
             Connect(GateOf<CInstrAND>(inv, {Device<CInstrX>("X002")}), Device<CInstrY>("Y001"));
             Connect(inv, Device<CInstrY>("Y002"));
             return x;
         },
         {"LD X000", "INV", "MPS", "AND X002", "OUT Y001", "MPP", "OUT Y002"}},
        {"INV as a branch of a contact",
         [&] {
             // Here Y002 needs the plain contact, so MPS stores the result before `INV` changes
             // it. Swapping the two steps would invert Y002 as well.
             auto* x = Make<CInstrX>();
             auto* inv = Make<CInstrINV>();
             Connect(x, inv);
             Connect(inv, Device<CInstrY>("Y001"));
             Connect(x, Device<CInstrY>("Y002"));
             return x;
         },
         {"LD X000", "MPS", "INV", "OUT Y001", "MPP", "OUT Y002"}},
    };
    for (const Case& c : cases) {
        // Deleting the old network has to come before `build` runs; afterwards it would remove the
        // elements just created.
        m_elements.clear();
        EXPECT_EQ(Emit(c.build()), c.expected) << c.name;
    }
}

TEST_F(BasicEmission, InversionIsWrittenBeforeItStopsAndWithoutComment) {
    auto* inv = Make<CInstrINV>();
    inv->SetComment("not written");
    Connect(inv, Make<CInstrY>());
    // A value other than 0 is needed to see that the call resets it.
    int32_t pending = 7;
    // The element is its own stop here: it still writes `INV`, then returns 0 without going on to
    // the coil.
    EXPECT_EQ(inv->EmitContactStatements(m_steps, pending, inv, 0), 0);
    EXPECT_EQ(TextsOf(m_steps), Texts{"INV"});
    EXPECT_EQ(pending, 0);

    // Unlike a plain element, it writes itself when the walk stops at a block.
    m_steps.clear();
    auto* gate = Make<CInstrAND>();
    // The block given as the stop is not part of this network, so the walk goes on to the coil and
    // returns 1.
    EXPECT_EQ(inv->EmitContactStatements(m_steps, pending, gate, 1), 1);
    EXPECT_EQ(TextsOf(m_steps), (Texts{"INV", "OUT Y000"}));
}

TEST_F(BasicEmission, ComparisonContacts) {
    auto* gt = Make<CInstrLDGT>("LD> D0 K10");
    // A comparison can head a rung by itself: its statement already loads the result, so no LD
    // step comes before it.
    Connect(gt, Make<CInstrY>());
    EXPECT_EQ(Emit(gt), (Texts{"LD> D0 K10", "OUT Y000"}));
    EXPECT_EQ(m_result, 1);

    auto* x = Make<CInstrX>();
    auto* pin = Make<CInstrLDGT>("LD> D0 D2");
    Connect(GateOf<CInstrOR>(x, {pin}), Make<CInstrY>());
    EXPECT_EQ(Emit(x), (Texts{"LD X000", "OR> D0 D2", "OUT Y000"}));
    // Only the statement changes; the links stay. The leading D of the 32-bit form is kept in
    // front when the load turns into an OR, which gives `DOR>`.
    pin->SetFromStatement("DLD> D0 D2");
    EXPECT_EQ(Emit(x), (Texts{"LD X000", "DOR> D0 D2", "OUT Y000"}));

    // A contact without outputs writes nothing; one that is the stop, nothing and 0.
    auto* lone = Make<CInstrLDGT>("LD> D0 K1");
    EXPECT_EQ(Emit(lone), Texts{});
    // The steps are still empty from the call above, so the check below shows that this call adds
    // nothing. The returned 0 tells the caller that the stop was reached.
    EXPECT_EQ(lone->EmitStatements(m_steps, lone, 0), 0);
    EXPECT_TRUE(m_steps.empty());
}

TEST_F(BasicEmission, RungEndsWriteStatementAndComment) {
    struct Case {
        const char* name;
        std::function<CElement*()> make;
        Texts expected;
    };
    const Case cases[] = {
        {"MC", [&] { return Make<CInstrMC>("MC N0 M100"); }, {"LD X000", "MC N0 M100", "<note"}},
        {"SET", [&] { return Make<CInstrSET>("SET M0"); }, {"LD X000", "SET M0", "<note"}},
        {"PLS", [&] { return Make<CInstrPLS>("PLS Y1"); }, {"LD X000", "PLS Y1", "<note"}},
        {"CJP", [&] { return Make<CInstrCJ>("CJP P10"); }, {"LD X000", "CJP P10", "<note"}},
        {"CALL", [&] { return Make<CInstrCALL>("CALL P5"); }, {"LD X000", "CALL P5", "<note"}},
        {"WDTP", [&] { return Make<CInstrWDT>("WDTP"); }, {"LD X000", "WDTP", "<note"}},
        {"JCS", [&] { return Make<CInstrJCS>(); }, {"LD X000", "JCS", "<note"}},
    };
    for (const Case& c : cases) {
        // The contact and the element under test are both made after the clearing, since either
        // would be deleted by it.
        m_elements.clear();
        auto* x = Make<CInstrX>();
        CElement* end = c.make();
        end->SetComment("note");
        Connect(x, end);
        EXPECT_EQ(Emit(x), c.expected) << c.name;
        // Fatal, because the two checks below index the second and third step: the load, the
        // statement and the comment make exactly three.
        ASSERT_EQ(m_steps.size(), 3u) << c.name;
        // The comment is a step of its own, marked by its kind and a leading "<". It carries a
        // step count of 0, so it adds nothing to the program's length.
        EXPECT_EQ(m_steps[2], (TextEntry{-1, TextEntryKind::ElementComment, "<note", 0})) << c.name;
        EXPECT_EQ(m_steps[1].kind, TextEntryKind::Statement) << c.name;
    }
}

TEST_F(BasicEmission, OutputElementsEndTheWalkOnlyAtThemselves) {
    struct Case {
        const char* name;
        std::function<CElement*()> make;
        const char* statement;
    };
    const Case cases[] = {
        {"SET", [&] { return Make<CInstrSET>("SET M0"); }, "SET M0"},
        {"CALL", [&] { return Make<CInstrCALL>("CALL P5"); }, "CALL P5"},
        {"WDT", [&] { return Make<CInstrWDT>(); }, "WDT"},
    };
    for (const Case& c : cases) {
        CElement* e = c.make();
        auto* gate = Make<CInstrOR>();
        int32_t pending = 5;
        m_steps.clear();
        // With itself as the stop the element still writes its statement and clears `pending`, but
        // returns 0 to end the walk.
        EXPECT_EQ(e->EmitContactStatements(m_steps, pending, e, 0), 0) << c.name;
        EXPECT_EQ(TextsOf(m_steps), Texts{c.statement}) << c.name;
        EXPECT_EQ(pending, 0) << c.name;
        // A stop at an AND or OR block does not silence them.
        m_steps.clear();
        // Only the result changes when the stop is a block elsewhere: the same statement is
        // written and 1 is returned.
        EXPECT_EQ(e->EmitContactStatements(m_steps, pending, gate, 0), 1) << c.name;
        EXPECT_EQ(TextsOf(m_steps), Texts{c.statement}) << c.name;
    }
}

TEST_F(BasicEmission, StandAloneElementsWriteOneStep) {
    struct Case {
        const char* name;
        std::function<CElement*()> make;
        const char* statement;
        int32_t stepCount; // the checker's count: 0 for a refused statement
    };
    const Case cases[] = {
        {"MCR", [&] { return Make<CInstrMCR>("MCR N0"); }, "MCR N0", 1},
        {"MCR not yet entered", [&] { return Make<CInstrMCR>(); }, "MCR ??", 0},
        {"RET", [&] { return Make<CInstrRET>(); }, "RET", 1},
        {"END", [&] { return Make<CInstrEND>(); }, "END", 1},
        {"pointer label", [&] { return Make<CInstrP>(); }, "P0", 1},
        {"FOR", [&] { return Make<CInstrFOR>("FOR K10"); }, "FOR K10", 1},
        {"NEXT", [&] { return Make<CInstrNEXT>(); }, "NEXT", 1},
    };
    for (const Case& c : cases) {
        m_elements.clear();
        CElement* e = c.make();
        e->SetComment("not written");
        // Links are not followed, even where a damaged network has them.
        auto* y = Make<CInstrY>();
        // The output is pushed by hand, so the link exists in one direction only. If it were
        // followed, an OUT step for the coil would show up after the statement.
        e->m_outputs.push_back(y);
        EXPECT_EQ(Emit(e), Texts{c.statement}) << c.name;
        EXPECT_EQ(m_result, 1) << c.name;
        EXPECT_EQ(m_steps[0].stepCount, c.stepCount) << c.name;
    }
}

TEST_F(BasicEmission, StepLadderWalk) {
    struct Case {
        const char* name;
        std::vector<int> branches; // 0 a coil, 1 an AND block of X001 feeding a coil
        int32_t direct;
        Texts expected;
    };
    // A gate changes the result, so the state is saved before it whenever another branch follows:
    // MPS at the first, MRD in between, MPP at the last. A coil leaves the result as it is, which
    // is why "coil then gate" needs no stack at all.
    const Case cases[] = {
        {"gate then coil", {1, 0}, 1, {"STL S0", "MPS", "AND X001", "OUT Y000", "MPP", "OUT Y001"}},
        {"coil then gate", {0, 1}, 1, {"STL S0", "OUT Y000", "AND X001", "OUT Y001"}},
        {"gate, gate, coil",
         {1, 1, 0},
         1,
         {"STL S0", "MPS", "AND X001", "OUT Y000", "MRD", "AND X001", "OUT Y001", "MPP", "OUT Y002"}},
        {"single coil", {0}, 0, {"STL S0", "OUT Y000"}},
        {"nothing after it", {}, 0, {"STL S0"}},
    };
    for (const Case& c : cases) {
        m_elements.clear();
        auto* stl = Make<CInstrSTL>("STL S0");
        stl->SetComment("not written");
        int n = 0;
        for (int kind : c.branches) {
            // Coils are numbered in the order of the branches, so the expected lists also show
            // that branches are written in the order they were connected.
            std::string coil = "Y00" + std::to_string(n++);
            if (kind == 0) {
                Connect(stl, Device<CInstrY>(coil.c_str()));
            } else {
                // The gate is fed by the `STL` element on its main input and by X001 on its pin,
                // so X001 appears as AND and not as a load.
                Connect(GateOf<CInstrAND>(stl, {Device<CInstrX>("X001")}), Device<CInstrY>(coil.c_str()));
            }
        }
        EXPECT_EQ(Emit(stl, c.direct), c.expected) << c.name;
    }
}

TEST_F(BasicEmission, StepLadderWalkEmitsFlaggedBranchesAfterwards) {
    // A coil after STL that feeds further elements starts its own rung once
    // the branches are written.
    auto* stl = Make<CInstrSTL>("STL S20");
    auto* m0 = Make<CInstrM>();
    auto* y = Make<CInstrY>();
    // M0 is connected before Y001, yet its own rung is expected last. Writing LD M0 straight after
    // OUT M0 would replace the result that Y001 still depends on.
    Connect(stl, m0);
    Connect(m0, y);
    Connect(stl, Device<CInstrY>("Y001"));
    EXPECT_EQ(Emit(stl), (Texts{"STL S20", "OUT M0", "OUT Y001", "LD M0", "OUT Y000"}));

    // Reaching the stop ends the walk with 0.
    m_steps.clear();
    // The stop itself is still written, but neither the second branch nor the rung that M0 would
    // start follows.
    EXPECT_EQ(stl->EmitStatements(m_steps, m0, 0), 0);
    EXPECT_EQ(TextsOf(m_steps), (Texts{"STL S20", "OUT M0"}));
}

} // namespace
} // namespace qv
