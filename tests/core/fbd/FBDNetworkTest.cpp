#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "support/FbdTestNetwork.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::AddElement;
using test::AddLink;
using test::AddNetwork;
using test::ElementsOf;
using Elements = std::vector<CElement*>;

TEST(FbdNetwork, HeightOfAnEmptyNetworkAndTheCommentBand) {
    CFBDNetwork empty;
    empty.Layout(0, 1, 0);
    EXPECT_EQ(empty.GetHeight(), 50);

    CFBDNetwork net;
    CLineComment one, three;
    one.SetText("a");
    three.SetText("a\r\nb\r\nc");
    net.m_lineComments = {one, three};
    net.Layout(100, 1, 0);
    // One line plus three lines at 18 each make 72. The second comment starts below the first, at
    // 100 + 18 = 118, and these positions also hold after the layout that hides the band.
    EXPECT_EQ(net.m_bandHeight, 72);
    net.Layout(100, 0, 0);
    EXPECT_EQ(net.m_bandHeight, 0);
    EXPECT_EQ(net.m_lineComments[0].GetPosition(), (ViewPoint{50, 100}));
    EXPECT_EQ(net.m_lineComments[1].GetPosition(), (ViewPoint{50, 118}));
}

TEST(FbdNetwork, TreesAreStackedFromTheLeftMargin) {
    CFBDProgram program;
    CFBDNetwork& net = AddNetwork(program);
    auto* x0 = AddElement<CInstrX>(net);
    auto* y0 = AddElement<CInstrY>(net);
    AddLink(net, x0, y0);
    auto* x1 = AddElement<CInstrX>(net, "X001");
    auto* y1 = AddElement<CInstrY>(net, "Y001");
    AddLink(net, x1, y1);
    net.Layout(0, 0, 0);
    // Both roots run straight back to a source, so the later one moves to the
    // front. Each tree is laid out from x = 50 and moved right so its leftmost
    // block starts at 50.
    EXPECT_EQ(x1->m_x, 50);
    EXPECT_EQ(y1->m_x, 50 + 120);
    EXPECT_EQ(x1->m_y, 0);
    EXPECT_EQ(x0->m_x, 50);
    // The second tree starts 15 pixels below the bottom of the first.
    EXPECT_EQ(x0->m_y, x1->m_y + 60 + 15);
    // The total is 135, with the 15-pixel gap between the trees but none after the last. The width
    // of 290 likewise counts the left margin and adds nothing on the right.
    EXPECT_EQ(net.GetHeight(), 60 + 15 + 60);
    EXPECT_EQ(net.GetWidth(), 50 + 120 + 120);
}

TEST(FbdNetwork, RemovingLinksAndElements) {
    CFBDProgram program;
    CFBDNetwork& net = AddNetwork(program);
    auto* gate = AddElement<CInstrAND>(net, nullptr, 2);
    auto* a = AddElement<CInstrX>(net);
    auto* b = AddElement<CInstrX>(net, "X001");
    auto* c = AddElement<CInstrX>(net, "X002");
    AddLink(net, a, gate);
    AddLink(net, b, gate, 1);
    AddLink(net, c, gate, 2);
    // Link 2 feeds pin 2, the second slot of m_pinInputs. The slot is emptied rather than erased,
    // so b keeps its pin, and c loses its output pointer too. The main input from a is not part of
    // m_pinInputs.
    net.RemoveLink(2);
    EXPECT_EQ(gate->m_pinInputs, (Elements{b, nullptr}));
    EXPECT_TRUE(c->m_outputs.empty());
    EXPECT_EQ(net.m_links.size(), 2u);

    net.RemoveElement(0); // the gate and its two remaining links
    EXPECT_TRUE(net.m_links.empty());
    EXPECT_TRUE(a->m_outputs.empty() && b->m_outputs.empty());
    EXPECT_EQ(ElementsOf(net), (Elements{a, b, c}));
}

TEST(FbdNetwork, FoldingMergesCoilIntoContact) {
    CFBDProgram program;
    CFBDNetwork& net = AddNetwork(program);
    auto* x0 = AddElement<CInstrX>(net);
    auto* coil = AddElement<CInstrM>(net);
    AddLink(net, x0, coil);
    auto* contact = AddElement<CInstrM>(net);
    auto* y0 = AddElement<CInstrY>(net);
    AddLink(net, contact, y0);
    net.m_links.clear(); // the converter folds before it records links
    net.FoldElements();
    // The coil is gone and the contact has taken over its input, so x0 now drives the contact
    // directly and both pointer directions must agree.
    ASSERT_EQ(ElementsOf(net), (Elements{x0, contact, y0}));
    EXPECT_EQ(contact->m_input, x0);
    EXPECT_EQ(x0->m_outputs, Elements{contact});

    // Already connected: no merge.
    CFBDNetwork& joined = AddNetwork(program);
    auto* m1 = AddElement<CInstrM>(joined, "M1");
    auto* m1c = AddElement<CInstrM>(joined, "M1");
    AddLink(joined, m1c, m1);
    joined.m_links.clear();
    joined.FoldElements();
    EXPECT_EQ(joined.m_elements.size(), 2u);
}

TEST(FbdNetwork, FoldingMergesChainedGatesUpToFourteenPins) {
    struct Case {
        int32_t first, second;
        size_t remaining;
    };
    // The first gate feeds the second one's main input, so that input disappears in a merge and
    // the pin counts simply add up: 7 + 7 = 14 still fits, while 8 + 7 = 15 leaves both gates.
    for (const Case& c : {Case{1, 1, 1}, Case{7, 7, 1}, Case{8, 7, 2}}) {
        CFBDProgram program;
        CFBDNetwork& net = AddNetwork(program);
        auto* first = AddElement<CInstrAND>(net, nullptr, c.first);
        auto* second = AddElement<CInstrAND>(net, nullptr, c.second);
        AddLink(net, first, second);
        net.FoldElements();
        size_t gates = 0;
        for (const auto& e : net.m_elements)
            gates += e->IsAndOrBlock();
        EXPECT_EQ(gates, c.remaining) << c.first << "+" << c.second;
        if (c.remaining == 1) {
            // The upstream gate must be the survivor, since its pointer is read here after the
            // fold. The check is skipped when nothing merged.
            EXPECT_EQ(first->m_pinCount, c.first + c.second);
        }
    }
}

} // namespace
} // namespace qv
