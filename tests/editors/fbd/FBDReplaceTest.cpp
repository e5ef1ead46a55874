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
        EXPECT_TRUE(rig.view.CanUndo()); // the snapshot comes first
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

} // namespace
} // namespace qv
