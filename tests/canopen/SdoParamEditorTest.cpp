// The parameter editor's states against the fake controller's SDO server:
// single reads and writes with their checks, read and write sweeps and the
// monitoring cycle on the manual clock, the in-place value check, the index
// filter and the default values. The worker is played by the test: a job
// waits until the test completes it, so a step that waits on its
// transaction can be held while the clock runs on.
#include "canopen/SdoParamEditor.h"
#include "core/services/ResourceStrings.h"
#include "support/FakeLinkRig.h"
#include "support/FakeSdoServer.h"
#include "support/ManualClock.h"
#include "support/ModelCodes.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>

namespace qv::test {
namespace {

using Status = FakeSdoServer::Status;
using Mode = SdoParamEditor::Mode;

constexpr uint8_t kEditorNode = 3;

// Records what the editor asks of its host, so that the tests can check texts, questions and
// scrolling afterwards. Jobs are only queued by Run; nothing reaches the fake controller until
// Complete is called.
class QueuedEditorHost : public SdoParamEditorHost {
public:
    explicit QueuedEditorHost(OnlineState& online) : m_online(online) {}

    void ShowText(const std::string& text) override { texts.push_back(text); }
    bool AskYesNo(int32_t messageId) override {
        questions.push_back(messageId);
        return answer;
    }
    void Run(const SdoJob& job, std::function<void(SdoResult)> done) override {
        pending.emplace_back(job, std::move(done));
    }
    int32_t TopRow() const override { return top; }
    void ScrollToRow(int32_t row) override { scrolledTo.push_back(row); }
    void Refresh() override { ++refreshes; }

    // Carries out the oldest job against the fake and hands its result back.
    void Complete() {
        // The job is moved out and removed before it is carried out, so a done callback that calls
        // Run again adds to a queue that no longer holds it. The queue must not be empty here, as
        // front() on an empty deque is undefined.
        auto [job, done] = std::move(pending.front());
        pending.pop_front();
        done(RunSdoJob(m_online, job, [](uint32_t) {}));
    }

    std::deque<std::pair<SdoJob, std::function<void(SdoResult)>>> pending;
    std::vector<std::string> texts;
    std::vector<int32_t> questions;
    std::vector<int32_t> scrolledTo;
    bool answer = true;
    int32_t top = 0;
    int refreshes = 0;

private:
    OnlineState& m_online;
};

// The limits are 0 to 255 for every entry, and the default equals the starting value, so a test
// that restores defaults expects the value given here.
EdsObject EditorEntry(int32_t index, int32_t sub, const char* access, int32_t value = 0, int32_t size = 2) {
    EdsObject entry;
    entry.index = index;
    entry.subIndex = sub;
    entry.parameterName = "P" + std::to_string(sub);
    entry.accessType = access;
    entry.value = entry.defaultValue = value;
    entry.lowLimit = 0;
    entry.highLimit = 255;
    entry.size = size;
    return entry;
}

class SdoParamEditorTest : public ::testing::Test {
protected:
    // The starting point is a connected, running controller of a model that passes the editor's
    // checks. Tests of the refusals change one of these afterwards.
    void SetUp() override {
        ASSERT_TRUE(rig.Connect(Transport::Pty));
        rig.Fake().SetModelCode(kMv300Code);
        rig.Fake().SetRunning(true);
        server.Attach(rig.Fake());
    }
    // Entries 0x2000/sub, with the device holding value 100 + sub.
    void Open(std::vector<EdsObject> objects, std::vector<int32_t> indexes = {0x2000}) {
        // The device's value differs from the one in the object list, so a test can tell whether a
        // cell was read (101 for sub-index 1) or still shows its starting value. Each entry is
        // held as two bytes, low byte first.
        for (const EdsObject& e : objects)
            server.SetEntry(kEditorNode, uint16_t(e.index), uint8_t(e.subIndex),
                            {uint8_t(100 + e.subIndex), 0});
        editor = std::make_unique<SdoParamEditor>(host, kEditorNode, objects, indexes, objects, true);
    }
    // Runs jobs and timers until the editor is idle with nothing pending.
    void RunUntilIdle() {
        // A waiting job is completed before the clock moves on, since the sweep goes on only after
        // its result. The loop ends when the editor is idle or no timer is left; the guard turns
        // an endless cycle, such as monitoring, into a failure instead of a hang.
        for (int guard = 0; guard < 1000; ++guard) {
            if (!host.pending.empty())
                host.Complete();
            else if (editor->GetMode() == Mode::Idle || !clock.AdvanceToNext())
                return;
        }
        FAIL() << "the editor did not come to rest";
    }
    // Sub-indexes in the order the server received the reads. A read answered with an abort is
    // listed too.
    std::vector<int32_t> ReadSubs() const {
        std::vector<int32_t> subs;
        for (const auto& r : server.Requests())
            if (!r.write) subs.push_back(r.subIndex);
        return subs;
    }

    // The order of these members matters: host binds to rig.state and so must come after rig, and
    // editor comes last so that it is destroyed before the host it refers to.
    ManualClock clock;
    FakeLinkRig rig;
    FakeSdoServer server;
    QueuedEditorHost host{rig.state};
    std::unique_ptr<SdoParamEditor> editor;
};

TEST_F(SdoParamEditorTest, ReadSweepSkipsWriteOnlyRowsAndEndsAtAnAbort) {
    Open({EditorEntry(0x2000, 0, "rw"), EditorEntry(0x2000, 1, "WO"), EditorEntry(0x2000, 2, "RO"),
          EditorEntry(0x2000, 3, "RW"), EditorEntry(0x2000, 4, "RW")});
    // Row 3 is aborted by the device, so row 4 must never be requested. Row 3 keeps its starting
    // 0, and the selection stays on row 2, the last one read.
    server.Script(kEditorNode, 0x2000, 3, {{Status::Aborted, 0x06020000}});
    editor->Read(SdoParamEditor::AllValues);
    RunUntilIdle();
    EXPECT_EQ(ReadSubs(), (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(editor->CellText(0, 3), "100");
    EXPECT_EQ(editor->CellText(2, 3), "102");
    EXPECT_EQ(editor->CellText(3, 3), "0");
    EXPECT_EQ(editor->SelectedRow(), 2);
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_NE(host.texts[0].find("(Error Code: 0602 0000)"), std::string::npos);
    EXPECT_TRUE(editor->ControlStates().read);
}

TEST_F(SdoParamEditorTest, AStepWaitingOnItsTransactionNeverOverlapsTheNext) {
    Open({EditorEntry(0x2000, 0, "RW"), EditorEntry(0x2000, 1, "RW")});
    editor->Read(SdoParamEditor::AllValues);
    host.Complete(); // the checks
    // The first step's timer fires and queues its transaction. Ten more seconds add no second job
    // while that one is unanswered.
    clock.Advance(kSdoStepMs);
    ASSERT_EQ(host.pending.size(), 1u);
    clock.Advance(10000);
    EXPECT_EQ(host.pending.size(), 1u);
    EXPECT_FALSE(editor->ControlStates().filter);
    host.Complete();
    // The pause is counted from the completion of the step, not from its start: one millisecond
    // short of it nothing is queued.
    clock.Advance(kSdoStepMs - 1);
    EXPECT_TRUE(host.pending.empty());
    clock.Advance(1);
    EXPECT_EQ(host.pending.size(), 1u);
}

TEST_F(SdoParamEditorTest, AStepAfterTheLinkClosedSendsNothingAndEndsTheSweep) {
    Open({EditorEntry(0x2000, 0, "RW", 7), EditorEntry(0x2000, 1, "RW", 8)});
    editor->Write(SdoParamEditor::AllValues);
    host.Complete();
    clock.Advance(kSdoStepMs);
    // Row 0 is written before the link drops, which is why the device holds 7 at the end. The
    // frame count taken next must not grow when row 1's turn comes.
    host.Complete();
    const size_t frames = rig.Fake().Frames().size();
    rig.state.DropLink();
    RunUntilIdle();
    EXPECT_EQ(rig.Fake().Frames().size(), frames);
    EXPECT_EQ(editor->GetMode(), Mode::Idle);
    EXPECT_EQ(host.texts, std::vector<std::string>{ResourceString(61486)});
    EXPECT_EQ(server.Entry(kEditorNode, 0x2000, 0), (std::vector<uint8_t>{7, 0}));
}

TEST_F(SdoParamEditorTest, WritesNeverSendAnEntryOfSizeZeroOrAboveEight) {
    Open({EditorEntry(0x2000, 0, "RW", 1, 2), EditorEntry(0x2000, 1, "RW", 1, 0),
          EditorEntry(0x2000, 2, "RW", 1, 9)});
    // Written singly, both rows are refused before any job is queued. The sweep then writes row 0
    // and adds one message, which makes three in all.
    for (const int32_t row : {1, 2}) {
        editor->Click(row, 0);
        editor->Write(SdoParamEditor::SelectedValue);
    }
    EXPECT_TRUE(host.pending.empty());
    editor->Write(SdoParamEditor::AllValues);
    RunUntilIdle();
    EXPECT_EQ(server.Requests().size(), 1u); // row 0 only
    EXPECT_EQ(host.texts, std::vector<std::string>(3, ResourceString(kMsgSdoBadLength)));
}

TEST_F(SdoParamEditorTest, WriteSweepNoAnswerHasItsOwnMessage) {
    Open({EditorEntry(0x2000, 0, "RO"), EditorEntry(0x2000, 1, "RW", 5)});
    // Eleven busy answers use up the tries for one entry: the server counts exactly eleven
    // requests, and the read-only row 0 adds none.
    server.Script(kEditorNode, 0x2000, 1, std::vector<FakeSdoServer::Step>(11, {Status::Busy}));
    editor->Write(SdoParamEditor::AllValues);
    RunUntilIdle();
    EXPECT_EQ(host.texts, std::vector<std::string>{ResourceString(kMsgSdoWriteNoAnswer)});
    EXPECT_EQ(server.Requests().size(), 11u);
}

TEST_F(SdoParamEditorTest, MonitoringCyclesTheTenVisibleRowsAndRestartsOnScroll) {
    std::vector<EdsObject> objects;
    for (int32_t sub = 0; sub < 25; ++sub)
        objects.push_back(EditorEntry(0x2000, sub, sub == 8 ? "WO" : "RW"));
    Open(objects);
    host.top = 5;
    editor->ToggleMonitor();
    host.Complete(); // the run-state check
    EXPECT_EQ(editor->ControlStates().monitorCaption, kMsgSdoStopMonitorCaption);
    EXPECT_FALSE(editor->ControlStates().read);
    EXPECT_TRUE(editor->ControlStates().monitor);
    // A timer may fire without queuing a job, as it does on a write-only row, so the queue is
    // checked before completing.
    auto step = [&] {
        clock.AdvanceToNext();
        if (!host.pending.empty()) host.Complete();
    };
    // Rows 5 to 14 are visible. Write-only row 8 uses up a step without a request, so eleven steps
    // give ten reads: nine rows and then row 5 again.
    for (int i = 0; i < 11; ++i)
        step();
    EXPECT_EQ(ReadSubs(), (std::vector<int32_t>{5, 6, 7, 9, 10, 11, 12, 13, 14, 5}));
    // After the scroll the cycle starts over at the new top row, 12, instead of going on from row
    // 6.
    host.top = 12;
    editor->Scrolled();
    step();
    step();
    EXPECT_EQ(ReadSubs().back(), 13);
    EXPECT_EQ(ReadSubs()[ReadSubs().size() - 2], 12);
    EXPECT_TRUE(host.scrolledTo.empty());
    editor->ToggleMonitor();
    EXPECT_EQ(editor->GetMode(), Mode::Idle);
    EXPECT_EQ(editor->ControlStates().monitorCaption, kMsgSdoMonitorCaption);
    // Stopping leaves no timer behind, so no further step can be queued.
    EXPECT_FALSE(clock.AdvanceToNext());
}

TEST_F(SdoParamEditorTest, SingleRequestsAndTheirChecks) {
    Open({EditorEntry(0x2000, 0, "WO"), EditorEntry(0x2000, 1, "RO"), EditorEntry(0x2000, 2, "CONST", 9)});
    editor->Read(SdoParamEditor::SelectedValue);
    EXPECT_EQ(host.texts.back(), ResourceString(kMsgSdoNoRowSelected));
    editor->Click(0, 0);
    editor->Read(SdoParamEditor::SelectedValue);
    EXPECT_EQ(host.texts.back(), ResourceString(kMsgSdoWriteOnly));
    editor->Click(1, 0);
    editor->Write(SdoParamEditor::SelectedValue);
    EXPECT_EQ(host.texts.back(), ResourceString(kMsgSdoReadOnly));
    // A missing selection and the access type are checked in the editor itself, without a frame to
    // the controller.
    EXPECT_TRUE(rig.Fake().Frames().empty());

    editor->Read(SdoParamEditor::SelectedValue);
    host.Complete();
    EXPECT_EQ(editor->CellText(1, 3), "101");
    editor->Click(2, 0); // a constant is written
    editor->Write(SdoParamEditor::SelectedValue);
    host.Complete();
    EXPECT_EQ(server.Entry(kEditorNode, 0x2000, 2), (std::vector<uint8_t>{9, 0}));

    rig.Fake().SetRunning(false);
    editor->Write(SdoParamEditor::SelectedValue);
    host.Complete();
    EXPECT_EQ(host.texts.back(), ResourceString(kMsgSdoStopped));
    // The controller is still stopped here, yet the message is the one about the model: that check
    // comes before the run state.
    rig.Fake().SetModelCode(1);
    editor->Read(SdoParamEditor::AllValues);
    host.Complete();
    EXPECT_EQ(host.texts.back(), ResourceString(kMsgSdoReadNotCan));
    EXPECT_EQ(editor->GetMode(), Mode::Idle);
    // Only the read of row 1 and the write of row 2 reached the server; the refused requests did
    // not.
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(SdoParamEditorTest, InPlaceValuesStayWithinTheLimits) {
    Open({EditorEntry(0x2000, 0, "RW"), EditorEntry(0x2000, 1, "RO"), EditorEntry(0x2000, 2, "wo")});
    EXPECT_TRUE(editor->Click(0, 3));
    // A refused value keeps the edit open, which is why the next click selects row 2 but returns
    // false. 255, the limit itself, is accepted and ends the edit.
    EXPECT_FALSE(editor->IsValueInRange(300));
    // Other rows are selected but no edit starts until a value fits.
    EXPECT_FALSE(editor->Click(2, 3));
    EXPECT_EQ(editor->SelectedRow(), 2);
    EXPECT_TRUE(editor->IsValueInRange(255));
    // A lone minus sign is no complete number; after Commit the entry holds 0, which is also its
    // starting value.
    editor->SetValueText(0, "-");
    EXPECT_TRUE(editor->Click(2, 3));
    EXPECT_FALSE(editor->Click(1, 3));
    EXPECT_FALSE(editor->Click(-1, 3));
    editor->Commit();
    EXPECT_EQ(editor->Objects()[0].value, 0);
    EXPECT_EQ(editor->ValueInfo()[2], "255");
}

// Limits wider than the entry's data bytes (as a file may give them) stop
// at what those bytes carry, as a signed or an unsigned number.
TEST_F(SdoParamEditorTest, InPlaceValuesFitTheEntrysDataBytes) {
    std::vector<EdsObject> entries = {EditorEntry(0x2000, 0, "RW", 0, 1), EditorEntry(0x2000, 1, "RW", 0, 2),
                                      EditorEntry(0x2000, 2, "RW", 0, 4)};
    for (EdsObject& entry : entries) {
        entry.lowLimit = INT32_MIN;
        entry.highLimit = INT32_MAX;
    }
    Open(entries);
    struct Case {
        int32_t row;
        int32_t value;
        bool accepted;
    };
    // A value is accepted if it fits the bytes in either reading, so one byte takes -128 to 255
    // and two bytes -32768 to 65535. Four bytes cover the whole int32_t range.
    const Case cases[] = {{0, 255, true},       {0, 256, false},     {0, -128, true},   {0, -129, false},
                          {1, 65535, true},     {1, 65536, false},   {1, -32768, true}, {1, -32769, false},
                          {2, INT32_MAX, true}, {2, INT32_MIN, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.value));
        editor->Click(c.row, 3);
        EXPECT_EQ(editor->IsValueInRange(c.value), c.accepted);
        editor->IsValueInRange(0); // the edit ends with a value that fits
    }
}

TEST_F(SdoParamEditorTest, IndexFilterAndDefaultValues) {
    Open({EditorEntry(0x2000, 0, "RW", 1), EditorEntry(0x2001, 0, "RW", 2), EditorEntry(0x2001, 1, "RW", 3)},
         {0x2000, 0x2001});
    EXPECT_EQ(editor->IndexItems(), (std::vector<std::string>{"2000", "2001"}));
    editor->SetValueText(0, "40");
    // Filter positions count from 1 here: 2 selects "2001", whose row 1 is entry 2 of the full
    // list. The typed 40 must survive the change although its row is no longer shown.
    editor->SelectFilter(2);
    ASSERT_EQ(editor->RowCount(), 2);
    EXPECT_EQ(editor->EntryIndexOfRow(1), 2);
    EXPECT_EQ(editor->Objects()[0].value, 40);
    editor->Read(SdoParamEditor::AllValues);
    RunUntilIdle();
    // AllValues means the rows of the filter: two requests, none for 0x2000.
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(editor->Objects()[1].value, 100);

    host.answer = false;
    editor->DefaultValues();
    EXPECT_EQ(editor->Objects()[1].value, 100);
    host.answer = true;
    editor->DefaultValues();
    EXPECT_EQ(editor->Objects()[1].value, 2);
    // The defaults also reach entries the filter hides: entry 0 goes from 40 back to 1.
    EXPECT_EQ(editor->Objects()[0].value, 1);
}

} // namespace
} // namespace qv::test
