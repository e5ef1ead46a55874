// Device replace from the FBD view: the current block, the shown program and
// every program of the project, with the comment rules and the messages.
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDReplaceCommit.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/data/CInstrADD.h"
#include "instructions/data/CInstrMOV.h"
#include "support/FakeFBDViewHost.h"
#include "support/FbdTestNetwork.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::AddElement;
using test::AddLink;
using test::AddNetwork;

struct ReplaceRig {
    test::FakeFBDViewHost host;
    CFBDProgram program;
    CFBDViewController view{host};
    CElement* add = nullptr;
    CElement* mov = nullptr;
    ReplaceRig() {
        CFBDNetwork& n = AddNetwork(program);
        CElement* x = AddElement<CInstrX>(n, "X000");
        add = AddElement<CInstrADD>(n);
        add->m_input1 = add->m_input2 = "D0";
        add->m_output1 = "D2";
        AddLink(n, x, add);
        CFBDNetwork& second = AddNetwork(program);
        CElement* x1 = AddElement<CInstrX>(second, "X001");
        mov = AddElement<CInstrMOV>(second);
        mov->m_input1 = "K1";
        mov->m_output1 = "D0";
        AddLink(second, x1, mov);
        for (CFBDNetwork& network : program.m_networks)
            for (auto& e : network.m_elements)
                e->CheckAllOperands();
        view.AttachProgram(&program);
        program.m_currentNetwork = 0;
        program.m_currentElement = 1;
    }
};

TEST(FBDReplace, CurrentBlockChangesTheFirstRoleAndCopiesTheComment) {
    ReplaceRig rig;
    rig.host.comments["D0"] = "count";
    CommitReplace(rig.view, rig.host, "d0", "D5", FBDReplaceScope::KeepComments);
    EXPECT_EQ(rig.add->m_input1, "D5");
    EXPECT_EQ(rig.add->m_input2, "D0");
    EXPECT_EQ(rig.mov->m_output1, "D0");
    EXPECT_EQ(rig.host.comments["D5"], "count");
    EXPECT_EQ(rig.host.comments["D0"], "count");
    EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_EQ(rig.program.m_networks[0].m_compiled, 0);
    EXPECT_TRUE(rig.view.CanUndo());
}

TEST(FBDReplace, RefusalsAndTheirMessages) {
    struct Case {
        const char* oldDevice;
        const char* newDevice;
        int32_t currentElement;
        int32_t message;
    };
    const Case cases[] = {
        {"D0", "Q5", 1, FBDReplaceMessage::InvalidDevice}, {"D0", "X8", 1, FBDReplaceMessage::InvalidDevice},
        {"D9", "D5", 1, FBDReplaceMessage::CannotReplace}, // not used by the block
        {"D2", "X5", 1, FBDReplaceMessage::CannotReplace}, // X is no destination
        {"D0", "D5", 7, FBDReplaceMessage::CannotReplace}, // no block there
    };
    for (const Case& c : cases) {
        ReplaceRig rig;
        rig.program.m_currentElement = c.currentElement;
        CommitReplace(rig.view, rig.host, c.oldDevice, c.newDevice, 0);
        ASSERT_EQ(rig.host.messages.size(), 1u) << c.oldDevice << c.newDevice;
        EXPECT_EQ(rig.host.messages[0], c.message);
        EXPECT_EQ(rig.add->m_input1, "D0");
        EXPECT_EQ(rig.add->m_output1, "D2");
        EXPECT_FALSE(rig.view.CanUndo()); // a refused replace is no undo step
    }
}

TEST(FBDReplace, InProgramChangesEveryValidOperandAndSaysSo) {
    ReplaceRig rig;
    CommitReplace(rig.view, rig.host, "D0", "D5", FBDReplaceScope::InProgram);
    EXPECT_EQ(rig.add->m_input1, "D5");
    EXPECT_EQ(rig.add->m_input2, "D5");
    EXPECT_EQ(rig.mov->m_output1, "D5");
    EXPECT_EQ(rig.program.m_currentNetwork, 0);
    EXPECT_EQ(rig.program.m_currentElement, 1);
    ASSERT_EQ(rig.host.messages.size(), 1u);
    EXPECT_EQ(rig.host.messages[0], FBDReplaceMessage::Finished);
    // A replace that the instruction refuses keeps the operand, silently;
    // the message comes all the same.
    ReplaceRig other;
    CommitReplace(other.view, other.host, "D2", "X5", FBDReplaceScope::InProgram);
    EXPECT_EQ(other.add->m_output1, "D2");
    ASSERT_EQ(other.host.messages.size(), 1u);
    EXPECT_EQ(other.host.messages[0], FBDReplaceMessage::Finished);
    EXPECT_EQ(other.host.modified, 0);
}

// A device block's device is its own text: the block at the cursor and every
// block of the program take the new device, an edge contact keeping its edge.
TEST(FBDReplace, DeviceBlocksTakeTheNewDevice) {
    ReplaceRig rig;
    CElement* x0 = rig.program.m_networks[0].m_elements[0].get();
    CElement* x1 = rig.program.m_networks[1].m_elements[0].get();
    x1->SetPulse(1);
    rig.program.m_currentElement = 0;
    CommitReplace(rig.view, rig.host, "X000", "X002", 0);
    EXPECT_EQ(x0->m_mnemonic, "X002");
    EXPECT_TRUE(rig.host.messages.empty());
    CommitReplace(rig.view, rig.host, "X001", "X003", FBDReplaceScope::InProgram);
    EXPECT_EQ(x1->m_mnemonic, "X003P");
    EXPECT_EQ(x1->GetPlainMnemonic(), "X003");
    EXPECT_EQ(rig.program.m_networks[1].m_compiled, 0);
    // Another kind of device is no device of an X block.
    CommitReplace(rig.view, rig.host, "X003", "M3", FBDReplaceScope::InProgram);
    EXPECT_EQ(x1->m_mnemonic, "X003P");
}

// Only a replace that rewrites something is an undo step: one that is
// refused or finds nothing leaves the undo list, and the redo list, as they
// were, so that the next Undo takes back the last real edit.
TEST(FBDReplace, AReplaceThatRewritesNothingIsNoUndoStep) {
    const struct {
        const char* what;
        const char* oldDevice;
        const char* newDevice;
        int32_t scope;
        size_t steps;
    } cases[] = {
        {"at the cursor", "D0", "D5", 0, 1},
        {"at the cursor, a device the block does not use", "D9", "D5", 0, 0},
        {"an invalid device", "D0", "Q5", FBDReplaceScope::InProgram, 0},
        {"in the program", "D0", "D5", FBDReplaceScope::InProgram, 1},
        {"in the program, used nowhere", "D77", "D78", FBDReplaceScope::InProgram, 0},
        {"in all programs", "D0", "D5", FBDReplaceScope::All, 1},
        {"in all programs, used nowhere", "D77", "D78", FBDReplaceScope::All | FBDReplaceScope::KeepComments,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReplaceRig rig;
        rig.host.kinds = {FBDProgramKind::FBD};
        rig.host.fbdPrograms = {&rig.program};
        rig.host.current = 0;
        CommitReplace(rig.view, rig.host, c.oldDevice, c.newDevice, c.scope);
        EXPECT_EQ(rig.view.UndoHistory().UndoCount(), c.steps);
    }

    ReplaceRig rig;
    CommitReplace(rig.view, rig.host, "D0", "D5", FBDReplaceScope::InProgram);
    rig.view.OnEditUndo();
    ASSERT_TRUE(rig.view.CanRedo());
    CommitReplace(rig.view, rig.host, "D77", "D78", FBDReplaceScope::InProgram);
    EXPECT_EQ(rig.view.UndoHistory().UndoCount(), 0u);
    EXPECT_TRUE(rig.view.CanRedo());
    rig.view.OnEditRedo();
    // Undo and redo rebuild the networks they restore.
    EXPECT_EQ(rig.program.m_networks[0].m_elements[1]->m_input1, "D5");
}

TEST(FBDReplace, AllProgramsMoveOrCopyTheCommentByKind) {
    ReplaceRig rig;
    CFBDProgram otherFbd;
    CFBDNetwork& n = AddNetwork(otherFbd);
    CElement* x = AddElement<CInstrX>(n, "X002");
    CElement* mov = AddElement<CInstrMOV>(n);
    mov->m_input1 = "D0";
    mov->m_output1 = "D7";
    AddLink(n, x, mov);
    mov->CheckAllOperands();
    rig.host.kinds = {FBDProgramKind::FBD, FBDProgramKind::IL, FBDProgramKind::FBD, FBDProgramKind::SFC,
                      FBDProgramKind::Ladder};
    rig.host.fbdPrograms = {&rig.program, nullptr, &otherFbd, nullptr, nullptr};
    rig.host.current = 0;
    rig.host.comments["D0"] = "count";
    CommitReplace(rig.view, rig.host, "D0", "D5", FBDReplaceScope::All | FBDReplaceScope::KeepComments);
    EXPECT_EQ(rig.add->m_input2, "D5");
    EXPECT_EQ(mov->m_input1, "D5");
    EXPECT_EQ(otherFbd.m_networks[0].m_compiled, 0);
    // Moved by the shown program, not wiped by the other FBD program.
    EXPECT_EQ(rig.host.comments["D5"], "count");
    EXPECT_EQ(rig.host.comments.count("D0"), 0u);
    // IL, SFC and ladder through the host.
    ASSERT_EQ(rig.host.otherReplaces.size(), 3u);
    EXPECT_EQ(rig.host.otherReplaces[0], (std::pair<int32_t, std::string>{1, "D0>D5 move"}));
    EXPECT_EQ(rig.host.otherReplaces[1].first, 3);
    EXPECT_EQ(rig.host.otherReplaces[2].first, 4);
    EXPECT_TRUE(rig.host.messages.empty());
}

// A replace in all programs notes what it changes in the other FBD programs
// and hands the notes to the host with the places changed in the shown
// program, which keep their own undo: the view's undo takes back the shown
// program's part only, and a replace that changed only other programs is no
// undo step of the view.
TEST(FBDReplace, AllProgramsLeaveTheOtherProgramsToTheirOwnUndo) {
    struct NotingHost : test::FakeFBDViewHost {
        void BeginReplaceNotes() override { ++begun; }
        void NoteFbdReplace(int32_t index, CFBDProgram&, int32_t network, CElement&, int32_t role,
                            const std::string& before, const std::string& after) override {
            notes.push_back(std::to_string(index) + ":" + std::to_string(network) + ":" +
                            std::to_string(role) + " " + before + ">" + after);
        }
        void EndReplaceNotes(int32_t shownPlaces) override { ended.push_back(shownPlaces); }
        int32_t begun = 0;
        std::vector<std::string> notes;
        std::vector<int32_t> ended;
    };
    NotingHost host;
    CFBDProgram shown;
    CFBDNetwork& n0 = AddNetwork(shown);
    CElement* x0 = AddElement<CInstrX>(n0, "X000");
    CElement* mov0 = AddElement<CInstrMOV>(n0);
    mov0->m_input1 = "D0";
    mov0->m_output1 = "D2";
    AddLink(n0, x0, mov0);
    CFBDProgram other;
    CFBDNetwork& n1 = AddNetwork(other);
    CElement* x1 = AddElement<CInstrX>(n1, "X001");
    CElement* mov1 = AddElement<CInstrMOV>(n1);
    mov1->m_input1 = "D0";
    mov1->m_output1 = "D7";
    AddLink(n1, x1, mov1);
    for (CFBDProgram* p : {&shown, &other})
        for (auto& e : p->m_networks[0].m_elements)
            e->CheckAllOperands();
    CFBDViewController view(host);
    view.AttachProgram(&shown);
    host.kinds = {FBDProgramKind::FBD, FBDProgramKind::FBD};
    host.fbdPrograms = {&shown, &other};
    host.current = 0;
    CommitReplace(view, host, "X001", "X003", FBDReplaceScope::All);
    EXPECT_EQ(x1->m_mnemonic, "X003");
    EXPECT_EQ(host.begun, 1);
    EXPECT_EQ(host.notes, std::vector<std::string>{"1:0:-1 X001>X003"});
    EXPECT_EQ(host.ended, std::vector<int32_t>{0});
    EXPECT_FALSE(view.UndoHistory().CanUndo());
    CommitReplace(view, host, "D0", "D5", FBDReplaceScope::All);
    EXPECT_EQ(mov0->m_input1, "D5");
    EXPECT_EQ(host.notes.back(), "1:0:0 D0>D5");
    EXPECT_EQ(host.ended.back(), 1);
    view.OnEditUndo();
    EXPECT_EQ(shown.m_networks[0].m_elements[1]->m_input1, "D0");
    EXPECT_EQ(other.m_networks[0].m_elements[1]->m_input1, "D5");
    view.OnEditRedo();
    EXPECT_EQ(shown.m_networks[0].m_elements[1]->m_input1, "D5");
}

} // namespace
} // namespace qv
