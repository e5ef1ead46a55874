// The Write command against the fake controller: the model check and the
// adoption of a compatible model, the identification check, the choice and
// its forcing by family, the compile and check, the stop and restart of a
// running controller, the transfers in their order and the project password.
#include "RoadFrames.h"
#include "RoadRig.h"
#include "TestProjects.h"
#include "UncompilableChart.h"

#include "core/controller/ControllerModelTable.h"
#include "core/il/CBooleanProgram.h"
#include "document/CDeviceCommentStore.h"
#include "document/ModuleAddresses.h"
#include "document/ProjectErrorPlaces.h"
#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "link/ProgramCountWord.h"
#include "link/ProgramHeaderRecord.h"
#include "link/ProgramsCompileCheck.h"
#include "link/StationIdentifications.h"
#include "platform/ByteString.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numeric>

namespace qv::test {
namespace {

using Area = FakeController::Area;

const std::vector<std::string> kWriteRoadRung = {"LD X000", "AND X001", "OUT Y000"};

// Runs the controller, as a user would have before the write.
void WriteRoadStartController(RoadRig& t) {
    uint8_t request[kShortFrameLength];
    BuildSystemCommand(1, 'R', 'U', request);
    uint8_t reply[8] = {};
    ASSERT_EQ(t.rig.Link().CommandSend(request, sizeof request, reply, sizeof reply), eErrNone);
    ASSERT_TRUE(t.Fake().Running());
}

struct WriteRoadTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(t.Connect(Transport::Pty, false, kFamily0Code));
        doc = t.NewProject();
        AddTestProgram(*doc, ProgramKind::IL, "main", kWriteRoadRung);
    }
    WriteRoadOutcome Write() { return t.Write(t.WriteRequest(*doc)); }
    std::vector<std::string> Names(size_t first = 0) { return FrameNames(t.Fake(), first); }

    RoadRig t;
    std::unique_ptr<ProjectDocument> doc;
};

TEST_F(WriteRoadTest, StoppedControllerIsWrittenWithoutFurtherQuestions) {
    t.prompt.writeChoice = WriteSelection{1, 0, 0, 0, 0, 0};
    const WriteRoadOutcome outcome = Write();
    EXPECT_EQ(outcome.written, 1);
    EXPECT_FALSE(outcome.startMonitoring);
    EXPECT_EQ(t.prompt.asked, std::vector<int32_t>{61487});
    EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(kWriteSucceededText)});
    EXPECT_TRUE(t.Online().inStep);
    EXPECT_EQ(t.host.version, 25);
    EXPECT_EQ(t.host.firmware, 2500);
    EXPECT_TRUE(
        InOrder(t.host.calls, {"SetControllerVersions", "SetWriting 1", "SetWriting 0", "RepaintActiveView"}))
        << Joined(t.host.calls);
    const auto names = Names();
    EXPECT_EQ(CountOf(names, "ST") + CountOf(names, "RU") + CountOf(names, "PW") + CountOf(names, "PS"), 0u)
        << Joined(names);
    EXPECT_FALSE(t.Fake().ProgramMemory().empty());
    EXPECT_TRUE(t.PaneTexts(kRunStatePane).empty());
}

TEST_F(WriteRoadTest, RunningControllerIsStoppedFirstAndRestartedAfterSuccess) {
    WriteRoadStartController(t);
    doc->GetDeviceComments().SetComment("X0", "start");
    t.prompt.writeChoice = WriteSelection{1, 1, 1, 0, 0, 1};
    const WriteRoadOutcome outcome = Write();
    EXPECT_EQ(outcome.written, 1);
    EXPECT_TRUE(outcome.startMonitoring);
    EXPECT_EQ(t.prompt.asked, (std::vector<int32_t>{61487, 61518, 61521}));
    EXPECT_TRUE(t.Fake().Running());
    EXPECT_EQ(t.PaneTexts(kRunStatePane),
              (std::vector<std::string>{Text(kRunningText), Text(kStoppedText), Text(kRunningText)}));
    const auto names = Names(1);
    EXPECT_TRUE(InOrder(names, {"model", "version", "firmware", "status", "ST", "6A F084", "6A F081", "open",
                                "65", "close", "flash", "RU"}))
        << Joined(names);
    EXPECT_EQ(names.back(), "RU");
}

TEST_F(WriteRoadTest, StopDeclinedWritesNothing) {
    WriteRoadStartController(t);
    t.prompt.answers[61518] = MsgBox::IdCancel;
    EXPECT_EQ(Write().written, 0);
    EXPECT_TRUE(t.Fake().Running());
    EXPECT_TRUE(t.Shown().empty());
    EXPECT_EQ(Names(1), (std::vector<std::string>{"model", "version", "firmware", "status"}));
    // Nothing was written, so the project is not taken to match the controller.
    EXPECT_FALSE(t.Online().inStep);
}

TEST_F(WriteRoadTest, RestartDeclinedStillStartsMonitoringWhenAskedFor) {
    WriteRoadStartController(t);
    t.prompt.writeChoice = WriteSelection{1, 0, 0, 0, 0, 1};
    t.prompt.answers[61521] = MsgBox::IdCancel;
    const WriteRoadOutcome outcome = Write();
    EXPECT_EQ(outcome.written, 1);
    EXPECT_TRUE(outcome.startMonitoring);
    EXPECT_FALSE(t.Fake().Running());
    EXPECT_EQ(CountOf(Names(), "RU"), 1u); // only the test's own
}

TEST_F(WriteRoadTest, RefusedRunEndsWithoutMonitoring) {
    WriteRoadStartController(t);
    t.prompt.writeChoice = WriteSelection{1, 0, 0, 0, 0, 1};
    // The test's run, status, stop, the flash save, then the restart.
    t.Fake().FailFunction(0x6C, 4, FakeController::Fault::Exception);
    const WriteRoadOutcome outcome = Write();
    EXPECT_EQ(outcome.written, 1);
    EXPECT_FALSE(outcome.startMonitoring);
    EXPECT_EQ(t.Shown(), (std::vector<std::string>{Text(kWriteSucceededText), Text(61522)}));
}

// The controller's model against the project's.
struct ModelCase {
    const char* name;
    int32_t projectCode;
    int32_t controllerCode;
    int32_t message; // 0: none
    bool goesOn;     // the command continues to the write
};

void PrintTo(const ModelCase& c, std::ostream* out) {
    *out << c.name;
}

class WriteRoadModelTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(WriteRoadModelTest, ControllerModelDecidesTheWrite) {
    const ModelCase c = GetParam();
    RoadRig t;
    ASSERT_TRUE(t.Connect(Transport::Pty, false, c.projectCode));
    t.Fake().SetModelCode(uint16_t(c.controllerCode));
    auto doc = t.NewProject();
    AddTestProgram(*doc, ProgramKind::IL, "main", kWriteRoadRung);
    const WriteRoadOutcome outcome = t.Write(t.WriteRequest(*doc));
    EXPECT_EQ(outcome.written, c.goesOn ? 1 : 0);
    EXPECT_EQ(t.WasShown(kModelMismatchText), c.message == kModelMismatchText);
    EXPECT_EQ(t.WasShown(kModelAdoptedText), c.message == kModelAdoptedText);
    if (c.message != kModelAdoptedText) {
        EXPECT_FALSE(t.host.Called("SetModelCode " + std::to_string(c.controllerCode)));
        EXPECT_TRUE(t.PaneTexts(kModelPane).empty());
    }
    if (!c.goesOn) {
        EXPECT_TRUE(t.Fake().ProgramMemory().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteRoadModelTest,
    ::testing::Values(ModelCase{"same model", kFamily0Code, kFamily0Code, 0, true},
                      // Never written to, even when the project names the same code.
                      ModelCase{"model 218", 218, 218, kModelMismatchText, false},
                      ModelCase{"model 4437", kFamily0Code, 4437, kModelMismatchText, false},
                      ModelCase{"another family", kFamily0Code, kMV200Code, kModelMismatchText, false},
                      ModelCase{"another size class", kFamily0Code, 208, kModelMismatchText, false},
                      ModelCase{"compatible", 148, kFamily0Code, kModelAdoptedText, true},
                      ModelCase{"compatible, not in the table", kFamily0Code, 130, kModelReadFailedText,
                                false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(WriteRoadModelAdoptionTest, ProjectTakesTheControllersModelAndCountsItsModulesAgain) {
    RoadRig t;
    ASSERT_TRUE(t.Connect(Transport::Pty, false, 148));
    t.Fake().SetModelCode(kFamily0Code);
    auto doc = t.NewProject();
    AddTestProgram(*doc, ProgramKind::IL, "main", kWriteRoadRung);
    // A base unit of another size, as an older project may hold.
    doc->baseUnit.xEnd = 8;
    doc->baseUnit.yEnd = 6;
    doc->programCapacity = 4000;
    ExpansionModule module;
    module.kind = 5;
    doc->modules.push_back(module);
    AssignModuleAddresses(doc->baseUnit, doc->modules);
    const ExpansionModule before = doc->modules[0];

    ASSERT_EQ(t.Write(t.WriteRequest(*doc)).written, 1) << Joined(t.Shown());
    const ControllerModelRecord* row = FindControllerModel(kFamily0Code);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(t.Shown(), (std::vector<std::string>{Text(kModelAdoptedText), Text(kWriteSucceededText)}));
    EXPECT_TRUE(t.host.Called("SetModelCode " + std::to_string(kFamily0Code)));
    EXPECT_FALSE(t.host.Called("SetModelMode 0"));
    EXPECT_EQ(t.PaneTexts(kModelPane), std::vector<std::string>{ModelNameText(kFamily0Code)});
    EXPECT_EQ(std::string(doc->baseUnit.modelName), ModelNameText(kFamily0Code));
    EXPECT_EQ(doc->baseUnit.xEnd, row->inputCount);
    EXPECT_EQ(doc->baseUnit.yEnd, row->outputCount);
    EXPECT_EQ(doc->programCapacity, row->capacity);
    // The module now follows the larger base unit, and the ends follow it.
    std::vector<ExpansionModule> chain{before};
    AssignModuleAddresses(doc->baseUnit, chain);
    EXPECT_NE(chain[0], before);
    EXPECT_EQ(doc->modules[0], chain[0]);
    EXPECT_EQ(doc->inputEnd, chain[0].xEnd);
    EXPECT_EQ(doc->outputEnd, chain[0].yEnd);
}

TEST(WriteRoadModelAdoptionTest, ModelMissingFromTheTableIsReportedAndChangesNothing) {
    RoadRig t;
    ASSERT_TRUE(t.Connect(Transport::Pty, false, kFamily0Code));
    t.Fake().SetModelCode(130);
    auto doc = t.NewProject();
    AddTestProgram(*doc, ProgramKind::IL, "main", kWriteRoadRung);
    const ExpansionModule baseUnit = doc->baseUnit;
    const int32_t capacity = doc->programCapacity;
    EXPECT_EQ(t.Write(t.WriteRequest(*doc)).written, 0);
    EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(kModelReadFailedText)});
    EXPECT_TRUE(t.host.calls.empty());
    EXPECT_TRUE(t.PaneTexts(kModelPane).empty());
    EXPECT_EQ(doc->baseUnit, baseUnit);
    EXPECT_EQ(doc->programCapacity, capacity);
    EXPECT_EQ(FrameNames(t.Fake()), std::vector<std::string>{"model"});
}

// The identification check: by the lock state and the code.
TEST_F(WriteRoadTest, IdentificationCodeIsCheckedOnlyWhenSet) {
    t.Fake().SetIdentification(1, {0x12, 0x34, 0xAB, 0xCD});
    WriteRoadRequest request = t.WriteRequest(*doc);
    request.identification.code = "1234abcd";
    request.identification.state = LockState::None;
    ASSERT_EQ(t.Write(request).written, 1);
    EXPECT_EQ(CountOf(Names(), "PW"), 0u);

    request.identification.state = LockState::Unlocked;
    ASSERT_EQ(t.Write(request).written, 1);
    EXPECT_EQ(CountOf(Names(), "PW"), 1u);
    EXPECT_EQ(t.Fake().Identification(4), (std::vector<uint8_t>{0x12, 0x34}));
}

TEST_F(WriteRoadTest, ForeignIdentificationCodeIsRefused) {
    t.Fake().SetIdentification(1, {0x12, 0x34, 0xAB, 0xCD});
    for (const char* code : {"1234abce", "99990000", "not hex!"}) {
        RoadRig fresh;
        ASSERT_TRUE(fresh.Connect(Transport::Pty, false, kFamily0Code));
        fresh.Fake().SetIdentification(1, {0x12, 0x34, 0xAB, 0xCD});
        WriteRoadRequest request = fresh.WriteRequest(*doc);
        request.identification = {LockState::Locked, 0, code};
        EXPECT_EQ(fresh.Write(request).written, 0) << code;
        EXPECT_EQ(fresh.Shown(), std::vector<std::string>{Text(kIdentificationRefusedText)}) << code;
        const auto names = FrameNames(fresh.Fake());
        // A code that is no number is refused without asking the controller.
        const std::vector<std::string> expected =
            code[0] == 'n' ? std::vector<std::string>{"model"} : std::vector<std::string>{"model", "PW"};
        EXPECT_EQ(names, expected) << code;
        EXPECT_TRUE(fresh.prompt.dialogFamilies.empty()) << code;
    }
}

TEST_F(WriteRoadTest, CancelledChoiceEndsSilently) {
    t.prompt.writeChoice.reset();
    WriteRoadRequest request = t.WriteRequest(*doc);
    request.selection = WriteSelection{0, 1, 1, 0, 0, 1};
    const WriteRoadOutcome outcome = t.Write(request);
    EXPECT_EQ(outcome.written, 0);
    EXPECT_EQ(outcome.selection, request.selection);
    EXPECT_EQ(t.prompt.offeredWrite, request.selection);
    EXPECT_TRUE(t.Shown().empty());
    EXPECT_EQ(Names(), std::vector<std::string>{"model"});
}

TEST(WriteRoadFamilyTest, LargeFamiliesAlwaysWriteProgramsAndParametersAndNoDocuments) {
    RoadRig t;
    ASSERT_TRUE(t.Connect(Transport::Pty, false, kMV200Code));
    auto doc = t.NewProject();
    AddTestProgram(*doc, ProgramKind::IL, "main", kWriteRoadRung);
    t.prompt.writeChoice = WriteSelection{0, 0, 0, 1, 0, 0};
    const WriteRoadOutcome outcome = t.Write(t.WriteRequest(*doc));
    EXPECT_EQ(outcome.written, 1) << Joined(t.Shown());
    EXPECT_EQ(outcome.selection, (WriteSelection{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(t.prompt.dialogFamilies, std::vector<int32_t>{4});
    const auto names = FrameNames(t.Fake());
    // The parameter write opens the masked transfer the program write uses.
    EXPECT_TRUE(InOrder(names, {"status", "open", "6A F084", "6A F000", "65", "6A F080", "PS", "close"}))
        << Joined(names);
    EXPECT_EQ(CountOf(names, "open"), 1u);
    EXPECT_NE(names.back(), "PS");
}

// A Write that gives the controller a new ID talks to it under that ID from
// the ID's frame on, whether the firmware takes one ID per port (the link
// follows the port it talks through: the one whose ID read at connect is the
// station in use, else port 1; where several ports share that ID, the one
// whose new ID the controller answers to) or the single ID; the project then
// reads back from the new station.
TEST(WriteRoadStationTest, EveryFrameAfterTheNewIdGoesToIt) {
    struct Case {
        const char* what;
        uint16_t firmware;
        std::array<uint8_t, 4> connectIds; // as the connect read them
        std::array<int32_t, 4> ports;
        int linePort; // the controller's port the line is on
        uint8_t station;
        uint16_t command; // bytes 2-3 of the frame that gives a port a new ID
        bool asked;       // the old station was asked once after that frame
    } cases[] = {
        {"per port, no IDs read", 1401, {0, 0, 0, 0}, {7, 1, 1, 1}, 0, 7, 0xFF01, false},
        {"per port, the station's port", 1401, {2, 1, 3, 4}, {9, 5, 3, 4}, 1, 5, 0xFF05, false},
        {"per port, equal IDs, the line on port 2", 1401, {1, 1, 1, 1}, {1, 7, 1, 1}, 1, 7, 0xFF05, true},
        {"per port, equal IDs, the line on port 1", 1401, {1, 1, 1, 1}, {1, 7, 1, 1}, 0, 1, 0xFF05, false},
        {"per port, equal IDs, the line on port 3", 1401, {1, 1, 1, 1}, {4, 7, 9, 1}, 2, 9, 0xFF06, true},
        {"per port, equal IDs, one new ID for all", 1401, {1, 1, 1, 1}, {6, 6, 6, 6}, 1, 6, 0xFF05, true},
        {"one ID", 1400, {0, 0, 0, 0}, {7, 0, 0, 0}, 0, 7, 0xFF01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoadRig t;
        ASSERT_TRUE(t.Connect(Transport::Tcp, false, kMV200Code, 25, c.firmware));
        t.Fake().SetLinePort(c.linePort);
        auto doc = t.NewProject();
        AddTestProgram(*doc, ProgramKind::IL, "main", kWriteRoadRung);
        StationIdentifications ids;
        ids.controller = c.connectIds;
        ids.pendingStation = c.ports[0];
        ids.pendingPorts = c.ports;
        WriteRoadRequest request = t.WriteRequest(*doc);
        request.stations = StationSettingsForWrite(ids, t.Online().station);
        // What the ID page compares with afterwards: the IDs written, port
        // by port (three on this model), where the firmware takes them.
        std::array<uint8_t, 4> identified = t.Online().identifications.controller;
        if (c.firmware > 1400)
            for (size_t p = 0; p < 3; ++p)
                identified[p] = uint8_t(c.ports[p]);
        const WriteRoadOutcome outcome = t.Write(request);
        EXPECT_EQ(outcome.written, 1) << Joined(t.Shown());
        EXPECT_EQ(t.Online().identifications.controller, identified);
        EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(kWriteSucceededText)});
        EXPECT_EQ(t.Online().station, c.station);
        EXPECT_EQ(t.Fake().Station(), c.station);
        if (c.firmware > 1400) {
            for (size_t p = 0; p < 3; ++p)
                EXPECT_EQ(t.Fake().PortStations()[p], c.ports[p]) << "port " << p + 1;
        }
        EXPECT_FALSE(t.Fake().ProgramMemory().empty());
        const std::vector<FakeController::Frame> frames = t.Fake().Frames();
        size_t moved = 0;
        while (moved < frames.size() &&
               !(frames[moved].Function() == 0x6C && frames[moved].Address() == c.command))
            ++moved;
        ASSERT_LT(moved, frames.size());
        EXPECT_EQ(frames[moved].bytes[0], 1);
        size_t next = moved + 1;
        if (c.asked) {
            // The old station no longer answers: the line is on that port.
            ASSERT_LT(next, frames.size());
            EXPECT_EQ(frames[next].bytes[0], 1);
            EXPECT_EQ(frames[next].Function(), 0x03);
            ++next;
        }
        for (size_t i = next; i < frames.size(); ++i)
            EXPECT_EQ(frames[i].bytes[0], c.station) << "frame " << i;

        auto back = t.NewProject();
        const ReadRoadOutcome read = t.Read(t.ReadRequest(back.get()));
        EXPECT_EQ(read.result, 1) << Joined(t.Shown());
        ASSERT_EQ(back->programs.size(), 1u);
    }
}

// A Write that fails after the controller took its new ID says so, naming the
// station the controller answers on now, in the interface's language.
TEST(WriteRoadStationTest, AFailureAfterTheNewIdNamesTheStation) {
    for (const bool fourIds : {true, false}) {
        SCOPED_TRACE(fourIds ? "per port" : "one ID");
        RoadRig t;
        ASSERT_TRUE(t.Connect(Transport::Pty, false, kMV200Code, 25, fourIds ? 2500 : 1400));
        auto doc = t.NewProject();
        AddTestProgram(*doc, ProgramKind::IL, "main", kWriteRoadRung);
        StationIdentifications ids;
        ids.pendingStation = 7;
        ids.pendingPorts = {7, 1, 1, 1};
        WriteRoadRequest request = t.WriteRequest(*doc);
        request.stations = StationSettingsForWrite(ids, t.Online().station);
        t.Fake().FailFunction(0x65, 0, FakeController::Fault::NoReply);
        EXPECT_EQ(t.Write(request).written, 0);
        EXPECT_EQ(t.Online().station, 7);
        EXPECT_EQ(t.Fake().Station(), 7);
        EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(61459) + "\n" + Format(Text(64514).c_str(), 7)});
    }
    // A failure before the ID was written says nothing of it.
    RoadRig t;
    ASSERT_TRUE(t.Connect(Transport::Pty, false, kMV200Code));
    auto doc = t.NewProject();
    AddTestProgram(*doc, ProgramKind::IL, "main", kWriteRoadRung);
    StationIdentifications ids;
    ids.pendingStation = 7;
    ids.pendingPorts = {7, 1, 1, 1};
    WriteRoadRequest request = t.WriteRequest(*doc);
    request.stations = StationSettingsForWrite(ids, t.Online().station);
    t.Fake().FailFunction(0x67, 0, FakeController::Fault::NoReply);
    EXPECT_EQ(t.Write(request).written, 0);
    EXPECT_EQ(t.Online().station, 1);
    EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(61459)});
}

// A cancel asked for while the Write waits to learn whether the old station
// still answers after a port took a new ID: the IDs go out whole, no
// parameter follows, and the message says that the write was cancelled, what
// the PLC took, that it may hold no program now (its program area was opened
// for the write) and the station it answers on.
TEST(WriteRoadStationTest, ACancelAfterTheNewIdSaysWhatWasWritten) {
    RoadRig t;
    ASSERT_TRUE(t.Connect(Transport::Tcp, false, kMV200Code, 25, 1401));
    t.Fake().SetLinePort(1);
    auto doc = t.NewProject();
    AddTestProgram(*doc, ProgramKind::IL, "main", kWriteRoadRung);
    StationIdentifications ids;
    ids.controller = {1, 1, 1, 1};
    ids.pendingStation = 1;
    ids.pendingPorts = {1, 7, 1, 1};
    WriteRoadRequest request = t.WriteRequest(*doc);
    request.stations = StationSettingsForWrite(ids, t.Online().station);
    // On the fake's thread: the old station is asked after port 2's new ID.
    bool idSent = false;
    t.Fake().SetArrival([&](const FakeController::Frame& frame) {
        if (frame.Function() == 0x6C && frame.Address() == 0xFF05)
            idSent = true;
        else if (idSent && frame.Function() == 0x03 && frame.bytes[0] == 1)
            t.progress.RequestCancel();
    });
    EXPECT_EQ(t.Write(request).written, 0);
    t.Fake().SetArrival(nullptr);

    EXPECT_EQ(t.Online().station, 7);
    EXPECT_EQ(t.Fake().PortStations()[1], 7);
    EXPECT_EQ(t.Shown(),
              std::vector<std::string>{Text(64530) + "\n" + Format(Text(64531).c_str(), Text(64534).c_str()) +
                                       "\n" + Text(64533) + "\n" + Format(Text(64514).c_str(), 7)});
    const std::vector<FakeController::Frame> frames = t.Fake().Frames();
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [](const FakeController::Frame& f) { return f.Function() == 0x6A; }),
              0);
}

// After a write to a running controller the progress window closes first,
// and "Written" has been answered when the restart question comes.
TEST_F(WriteRoadTest, TheMessagesAfterAWriteComeOneAtATimeWithoutTheProgressWindow) {
    WriteRoadStartController(t);
    struct WatchingPrompt : ScriptedRoadPrompt {
        RoadRig* rig = nullptr;
        std::vector<std::string> shownAtRestart;
        bool progressClosedAtRestart = false;
        int Ask(int32_t textId, int32_t captionId, unsigned flags) override {
            if (textId == 61521) {
                shownAtRestart = rig->Shown();
                std::lock_guard lock(*rig->updatesMutex);
                progressClosedAtRestart = !rig->updates->empty() && rig->updates->back().finished;
            }
            return ScriptedRoadPrompt::Ask(textId, captionId, flags);
        }
    } prompt;
    prompt.rig = &t;
    prompt.writeChoice = WriteSelection{1, 0, 0, 0, 0, 0};
    const WriteRoadOutcome outcome =
        WriteProjectToPlc(t.WriteRequest(*doc), t.Online(), t.host, prompt, t.progress);
    EXPECT_EQ(outcome.written, 1);
    EXPECT_EQ(prompt.asked, (std::vector<int32_t>{61487, 61518, 61521}));
    EXPECT_EQ(prompt.shownAtRestart, std::vector<std::string>{Text(kWriteSucceededText)});
    EXPECT_TRUE(prompt.progressClosedAtRestart);
    EXPECT_TRUE(t.Fake().Running());
}

TEST_F(WriteRoadTest, CompileQuestionDeclinedEndsSilently) {
    t.prompt.answers[61487] = MsgBox::IdCancel;
    EXPECT_EQ(Write().written, 0);
    EXPECT_TRUE(t.Shown().empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"model"}));
}

// A program that does not compile is named in the error list, and the write
// says that the controller was left as it was; a second write does the same.
TEST_F(WriteRoadTest, ProgramsThatDoNotCompileAreListedAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::function<void(ProjectDocument&)> spoil;
        const char* listed; // a part of the error list's text
    };
    const Case cases[] = {
        {"IL with a refused row",
         [](ProjectDocument& d) { static_cast<CBooleanProgram&>(*d.programs[0].program).hasErrors = 1; },
         "main"},
        {"chart without conditions", [](ProjectDocument& d) { AddChartWithoutConditions(d, "steps"); },
         "steps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoadRig r;
        ASSERT_TRUE(r.Connect(Transport::Pty, false, kFamily0Code));
        auto project = r.NewProject();
        AddTestProgram(*project, ProgramKind::IL, "main", kWriteRoadRung);
        c.spoil(*project);
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt);
            r.ui.shown.clear();
            r.host.commands.shown.clear();
            // The list is up before any message.
            size_t shownBeforeTheList = 99;
            r.host.commands.onShow = [&] { shownBeforeTheList = r.ui.shown.size(); };
            EXPECT_EQ(r.Write(r.WriteRequest(*project)).written, 0);
            ASSERT_EQ(r.host.commands.shown.size(), 1u);
            EXPECT_NE(Joined(r.host.commands.shown[0]).find(c.listed), std::string::npos)
                << Joined(r.host.commands.shown[0]);
            EXPECT_TRUE(r.host.commands.set.empty());
            EXPECT_EQ(shownBeforeTheList, 0u);
            ASSERT_EQ(r.ui.shown.size(), 1u);
            EXPECT_NE(r.ui.shown[0].find(Text(kNothingChangedText)), std::string::npos) << r.ui.shown[0];
            EXPECT_EQ(FrameNames(r.Fake(), 0), std::vector<std::string>(size_t(attempt) + 1, "model"));
            EXPECT_FALSE(r.Online().inStep);
        }
    }
}

// A write that grows the comment area to hold the comments changed the
// project: the frame is told, so that the project is saved or asked about.
TEST_F(WriteRoadTest, AGrownCommentAreaIsAnEditOfTheProject) {
    t.prompt.writeChoice = WriteSelection{1, 0, 1, 0, 0, 0};
    EXPECT_FALSE(Write().projectEdited) << "the comments fit";
    doc->commentCapacity = 0;
    for (int32_t n = 0; n < 30; ++n)
        doc->GetDeviceComments().SetComment("M" + std::to_string(n), "note " + std::to_string(n));
    const WriteRoadOutcome outcome = Write();
    EXPECT_EQ(outcome.written, 1);
    EXPECT_GT(doc->commentCapacity, 0);
    EXPECT_TRUE(outcome.projectEdited);
}

TEST_F(WriteRoadTest, LogicErrorsEndTheCommand) {
    AddTestProgram(*doc, ProgramKind::IL, "open master control", {"LD X000", "MC N0 M0", "OUT Y001", "END"});
    EXPECT_EQ(Write().written, 0);
    EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(62801) + "\n" + Text(kNothingChangedText)});
    EXPECT_FALSE(t.Online().inStep);
    EXPECT_EQ(Names(), std::vector<std::string>{"model"});
    // The errors are listed, each at its program and step.
    const RecordingErrorListHost& lists = t.host.commands;
    ASSERT_FALSE(lists.set.empty());
    EXPECT_EQ(lists.shown, std::vector<std::vector<std::string>>{ProjectErrorTexts(*doc, lists.set)});
    EXPECT_NE(Joined(lists.shown.at(0)).find("open master control"), std::string::npos)
        << Joined(lists.shown[0]);
}

TEST_F(WriteRoadTest, WarningsAreAskedAtEveryWrite) {
    AddTestProgram(*doc, ProgramKind::IL, "again", {"LD X002", "OUT Y000"});
    t.prompt.answers[62802] = MsgBox::IdCancel;
    // The warnings are listed before the question.
    std::vector<int32_t> askedBeforeTheList;
    t.host.commands.onShow = [&] { askedBeforeTheList = t.prompt.asked; };
    EXPECT_EQ(Write().written, 0);
    EXPECT_EQ(t.prompt.asked, (std::vector<int32_t>{61487, 62802}));
    EXPECT_EQ(askedBeforeTheList, std::vector<int32_t>{61487});
    EXPECT_EQ(t.host.commands.shown,
              std::vector<std::vector<std::string>>{ProjectErrorTexts(*doc, t.host.commands.set)});
    EXPECT_FALSE(t.Online().inStep);

    t.prompt.answers[62802] = MsgBox::IdOk;
    EXPECT_EQ(Write().written, 1);
    EXPECT_TRUE(t.Online().inStep);
    // The unchanged project written again gets the same question.
    t.prompt.asked.clear();
    EXPECT_EQ(Write().written, 1);
    EXPECT_EQ(t.prompt.asked, (std::vector<int32_t>{61487, 62802}));
}

TEST_F(WriteRoadTest, LinkDroppedDuringTheDialogIsReportedBeforeTheStatusRequest) {
    t.prompt.writeChoice = WriteSelection{1, 0, 0, 0, 0, 0};
    // The user has the choice on the screen while the link goes.
    struct DroppingPrompt : ScriptedRoadPrompt {
        OnlineState* online = nullptr;
        bool ChooseWriteParts(int32_t family, WriteSelection& selection) override {
            online->connected = false;
            return ScriptedRoadPrompt::ChooseWriteParts(family, selection);
        }
    } prompt;
    prompt.online = &t.Online();
    const WriteRoadOutcome outcome =
        WriteProjectToPlc(t.WriteRequest(*doc), t.Online(), t.host, prompt, t.progress);
    EXPECT_EQ(outcome.written, 0);
    EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(kMsgNotConnected)});
    // The check had passed, but no program went out.
    EXPECT_FALSE(t.Online().inStep);
    EXPECT_EQ(Names(), std::vector<std::string>{"model"});
}

TEST_F(WriteRoadTest, FailedCommentWriteDropsTheAliasTableAndLeavesTheControllerStopped) {
    WriteRoadStartController(t);
    doc->GetDeviceComments().SetComment("X0", "start");
    doc->GetDeviceComments().SetCommentByKey(CommentClass::Aliases, 3, "LOOP");
    doc->commentCapacity = 100;
    ASSERT_NE(doc->GetDeviceComments().FindTable(CommentClass::Aliases), nullptr);
    t.prompt.writeChoice = WriteSelection{1, 0, 1, 0, 0, 1};
    t.Fake().FailFunction(0x6A, 0, FakeController::Fault::Exception);
    const WriteRoadOutcome outcome = Write();
    EXPECT_EQ(outcome.written, 0);
    EXPECT_FALSE(outcome.startMonitoring);
    EXPECT_EQ(doc->GetDeviceComments().FindTable(CommentClass::Aliases), nullptr);
    EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(61534)});
    EXPECT_FALSE(t.Fake().Running());
    EXPECT_FALSE(t.Online().inStep);
    EXPECT_EQ(CountOf(Names(), "65"), 0u);
}

// The programs ticked in the choice are the ones written: the controller's
// directory and program count hold them alone, in program-list order.
TEST_F(WriteRoadTest, OnlyTheTickedProgramsAreWritten) {
    AddTestProgram(*doc, ProgramKind::IL, "second", {"LD X001", "OUT Y001"});
    AddTestProgram(*doc, ProgramKind::IL, "third", {"LD X002", "OUT Y002"});
    WriteSelection choice;
    choice.programList = {0, 2};
    t.prompt.writeChoice = choice;
    ASSERT_EQ(Write().written, 1) << Joined(t.Shown());
    EXPECT_EQ(DecodeProgramCount(t.Fake().Word(Area::Data, 0xF080)).programs, 2);
    std::vector<std::string> names;
    for (int32_t i = 0; i < 2; ++i) {
        const auto words = t.Fake().Words(Area::Data, ProgramHeaderAddress(i), kProgramHeaderWords);
        ProgramHeaderBytes record{};
        for (size_t k = 0; k < words.size(); ++k) {
            record[2 * k] = uint8_t(words[k] >> 8);
            record[2 * k + 1] = uint8_t(words[k]);
        }
        names.push_back(UnpackProgramHeader(record.data()).name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"main", "third"}));
}

// The programs ticked are checked in write order; their errors are placed
// in the project's programs as the error check places them.
TEST_F(WriteRoadTest, TheErrorsOfTickedProgramsStandAtTheirOwnProgramAndStep) {
    AddTestProgram(*doc, ProgramKind::IL, "second", {"LD X001", "OUT Y001"});
    AddTestProgram(*doc, ProgramKind::IL, "third", {"LD X002", "MC N0 M0", "OUT Y002"});
    WriteSelection choice;
    choice.programList = {2, 0};
    t.prompt.writeChoice = choice;
    EXPECT_EQ(Write().written, 0);
    std::vector<int32_t> all(doc->programs.size());
    std::iota(all.begin(), all.end(), 0);
    const std::vector<CheckError> projectErrors = doc->CheckProgramsAsOneList(all);
    ASSERT_FALSE(projectErrors.empty());
    EXPECT_EQ(t.host.commands.set, projectErrors);
    EXPECT_EQ(t.host.commands.shown,
              std::vector<std::vector<std::string>>{ProjectErrorTexts(*doc, projectErrors)});
}

TEST_F(WriteRoadTest, FailedProgramWriteClearsTheWritingFlag) {
    t.Fake().FailFunction(0x65, 0, FakeController::Fault::NoReply);
    EXPECT_EQ(Write().written, 0);
    EXPECT_TRUE(InOrder(t.host.calls, {"SetWriting 1", "SetWriting 0"}));
    EXPECT_FALSE(t.host.Called("RepaintActiveView"));
    EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(61459)});
}

TEST_F(WriteRoadTest, ProjectPasswordFollowsTheProgramsOnTheSmallFamilies) {
    WriteRoadRequest request = t.WriteRequest(*doc);
    request.projectPassword.state = LockState::Locked;
    request.projectPassword.password = "0badcafe";
    request.projectPassword.level = 2;
    ASSERT_EQ(t.Write(request).written, 1);
    const auto names = Names();
    EXPECT_EQ(names.back(), "PS") << Joined(names);
    EXPECT_EQ(t.Fake().Password(), "0BADCAFE");
    const auto frames = t.Fake().Frames();
    EXPECT_EQ(frames.back().bytes[4], 0);
    EXPECT_EQ(frames.back().bytes[5], 2);
}

TEST_F(WriteRoadTest, PasswordThatCannotBeSentFails) {
    WriteRoadRequest request = t.WriteRequest(*doc);
    request.projectPassword.state = LockState::Locked;
    request.projectPassword.password = "abc";
    EXPECT_EQ(t.Write(request).written, 0);
    EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(62729)});
    EXPECT_EQ(CountOf(Names(), "PS"), 0u);
}

TEST(WriteRoadWithoutProjectTest, NothingHappens) {
    RoadRig t;
    ASSERT_TRUE(t.Connect(Transport::Pty, false, kFamily0Code));
    WriteRoadRequest request;
    request.selection = WriteSelection{1, 1, 0, 0, 0, 1};
    const WriteRoadOutcome outcome = t.Write(request);
    EXPECT_EQ(outcome.written, 0);
    EXPECT_EQ(outcome.selection, request.selection);
    EXPECT_TRUE(t.Fake().Frames().empty());
    EXPECT_TRUE(t.Shown().empty());
}

} // namespace
} // namespace qv::test
