/*
 * Checks how linked ladder elements are turned into instruction list text and how they validate
 * their links. Each test builds a small network, starts emission at its leftmost contact or at the
 * element under test, and compares the resulting statements in order. Emission follows the output
 * links, adding stack steps where a result is needed again and block steps where a nested branch
 * is closed. A substitute library stands behind the statement checks, except in the last test,
 * which runs without a usable one.
 */
#include "core/services/ResourceStrings.h"
#include "instructions/StandInInstruction.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrS.h"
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

// Owns the elements of one test network.
class Emission : public ::testing::Test {
protected:
    // Links between elements are plain pointers, so the fixture keeps each element alive and hands
    // out the raw pointer. Pointers from earlier networks are dead once m_elements is cleared.
    template <typename T, typename... Args> T* Own(Args&&... args) {
        auto e = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = e.get();
        m_elements.push_back(std::move(e));
        return raw;
    }
    test::StandInInstruction* Mov() {
        return Own<test::StandInInstruction>(12, "MOV", std::map<int32_t, int32_t>{{0, 1}, {100, 2}});
    }
    // A null device keeps the block's default name, such as X000. The pin count has an effect on
    // AND and OR blocks alone.
    template <typename T> T* Make(const char* device = nullptr, int32_t pins = 1) {
        auto e = std::make_unique<T>();
        if (device) e->m_mnemonic = device;
        if (e->IsAndOrBlock()) e->SetInputPinCount(pins);
        T* raw = e.get();
        m_elements.push_back(std::move(e));
        return raw;
    }
    // Keeps the full entries in m_steps, for tests that look at more than the texts.
    Texts Emit(CElement* head) {
        std::vector<TextEntry> steps;
        head->EmitStatements(steps, nullptr, 0);
        m_steps = steps;
        return TextsOf(steps);
    }
    // An AND or OR block with `main` on IN1 and the given contacts on its pins.
    template <typename Gate> Gate* GateOf(CElement* main, std::initializer_list<CElement*> pins) {
        // The pins have to exist before they are connected, so their number is set on creation.
        // The main input takes the default pin, and the listed contacts are numbered from 1.
        Gate* g = Make<Gate>(nullptr, int32_t(pins.size()));
        Connect(main, g);
        int32_t k = 1;
        for (CElement* p : pins)
            Connect(p, g, k++);
        return g;
    }

    test::ScriptedUiServices ui;
    test::ScopedFakeVorbix vorbix;
    // Declared after the services, so the elements are destroyed before them.
    std::vector<std::unique_ptr<CElement>> m_elements;
    std::vector<TextEntry> m_steps;
};

TEST_F(Emission, ContactToCoil) {
    auto* x = Make<CInstrX>();
    auto* y = Make<CInstrY>();
    Connect(x, y);
    EXPECT_EQ(Emit(x), (Texts{"LD X000", "OUT Y000"}));
    EXPECT_EQ(m_steps[0], (TextEntry{1, TextEntryKind::Statement, "LD X000", 0}));
}

TEST_F(Emission, ContactWithoutOutputsEmitsNothing) {
    auto* x = Make<CInstrX>();
    EXPECT_EQ(Emit(x), Texts{});
    EXPECT_EQ(x->Validate(), 0);
    EXPECT_EQ(x->m_errorText, ResourceString(ElementMessage::OutputNotConnected));
}

// MPS saves the current result, MRD reads it again and MPP takes it back for the last use. A coil
// leaves the result unchanged, so coils in a row need no stack. An AND block changes it, so saving
// is needed when another output follows the block. That is why coil then gate needs no stack while
// gate then coil does.
TEST_F(Emission, StackInstructionsAroundGateBranches) {
    struct Case {
        const char* name;
        std::vector<int> kinds; // 0 coil, 1 AND block of X010 feeding a coil
        Texts expected;
    };
    const Case cases[] = {
        {"three coils", {0, 0, 0}, {"LD X000", "OUT Y000", "OUT Y001", "OUT Y002"}},
        {"two gates", {1, 1}, {"LD X000", "MPS", "AND X010", "OUT Y000", "MPP", "AND X010", "OUT Y001"}},
        {"three gates",
         {1, 1, 1},
         {"LD X000", "MPS", "AND X010", "OUT Y000", "MRD", "AND X010", "OUT Y001", "MPP", "AND X010",
          "OUT Y002"}},
        {"coil then gate", {0, 1}, {"LD X000", "OUT Y000", "AND X010", "OUT Y001"}},
        {"gate then coil", {1, 0}, {"LD X000", "MPS", "AND X010", "OUT Y000", "MPP", "OUT Y001"}},
        {"single gate", {1}, {"LD X000", "AND X010", "OUT Y000"}},
    };
    for (const Case& c : cases) {
        m_elements.clear();
        auto* x = Make<CInstrX>();
        int n = 0;
        for (int kind : c.kinds) {
            std::string coil = "Y00" + std::to_string(n++);
            if (kind == 0) {
                Connect(x, Make<CInstrY>(coil.c_str()));
            } else {
                auto* gate = GateOf<CInstrAND>(x, {Make<CInstrX>("X010")});
                Connect(gate, Make<CInstrY>(coil.c_str()));
            }
        }
        EXPECT_EQ(Emit(x), c.expected) << c.name;
    }
}

// M0 is driven by X000 and itself drives Y000. It is written as a coil first and then loaded as a
// contact, which starts a second rung.
TEST_F(Emission, CoilThatIsAlsoAContactStartsItsOwnRung) {
    auto* x = Make<CInstrX>();
    auto* m = Make<CInstrM>();
    auto* y = Make<CInstrY>();
    Connect(x, m);
    Connect(m, y);
    EXPECT_EQ(Emit(x), (Texts{"LD X000", "OUT M0", "LD M0", "OUT Y000"}));
}

TEST_F(Emission, CoilCommentFollowsItsStatement) {
    auto* x = Make<CInstrX>();
    auto* m = Make<CInstrM>();
    m->SetComment("motor");
    Connect(x, m);
    Emit(x);
    ASSERT_EQ(m_steps.size(), 3u);
    // The comment is an entry of its own behind the OUT statement, marked with a leading "<" and
    // -1 where statements carry their count.
    EXPECT_EQ(m_steps[2], (TextEntry{-1, TextEntryKind::ElementComment, "<motor", 0}));
}

// The contact kind picks the instruction: 3 gives the falling-edge forms LDF, ANDF and ORF, and 2
// the inverted ANI. The F at the end of the stored name is left out of the operand.
TEST_F(Emission, CoilAndContactKinds) {
    auto* x = Make<CInstrX>("X001F");
    x->m_contactKind = 3;
    x->m_fallingEdge = 1;
    auto* y = Make<CInstrY>();
    y->m_invertedCoil = 1;
    auto* s = Make<CInstrS>();
    s->m_invertedCoil = 1; // an S coil has no inverted form
    Connect(x, y);
    Connect(x, s);
    EXPECT_EQ(Emit(x), (Texts{"LDF X001", "OUTI Y000", "OUT S0"}));
    EXPECT_EQ(x->GetAndText(), "ANDF X001");
    EXPECT_EQ(x->GetOrText(), "ORF X001");
    x->m_contactKind = 2;
    x->m_fallingEdge = 0;
    x->m_mnemonic = "X001";
    EXPECT_EQ(x->GetAndText(), "ANI X001");
    x->m_contactKind = 9; // unknown kinds read as plain
    EXPECT_EQ(x->GetOrText(), "OR X001");
}

TEST_F(Emission, AndOrBlocks) {
    {
        auto* gate = GateOf<CInstrAND>(Make<CInstrX>(), {Make<CInstrX>("X001")});
        Connect(gate, Make<CInstrY>());
        EXPECT_EQ(Emit(gate->m_input), (Texts{"LD X000", "AND X001", "OUT Y000"}));
    }
    {
        auto* gate = GateOf<CInstrOR>(Make<CInstrX>(), {Make<CInstrX>("X001")});
        Connect(gate, Make<CInstrY>());
        EXPECT_EQ(Emit(gate->m_input), (Texts{"LD X000", "OR X001", "OUT Y000"}));
    }
}

// A single contact on a pin merges into one AND or OR step. A pin fed by another block has to be
// computed separately, starting with its own LD, and is then joined by ORB or ANB.
TEST_F(Emission, NestedPinsCloseWithBlockSteps) {
    // (X000 AND X001) OR (X002 AND X003) -> Y000
    auto* first = GateOf<CInstrAND>(Make<CInstrX>(), {Make<CInstrX>("X001")});
    auto* second = GateOf<CInstrAND>(Make<CInstrX>("X002"), {Make<CInstrX>("X003")});
    auto* either = GateOf<CInstrOR>(first, {second});
    Connect(either, Make<CInstrY>());
    EXPECT_EQ(Emit(first->m_input), (Texts{"LD X000", "AND X001", "LD X002", "AND X003", "ORB", "OUT Y000"}));

    // X000 AND (X001 OR X002) -> Y000
    m_elements.clear();
    auto* inner = GateOf<CInstrOR>(Make<CInstrX>("X001"), {Make<CInstrX>("X002")});
    auto* both = GateOf<CInstrAND>(Make<CInstrX>(), {inner});
    Connect(both, Make<CInstrY>());
    EXPECT_EQ(Emit(both->m_input), (Texts{"LD X000", "LD X001", "OR X002", "ANB", "OUT Y000"}));
}

// The MOV box cannot stand inside an AND expression, so it is written first as a rung of its own.
// The pin then continues with the box's enabling contact, which gives AND X005.
TEST_F(Emission, BoxOnAPinChainBecomesARungInFront) {
    auto* enable = Make<CInstrX>("X005");
    auto* mov = Mov();
    mov->m_input1 = "K1";
    mov->m_output1 = "D0";
    Connect(enable, mov);
    auto* gate = GateOf<CInstrAND>(Make<CInstrX>(), {mov});
    Connect(gate, Make<CInstrY>());
    EXPECT_EQ(Emit(gate->m_input), (Texts{"LD X005", "MOV K1 D0", "LD X000", "AND X005", "OUT Y000"}));
}

// Outputs are written in list order. The second block would overwrite the result that Y001 still
// needs, so it is saved before X002 is added. With the coil first, nothing has to be saved.
TEST_F(Emission, GateWithTwoOutputsKeepsTheResult) {
    auto* gate = GateOf<CInstrAND>(Make<CInstrX>(), {Make<CInstrX>("X001")});
    auto* next = GateOf<CInstrAND>(gate, {Make<CInstrX>("X002")});
    Connect(next, Make<CInstrY>());
    Connect(gate, Make<CInstrY>("Y001"));
    EXPECT_EQ(Emit(gate->m_input),
              (Texts{"LD X000", "AND X001", "MPS", "AND X002", "OUT Y000", "MPP", "OUT Y001"}));

    // The same outputs in the other order need no stack.
    std::swap(gate->m_outputs[0], gate->m_outputs[1]);
    EXPECT_EQ(Emit(gate->m_input), (Texts{"LD X000", "AND X001", "OUT Y001", "AND X002", "OUT Y000"}));
}

TEST_F(Emission, StopElementEndsEveryCaller) {
    auto* x = Make<CInstrX>();
    auto* m = Make<CInstrM>();
    auto* y = Make<CInstrY>();
    Connect(x, m);
    Connect(x, y);
    std::vector<TextEntry> steps;
    // A return of 0 tells the callers to stop as well. The stop element itself is still written,
    // but the later output Y000 is not.
    EXPECT_EQ(x->EmitStatements(steps, m, 0), 0);
    EXPECT_EQ(TextsOf(steps), (Texts{"LD X000", "OUT M0"}));

    // A contact asked to stop at an AND or OR block appends nothing.
    auto* gate = Make<CInstrAND>();
    auto* box = Mov();
    // The start value 7 makes the reset to 0 visible.
    int32_t pending = 7;
    steps.clear();
    EXPECT_EQ(box->EmitContactStatements(steps, pending, gate, 0), 1);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(pending, 0);
}

TEST_F(Emission, EmitStatementsUntilAppendsNoComment) {
    auto* x = Make<CInstrX>();
    x->SetComment("ignored");
    Connect(x, Make<CInstrY>());
    std::vector<TextEntry> steps;
    EXPECT_EQ(x->EmitStatementsUntil(steps, nullptr, 1), 1);
    EXPECT_EQ(TextsOf(steps), (Texts{"LD X000", "OUT Y000"}));
}

TEST_F(Emission, Validation) {
    auto* lone = Make<CInstrY>();
    EXPECT_EQ(lone->Validate(), 0);
    EXPECT_EQ(lone->m_errorText, ResourceString(ElementMessage::DeviceNotConnected));

    auto* gate = Make<CInstrAND>(nullptr, 2);
    EXPECT_EQ(gate->Validate(), 0); // IN1 unlinked (its output is missing too)
    EXPECT_EQ(gate->m_errorText, ResourceString(ElementMessage::InputNotConnected));
    Connect(Make<CInstrX>(), gate);
    Connect(Make<CInstrX>(), gate, 1);
    EXPECT_EQ(gate->Validate(), 0); // pin 2 open
    Connect(Make<CInstrX>(), gate, 2);
    EXPECT_EQ(gate->Validate(), 0);
    EXPECT_EQ(gate->m_errorText, ResourceString(ElementMessage::OutputNotConnected));
    Connect(gate, Make<CInstrY>());
    EXPECT_EQ(gate->Validate(), 1);
    // The links are complete at this point, so the failure comes from the pin count alone.
    gate->SetInputPinCount(0);
    EXPECT_EQ(gate->Validate(), 0);
    EXPECT_EQ(gate->m_errorText, ResourceString(ElementMessage::NoExtraPinConnected));

    // A box whose statement is accepted but whose input is open.
    auto* box = Mov();
    box->m_input1 = "K1";
    box->m_output1 = "D0";
    EXPECT_EQ(box->Validate(), 0);
    EXPECT_EQ(box->m_errorText, ResourceString(ElementMessage::InputNotConnected));
    box->m_input1 = "??";
    EXPECT_EQ(box->Validate(), 0);
    EXPECT_EQ(box->m_errorText, ResourceString(ElementMessage::StatementRejected));
}

// Uses no fixture, because that would install the substitute library. With a path that cannot be
// loaded, emission still writes both statements but counts 0 steps, while a box fails validation
// since its statement cannot be confirmed.
TEST(EmissionWithoutLibrary, StatementsCountNoSteps) {
    test::ScriptedUiServices ui;
    ReplaceVorbixLib(std::make_unique<CVorbixLib>("/nonexistent/libvorbix.so"));
    CInstrX x;
    CInstrY y;
    Connect(&x, &y);
    std::vector<TextEntry> steps;
    x.EmitStatements(steps, nullptr, 0);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].stepCount, 0);
    test::StandInInstruction box(12, "MOV", {});
    EXPECT_EQ(box.Validate(), 0);
    EXPECT_EQ(box.m_errorText, ResourceString(ElementMessage::StatementRejected));
    ReplaceVorbixLib(nullptr);
}

} // namespace
} // namespace qv
