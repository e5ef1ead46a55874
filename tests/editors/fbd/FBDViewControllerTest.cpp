// The FBD view's rules driven as the view drives them: logical points,
// keys and commands, with the frame faked.
#include "core/fbd/FBDClipboardFile.h"
#include "core/file/CScrambledFile.h"
#include "core/file/ElementRecordIO.h"
#include "editors/fbd/CFBDViewController.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "instructions/data/CInstrMOV.h"
#include "platform/File.h"
#include "support/FakeFBDViewHost.h"
#include "support/FakeVorbix.h"
#include "support/FbdTestNetwork.h"
#include "support/RecordingDrawContext.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qv {
namespace {

using test::AddElement;
using test::AddLink;
using test::AddNetwork;

// Runs the program's own Write through the scrambled file into memory and hands back the bytes.
// Two calls that give equal strings mean that nothing the program stores has changed, which lets a
// test prove "no effect" without comparing fields one by one.
std::string ProgramBlockBytes(CFBDProgram& program) {
    CMemFile memory;
    CScrambledFile file(memory);
    ElementRecordWriter writer(file);
    program.Write(writer);
    return memory.Data();
}

// One controller with its faked host, a program and a temporary directory. host is declared before
// view because view is built from it, and for the same reason it is destroyed after view.
struct ViewRig {
    test::FakeFBDViewHost host;
    CFBDProgram program;
    CFBDViewController view{host};
    test::TempDir dir;

    // The clipboard file goes into the rig's own temporary directory, so two rigs in one test do
    // not share it.
    ViewRig() { view.SetClipboardPath(dir.File(kFbdClipboardFileName)); }
    // Binds the program and paints it once: the blocks' boxes and operand
    // places are those of the last paint.
    void Attach() {
        view.AttachProgram(&program);
        // The 800 x 600 viewport is what the scrolling test counts with: one page is 600 high, and
        // the bottom edge is at 600 while the view is unscrolled.
        view.SetViewport({0, 0, 800, 600});
        Paint();
    }
    // Draws the elements straight into a context that is then thrown away; only the places they
    // note while drawing matter. Call it again after a click has created a block, before asking
    // that block for a pin point.
    void Paint() {
        test::RecordingDrawContext dc;
        for (CFBDNetwork& network : program.m_networks)
            for (auto& e : network.m_elements)
                e->Draw(dc);
    }
    // Press and release at one point. The two responses are merged, so the caller sees an effect
    // whichever half of the click produced it. leftOnly stays unset here.
    FBDViewResponse Click(ViewPoint p, bool control = false) {
        FBDMouseFlags flags;
        flags.control = control;
        FBDViewResponse response = view.OnLButtonDown(p, flags);
        response.Merge(view.OnLButtonUp(p));
        return response;
    }
    // A move with the left button held, as for a rubber band or a dragged link. A plain hover is
    // OnMouseMove with empty flags instead.
    FBDViewResponse Drag(ViewPoint to) {
        FBDMouseFlags flags;
        flags.leftOnly = true;
        return view.OnMouseMove(to, flags);
    }
};

// A link is drawn with two clicks: the first on an output pin starts it, the second on a free
// input pin ends it. As the two blocks sit in different networks, the link has to make one network
// of them.
TEST(FbdView, OutputToAnInputOfTheNextNetworkMergesThem) {
    ViewRig rig;
    CElement* x0 = AddElement<CInstrX>(AddNetwork(rig.program), "X000");
    CFBDNetwork& second = AddNetwork(rig.program);
    CElement* x1 = AddElement<CInstrX>(second, "X001");
    // The 1 asks for one extra input pin. Pin 0 is the main input, taken by X001 below; extra pin
    // 1 is stored at m_pinInputs[0], hence the shifted index in the check further down.
    CElement* gate = AddElement<CInstrAND>(second, "AND", 1);
    AddLink(second, x1, gate);
    rig.Attach();

    rig.Click(x0->GetOutputPoint());
    // Tool code 1 means that a link is being drawn; it falls back to 0 as soon as the link is
    // made.
    EXPECT_EQ(rig.view.ToolCode(), 1);
    EXPECT_TRUE(rig.view.Marks().rubberLine);
    rig.Click(gate->GetInputPinPoint(1));
    ASSERT_EQ(rig.program.m_networks.size(), 1u);
    EXPECT_EQ(gate->m_pinInputs[0], x0);
    // X001 to the gate from before, plus the new link from X000.
    EXPECT_EQ(rig.program.m_networks[0].m_links.size(), 2u);
    EXPECT_EQ(rig.program.m_currentNetwork, 0);
    EXPECT_EQ(rig.program.m_networks[0].m_selected, 1);
    // A merged network has to be compiled again, so its compiled mark must be cleared.
    EXPECT_EQ(rig.program.m_networks[0].m_compiled, 0);
    EXPECT_EQ(rig.view.ToolCode(), 0);
    EXPECT_GE(rig.host.modified, 1);
    // The merge is one undo step.
    rig.view.OnEditUndo();
    EXPECT_EQ(rig.program.m_networks.size(), 2u);
}

TEST(FbdView, SameKindPinRestartsAndRefusedLinkChangesNothing) {
    ViewRig rig;
    CFBDNetwork& net = AddNetwork(rig.program);
    CElement* x = AddElement<CInstrX>(net, "X000");
    CElement* y = AddElement<CInstrY>(net, "Y000");
    AddLink(net, x, y);
    // net is finished with before further networks are added, as adding may move the networks in
    // their container. The element pointers can be kept, because a network holds its elements by
    // pointer.
    CElement* m = AddElement<CInstrM>(AddNetwork(rig.program), "M0");
    CElement* m1 = AddElement<CInstrM>(AddNetwork(rig.program), "M1");
    rig.Attach();

    rig.Click(m->GetInputPoint());
    // Two inputs cannot be joined, so the second click does not end the link but makes M1's input
    // its new start.
    rig.Click(m1->GetInputPoint());
    EXPECT_EQ(rig.view.ToolCode(), 1);
    EXPECT_EQ(rig.view.Marks().linkStart, m1->GetInputPoint());

    // Output of X000 to the linked input of Y000: refused, only the cursor tells.
    ViewRig refused;
    CFBDNetwork& n = AddNetwork(refused.program);
    CElement* rx = AddElement<CInstrX>(n, "X000");
    CElement* ry = AddElement<CInstrY>(n, "Y000");
    AddLink(n, rx, ry);
    refused.Attach();
    // Taken after Attach, so that layout and painting cannot account for a difference.
    const std::string before = ProgramBlockBytes(refused.program);
    refused.Click(rx->GetOutputPoint());
    // Empty flags: between the two clicks of a link no button is held.
    const FBDViewResponse hover = refused.view.OnMouseMove(ry->GetInputPoint(), {});
    EXPECT_EQ(hover.cursor, FBDCursor::LinkRefused);
    refused.Click(ry->GetInputPoint());
    EXPECT_EQ(ProgramBlockBytes(refused.program), before);
    // A refused link must not bring up a message either.
    EXPECT_TRUE(refused.host.messages.empty());
}

TEST(FbdView, RelinkFindsTheNetworksByTheirElements) {
    // X000 feeds both inputs of an AND: removing one link splits nothing.
    // The pin-1 link is dragged to M0 in the next network; a third network
    // must stay as it is.
    ViewRig rig;
    CFBDNetwork& net = AddNetwork(rig.program);
    CElement* x = AddElement<CInstrX>(net, "X000");
    CElement* gate = AddElement<CInstrAND>(net, "AND", 1);
    CElement* y = AddElement<CInstrY>(net, "Y000");
    AddLink(net, x, gate);
    AddLink(net, x, gate, 1);
    AddLink(net, gate, y);
    CElement* m = AddElement<CInstrM>(AddNetwork(rig.program), "M0");
    CElement* other = AddElement<CInstrY>(AddNetwork(rig.program), "Y007");
    rig.Attach();

    FBDMouseFlags left;
    left.leftOnly = true;
    // Pressing on an input that has a link picks that link up; its source X000 stays the fixed end
    // and the input end follows the mouse.
    rig.view.OnLButtonDown(gate->GetInputPinPoint(1), left);
    const FBDViewResponse hover = rig.Drag(m->GetInputPoint());
    EXPECT_EQ(hover.cursor, FBDCursor::LinkAllowed);
    rig.view.OnLButtonUp(m->GetInputPoint());

    // Three networks become two: M0's network is merged into the first. The counts below are X000,
    // the AND, Y000 and M0 in network 0, and Y007 alone in network 1.
    ASSERT_EQ(rig.program.m_networks.size(), 2u);
    EXPECT_EQ(m->m_input, x);
    // The old end is released, while the link from X000 to the gate's main input still holds the
    // first network together.
    EXPECT_EQ(gate->m_pinInputs[0], nullptr);
    EXPECT_EQ(rig.program.m_networks[0].m_elements.size(), 4u);
    ASSERT_EQ(rig.program.m_networks[1].m_elements.size(), 1u);
    // Compared by address: the untouched network must still own the same element after moving from
    // index 2 to index 1.
    EXPECT_EQ(rig.program.m_networks[1].m_elements[0].get(), other);
    EXPECT_EQ(rig.view.ToolCode(), 0);
}

TEST(FbdView, RelinkDroppedOnEmptySpaceOrItsOwnPinChangesNothing) {
    ViewRig rig;
    CFBDNetwork& net = AddNetwork(rig.program);
    CElement* x = AddElement<CInstrX>(net, "X000");
    CElement* y = AddElement<CInstrY>(net, "Y000");
    AddLink(net, x, y);
    rig.Attach();
    const std::string before = ProgramBlockBytes(rig.program);
    FBDMouseFlags left;
    left.leftOnly = true;
    // The second round starts from the link the first one left behind, so the first drop must have
    // put it back completely. The points are an empty place and the pin the link came from.
    for (ViewPoint drop : {ViewPoint{700, 500}, y->GetInputPoint()}) {
        rig.view.OnLButtonDown(y->GetInputPoint(), left);
        rig.Drag(drop);
        rig.view.OnLButtonUp(drop);
        EXPECT_EQ(ProgramBlockBytes(rig.program), before);
    }
}

TEST(FbdView, SmallRubberBandSelectsOnlyLineComments) {
    ViewRig rig;
    CFBDNetwork& net = AddNetwork(rig.program);
    CLineComment comment;
    comment.SetText("note");
    net.m_lineComments.push_back(comment);
    CElement* x = AddElement<CInstrX>(net, "X000");
    // Both switches are set before Attach, so that the comment has its laid-out place when m_y is
    // read below.
    rig.program.m_commentsShown = 1;
    rig.program.m_lineCommentsShown = 1;
    rig.Attach();
    // push_back stored a copy, so the selection has to be read from the program's comment and not
    // from the local one.
    const CLineComment& laid = rig.program.m_networks[0].m_lineComments[0];
    const ViewPoint start{5, laid.m_y + 2};
    FBDMouseFlags left;
    left.leftOnly = true;
    rig.view.OnLButtonDown(start, left);
    // A band of 3 x 3 pixels, starting 2 pixels below the top of the comment. It is wide enough to
    // take the comment but neither the block nor the network.
    rig.Drag({start.x + 3, start.y + 3});
    EXPECT_TRUE(rig.view.Marks().rubberBand);
    EXPECT_EQ(laid.m_selected, 1);
    EXPECT_EQ(x->m_selected, 0);
    EXPECT_EQ(rig.program.m_networks[0].m_selected, 0);
    // A wider band takes the block too.
    rig.Drag({x->m_x + 200, x->m_y + 100});
    // The same drag goes on without a new press, so the selection follows the band's current size
    // and not the size it had first.
    EXPECT_EQ(x->m_selected, 1);
    EXPECT_EQ(rig.program.m_networks[0].m_selected, 1);
    rig.view.OnLButtonUp({x->m_x + 200, x->m_y + 100});
    EXPECT_FALSE(rig.view.Marks().rubberBand);
}

// Tool codes from the palette stay active from click to click. Each placed block takes the next
// free device number, and where the click lands decides between a new network, an insertion and
// joining an existing network.
TEST(FbdView, PlacementNumberingAndInsertMode) {
    ViewRig rig;
    rig.Attach();
    EXPECT_EQ(rig.view.SetToolCode(6101).cursor, FBDCursor::Place);
    // The first click meets an empty program, the second is far below the only network; both
    // append a network.
    rig.Click({100, 10});
    rig.Click({100, 1000});
    ASSERT_EQ(rig.program.m_networks.size(), 2u);
    EXPECT_EQ(rig.program.m_networks[0].m_elements[0]->m_mnemonic, "X000");
    EXPECT_EQ(rig.program.m_networks[1].m_elements[0]->m_mnemonic, "X001");
    EXPECT_EQ(rig.program.m_currentNetwork, 1);
    // The tool is kept after placing, so a row of blocks can be placed without choosing it again.
    EXPECT_EQ(rig.view.ToolCode(), 6101);

    // Insert mode: a block placed on network 1 goes before it.
    rig.view.OnKeyDown(FBDKey::Insert, false);
    EXPECT_TRUE(rig.view.InsertMode());
    EXPECT_EQ(rig.host.statusPane, 5);
    rig.view.SetToolCode(6122);
    const CFBDNetwork& second = rig.program.m_networks[1];
    // The point is 5 pixels below the top of network 1. It is worked out before the click, since
    // second must not be used once the insertion has shifted the networks.
    rig.Click({300, second.GetTop() + 5});
    ASSERT_EQ(rig.program.m_networks.size(), 3u);
    // The END block takes index 1 and X001 moves on to index 2. Without insert mode a placed
    // network would not push it down.
    EXPECT_EQ(rig.program.m_networks[1].m_elements[0]->m_typeCode, ElementType::END);

    // An X block placed on a free AND input joins that network.
    ViewRig join;
    CFBDNetwork& net = AddNetwork(join.program);
    CElement* x = AddElement<CInstrX>(net, "X000");
    CElement* gate = AddElement<CInstrAND>(net, "AND", 1);
    AddLink(net, x, gate);
    // Marks number 0 as taken, so the block placed below is numbered X001 and does not repeat
    // X000.
    join.program.m_xUsage[0] = 1;
    join.Attach();
    join.view.SetToolCode(6101);
    join.Click(gate->GetInputPinPoint(1));
    // Still one network: the new block was linked to the pin under the click and was not given a
    // network of its own.
    ASSERT_EQ(join.program.m_networks.size(), 1u);
    ASSERT_NE(gate->m_pinInputs[0], nullptr);
    EXPECT_EQ(gate->m_pinInputs[0]->m_mnemonic, "X001");
    // A group code from the palette selects no tool.
    join.view.SetToolCode(6300);
    EXPECT_EQ(join.view.ToolCode(), 0);
}

TEST(FbdView, TypingAnOperand) {
    ViewRig rig;
    auto* mov = AddElement<CInstrMOV>(AddNetwork(rig.program));
    rig.Attach();
    // Find an operand under some point of the block.
    ViewPoint where{};
    // Tries each point around the block until one hits the operand with role 0, the first input.
    // The search runs from 60 pixels left of the block, as operand texts may stand outside it.
    // Both loop conditions test found, so where keeps the first hit.
    bool found = false;
    for (int32_t y = mov->m_y; y < mov->m_y + 80 && !found; ++y)
        for (int32_t x = mov->m_x - 60; x < mov->m_x + 200 && !found; ++x) {
            ViewPoint position;
            int32_t width = 0, role = 0;
            if (mov->HitTestOperand({x, y}, position, width, role) && role == 0) {
                where = {x, y};
                found = true;
            }
        }
    ASSERT_TRUE(found);
    FBDViewResponse open = rig.view.OnLButtonDown(where, {});
    ASSERT_TRUE(open.openEdit.has_value());
    EXPECT_EQ(open.openEdit->role, 0);
    EXPECT_EQ(open.openEdit->text, "??");
    EXPECT_TRUE(rig.view.EditOpen());
    // A bare number is taken as a constant and gets the prefix K.
    rig.view.CommitOperandEdit("100");
    EXPECT_EQ(mov->m_input1, "K100");
    EXPECT_EQ(rig.view.UndoHistory().UndoCount(), 1u);

    rig.view.OnLButtonDown(where, {});
    rig.view.CancelOperandEdit();
    EXPECT_EQ(mov->m_input1, "K100");
    // Cancelling leaves the operand alone and adds no undo step, so the count is still the 1 from
    // the first commit.
    EXPECT_EQ(rig.view.UndoHistory().UndoCount(), 1u);

    rig.view.OnLButtonDown(where, {});
    rig.view.CommitOperandEdit("123456789012345");
    // The typed text is cut to 14 characters before the prefix is added: 15 digits become 14, and
    // with the K the stored text has 15 characters.
    EXPECT_EQ(mov->m_input1, "K12345678901234");
}

TEST(FbdView, KeysMoveTheCurrentNetworkAndDelete) {
    ViewRig rig;
    for (int i = 0; i < 3; ++i)
        AddElement<CInstrX>(AddNetwork(rig.program), "X000");
    rig.Attach();
    // Sets a known start, so that the checks do not depend on which network Attach makes current.
    rig.program.m_currentNetwork = 0;
    rig.view.OnKeyDown(FBDKey::Down, false);
    EXPECT_EQ(rig.program.m_currentNetwork, 1);
    // The selection moves along with the current network, so the one left behind loses it.
    EXPECT_EQ(rig.program.m_networks[1].m_selected, 1);
    EXPECT_EQ(rig.program.m_networks[0].m_selected, 0);
    rig.view.OnKeyDown(FBDKey::Up, false);
    // The second Up is pressed on network 0 and stays there; the keys do not wrap round to the
    // last network.
    rig.view.OnKeyDown(FBDKey::Up, false);
    EXPECT_EQ(rig.program.m_currentNetwork, 0);
    EXPECT_EQ(rig.program.m_networks[0].m_selected, 1);

    rig.view.OnSelectAll();
    rig.view.OnKeyDown(FBDKey::Delete, false);
    EXPECT_TRUE(rig.program.m_networks.empty());
    EXPECT_TRUE(rig.view.CanUndo());
    // Nothing selected: a snapshot, nothing removed, not modified.
    const int32_t modified = rig.host.modified;
    rig.view.OnKeyDown(FBDKey::Delete, false);
    EXPECT_EQ(rig.host.modified, modified);
    // One step for each press of Delete, including the one that found nothing to remove.
    EXPECT_EQ(rig.view.UndoHistory().UndoCount(), 2u);
}

TEST(FbdView, ScrollingKeysAndAutoscroll) {
    ViewRig rig;
    for (int i = 0; i < 40; ++i)
        AddElement<CInstrX>(AddNetwork(rig.program), "X000");
    rig.Attach();
    const Size total = rig.view.ScrollTotal();
    // More than two pages high, so that PageDown can move a whole page without being cut short by
    // the end of the program.
    ASSERT_GT(total.cy, 2 * 600);
    EXPECT_EQ(rig.view.OnKeyDown(FBDKey::PageDown, false).scrollTo, (ViewPoint{0, 600}));
    EXPECT_EQ(rig.view.OnKeyDown(FBDKey::PageUp, false).scrollTo, (ViewPoint{0, 0}));
    // Already at the top: no scroll position is given, which differs from giving the same position
    // again.
    EXPECT_FALSE(rig.view.OnKeyDown(FBDKey::PageUp, false).scrollTo.has_value());
    // The last position shows the bottom of the program at the bottom edge of the 600 high
    // viewport.
    EXPECT_EQ(rig.view.OnKeyDown(FBDKey::End, false).scrollTo, (ViewPoint{0, total.cy - 600}));
    EXPECT_EQ(rig.view.OnKeyDown(FBDKey::Home, false).scrollTo, (ViewPoint{0, 0}));
    // While a link is drawn the view scrolls 15 pixels near the bottom edge.
    CElement* x = rig.program.m_networks[0].m_elements[0].get();
    rig.Click(x->GetOutputPoint());
    ASSERT_EQ(rig.view.ToolCode(), 1);
    // Mouse points are logical. With the view at 0, y 590 is 10 pixels above the bottom edge,
    // which is near enough to scroll on.
    EXPECT_EQ(rig.view.OnMouseMove({300, 590}, {}).scrollTo, (ViewPoint{0, 15}));
    // The view now stands at 15, so logical y 25 is only 10 pixels below its top edge and it
    // scrolls back by 15.
    EXPECT_EQ(rig.view.OnMouseMove({300, 15 + 10}, {}).scrollTo, (ViewPoint{0, 0}));
    // Not in select mode without a band.
    rig.view.OnRButtonDown();
    EXPECT_FALSE(rig.view.OnMouseMove({300, 590}, {}).scrollTo.has_value());
}

TEST(FbdView, ProgramBuiltByMouseAndKeysCompilesAndReopensUnchanged) {
    // Declared before the rig, so the fake stays in place until the rig has been destroyed.
    test::ScopedFakeVorbix vorbix;
    ViewRig rig;
    rig.Attach();
    // X000 in a network, then a Y block placed on its output pin joins it.
    rig.view.SetToolCode(6101);
    rig.Click({100, 10});
    rig.view.SetToolCode(6102);
    // The X block was created by the click and has not been drawn yet; without this paint its
    // output pin would have no place to click on.
    rig.Paint();
    CElement* x = rig.program.m_networks[0].m_elements[0].get();
    rig.Click(x->GetOutputPoint());
    // Back to select mode, so that the following clicks do not place more blocks.
    rig.view.SetToolCode(0);
    ASSERT_EQ(rig.program.m_networks.size(), 1u);
    ASSERT_EQ(rig.program.m_networks[0].m_elements.size(), 2u);
    // A second network: X001 and M0 joined by two clicks.
    rig.view.SetToolCode(6101);
    rig.Click({100, 1000});
    rig.view.SetToolCode(6103);
    rig.Click({100, 2000});
    rig.view.SetToolCode(0);
    // X001 and M0 are new as well and need their pin places before they can be linked.
    rig.Paint();
    CElement* x1 = rig.program.m_networks[1].m_elements[0].get();
    CElement* m0 = rig.program.m_networks[2].m_elements[0].get();
    rig.Click(x1->GetOutputPoint());
    rig.Click(m0->GetInputPoint());
    // Three networks before the link: X000 with Y000, X001, and M0. Joining the last two leaves
    // two.
    ASSERT_EQ(rig.program.m_networks.size(), 2u);
    EXPECT_EQ(rig.program.Compile(), 1);

    const std::string saved = ProgramBlockBytes(rig.program);
    CMemFile memory(saved);
    CScrambledFile file(memory);
    ElementRecordReader reader(file);
    CFBDProgram reopened;
    ASSERT_EQ(reopened.Read(reader), 1);
    // Writing the program that was read gives the same bytes again, so nothing that is stored gets
    // lost or changed on the way.
    EXPECT_EQ(ProgramBlockBytes(reopened), saved);
    // The device counters are right after reading too: X000 and X001 in slots 0 and 1, Y000 in
    // slot 0. New blocks can therefore be numbered on from there.
    EXPECT_EQ(reopened.m_xUsage[0], 1);
    EXPECT_EQ(reopened.m_xUsage[1], 1);
    EXPECT_EQ(reopened.m_yUsage[0], 1);
}

TEST(FbdView, RightClickEndsAToolBeforeItShowsTheMenu) {
    ViewRig rig;
    CElement* x = AddElement<CInstrX>(AddNetwork(rig.program), "X000");
    rig.Attach();
    rig.Click(x->GetOutputPoint());
    ASSERT_EQ(rig.view.ToolCode(), 1);
    FBDViewResponse first = rig.view.OnRButtonDown();
    EXPECT_FALSE(first.showContextMenu);
    // The first right click was used up by ending the link; only the next one, in select mode,
    // asks for the menu.
    EXPECT_EQ(rig.view.ToolCode(), 0);
    EXPECT_TRUE(rig.view.OnRButtonDown().showContextMenu);
    rig.host.simulating = true;
    // During simulation there is no menu, even though no tool is active.
    EXPECT_FALSE(rig.view.OnRButtonDown().showContextMenu);
}

TEST(FbdView, LineCommentCommand) {
    ViewRig rig;
    AddElement<CInstrX>(AddNetwork(rig.program), "X000");
    rig.Attach();
    // With nothing selected there is no network to put a comment into: the command gives no text
    // to edit and reports message 62873.
    EXPECT_FALSE(rig.view.BeginLineComment().has_value());
    EXPECT_EQ(rig.host.messages, std::vector<int32_t>{62873});
    rig.program.m_networks[0].m_selected = 1;
    // An empty text, unlike no value, means that the edit may open, here for a new comment.
    ASSERT_EQ(rig.view.BeginLineComment(), std::string());
    rig.view.FinishLineComment("  first  ");
    rig.program.m_networks[0].m_lineComments[0].m_selected = 1;
    rig.view.OnKeyDown(FBDKey::Insert, false);
    // With a comment selected, the edit starts from that comment's text, whose surrounding spaces
    // were removed when it was finished.
    ASSERT_EQ(rig.view.BeginLineComment(), std::string("first"));
    // In insert mode the text goes in as a new comment before the selected one, where it would
    // otherwise have replaced it. "first" moves to index 1, and the current index goes with it.
    rig.view.FinishLineComment("before");
    ASSERT_EQ(rig.program.m_networks[0].m_lineComments.size(), 2u);
    EXPECT_EQ(rig.program.m_networks[0].m_lineComments[0].GetText(), "before");
    EXPECT_EQ(rig.program.m_networks[0].m_lineComments[1].GetText(), "first");
    EXPECT_EQ(rig.program.m_currentLineComment, 1);
}

TEST(FbdView, FindOrderAcrossPrograms) {
    ViewRig rig;
    CFBDNetwork& net = AddNetwork(rig.program);
    AddElement<CInstrX>(net, "X001");
    auto* mov = AddElement<CInstrMOV>(net);
    mov->m_input1 = "D100";
    rig.Attach();
    // IL, the shown FBD program, SFC, ladder.
    rig.host.kinds = {FBDProgramKind::IL, FBDProgramKind::FBD, FBDProgramKind::SFC, FBDProgramKind::Ladder};
    rig.host.fbdPrograms = {nullptr, &rig.program, nullptr, nullptr};
    rig.host.current = 1;

    // Mode 1 searches down, 0 up, and 2 from the first program. The lower-case text must still
    // find D100.
    rig.view.OnFind(1, "d100");
    EXPECT_EQ(rig.program.m_currentElement, 1);
    EXPECT_EQ(mov->m_selected, 1);
    // Nothing further in this program: the SFC and ladder programs after it.
    rig.view.OnFind(1, "D100");
    using Search = test::FakeFBDViewHost::Search;
    // The search goes on from program 2 and neither returns to the IL program at index 0 nor
    // starts over; true stands for downwards.
    EXPECT_EQ(rig.host.searched, (std::vector<Search>{{2, true}, {3, true}}));
    EXPECT_EQ(rig.host.messages, std::vector<int32_t>{61484});
    // A search without a hit keeps the earlier hit selected.
    EXPECT_EQ(mov->m_selected, 1);
    // Upwards from the hit, the programs before it.
    rig.host.searched.clear();
    // The fake now reports a hit in another program, and the view must ask the host to show it.
    rig.host.otherHit = 0;
    rig.view.OnFind(0, "D100");
    EXPECT_EQ(rig.host.searched, (std::vector<Search>{{0, false}}));
    EXPECT_EQ(rig.host.shownHits, std::vector<int32_t>{0});
    // From the first program: program 0 first.
    rig.host.searched.clear();
    rig.host.otherHit = -1;
    rig.host.messages.clear();
    // X1 finds X001, so leading zeros do not matter. The current element is the MOV at index 1,
    // yet the hit is element 0: this mode starts the shown program from its beginning.
    rig.view.OnFind(2, "X1");
    EXPECT_EQ(rig.host.searched, (std::vector<Search>{{0, true}}));
    EXPECT_EQ(rig.program.m_currentElement, 0);
    EXPECT_TRUE(rig.host.messages.empty());
    // Invalid texts.
    rig.view.OnFind(1, "Q");
    rig.view.OnFind(11, "NOSUCH D0");
    // Each rejected text gets its own message, and no program is searched for it.
    EXPECT_EQ(rig.host.messages, (std::vector<int32_t>{61483, 62799}));
}

} // namespace
} // namespace qv
