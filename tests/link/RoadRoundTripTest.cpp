// A whole project through the Write command into the fake controller and
// back through the Read command into no open project: programs of every
// kind with and without passwords, the active program, Chinese names and
// comments (16 bytes of the project's code page the longest kept whole),
// aliases and the parameter set come back equal, for a family-0 and a
// family-4 controller, in both frame forms, over both transports.
#include "RoadFrames.h"
#include "RoadRig.h"
#include "TestProjects.h"

#include "document/CDeviceCommentStore.h"
#include "document/ModuleAddresses.h"
#include "link/ParameterWords.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// What the parameter transfers carry.
struct RoadRoundTripParameterFields {
    int32_t commentCapacity;
    std::vector<std::string> latchRanges;
    std::vector<ExpansionModule> modules;
    ControllerParameters parameters;
    int32_t inputEnd, outputEnd;

    explicit RoadRoundTripParameterFields(const ProjectDocument& d)
        : commentCapacity(d.commentCapacity), latchRanges(d.latchRanges), modules(d.modules),
          parameters(d.parameters), inputEnd(d.inputEnd), outputEnd(d.outputEnd) {}
    bool operator==(const RoadRoundTripParameterFields&) const = default;
};

void RoadRoundTripMakeProject(ProjectDocument& doc) {
    AddTestProgram(doc, ProgramKind::IL, "main", {"LD X000", "OUT Y000", "MOV K10 D0", "DMOV D0 D2"});
    AddTestProgram(doc, ProgramKind::Ladder, "梯形图程序", {"LD X000", "OR Y000", "ANI X001", "OUT Y000"},
                   "1234abcd");
    AddTestProgram(doc, ProgramKind::FBD, "blocks", {"LD X002", "AND X003", "OUT Y001"});
    AddTestProgram(doc, ProgramKind::IL, "加密的指令表", {"LD M0", "OUT T0 K100", "END"}, "00c0ffee");
    doc.ActivateProgram(2);

    CDeviceCommentStore& store = doc.GetDeviceComments();
    store.SetComment("X0", "启动按钮");
    store.SetComment("Y1", "lamp");
    store.SetComment("M100", "八个汉字八个汉字"); // 16 bytes in GBK, the longest kept whole
    store.SetComment("D100", "计数值a");
    store.SetComment("T5", "delay");
    doc.aliases = {{3, "LOOP"}, {10, "结束"}};

    doc.commentCapacity = 100;
    FillTestParameters(doc);
    doc.inputEnd = doc.modules.back().xEnd;
    doc.outputEnd = doc.modules.back().yEnd;
}

struct RoadRoundTripRoundTripCase {
    Transport transport;
    bool ascii;
    int32_t modelCode;
};

std::string RoadRoundTripName(const ::testing::TestParamInfo<RoadRoundTripRoundTripCase>& info) {
    return std::string(info.param.transport == Transport::Pty ? "Pty" : "Tcp") +
           (info.param.ascii ? "Ascii" : "Rtu") + "Family" +
           std::to_string(ModelModeOf(info.param.modelCode));
}

class RoadRoundTrip : public ::testing::TestWithParam<RoadRoundTripRoundTripCase> {};

TEST_P(RoadRoundTrip, ProjectComesBackEqual) {
    const RoadRoundTripRoundTripCase c = GetParam();
    RoadRig t;
    ASSERT_TRUE(t.Connect(c.transport, c.ascii, c.modelCode));
    const bool small = t.family < 2;
    auto doc = t.NewProject();
    doc->textCodePage = CodePage::Gbk936;
    RoadRoundTripMakeProject(*doc);
    // The document texts and element-memory tables have no transfer yet:
    // chosen, they are passed over.
    t.prompt.writeChoice = WriteSelection{1, 1, 1, 1, 1, 0};
    const WriteRoadOutcome written = t.Write(t.WriteRequest(*doc));
    ASSERT_EQ(written.written, 1) << Joined(t.Shown());
    EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(kWriteSucceededText)});
    const auto writeNames = FrameNames(t.Fake());
    // The frame order of each family: family 0 opens the masked transfer in
    // the program write after the directory, family 4 in the parameter write
    // before the comments.
    if (small)
        EXPECT_TRUE(InOrder(writeNames, {"model", "version", "firmware", "status", "6A F084", "6A F081",
                                         "6A F000", "open", "65", "close", "6A F080", "flash"}))
            << Joined(writeNames);
    else
        EXPECT_TRUE(InOrder(writeNames, {"model", "version", "firmware", "status", "open", "6A F081", "65",
                                         "6A F080", "close"}))
            << Joined(writeNames);
    EXPECT_EQ(CountOf(writeNames, "open"), 1u);

    const size_t first = t.Fake().Frames().size();
    t.ui.shown.clear();
    t.prompt.readChoice = small ? ReadSelection{1, 1, 1, 1, 1} : ReadSelection{1, 1, 1, 0, 1};
    const ReadRoadOutcome read = t.Read(t.ReadRequest(nullptr));
    ASSERT_EQ(read.result, 1) << Joined(t.Shown());
    EXPECT_TRUE(t.Shown().empty()) << Joined(t.Shown());
    const auto readNames = FrameNames(t.Fake(), first);
    EXPECT_TRUE(InOrder(
        readNames, {"model", "version", "model", "6B F084", "6B F080", "open", "66", "close", "6B F081"}))
        << Joined(readNames);
    EXPECT_EQ(CountOf(readNames, "65") + CountOf(readNames, "6A F080"), 0u);

    ProjectDocument& back = *t.host.made;
    ASSERT_EQ(back.programs.size(), doc->programs.size());
    for (size_t i = 0; i < doc->programs.size(); ++i) {
        ProgramEntry& sent = doc->programs[i];
        ProgramEntry& got = back.programs[i];
        EXPECT_EQ(got.name, sent.name) << i;
        EXPECT_EQ(got.kind, sent.kind) << i;
        EXPECT_EQ(got.program->m_password, sent.program->m_password) << i;
        EXPECT_EQ(got.program->m_passwordState, sent.program->m_passwordState) << i;
        EXPECT_EQ(CompiledTexts(got), CompiledTexts(sent)) << i;
    }
    EXPECT_EQ(back.activeProgramIndex, 2);
    EXPECT_EQ(SortedComments(back.GetDeviceComments()), SortedComments(doc->GetDeviceComments()));
    EXPECT_EQ(back.aliases, doc->aliases);
    EXPECT_EQ(RoadRoundTripParameterFields(back), RoadRoundTripParameterFields(*doc));
    // The texts read came together, and decide their code page together:
    // the project the read made writes them in the one they were sent in.
    EXPECT_EQ(back.textCodePage, doc->textCodePage);
}

INSTANTIATE_TEST_SUITE_P(FormsTransportsFamilies, RoadRoundTrip,
                         ::testing::Values(RoadRoundTripRoundTripCase{Transport::Pty, false, kFamily0Code},
                                           RoadRoundTripRoundTripCase{Transport::Pty, true, kFamily0Code},
                                           RoadRoundTripRoundTripCase{Transport::Tcp, false, kFamily0Code},
                                           RoadRoundTripRoundTripCase{Transport::Tcp, true, kFamily0Code},
                                           RoadRoundTripRoundTripCase{Transport::Pty, false, kMV200Code},
                                           RoadRoundTripRoundTripCase{Transport::Pty, true, kMV200Code},
                                           RoadRoundTripRoundTripCase{Transport::Tcp, false, kMV200Code},
                                           RoadRoundTripRoundTripCase{Transport::Tcp, true, kMV200Code}),
                         RoadRoundTripName);

} // namespace
} // namespace qv::test
