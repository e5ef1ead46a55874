// The Read command against the fake controller: the choice and its
// widening when no project is open, the save question, the model decision,
// the document read into, the transfers in their order, and what a failed
// transfer leaves.
#include "RoadFrames.h"
#include "RoadRig.h"
#include "TestProjects.h"

#include "core/controller/ControllerModelTable.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;

// Used for the first program put into the controller; the second has different statements and a
// different kind, so the two can be told apart.
const std::vector<std::string> kReadRoadRung = {"LD X000", "AND X001", "OUT Y000"};

// Puts a project of two programs, a comment and a latch range into the
// controller through the Write command.
void WriteProject(RoadRig& t) {
    // The project is local and is gone when the function returns. Whatever a later Read finds must
    // come from the controller.
    auto doc = t.NewProject();
    AddTestProgram(*doc, ProgramKind::IL, "first", kReadRoadRung);
    AddTestProgram(*doc, ProgramKind::Ladder, "second", {"LD X002", "OUT Y001"});
    // The second program is made active so that the index read back is 1, which a default of 0
    // could not pass for.
    doc->ActivateProgram(1);
    doc->GetDeviceComments().SetComment("X2", "door");
    // The guard lets this helper serve models whose projects have no latch ranges. The family 0
    // tests do rely on the entry and read it with at(0), which throws if it is absent.
    if (!doc->latchRanges.empty()) doc->latchRanges[0] = "123";
    t.prompt.writeChoice = WriteSelection{1, 1, 1, 0, 0, 0};
    // An ASSERT here leaves just this helper. Callers wrap the call in ASSERT_NO_FATAL_FAILURE so
    // that they stop too and do not read from a controller that was not filled.
    ASSERT_EQ(t.Write(t.WriteRequest(*doc)).written, 1) << Joined(t.Shown());
    // The write leaves its own messages, questions and host calls behind. They are cleared so that
    // a test's exact comparisons see what its Read produced and nothing older.
    t.ui.shown.clear();
    t.prompt.asked.clear();
    t.prompt.dialogFamilies.clear();
    t.host.calls.clear();
}

struct ReadRoadTest : ::testing::Test {
    // GoogleTest skips the test body after a fatal failure in here, so the tests can count on a
    // connected controller that holds the project.
    void SetUp() override {
        ASSERT_TRUE(t.Connect(Transport::Pty, false, kFamily0Code));
        ASSERT_NO_FATAL_FAILURE(WriteProject(t));
        // The frames of the write stay in the fake's log, so the log's length is kept as the
        // starting point. Names() begins there, and index 0 in its list is the first frame of the
        // test itself.
        first = t.Fake().Frames().size();
    }
    std::vector<std::string> Names() { return FrameNames(t.Fake(), first); }

    RoadRig t;
    size_t first = 0;
};

TEST_F(ReadRoadTest, WithoutAProjectTheWholeControllerIsReadIntoANewOne) {
    // The choice asks for programs alone. With no project open it grows to all five parts, and the
    // message about the widening is the one text shown.
    t.prompt.readChoice = ReadSelection{1, 0, 0, 0, 0};
    t.Online().inStep = true;
    const ReadRoadOutcome outcome = t.Read(t.ReadRequest(nullptr));
    ASSERT_EQ(outcome.result, 1) << Joined(t.Shown());
    EXPECT_EQ(outcome.selection, (ReadSelection{1, 1, 1, 1, 1}));
    EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(kSelectionWidenedText)});
    EXPECT_EQ(t.prompt.dialogFamilies, std::vector<int32_t>{0});
    // The model is settled before the document is made, and the project is marked as modified
    // last, once the contents have been read.
    EXPECT_TRUE(InOrder(t.host.calls, {"SetModelCode 144", "SetModelMode 0", "NewDocument",
                                       "ClearProjectPath", "ShowReadProject", "MarkProjectModified"}))
        << Joined(t.host.calls);
    EXPECT_FALSE(t.Online().inStep);
    EXPECT_EQ(t.PaneTexts(kModelPane), std::vector<std::string>{ModelNameText(kFamily0Code)});
    EXPECT_EQ(t.PaneTexts(kVersionPane).front(), VersionPaneText(25));

    ProjectDocument& read = *t.host.made;
    ASSERT_EQ(read.programs.size(), 2u);
    EXPECT_EQ(read.programs[1].name, "second");
    EXPECT_EQ(read.activeProgramIndex, 1);
    EXPECT_EQ(read.GetDeviceComments().GetComment("X2"), "door");
    EXPECT_EQ(read.latchRanges.at(0), "123");
    // "%d-%d-%d %d:%d:%d" of the local time, the year with four digits.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, length = 0;
    // The %n stores how many characters were used up and is not counted in the result, which is
    // why 6 is expected for seven arguments. Comparing that length with the string's size shows
    // that nothing follows the seconds.
    EXPECT_EQ(std::sscanf(read.timestamp.c_str(), "%d-%d-%d %d:%d:%d%n", &year, &month, &day, &hour, &minute,
                          &second, &length),
              6)
        << read.timestamp;
    EXPECT_EQ(size_t(length), read.timestamp.size()) << read.timestamp;
    EXPECT_GE(year, 2000);
    // Parameters, programs, comments, in that order.
    const auto names = Names();
    EXPECT_TRUE(
        InOrder(names, {"model", "version", "model", "6B F084", "6B F080", "open", "66", "close", "6B F081"}))
        << Joined(names);
    // 0x65 sends code and 6A F080 writes the count word. Counts cannot be negative, so a sum of
    // zero means that neither occurred: reading leaves the programs in the controller alone.
    EXPECT_EQ(CountOf(names, "65") + CountOf(names, "6A F080"), 0u);
}

// Code 130 has no row in the model table. The read stops after the three opening frames and before
// the first host call, so no empty document is left behind.
TEST_F(ReadRoadTest, UnknownModelIsNotReadIntoANewProject) {
    t.Fake().SetModelCode(130);
    t.prompt.readChoice = ReadSelection{1, 1, 1, 1, 1};
    EXPECT_EQ(t.Read(t.ReadRequest(nullptr)).result, 0);
    EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(kModelReadFailedText)});
    EXPECT_TRUE(t.host.calls.empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"model", "version", "model"}));
}

TEST_F(ReadRoadTest, FullChoiceIsReadWithoutTheWideningMessage) {
    t.prompt.readChoice = ReadSelection{1, 1, 1, 1, 1};
    ASSERT_EQ(t.Read(t.ReadRequest(nullptr)).result, 1);
    EXPECT_TRUE(t.Shown().empty());
}

// Reading into the open project: what the model decision does.
struct SettleCase {
    const char* name;
    // Set on the fake after the project was written, so the controller holds family 0 contents
    // under another model's code.
    int32_t controllerCode;
    bool parameters; // the parameters are read
    int32_t result;
    // Zero means that no message may appear at all, not that the message is left unchecked.
    int32_t message;
    std::vector<std::string> calls; // model calls on the main frame
};

// GoogleTest finds this function by its name when it prints a parameter; without it a failure
// would show the struct as raw bytes.
void PrintTo(const SettleCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadRoadModelTest : public ::testing::TestWithParam<SettleCase> {};

TEST_P(ReadRoadModelTest, ControllerModelAgainstTheOpenProject) {
    const SettleCase c = GetParam();
    RoadRig t;
    ASSERT_TRUE(t.Connect(Transport::Pty, false, kFamily0Code));
    ASSERT_NO_FATAL_FAILURE(WriteProject(t));
    t.Fake().SetModelCode(uint16_t(c.controllerCode));
    auto doc = t.NewProject();
    // A copy taken before the read, because the read may change the document's own base unit and
    // the checks below need the old values.
    const ExpansionModule baseUnit = doc->baseUnit;
    t.prompt.readChoice = ReadSelection{1, 0, c.parameters ? 1 : 0, 0, 0};
    const ReadRoadOutcome outcome = t.Read(t.ReadRequest(doc.get()));
    EXPECT_EQ(outcome.result, c.result) << Joined(t.Shown());
    EXPECT_EQ(t.Shown(), c.message ? std::vector<std::string>{Text(c.message)} : std::vector<std::string>{});
    std::vector<std::string> modelCalls;
    // The host records other calls as well. Picking out those that begin with SetModel lets the
    // comparison be exact without listing the rest.
    for (const std::string& call : t.host.calls)
        if (call.starts_with("SetModel")) modelCalls.push_back(call);
    EXPECT_EQ(modelCalls, c.calls);
    // The row is null for a code that is not in the table, so the check of the capacity tests it
    // before use.
    const ControllerModelRecord* row = FindControllerModel(c.controllerCode);
    // A model is taken over when the read succeeds and the code differs from the project's. For
    // 152 the name changes, for 208 the read is refused and the name stays.
    const bool adopted = c.result == 1 && c.controllerCode != kFamily0Code;
    EXPECT_EQ(std::string(doc->baseUnit.modelName),
              adopted ? ModelNameText(c.controllerCode) : std::string(baseUnit.modelName));
    if (c.parameters && row && c.result == 1) {
        EXPECT_EQ(doc->programCapacity, row->capacity);
    }
    // Taking over a model without its parameters changes the name but leaves the input range
    // alone, as with 152. The range may change just when parameters are read for a model in the
    // table.
    if (!c.parameters || !row) {
        EXPECT_EQ(doc->baseUnit.xEnd, baseUnit.xEnd);
    }
    if (c.result == 0) {
        EXPECT_TRUE(doc->programs.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRoadModelTest,
    ::testing::Values(
        SettleCase{"same", kFamily0Code, false, 1, 0, {}},
        SettleCase{"same line", 152, false, 1, kModelAdoptedText, {"SetModelCode 152"}},
        SettleCase{"other line", 208, false, 0, kModelMismatchText, {}},
        SettleCase{
            "parameters, smaller model", kFamily0Small, true, 1, 0, {"SetModelCode 16", "SetModelMode 0"}},
        SettleCase{"parameters, not in the table", 130, true, 0, kModelReadFailedText, {}},
        SettleCase{"same line, not in the table", 130, false, 0, kModelReadFailedText, {}}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in these names, so other characters
        // are replaced: "parameters, smaller model" becomes "parameters__smaller_model". Names
        // must also stay different after the replacement. The cast matters because isalnum is
        // undefined for negative values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(ReadRoadTest, SaveQuestionOfAModifiedProject) {
    struct Case {
        int answer;
        bool saves;
        int32_t result;
        std::vector<std::string> calls;
    };
    // Yes goes on only if the saving works, No goes on without saving, and Cancel stops. The
    // modified mark is cleared in the two cases that go on, so a failed save leaves it in place.
    const std::vector<Case> cases = {
        {MsgBox::IdYes, true, 1, {"SaveProject", "ClearModified"}},
        {MsgBox::IdYes, false, 0, {"SaveProject"}},
        {MsgBox::IdNo, true, 1, {"ClearModified"}},
        {MsgBox::IdCancel, true, 0, {}},
    };
    for (const Case& c : cases) {
        // The cases share one rig, so the recorded calls and questions are cleared and the frame
        // count is taken anew on each pass.
        auto doc = t.NewProject();
        t.host.calls.clear();
        t.host.saveSucceeds = c.saves;
        t.prompt.answers[61481] = c.answer;
        t.prompt.asked.clear();
        const size_t before = t.Fake().Frames().size();
        ReadRoadRequest request = t.ReadRequest(doc.get());
        request.modified = true;
        EXPECT_EQ(t.Read(request).result, c.result) << c.answer;
        EXPECT_EQ(t.prompt.asked, std::vector<int32_t>{61481});
        std::vector<std::string> calls;
        for (const std::string& call : t.host.calls)
            if (call == "SaveProject" || call == "ClearModified") calls.push_back(call);
        EXPECT_EQ(calls, c.calls) << c.answer;
        // Nothing is read after a refusal.
        if (c.result == 0) {
            // The one frame is the model read, which comes before the question. A refusal
            // therefore means that no transfer starts, not that the line stays silent.
            EXPECT_EQ(FrameNames(t.Fake(), before), std::vector<std::string>{"model"}) << c.answer;
        }
    }
}

TEST_F(ReadRoadTest, ProgramsReadReplaceTheProgramInTheEditor) {
    auto doc = t.NewProject();
    AddTestProgram(*doc, ProgramKind::IL, "old", {"LD X007", "OUT Y007"});
    ReadRoadRequest request = t.ReadRequest(doc.get());
    // Program 0 is the one open in the editor. Its view has to be closed because the read replaces
    // the program list: two programs remain, and "old" is not among them.
    request.currentProgram = 0;
    t.prompt.readChoice = ReadSelection{1, 0, 0, 0, 0};
    ASSERT_EQ(t.Read(request).result, 1);
    EXPECT_TRUE(t.host.Called("CloseProgramView"));
    EXPECT_FALSE(t.host.Called("NewDocument"));
    ASSERT_EQ(doc->programs.size(), 2u);
    EXPECT_EQ(doc->programs[0].name, "first");

    // Comments alone leave the programs and the editor.
    t.host.calls.clear();
    // The same request is used again with comments alone. The changed comment must go back to
    // "door", which shows that the read did run although the editor stayed open.
    t.prompt.readChoice = ReadSelection{0, 1, 0, 0, 0};
    doc->GetDeviceComments().SetComment("X2", "changed");
    ASSERT_EQ(t.Read(request).result, 1);
    EXPECT_FALSE(t.host.Called("CloseProgramView"));
    EXPECT_FALSE(t.host.Called("ClearProjectPath"));
    EXPECT_EQ(doc->GetDeviceComments().GetComment("X2"), "door");
}

TEST_F(ReadRoadTest, FailedProgramReadClosesTheProjectAndKeepsNothingHalfRead) {
    auto doc = t.NewProject();
    // A value different from the controller's "123", so that the check at the end can tell
    // parameters that were read from parameters left as they were.
    doc->latchRanges.at(0) = "7";
    t.prompt.readChoice = ReadSelection{1, 1, 1, 0, 0};
    // 0x66 is the frame that fetches program code. Its failure comes after the parameters and
    // before the comments, which is why the first are kept and no 6B F081 frame follows.
    t.Fake().FailFunction(0x66, 1, Fault::NoReply);
    EXPECT_EQ(t.Read(t.ReadRequest(doc.get())).result, 0);
    EXPECT_TRUE(t.host.closed);
    EXPECT_TRUE(InOrder(t.host.calls, {"ClearProjectPath", "CloseProject"}));
    EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(61459)});
    // The parameters came first and stay read.
    EXPECT_EQ(doc->latchRanges.at(0), "123");
    EXPECT_FALSE(t.host.Called("ShowReadProject"));
    EXPECT_EQ(CountOf(Names(), "6B F081"), 0u);
}

TEST_F(ReadRoadTest, FailedCommentReadShowsItsTextAndEnds) {
    auto doc = t.NewProject();
    t.prompt.readChoice = ReadSelection{1, 1, 0, 0, 0};
    // model, version, model; the program read's twelve frames; the comment
    // read's password level, then its count.
    t.Fake().FailFrame(first + 16, Fault::BadCrc);
    const ReadRoadOutcome outcome = t.Read(t.ReadRequest(doc.get()));
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(Names().at(16), "6B F081");
    ASSERT_EQ(t.Shown().size(), 1u);
    EXPECT_EQ(t.Shown()[0], Text(61488));
    EXPECT_EQ(TransferErrorText(*doc), Text(61488));
    // Unlike a failed program read, a failed comment read leaves the project open. It is not
    // marked as modified either, although its programs have been read by then.
    EXPECT_FALSE(t.host.closed);
    EXPECT_FALSE(t.host.Called("MarkProjectModified"));
}

TEST_F(ReadRoadTest, CancelledChoiceEndsAfterTheModelRead) {
    // The rig was connected as family 0, yet the dialog is given family 4. The family offered
    // comes from the model just read, not from the connection.
    t.Fake().SetModelCode(kMV200Code);
    t.prompt.readChoice.reset();
    ReadRoadRequest request = t.ReadRequest(nullptr);
    request.selection = ReadSelection{0, 1, 0, 0, 0};
    const ReadRoadOutcome outcome = t.Read(request);
    EXPECT_EQ(outcome.result, 0);
    // Cancelling hands back the request's own selection unchanged.
    EXPECT_EQ(outcome.selection, request.selection);
    // The dialog offers what the controller's family holds.
    EXPECT_EQ(t.prompt.dialogFamilies, std::vector<int32_t>{4});
    EXPECT_EQ(Names(), std::vector<std::string>{"model"});
    EXPECT_TRUE(t.host.calls.empty());
}

// On this family comments and element memory are added, while parameters stay as chosen: {1, 0, 0,
// 0, 0} becomes {1, 1, 0, 0, 1}. Missing documents do not count as a gap, so the first case passes
// without the message.
TEST(ReadRoadFamilyTest, LargeFamilyWithoutAProjectReadsProgramsCommentsAndTheRest) {
    struct Case {
        ReadSelection choice;
        ReadSelection read;
        bool widened;
    };
    for (const Case& c :
         {Case{{1, 1, 1, 0, 1}, {1, 1, 1, 0, 1}, false}, Case{{1, 0, 1, 0, 0}, {1, 1, 1, 0, 1}, true},
          Case{{1, 0, 0, 0, 0}, {1, 1, 0, 0, 1}, true}}) {
        RoadRig t;
        ASSERT_TRUE(t.Connect(Transport::Pty, false, kMV200Code));
        ASSERT_NO_FATAL_FAILURE(WriteProject(t));
        const size_t first = t.Fake().Frames().size();
        t.prompt.readChoice = c.choice;
        const ReadRoadOutcome outcome = t.Read(t.ReadRequest(nullptr));
        ASSERT_EQ(outcome.result, 1) << Joined(t.Shown());
        EXPECT_EQ(outcome.selection, c.read);
        EXPECT_EQ(t.WasShown(kSelectionWidenedText), c.widened);
        EXPECT_TRUE(t.host.Called("SetModelMode 4"));
        EXPECT_EQ(t.Online().ModelFamily(), 4);
        ASSERT_EQ(t.host.made->programs.size(), 2u);
        const auto names = FrameNames(t.Fake(), first);
        // 6B F084 belongs to the parameter read. Its presence must match the parameters flag, so
        // the flag is checked against real traffic and not just against the returned selection.
        EXPECT_EQ(CountOf(names, "6B F084") > 0, c.read.parameters != 0) << Joined(names);
    }
}

} // namespace
} // namespace qv::test
