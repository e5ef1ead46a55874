/*
 * Checks the operations that span a whole FBD program: stacking networks, counting devices,
 * splitting, searching, checking against PLC models and copying to the clipboard list. Positions
 * in the program are a network index and an element index, passed by reference so that a search or
 * split can move them. Splitting relies on a layout done beforehand, because positions decide
 * which tree stays. The clipboard list refers to the program's own blocks by pointer, so its
 * connections and theirs are the same data.
 */
#include "instructions/CreateElementByMnemonic.h"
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

TEST(FbdProgram, LayoutNormalisesFlagsAndStacksNetworks) {
    CFBDProgram program;
    // Any nonzero flag has to come out of the layout as 1, so later code can compare it with 1.
    program.m_commentsShown = 5;
    CLineComment line;
    line.SetText("x");
    for (int lines : {5, 2, 4}) {
        CFBDNetwork& net = AddNetwork(program);
        (void)lines;
        (void)net;
    }
    program.m_lineCommentsShown = 1;
    // Heights 50 + 18 x comment lines.
    program.m_networks[0].m_lineComments = {line, line};
    program.m_networks[2].m_lineComments = {line};
    program.LayoutNetworks();
    EXPECT_EQ(program.m_commentsShown, 1);
    EXPECT_EQ(program.m_elementCommentsShown, 1);
    EXPECT_EQ(program.m_networks[0].GetTop(), 0);
    // Two comment lines make the first network 50 + 2 x 18 = 86 high, and 15 pixels separate
    // networks, so the second starts at 101. It has no comments, which puts the third at 101 + 50
    // + 15 = 166.
    EXPECT_EQ(program.m_networks[1].GetTop(), 86 + 15);
    EXPECT_EQ(program.m_networks[2].GetTop(), 86 + 15 + 50 + 15);
}

TEST(FbdProgram, DeviceUsage) {
    CFBDProgram program;
    // Some table entries are set before the program holds any block. The recount at the end must
    // leave P63 at 1, neither clearing it nor adding to it.
    EXPECT_EQ(program.m_pUsage[63], 1);
    EXPECT_NE(program.m_iUsage[11], 0);
    EXPECT_EQ(program.m_iUsage[10], 0);
    EXPECT_EQ(program.m_iUsage[60], 0);
    EXPECT_EQ(program.m_iUsage[100], 0);
    CFBDNetwork& net = AddNetwork(program);
    AddElement<CInstrX>(net, "X010");
    AddElement<CInstrX>(net, "X010");
    AddElement<CInstrM>(net, "M5");
    AddElement<CInstrM>(net, "M9000"); // outside the table: not counted
    program.RecountDeviceUsage();
    // X numbers are octal, so X010 is counted at index 8. Two blocks on the same device count
    // twice.
    EXPECT_EQ(program.m_xUsage[8], 2);
    EXPECT_EQ(program.m_mUsage[5], 1);
    EXPECT_EQ(program.m_pUsage[63], 1);
}

TEST(FbdProgram, SplittingNetworks) {
    CFBDProgram program;
    AddNetwork(program);
    CFBDNetwork& net = AddNetwork(program);
    auto* x0 = AddElement<CInstrX>(net);
    auto* y0 = AddElement<CInstrY>(net);
    AddLink(net, x0, y0);
    auto* x1 = AddElement<CInstrX>(net, "X001");
    auto* y1 = AddElement<CInstrY>(net, "Y001");
    AddLink(net, x1, y1);
    // The split compares positions, so the blocks must be laid out first.
    program.LayoutNetworks();
    int32_t index = 1;
    program.SplitNetwork(index);
    ASSERT_EQ(program.m_networks.size(), 3u);
    // The top-left tree stays (the layout put the X001 rung first); the other
    // moves, in reverse order, into a new network below.
    EXPECT_EQ(ElementsOf(program.m_networks[1]), (Elements{x1, y1}));
    EXPECT_EQ(ElementsOf(program.m_networks[2]), (Elements{y0, x0}));
    EXPECT_EQ(program.m_networks[2].m_links.size(), 1u);
    EXPECT_EQ(program.m_networks[1].m_links.size(), 1u);
    // Both halves lose their compiled state, since neither matches the statements of the former
    // whole.
    EXPECT_EQ(program.m_networks[1].m_compiled, 0);
    EXPECT_EQ(program.m_networks[2].m_compiled, 0);

    // Removing the only network above leaves no valid predecessor, hence -1; callers must check
    // the index before using it again.
    index = 0; // the empty network goes, and the index moves back
    program.SplitNetwork(index);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(program.m_networks.size(), 2u);
}

TEST(FbdProgram, FindOperations) {
    CFBDProgram program;
    CFBDNetwork& first = AddNetwork(program);
    auto* x0 = AddElement<CInstrX>(first);
    AddLink(first, x0, AddElement<CInstrY>(first));
    CFBDNetwork& second = AddNetwork(program);
    auto* x1 = AddElement<CInstrX>(second, "X001");
    auto* gate = AddElement<CInstrAND>(second, nullptr, 1);
    AddLink(second, x1, gate);

    // Starting from -1, -1 lets the search reach the very first block. A hit selects both the
    // block and its network, and the next successful search clears the previous block's selection.
    int32_t n = -1, e = -1;
    EXPECT_TRUE(program.FindElement("X001", 1, n, e));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(x1->m_selected, 1);
    EXPECT_EQ(program.m_networks[1].m_selected, 1);
    // The gate has no operands, yet a full statement finds it: the match goes by the instruction.
    EXPECT_TRUE(program.FindInstruction("AND D0 D1", 11, n, e));
    EXPECT_EQ(e, 1);
    EXPECT_EQ(x1->m_selected, 0);
    EXPECT_TRUE(program.FindInstruction("LD", 10, n, e)); // backwards: the last X block first
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(program.FindElement("Y007", 1, n, e));

    // The search starts at the last block of network 0 and has to cross into the next network.
    n = 0;
    e = 1;
    EXPECT_TRUE(program.FindNextHit("X001", 1, n, e));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(program.GetHitMnemonic(n, e), "X001");
    // Searching backwards from the hit does not report the hit itself, so with no other X001
    // before it the result is false.
    EXPECT_FALSE(program.FindNextHit("X001", 0, n, e));
    EXPECT_EQ(program.GetHitMnemonic(5, 0), "");
    EXPECT_EQ(program.FindElementNetwork(0, gate), 1);
    EXPECT_EQ(program.FindElementNetwork(1, x0), -1);
}

TEST(FbdProgram, DeviceTexts) {
    EXPECT_TRUE(CFBDProgram::IsDeviceText("D100"));
    EXPECT_TRUE(CFBDProgram::IsDeviceText("X017"));
    // X numbers are octal, so the digit 8 makes this no device. K10 is refused below because it is
    // a constant, whereas K4M0 yields the device behind its K4 prefix.
    EXPECT_FALSE(CFBDProgram::IsDeviceText("X018"));
    EXPECT_FALSE(CFBDProgram::IsDeviceText("K10"));
    EXPECT_FALSE(CFBDProgram::IsDeviceText("D"));
    EXPECT_EQ(CFBDProgram::GetOperandDevice("K10"), "");
    EXPECT_EQ(CFBDProgram::GetOperandDevice("K4M0"), "M0");
}

TEST(FbdProgram, ModelChecks) {
    CFBDProgram program;
    CFBDNetwork& net = AddNetwork(program);
    AddElement<CInstrX>(net);
    // Mind the opposite senses: this call returns 0 when no such instruction is found, while the
    // two checks after it return 1 when the program passes.
    EXPECT_EQ(program.UsesVB8OnlyInstructions(), 0);
    EXPECT_EQ(program.CheckMV300Instructions(), 1);
    EXPECT_EQ(program.CheckBaseInstructions(), 1);
}

// The positioning boxes the QH family lacks are found by their mnemonics,
// in either width; a positioning box it has is not.
TEST(FbdProgram, QhCheckFindsThePositioningBoxesItLacks) {
    struct Case {
        const char* mnemonic;
        int32_t doubleWord;
        int32_t passes;
    };
    for (const Case& c :
         {Case{"ZRN", 0, 0}, Case{"DZRN", 1, 0}, Case{"PLSV", 0, 0}, Case{"DPLSV", 1, 0}, Case{"PG", 0, 1}}) {
        CFBDProgram program;
        CFBDNetwork& net = AddNetwork(program);
        AddElement<CInstrX>(net);
        std::unique_ptr<CElement> box = CreateElementByMnemonic(c.mnemonic, c.doubleWord, 0);
        ASSERT_TRUE(box) << c.mnemonic;
        // The model check goes by m_mnemonic, so the double-word boxes must really carry the D
        // form for the cases to test both widths.
        EXPECT_EQ(box->m_mnemonic, c.mnemonic);
        net.m_elements.push_back(std::move(box));
        EXPECT_EQ(program.CheckQHInstructions(), c.passes) << c.mnemonic;
    }
}

TEST(FbdProgram, ClipboardList) {
    CFBDProgram program;
    CFBDNetwork& net = AddNetwork(program);
    CLineComment line;
    line.SetText("only this");
    line.m_selected = 1;
    net.m_lineComments = {line};
    auto* x0 = AddElement<CInstrX>(net);
    auto* y0 = AddElement<CInstrY>(net);
    AddLink(net, x0, y0);
    // The comment is the only thing selected, and it must still produce a clipboard entry, one
    // without blocks.
    program.CopySelection();
    ASSERT_EQ(program.m_clipNetworks.size(), 1u);
    EXPECT_TRUE(program.m_clipNetworks[0].m_elements.empty());
    EXPECT_EQ(program.m_clipNetworks[0].m_lineComments.size(), 1u);

    auto* x1 = AddElement<CInstrX>(net, "X001");
    for (const auto& e : net.m_elements)
        e->m_selected = 1;
    net.m_links[0].m_selected = 1;
    // A new copy replaces the previous list instead of adding to it, so entry 0 now holds the
    // three blocks.
    program.CopySelection();
    ASSERT_EQ(program.m_clipNetworks[0].m_elements.size(), 3u);
    EXPECT_EQ(program.m_clipNetworks[0].m_links.size(), 1u);

    // x1 has no connection to the others, so it moves to an entry of its own. The line comment
    // stays with the first entry.
    program.SplitClipNetwork(0);
    ASSERT_EQ(program.m_clipNetworks.size(), 2u);
    EXPECT_EQ(program.m_clipNetworks[0].m_elements, (Elements{x0, y0}));
    EXPECT_EQ(program.m_clipNetworks[0].m_lineComments.size(), 1u);
    EXPECT_EQ(program.m_clipNetworks[1].m_elements, Elements{x1});
    // Links are recreated from the input and output pointers between the entry's blocks, here the
    // single one from x0 to y0.
    program.RebuildClipLinks(0);
    ASSERT_EQ(program.m_clipNetworks[0].m_links.size(), 1u);
    EXPECT_EQ(program.m_clipNetworks[0].m_links[0].GetInputElement(), y0);

    // Pruning cuts the relations to elements outside the entry.
    program.m_clipNetworks[1].m_elements = {y0};
    // The input of y0 is x0, which is not in this entry. The entry points at the program's block,
    // so the cut shows on y0 itself.
    program.PruneClipNetwork(1);
    EXPECT_EQ(y0->m_input, nullptr);
}

} // namespace
} // namespace qv
