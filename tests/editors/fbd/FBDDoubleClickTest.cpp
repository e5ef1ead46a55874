// What a double click edits in the FBD view and how the dialogs' answers are
// written back: counters, edge flags, input counts with their links, block
// operands, line comments, one undo snapshot per OK.
#include "editors/fbd/FBDDoubleClick.h"
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDDoubleClickCommit.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrI.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrP.h"
#include "instructions/basic/CInstrT.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "instructions/data/CInstrMOV.h"
#include "support/FakeFBDViewHost.h"
#include "support/FbdTestNetwork.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::AddElement;
using test::AddLink;
using test::AddNetwork;

// Builds small networks by hand, finds what a double click would hit, and passes filled-in answers
// to the commit functions in place of real dialogs. The rig ties a fake host, a program and a view
// together; the host is declared before the view because the view is constructed with it. Attach
// comes after the network is built, since it counts and draws the elements present at that moment.
// A commit gets the view, the host, the network's index and the element, and the tests then read
// the result from the element, the program's usage counters, the host and the undo state.
struct DoubleClickRig {
    test::FakeFBDViewHost host;
    CFBDProgram program;
    CFBDViewController view{host};
    void Attach() {
        program.RecountDeviceUsage();
        view.AttachProgram(&program);
        view.SetViewport({0, 0, 800, 600});
        test::RecordingDrawContext dc;
        for (CFBDNetwork& network : program.m_networks)
            for (auto& e : network.m_elements)
                e->Draw(dc);
    }
    static ViewPoint Centre(const CElement* e) {
        return {(e->m_boxRect.left + e->m_boxRect.right) / 2, (e->m_boxRect.top + e->m_boxRect.bottom) / 2};
    }
};

// The number range alone doesn't decide: 70013 opens the block dialog just like the instruction
// codes 12 and 224, while some of its neighbours open none. A code without a dialog has to give
// None.
TEST(FBDDoubleClick, DialogOfEachElementCode) {
    struct Case {
        int32_t code;
        FBDElementDialog dialog;
    };
    const Case cases[] = {
        {70000, FBDElementDialog::Input},      {70001, FBDElementDialog::Io},
        {70002, FBDElementDialog::Io},         {70003, FBDElementDialog::OutputProp},
        {70005, FBDElementDialog::OutputProp}, {70006, FBDElementDialog::PinCount},
        {70007, FBDElementDialog::PinCount},   {70022, FBDElementDialog::Label},
        {70023, FBDElementDialog::Pointer},    {70010, FBDElementDialog::None},
        {70021, FBDElementDialog::None},       {70013, FBDElementDialog::Block},
        {12, FBDElementDialog::Block},         {224, FBDElementDialog::Block},
        {70024, FBDElementDialog::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogForElementCode(c.code), c.dialog) << c.code;
}

// The last two arguments are the Control key and the active tool, where 0 means no tool. The same
// point is used three times, so only these arguments can make the difference.
TEST(FBDDoubleClick, ControlOrAToolEditsNoElement) {
    DoubleClickRig rig;
    CFBDNetwork& n = AddNetwork(rig.program);
    CElement* x = AddElement<CInstrX>(n, "X000");
    CElement* y = AddElement<CInstrY>(n, "Y000");
    AddLink(n, x, y);
    rig.Attach();
    const ViewPoint p = DoubleClickRig::Centre(x);
    EXPECT_EQ(FindDoubleClickTarget(rig.program, p, false, 0).element, x);
    EXPECT_EQ(FindDoubleClickTarget(rig.program, p, true, 0).element, nullptr);
    EXPECT_EQ(FindDoubleClickTarget(rig.program, p, false, 70000).element, nullptr);
}

TEST(FBDDoubleClick, OctalCountersFollowTheDevice) {
    DoubleClickRig rig;
    CFBDNetwork& n = AddNetwork(rig.program);
    CElement* x = AddElement<CInstrX>(n, "X010");
    CElement* y = AddElement<CInstrY>(n, "Y000");
    AddLink(n, x, y);
    rig.Attach();
    // Counters are indexed by the octal value, so X010 is counted at 8 and X020 at 16.
    ASSERT_EQ(rig.program.m_xUsage[8], 1);
    FBDDeviceEdit edit;
    edit.deviceText = "X020";
    // Taken before the commit, so the later check for 0 shows that attaching left no undo step and
    // that the one found afterwards comes from the edit.
    const size_t undos = rig.view.CanUndo() ? 1 : 0;
    CommitDeviceEdit(rig.view, rig.host, 0, *x, edit);
    EXPECT_EQ(rig.program.m_xUsage[8], 0);
    EXPECT_EQ(rig.program.m_xUsage[16], 1);
    EXPECT_EQ(x->m_mnemonic, "X020");
    EXPECT_TRUE(rig.view.CanUndo());
    EXPECT_EQ(undos, 0u);
    EXPECT_EQ(rig.host.modified, 1);
    // Changing a device makes the last compilation of its network out of date, so the mark is
    // cleared.
    EXPECT_EQ(rig.program.m_networks[0].m_compiled, 0);
}

// The contact form becomes a suffix of the text and a flag: 1 gives P and the pulse flag, 3 gives
// F and the falling edge flag, 0 removes both. Going from 1 to 3 has to clear the old flag too, or
// the contact would carry two edges. The coil form is independent and sets the inversion.
TEST(FBDDoubleClick, ContactFormSetsTheEdgeFlags) {
    DoubleClickRig rig;
    CFBDNetwork& n = AddNetwork(rig.program);
    CElement* x = AddElement<CInstrX>(n, "X000");
    CElement* m = AddElement<CInstrM>(n, "M5");
    AddLink(n, x, m);
    rig.Attach();
    FBDDeviceEdit edit;
    edit.deviceText = "M5";
    edit.contactForm = 1;
    edit.coilForm = 1;
    edit.comment = "run";
    CommitDeviceEdit(rig.view, rig.host, 0, *m, edit);
    EXPECT_EQ(m->m_mnemonic, "M5P");
    EXPECT_EQ(m->IsPulse(), 1);
    EXPECT_EQ(m->m_fallingEdge, 0);
    EXPECT_EQ(m->m_invertedCoil, 1);
    EXPECT_EQ(m->GetComment(), "run");
    edit.contactForm = 3;
    CommitDeviceEdit(rig.view, rig.host, 0, *m, edit);
    EXPECT_EQ(m->m_mnemonic, "M5F");
    EXPECT_EQ(m->IsPulse(), 0);
    EXPECT_EQ(m->m_fallingEdge, 1);
    edit.contactForm = 0;
    CommitDeviceEdit(rig.view, rig.host, 0, *m, edit);
    EXPECT_EQ(m->m_mnemonic, "M5");
    EXPECT_EQ(m->IsPulse(), 0);
    EXPECT_EQ(m->m_fallingEdge, 0);
    // After three commits the counter is still 1: the edge suffix is no part of the device, and
    // each commit has to release the old use before it counts the new one.
    EXPECT_EQ(rig.program.m_mUsage[5], 1);
}

// Label and pointer counters are indexed by the plain decimal number, so I101 is counted at 101
// and I005 at 5. The third argument changes from 0 to 1 for the pointer because it stands in the
// second network.
TEST(FBDDoubleClick, LabelsAndPointersMoveTheirCounters) {
    DoubleClickRig rig;
    CFBDNetwork& n = AddNetwork(rig.program);
    CElement* label = AddElement<CInstrP>(n, "P12");
    CFBDNetwork& m = AddNetwork(rig.program);
    CElement* pointer = AddElement<CInstrI>(m, "I101");
    rig.Attach();
    ASSERT_EQ(rig.program.m_pUsage[12], 1);
    FBDDeviceEdit edit;
    edit.deviceText = "P20";
    CommitDeviceEdit(rig.view, rig.host, 0, *label, edit);
    EXPECT_EQ(label->m_mnemonic, "P20");
    EXPECT_EQ(rig.program.m_pUsage[12], 0);
    EXPECT_EQ(rig.program.m_pUsage[20], 1);
    edit.deviceText = "I005";
    CommitDeviceEdit(rig.view, rig.host, 1, *pointer, edit);
    EXPECT_EQ(pointer->m_mnemonic, "I005");
    EXPECT_EQ(rig.program.m_iUsage[101], 0);
    EXPECT_EQ(rig.program.m_iUsage[5], 1);
}

TEST(FBDDoubleClick, LoweringAnOrRemovesTheLinksAboveAndSplits) {
    DoubleClickRig rig;
    CFBDNetwork& n = AddNetwork(rig.program);
    CElement* a = AddElement<CInstrX>(n, "X000");
    CElement* b = AddElement<CInstrX>(n, "X001");
    CElement* c = AddElement<CInstrX>(n, "X002");
    CElement* d = AddElement<CInstrX>(n, "X003");
    CElement* gate = AddElement<CInstrOR>(n, nullptr, 3);
    CElement* y = AddElement<CInstrY>(n, "Y000");
    AddLink(n, a, gate, 0);
    AddLink(n, b, gate, 1);
    AddLink(n, c, gate, 2);
    AddLink(n, d, gate, 3);
    AddLink(n, gate, y);
    rig.Attach();
    // The dialog's number is the count of inputs, while GetInputPinCount gives that count less
    // one. The gate was made with 3, which is four inputs, and an answer of 2 is stored as 1, so
    // pins 0 and 1 remain.
    CommitPinCountEdit(rig.view, rig.host, 0, *gate, 2);
    EXPECT_EQ(gate->GetInputPinCount(), 1);
    EXPECT_EQ(gate->IsInputLinked(1), 1);
    // X002 and X003 lost their links: each stands in a network of its own.
    const int32_t gateNetwork = rig.program.FindElementNetwork(0, gate);
    ASSERT_GE(gateNetwork, 0);
    // Three links are left: X000 and X001 into the gate, and the gate to Y000.
    EXPECT_EQ(rig.program.m_networks[size_t(gateNetwork)].m_links.size(), 3u);
    EXPECT_EQ(rig.program.m_networks.size(), 3u);
    EXPECT_NE(rig.program.FindElementNetwork(0, c), gateNetwork);
    EXPECT_NE(rig.program.FindElementNetwork(0, d), gateNetwork);
}

// The gate goes from two inputs to five, stored as 4. The new pins come after the old ones, so the
// links at pins 0 and 1 stay valid and the network isn't split.
TEST(FBDDoubleClick, RaisingTheCountKeepsEveryLink) {
    DoubleClickRig rig;
    CFBDNetwork& n = AddNetwork(rig.program);
    CElement* a = AddElement<CInstrX>(n, "X000");
    CElement* b = AddElement<CInstrX>(n, "X001");
    CElement* gate = AddElement<CInstrAND>(n, nullptr, 1);
    AddLink(n, a, gate, 0);
    AddLink(n, b, gate, 1);
    rig.Attach();
    CommitPinCountEdit(rig.view, rig.host, 0, *gate, 5);
    EXPECT_EQ(gate->GetInputPinCount(), 4);
    EXPECT_EQ(rig.program.m_networks.size(), 1u);
    EXPECT_EQ(rig.program.m_networks[0].m_links.size(), 2u);
}

// The two form flags are written into the mnemonic around the plain name, D in front and P behind,
// which makes DMOVP. Operands are stored even when the instruction doesn't allow them; the pin is
// only marked invalid, so the user's text isn't lost.
TEST(FBDDoubleClick, BlockEditStoresOperandsFormsAndChecks) {
    DoubleClickRig rig;
    CFBDNetwork& n = AddNetwork(rig.program);
    CElement* x = AddElement<CInstrX>(n, "X000");
    CElement* mov = AddElement<CInstrMOV>(n);
    AddLink(n, x, mov);
    rig.Attach();
    FBDBlockEdit edit;
    edit.inputs[0] = "K5";
    edit.outputs[0] = "X5";
    edit.doubleWord = 1;
    edit.pulse = 1;
    edit.comment = "speed";
    CommitBlockEdit(rig.view, rig.host, 0, *mov, edit);
    EXPECT_EQ(mov->m_mnemonic, "DMOVP");
    EXPECT_EQ(mov->m_input1, "K5");
    EXPECT_EQ(mov->m_output1, "X5");
    EXPECT_EQ(mov->m_invalidIn1, 0);
    EXPECT_EQ(mov->m_invalidOut1, 1); // X is no destination of MOV
    EXPECT_EQ(mov->GetComment(), "speed");
    // Undo brings the block back as it was.
    rig.view.OnEditUndo();
    // The element is fetched from the program again, because undo rebuilds the network and mov may
    // no longer point to a live element.
    CElement* restored = rig.program.m_networks[0].m_elements[1].get();
    EXPECT_EQ(restored->m_mnemonic, "MOV");
}

TEST(FBDDoubleClick, LineCommentEditedInAnyToolMode) {
    DoubleClickRig rig;
    rig.program.m_commentsShown = 1;
    rig.program.m_lineCommentsShown = 1;
    CFBDNetwork& n = AddNetwork(rig.program);
    CLineComment comment;
    comment.SetText("first");
    n.m_lineComments.push_back(comment);
    CElement* x = AddElement<CInstrX>(n, "X000");
    CElement* y = AddElement<CInstrY>(n, "Y000");
    AddLink(n, x, y);
    rig.Attach();
    // The list holds a copy of the comment pushed above, so the position has to be read from the
    // program and not from the local object.
    const CLineComment& shown = rig.program.m_networks[0].m_lineComments[0];
    const ViewPoint p{60, shown.m_y + 2};
    // A tool code is passed on purpose: an active tool hides elements from a double click but not
    // line comments. Control, tested below, hides both.
    const FBDDoubleClickTarget target = FindDoubleClickTarget(rig.program, p, false, 70001);
    EXPECT_EQ(target.network, 0);
    EXPECT_EQ(target.lineComment, 0);
    EXPECT_EQ(FindDoubleClickTarget(rig.program, p, true, 0).lineComment, -1);
    // Blanks at both ends are cut off before the text is stored.
    CommitLineCommentEdit(rig.view, rig.host, 0, 0, "  second  ");
    EXPECT_EQ(rig.program.m_networks[0].m_lineComments[0].GetText(), "second");
}

// The operands are searched in order, the input before the output, once for a bit device and once
// for a word device. A timer serves as both, so T5 fills both fields. With the constant K5 as
// input the search moves on to D0, which is a word only and leaves the bit field empty. A digit
// group gives its first bit, so K4M10 yields M10.
TEST(FBDDoubleClick, SetValuePresets) {
    CFBDProgram program;
    CFBDNetwork& n = AddNetwork(program);
    CElement* t = AddElement<CInstrT>(n, "T5");
    EXPECT_EQ(SetValuePresetOf(t).bitDevice, "T5");
    EXPECT_EQ(SetValuePresetOf(t).wordDevice, "T5");
    CElement* mov = AddElement<CInstrMOV>(n);
    mov->m_input1 = "T5";
    // The invalid marks are set by hand here, as the operands are written straight into the fields
    // without a check.
    mov->m_invalidIn1 = 0;
    mov->m_output1 = "D0";
    mov->m_invalidOut1 = 0;
    EXPECT_EQ(SetValuePresetOf(mov).bitDevice, "T5");
    EXPECT_EQ(SetValuePresetOf(mov).wordDevice, "T5");
    mov->m_input1 = "K5";
    EXPECT_EQ(SetValuePresetOf(mov).bitDevice, "");
    EXPECT_EQ(SetValuePresetOf(mov).wordDevice, "D0");
    mov->m_output1 = "K4M10";
    EXPECT_EQ(SetValuePresetOf(mov).bitDevice, "M10");
    mov->m_invalidOut1 = 1; // an invalid operand is skipped
    EXPECT_EQ(SetValuePresetOf(mov).bitDevice, "");
    CElement* x = AddElement<CInstrX>(n, "X007");
    EXPECT_EQ(SetValuePresetOf(x).bitDevice, "X007");
    EXPECT_EQ(SetValuePresetOf(x).wordDevice, "");
}

} // namespace
} // namespace qv
