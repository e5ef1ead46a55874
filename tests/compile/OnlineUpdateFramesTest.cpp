// The frames of an on-line update: their order, the online-edit request byte
// by byte, the directory record written back, and what each exchange's
// outcome does to the step-count table and the synchronous-update flag.
#include "compile/OnlineUpdateFrames.h"
#include "OnlineUpdateTestSupport.h"
#include "core/file/Crc16.h"
#include "support/FakeVorbix.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace qv {
namespace {

using test::ControllerWithStretch;
using test::kChangedRows;
using test::kEditedPosition;
using test::ThreeNetworks;

using Bytes = std::vector<uint8_t>;

// EncodedPlan takes a request to the point where it can be framed: it plans, then fills the plan's
// code, and BuildOnlineEditRequest in the tests turns the result into bytes. googletest builds a
// new fixture for each test, so no plan or fake carries over.
class OnlineEditRequest : public ::testing::Test {
protected:
    // The plan of the three-network program with its changed network of
    // newWords one-word statements, formerly oldWords long, encoded.
    OnlineUpdatePlan EncodedPlan(std::vector<CompiledNetwork> networks, int32_t oldWords) {
        // The checks here are EXPECT, not ASSERT, because a fatal assertion cannot be used in a
        // function that returns a value. A plan that failed is therefore still handed back, and
        // the calling test goes on with it.
        OnlineUpdatePlan plan =
            PlanOnlineUpdate(networks, kChangedRows, ControllerWithStretch(oldWords), kEditedPosition);
        EXPECT_EQ(plan.status, UpdatePlanStatus::Ready);
        int32_t failed = -1;
        EXPECT_EQ(EncodeUpdateCode(plan, failed), EncodeStatus::Encoded);
        return plan;
    }

    // As a member it exists before the test body runs and until after it ends, so the encoding in
    // EncodedPlan happens under the fake.
    test::ScopedFakeVorbix vorbix;
};

// A Modbus CRC sent low byte first makes the CRC over the whole frame zero.
void ExpectCrcClosesTheFrame(const Bytes& frame) {
    // The length covers the two CRC bytes as well; leaving them out would give the CRC itself
    // instead of zero.
    EXPECT_EQ(Crc16Modbus(frame.size(), frame.data()), 0);
}

TEST_F(OnlineEditRequest, LongerStretchCarriesOldAndNewLength) {
    // LD M0 (one word) and MOV K10 D0 (five) replace a stretch of 4 words.
    std::vector<CompiledNetwork> networks = ThreeNetworks(6);
    // The texts are replaced but the steps stay those of ThreeNetworks(6), so the new statements
    // must again come to six words: 1 + 5. The "* M" line is a comment and has no code.
    networks[1].statementTexts = {"* M", "LD M0", "MOV K10 D0"};
    const OnlineUpdatePlan plan = EncodedPlan(networks, 4);
    const Bytes frame = BuildOnlineEditRequest(0x01, plan, 0x5A);
    // Bytes 2 and 3 are the address, high byte first: 0x8000 + 50 words of the program before + 10
    // steps before the stretch = 0x803C. Then follow the old length 4, the new length 6 and the
    // count of code bytes, 2 * 6 = 12.
    const Bytes head{0x01, 0x69, 0x80, 0x3C, 0x00, 0x04, 0x00, 0x06, 0x0C};
    const Bytes code{0x9F, 0x01, 0x9F, 0x02, 0xC1, 0x01, 0xC1, 0x02, 0xC1, 0x03, 0xC1, 0x04};
    // Nine head bytes and two CRC bytes surround the code, hence 11 + 12 = 23.
    ASSERT_EQ(frame.size(), 11u + 12u);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 9), head);
    // Only the code is masked, by XOR with the last argument of the build: 0x9F goes out as 0x9F ^
    // 0x5A = 0xC5. The head was compared unmasked above, and the CRC is taken over the bytes as
    // sent.
    for (size_t i = 0; i < code.size(); ++i)
        EXPECT_EQ(frame[9 + i], code[i] ^ 0x5A) << "code byte " << i;
    ExpectCrcClosesTheFrame(frame);
}

// Five new words in a stretch of eight: both length fields say 8, so the steps after the stretch
// stay where they are in the controller.
TEST_F(OnlineEditRequest, ShorterStretchGoesOutAtItsOldLengthWithNopWords) {
    const OnlineUpdatePlan plan = EncodedPlan(ThreeNetworks(5), 8);
    const Bytes frame = BuildOnlineEditRequest(0x07, plan, 0x33);
    ASSERT_EQ(frame.size(), 11u + 16u);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 9), (Bytes{0x07, 0x69, 0x80, 0x3C, 0x00, 8, 0x00, 8, 16}));
    // Five words fill bytes 9 to 18, the three padding words bytes 19 to 24, and the CRC bytes 25
    // and 26.
    for (size_t i = 0; i < 10; i += 2) {
        EXPECT_EQ(frame[9 + i], 0x9F ^ 0x33);
        EXPECT_EQ(frame[10 + i], 0x01 ^ 0x33);
    }
    // The last three words are NOP: zero, masked.
    EXPECT_EQ(Bytes(frame.begin() + 19, frame.begin() + 25), Bytes(6, 0x33));
    ExpectCrcClosesTheFrame(frame);
}

// The byte count has a single byte, and 120 words need 240, which still fits. With the 11 other
// bytes the frame comes to 251. A mask of zero leaves the code unchanged.
TEST_F(OnlineEditRequest, HundredTwentyWordsFillTheLongestFrame) {
    const OnlineUpdatePlan plan = EncodedPlan(ThreeNetworks(120), 100);
    const Bytes frame = BuildOnlineEditRequest(0x01, plan, 0x00);
    ASSERT_EQ(frame.size(), 251u);
    EXPECT_EQ(frame[5], 100);
    EXPECT_EQ(frame[7], 120);
    EXPECT_EQ(frame[8], 240);
    ExpectCrcClosesTheFrame(frame);
}

TEST(UpdateFrameOrder, DirectoryRecordOnlyWhenTheProgramGrew) {
    using enum UpdateFrame;
    const std::vector<CompiledNetwork> networks = ThreeNetworks(4);
    // Only the old length varies against a new one of 4 words: 3 makes the program grow, 4 keeps
    // its length, and 6 is a shorter stretch that is padded and so keeps its length too.
    const auto order = [&](int32_t oldWords) {
        return UpdateFrameOrder(
            PlanOnlineUpdate(networks, kChangedRows, ControllerWithStretch(oldWords), kEditedPosition));
    };
    // The read comes before the write because the record goes back with only its step count
    // replaced; both come before the transfer is opened.
    EXPECT_EQ(order(3),
              (std::vector{ReadDirectory, WriteDirectory, OpenTransfer, OnlineEdit, CloseTransfer}));
    EXPECT_EQ(order(4), (std::vector{OpenTransfer, OnlineEdit, CloseTransfer}));
    EXPECT_EQ(order(6), (std::vector{OpenTransfer, OnlineEdit, CloseTransfer}));
}

TEST(WithStepCount, ReplacesBytesOneAndTwoHighFirst) {
    // Each byte gets its own value, so a byte that was moved or overwritten shows. The two halves
    // of 0x0123 differ for the same reason: a swapped order would fail.
    DirectoryRecord record;
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = uint8_t(0xA0 + i);
    const DirectoryRecord written = WithStepCount(record, 0x0123);
    EXPECT_EQ(written[1], 0x01);
    EXPECT_EQ(written[2], 0x23);
    for (size_t i = 0; i < record.size(); ++i)
        if (i != 1 && i != 2) {
            EXPECT_EQ(written[i], record[i]) << "byte " << i;
        }
}

// ---- Outcomes of the exchanges -------------------------------------------------

struct OutcomeCase {
    // It also becomes the suffix of the test's name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* name;
    UpdateFrame frame;
    bool succeeded;
    int32_t stepCount; // the edited program's entry afterwards
    // The flag starts at 1 in each case, so a 0 here means the outcome cleared it.
    int32_t syncUpdate;
};

// googletest finds this by the argument's namespace and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class OutcomeTable : public ::testing::TestWithParam<OutcomeCase> {};

// The program grew from 17 to 18 words.
TEST_P(OutcomeTable, RaisesTheCountOnlyAfterTheDirectoryWrite) {
    const OutcomeCase& c = GetParam();
    const ControllerPrograms controller = ControllerWithStretch(2);
    const OnlineUpdatePlan plan =
        PlanOnlineUpdate(ThreeNetworks(3), kChangedRows, controller, kEditedPosition);
    // Without growth no outcome would have a new count to enter, so the rest of the test would
    // prove nothing.
    ASSERT_TRUE(plan.Longer());
    std::vector<int32_t> counts = controller.stepCounts;
    int32_t syncUpdate = 1;
    ApplyFrameOutcome(plan, c.frame, c.succeeded, counts, syncUpdate);
    EXPECT_EQ(counts[kEditedPosition], c.stepCount);
    // The neighbours' entries must survive: only the edited position may change.
    EXPECT_EQ(counts[0], test::kWordsBefore);
    EXPECT_EQ(counts[2], test::kWordsAfter);
    EXPECT_EQ(syncUpdate, c.syncUpdate);
}

// Each row applies one exchange alone to a fresh table, which is why a successful edit still shows
// 17. A failed read is the only failure that leaves the flag at 1.
INSTANTIATE_TEST_SUITE_P(
    Frames, OutcomeTable,
    ::testing::Values(OutcomeCase{"ReadSucceeded", UpdateFrame::ReadDirectory, true, 17, 1},
                      OutcomeCase{"ReadFailed", UpdateFrame::ReadDirectory, false, 17, 1},
                      OutcomeCase{"WriteSucceeded", UpdateFrame::WriteDirectory, true, 18, 1},
                      OutcomeCase{"WriteFailed", UpdateFrame::WriteDirectory, false, 17, 0},
                      OutcomeCase{"OpenSucceeded", UpdateFrame::OpenTransfer, true, 17, 1},
                      OutcomeCase{"OpenFailed", UpdateFrame::OpenTransfer, false, 17, 0},
                      OutcomeCase{"EditSucceeded", UpdateFrame::OnlineEdit, true, 17, 1},
                      OutcomeCase{"EditFailed", UpdateFrame::OnlineEdit, false, 17, 0},
                      OutcomeCase{"CloseSucceeded", UpdateFrame::CloseTransfer, true, 17, 1},
                      OutcomeCase{"CloseFailed", UpdateFrame::CloseTransfer, false, 17, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A sender that stops at the first failure: whichever exchange fails, the
// table claims the new length only when the directory record holds it.
TEST(ApplyFrameOutcome, TableFollowsTheDirectoryWhereverTheUpdateStops) {
    const ControllerPrograms controller = ControllerWithStretch(2);
    const OnlineUpdatePlan plan =
        PlanOnlineUpdate(ThreeNetworks(3), kChangedRows, controller, kEditedPosition);
    const std::vector<UpdateFrame> frames = UpdateFrameOrder(plan);
    // The last round, with failing equal to the number of frames, is the one in which nothing
    // fails.
    for (size_t failing = 0; failing <= frames.size(); ++failing) {
        std::vector<int32_t> counts = controller.stepCounts;
        int32_t syncUpdate = 1;
        bool directoryWritten = false;
        for (size_t i = 0; i < frames.size() && i <= failing; ++i) {
            const bool succeeded = i != failing;
            ApplyFrameOutcome(plan, frames[i], succeeded, counts, syncUpdate);
            // Tracked from the exchanges themselves, so the table is checked against something
            // other than itself.
            directoryWritten |= succeeded && frames[i] == UpdateFrame::WriteDirectory;
        }
        // The five frames give: failure at 0 or 1 leaves 17, failure at 2 to 4 comes after the
        // write and leaves 18, and so does the complete run.
        EXPECT_EQ(counts[kEditedPosition], directoryWritten ? 18 : 17) << "failing exchange " << failing;
        EXPECT_EQ(syncUpdate, failing == 0 || failing == frames.size() ? 1 : 0)
            << "failing exchange " << failing;
    }
}

} // namespace
} // namespace qv
