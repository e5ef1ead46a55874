// The plan of an on-line update: adjacency of the changed ranges, the stretch
// and its lengths, the 120-word limit, addresses and the close total, the NOP
// padding of a stretch that became shorter, and the update's code.
#include "compile/OnlineUpdatePlan.h"
#include "OnlineUpdateTestSupport.h"
#include "compile/StatementListEncoder.h"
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
using test::OneWordNetwork;
using test::ThreeNetworks;

// ---- Changed ranges and directory addresses ---------------------------------

struct JoinCase {
    const char* name;
    std::vector<RowRange> ranges;
    bool joined;
    // Compared only where joined is true; the other rows leave it empty.
    RowRange span;
};

void PrintTo(const JoinCase& c, std::ostream* os) {
    *os << c.name;
}

class JoinTable : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinTable, JoinsOnlyRangesThatFollowOneAnother) {
    const JoinCase& c = GetParam();
    // No row expects -9, so a span that was never written cannot pass for a result.
    RowRange span{-9, -9};
    EXPECT_EQ(JoinChangedRanges(c.ranges, span), c.joined);
    if (c.joined) {
        EXPECT_EQ(span, c.span);
    }
}

// Both ends of a range belong to it, so the next one must start exactly one row after the last
// ended: {3, 5} and {6, 9} give {3, 9}, while a start at 7 leaves a gap and a start at 5 overlaps.
// Each neighbouring pair counts, as the case with a gap after the second range shows. An empty
// list is not joined.
INSTANTIATE_TEST_SUITE_P(ChangedRanges, JoinTable,
                         ::testing::Values(JoinCase{"One", {{4, 6}}, true, {4, 6}},
                                           JoinCase{"Adjacent", {{3, 5}, {6, 9}}, true, {3, 9}},
                                           JoinCase{"ThreeAdjacent", {{3, 5}, {6, 6}, {7, 8}}, true, {3, 8}},
                                           JoinCase{"GapOfOneRow", {{3, 5}, {7, 9}}, false, {}},
                                           JoinCase{"GapAfterTheSecond", {{3, 5}, {6, 6}, {8, 8}}, false, {}},
                                           JoinCase{"Overlapping", {{3, 5}, {5, 9}}, false, {}},
                                           JoinCase{"None", {}, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DirectoryRecordAddress, SixteenWordsPerPositionInTwoAreas) {
    // Positions 0 to 7 count from 0xF000 and those from 8 on start again at 0xF400. Position 23 is
    // the fifteenth after 8: 0xF400 + 15 * 16 = 0xF4F0. The pairs 7 and 8 hold the border between
    // the areas.
    const std::vector<std::pair<int32_t, uint16_t>> cases{{0, 0xF000}, {1, 0xF010}, {7, 0xF070},
                                                          {8, 0xF400}, {9, 0xF410}, {23, 0xF4F0}};
    for (const auto& [position, address] : cases)
        EXPECT_EQ(DirectoryRecordAddress(position), address) << "position " << position;
}

// ---- The stretch and its lengths ------------------------------------------------

struct StretchCase {
    const char* name;
    int32_t newWords; // the changed network's words after the compile
    // The table gives it directly, but the plan has to derive it: the controller's step count less
    // the 15 steps outside the stretch. With -1 the count is 14, which leaves no valid length.
    int32_t oldWords; // the stretch's words in the controller
    // With 1 the close total is the plain sum of the step counts; with 0 it is one more.
    int32_t endsWithEnd;
    int32_t status;
    // The words the edit covers, the larger of the new and old length. The limit of 120 applies to
    // this value, so 121 is refused whether it is the new length or the old one.
    int32_t size;
    int32_t oldSize;
    bool longer;
    // The edited program's count after the update. It rises when the stretch grows and otherwise
    // stays, since padding fills a shorter stretch: 5 words in place of 8 keep 23.
    int32_t newStepCount;
    // The sum over all three programs with the new count in place: 50 + 18 + 30 = 98 for the
    // stretch that grew from 2 to 3, or 99 without the end.
    int32_t closeTotal;
};

void PrintTo(const StretchCase& c, std::ostream* os) {
    *os << c.name;
}

class StretchTable : public ::testing::TestWithParam<StretchCase> {};

TEST_P(StretchTable, GivesLengthsCountAndTotal) {
    const StretchCase& c = GetParam();
    const std::vector<CompiledNetwork> networks = ThreeNetworks(c.newWords);
    const OnlineUpdatePlan plan = PlanOnlineUpdate(
        networks, kChangedRows, ControllerWithStretch(c.oldWords, c.endsWithEnd), kEditedPosition);
    ASSERT_EQ(plan.status, c.status);
    // Refused rows leave the fields after the status at zero, so they must not be compared. What
    // is checked instead is that a refused plan carries no statements that could be sent.
    if (c.status != UpdatePlanStatus::Ready) {
        EXPECT_TRUE(plan.statements.empty());
        return;
    }
    EXPECT_EQ(plan.start, test::kStepsBeforeStretch);
    EXPECT_EQ(plan.size, c.size);
    EXPECT_EQ(plan.oldSize, c.oldSize);
    EXPECT_EQ(plan.Longer(), c.longer);
    // Signed: growing from 2 to 3 words gives -1, and shrinking from 8 to 5 gives 3, the number of
    // NOP words needed.
    EXPECT_EQ(plan.shrink, c.oldWords - c.newWords);
    EXPECT_EQ(plan.newStepCount, c.newStepCount);
    EXPECT_EQ(plan.closeTotal, c.closeTotal);
    // The words of the programs before the edited one count as well as its own steps before the
    // stretch: 0x8000 + 50 + 10.
    EXPECT_EQ(plan.address, 0x8000 + test::kWordsBefore + test::kStepsBeforeStretch);
    EXPECT_EQ(plan.directoryAddress, 0xF010);
    // Neither the block comment nor the padding is a statement here: with 5 new words in a stretch
    // of 8, size is 8 but there are 5 statements.
    EXPECT_EQ(plan.statements.size(), size_t(c.newWords));
}

// The controller's step count of the edited program is 15 + old words; the
// others hold 50 and 30.
INSTANTIATE_TEST_SUITE_P(
    Lengths, StretchTable,
    ::testing::Values(
        StretchCase{"LongerByOne", 3, 2, 1, UpdatePlanStatus::Ready, 3, 2, true, 18, 98},
        StretchCase{"LongerWithoutEnd", 3, 2, 0, UpdatePlanStatus::Ready, 3, 2, true, 18, 99},
        StretchCase{"LongerTo120", 120, 100, 1, UpdatePlanStatus::Ready, 120, 100, true, 135, 215},
        StretchCase{"LongerTo121", 121, 100, 1, UpdatePlanStatus::TooManySteps},
        StretchCase{"SameLength", 4, 4, 1, UpdatePlanStatus::Ready, 4, 4, false, 19, 99},
        StretchCase{"ShorterByThree", 5, 8, 1, UpdatePlanStatus::Ready, 8, 8, false, 23, 103},
        StretchCase{"ShorterByThreeWithoutEnd", 5, 8, 0, UpdatePlanStatus::Ready, 8, 8, false, 23, 104},
        StretchCase{"ShorterFrom120", 100, 120, 1, UpdatePlanStatus::Ready, 120, 120, false, 135, 215},
        StretchCase{"ShorterFrom121", 100, 121, 1, UpdatePlanStatus::TooManySteps},
        // The controller's count is shorter than the networks
        // outside the stretch: no old length fits.
        StretchCase{"ControllerShorterThanTheRest", 2, -1, 1, UpdatePlanStatus::Inconsistent}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnlineUpdatePlan, AddressCountsTheProgramsBeforeTheEditedOne) {
    const std::vector<CompiledNetwork> networks = ThreeNetworks(3);
    // The eight programs before position 8 hold 100 + 200 + 300 + 5 * 400 = 2600 words. The edited
    // one has 17, of which 15 lie outside the stretch, so the old length is 2 and the new count
    // 18.
    const ControllerPrograms controller{{100, 200, 300, 400, 400, 400, 400, 400, 17}, 1};
    const OnlineUpdatePlan plan = PlanOnlineUpdate(networks, kChangedRows, controller, 8);
    ASSERT_EQ(plan.status, UpdatePlanStatus::Ready);
    EXPECT_EQ(plan.address, 0x8000 + 2600 + 10);
    // Position 8 is the first in the second directory area, so this address does not follow on
    // from that of position 7.
    EXPECT_EQ(plan.directoryAddress, 0xF400);
    EXPECT_EQ(plan.newStepCount, 18);
    EXPECT_EQ(plan.closeTotal, 2600 + 18);
}

// The controller holds three counts, for positions 0 to 2. Position 3 is one past the end and -1
// lies before the start, so neither may be used to look up a count.
TEST(OnlineUpdatePlan, PositionWithoutStepCountIsRefused) {
    const std::vector<CompiledNetwork> networks = ThreeNetworks(3);
    EXPECT_EQ(PlanOnlineUpdate(networks, kChangedRows, ControllerWithStretch(3), 3).status,
              UpdatePlanStatus::Inconsistent);
    EXPECT_EQ(PlanOnlineUpdate(networks, kChangedRows, ControllerWithStretch(3), -1).status,
              UpdatePlanStatus::Inconsistent);
}

TEST(OnlineUpdatePlan, SendsTheStatementsOfNetworksWhollyInsideTheChangedRows) {
    const std::vector<CompiledNetwork> networks{
        {0, 1, 0, 1, 0, 0, {"LD X0", "OUT Y0"}},
        {2, 3, 2, 6, 0, 0, {"* pump", "P0", "LD X1", ";X1=start", "OUT Y1", "<runs the pump", "FEND"}},
        {4, 4, 7, 8, 0, 0, {"LD X2", "OUT Y2"}},
        {5, 7, 9, 10, 0, 0, {"LD X3", "OUT Y3"}}, // reaches past the changed rows
    };
    // The rows 2 to 6 hold the networks with index 1 and 2 completely, while the one with index 3
    // ends on row 7. Eleven words in the controller less two steps before and two after leave an
    // old length of 7, the same as the new.
    const OnlineUpdatePlan plan = PlanOnlineUpdate(networks, {2, 6}, {{11}, 1}, 0);
    ASSERT_EQ(plan.status, UpdatePlanStatus::Ready);
    std::vector<std::string> texts;
    for (const TextEntry& entry : plan.statements) {
        EXPECT_EQ(entry.kind, TextEntryKind::Statement);
        texts.push_back(entry.text);
    }
    // The rows that begin with "*", ";" and "<" are left out; the label P0 and FEND stay, and the
    // order of the networks is kept.
    EXPECT_EQ(texts, (std::vector<std::string>{"P0", "LD X1", "OUT Y1", "FEND", "LD X2", "OUT Y2"}));
    // An index into the networks, not a row. The network with index 3 starts on row 5, inside the
    // range, and still does not count.
    EXPECT_EQ(plan.lastNetworkInRange, 2);
    EXPECT_EQ(plan.start, 2);
    // The length comes from the steps 2 to 8, not from the number of statements, which is six.
    EXPECT_EQ(plan.size, 7);
}

// A first network of a single step ends before the stretch too: the stretch
// starts after it, not on it (here the changed rows begin with an empty row,
// so no network starts on their first row).
TEST(OnlineUpdatePlan, StretchStartsAfterAOneStepFirstNetwork) {
    // The networks cover step 0 and steps 1 to 3. The controller's 3 words less that first step
    // give the old length 2 against a new length of 3.
    const std::vector<CompiledNetwork> networks{OneWordNetwork(0, 0, 0, 1, "X"),
                                                OneWordNetwork(2, 3, 1, 3, "M")};
    const OnlineUpdatePlan plan = PlanOnlineUpdate(networks, {1, 3}, {{3}, 1}, 0);
    ASSERT_EQ(plan.status, UpdatePlanStatus::Ready);
    EXPECT_EQ(plan.start, 1);
    EXPECT_EQ(plan.address, 0x8001);
    EXPECT_EQ(plan.size, 3);
    EXPECT_EQ(plan.oldSize, 2);
}

// ---- NOP padding of a shorter stretch ---------------------------------------------

// Every step from 0 to the controller's last step belongs to exactly one
// network, in order, and each network holds one one-word statement per step.
void ExpectNetworksTileTheController(const std::vector<CompiledNetwork>& networks, int32_t oldLast) {
    // The step the next network must start on. A gap, an overlap or a network moved twice shows as
    // a firstStep that differs from it.
    int32_t next = 0;
    for (const CompiledNetwork& net : networks) {
        EXPECT_EQ(net.firstStep, next) << "network at row " << net.firstRow;
        int32_t words = 0;
        // Block comment rows take no step, but NOP rows do, so padding that was added to the texts
        // without moving lastStep, or the reverse, fails below.
        for (const std::string& text : net.statementTexts)
            words += text[0] == '*' ? 0 : 1;
        // A network of comments alone ends one step before it starts, which gives 0 words here and
        // leaves next where it was.
        EXPECT_EQ(net.lastStep - net.firstStep + 1, words) << "network at row " << net.firstRow;
        next = net.lastStep + 1;
    }
    EXPECT_EQ(next, oldLast + 1);
}

std::vector<std::string> TailOf(const CompiledNetwork& net, size_t count) {
    // The network must have at least count texts, or the first iterator would lie before the
    // beginning.
    return {net.statementTexts.end() - std::ptrdiff_t(count), net.statementTexts.end()};
}

TEST(PadStretchWithNop, ShorterByKPadsTheChangedNetworkAndMovesTheLaterOnes) {
    constexpr int32_t k = 3;
    std::vector<CompiledNetwork> networks = ThreeNetworks(5);
    // The changed network covers steps 10 to 14 and should end at 17; the later one moves from 15
    // to 19 to 18 to 22. The controller's 10 + 8 + 5 = 23 words make 22 its last step.
    const OnlineUpdatePlan plan = PlanOnlineUpdate(networks, kChangedRows, ControllerWithStretch(5 + k), 1);
    ASSERT_EQ(plan.status, UpdatePlanStatus::Ready);
    // The padding works on the networks in place, so the comparison needs a copy taken before it.
    const std::vector<CompiledNetwork> before = networks;
    PadStretchWithNop(networks, plan);

    EXPECT_EQ(networks[0], before[0]);
    EXPECT_EQ(networks[1].firstStep, before[1].firstStep);
    EXPECT_EQ(networks[1].lastStep, before[1].lastStep + k);
    EXPECT_EQ(TailOf(networks[1], k), (std::vector<std::string>{"NOP", "NOP", "NOP"}));
    EXPECT_EQ(networks[2].firstStep, before[2].firstStep + k);
    EXPECT_EQ(networks[2].lastStep, before[2].lastStep + k);
    EXPECT_EQ(networks[2].statementTexts, before[2].statementTexts);
    ExpectNetworksTileTheController(networks, plan.oldLast);
}

TEST(PadStretchWithNop, LongerOrSameLengthChangesNothing) {
    // Two old words make the stretch longer, with a shrink of -1, and three keep its length, with
    // 0. Both must count as nothing to pad.
    for (int32_t oldWords : {2, 3}) {
        std::vector<CompiledNetwork> networks = ThreeNetworks(3);
        const OnlineUpdatePlan plan =
            PlanOnlineUpdate(networks, kChangedRows, ControllerWithStretch(oldWords), kEditedPosition);
        const std::vector<CompiledNetwork> before = networks;
        PadStretchWithNop(networks, plan);
        EXPECT_EQ(networks, before) << "old words " << oldWords;
    }
}

// Changed rows that lost every network: the NOP rows still go to a network,
// so that the steps after the stretch keep their place in the controller.
struct DeletionCase {
    const char* name;
    std::vector<CompiledNetwork> networks; // after the compile
    RowRange changedRows;
    // The program is the only one in the controller, so this is its whole step count.
    int32_t controllerWords;
    size_t holder;     // the network that takes the NOP rows
    // Rows deleted at the start have no network before them. The following one then takes the NOP
    // rows ahead of its own statements, so that those keep their old steps.
    bool nopRowsFirst; // put before its statements
};

void PrintTo(const DeletionCase& c, std::ostream* os) {
    *os << c.name;
}

class DeletionTable : public ::testing::TestWithParam<DeletionCase> {};

TEST_P(DeletionTable, NopRowsKeepEveryStepCovered) {
    const DeletionCase& c = GetParam();
    std::vector<CompiledNetwork> networks = c.networks;
    const OnlineUpdatePlan plan = PlanOnlineUpdate(networks, c.changedRows, {{c.controllerWords}, 1}, 0);
    ASSERT_EQ(plan.status, UpdatePlanStatus::Ready);
    // Deleting rows never makes the stretch longer, so the edit covers exactly the old words.
    EXPECT_EQ(plan.size, plan.oldSize);
    PadStretchWithNop(networks, plan);
    const std::vector<std::string>& texts = networks[c.holder].statementTexts;
    // The number of words that were deleted, positive in each of these cases.
    const size_t nops = size_t(plan.shrink);
    const std::vector<std::string> held =
        c.nopRowsFirst ? std::vector<std::string>(texts.begin(), texts.begin() + std::ptrdiff_t(nops))
                       : TailOf(networks[c.holder], nops);
    EXPECT_EQ(held, std::vector<std::string>(nops, "NOP"));
    ExpectNetworksTileTheController(networks, plan.oldLast);
}

// Each case lost 5 words. In the middle, steps 0 to 9 and 10 to 14 remain of 20: the first network
// grows to 0 to 14 and the second moves to 15 to 19. At the start, the steps 0 to 4 become 0 to 9.
// The comment network begins at step 10 without a word and ends up holding 10 to 14.
INSTANTIATE_TEST_SUITE_P(
    Deletions, DeletionTable,
    ::testing::Values(DeletionCase{"InTheMiddle",
                                   {OneWordNetwork(0, 1, 0, 10, "X"), OneWordNetwork(4, 5, 10, 5, "Y")},
                                   {2, 3},
                                   20,
                                   0,
                                   false},
                      DeletionCase{"AtTheEnd", {OneWordNetwork(0, 1, 0, 10, "X")}, {2, 3}, 15, 0, false},
                      DeletionCase{"AtTheStart", {OneWordNetwork(2, 3, 0, 5, "Y")}, {0, 1}, 10, 0, true},
                      // A network of comment rows alone has no step: it starts after the
                      // stretch's end and must not move twice.
                      DeletionCase{"LeavingACommentNetwork",
                                   {OneWordNetwork(0, 1, 0, 10, "X"), OneWordNetwork(2, 3, 10, 0, "M"),
                                    OneWordNetwork(4, 5, 10, 5, "Y")},
                                   {2, 3},
                                   20,
                                   1,
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The update's code ------------------------------------------------------------

class UpdateCode : public ::testing::Test {
protected:
    test::ScopedFakeVorbix vorbix;
};

TEST_F(UpdateCode, ShorterStretchEndsInZeroWords) {
    const std::vector<CompiledNetwork> networks = ThreeNetworks(5);
    OnlineUpdatePlan plan =
        PlanOnlineUpdate(networks, kChangedRows, ControllerWithStretch(8), kEditedPosition);
    // Filled with a value other than zero, so the zero words found below must have been written by
    // the encoding.
    plan.code.fill(0xEE);
    int32_t failed = -1;
    ASSERT_EQ(EncodeUpdateCode(plan, failed), EncodeStatus::Encoded);
    for (size_t w = 0; w < 5; ++w)
        EXPECT_EQ((std::pair{plan.code[2 * w], plan.code[2 * w + 1]}),
                  (std::pair<uint8_t, uint8_t>{0x9F, 0x01}));
    // Five words end at byte 10. The check runs to the end of the buffer, past the 16 bytes of the
    // stretch, so nothing of the old content may remain.
    for (size_t i = 10; i < plan.code.size(); ++i)
        ASSERT_EQ(plan.code[i], 0) << "byte " << i;
}

// The buffer goes out for the edit's length only: statements with more code
// than the stretch are refused, not cut short.
TEST_F(UpdateCode, CodeLongerThanTheStretchIsRefused) {
    std::vector<CompiledNetwork> networks = ThreeNetworks(2);
    // The text is added without moving lastStep, so the plan still sees a stretch of 2 words while
    // the statements need 1 + 1 + 5 = 7.
    networks[1].statementTexts.push_back("MOV K10 D0");
    OnlineUpdatePlan plan =
        PlanOnlineUpdate(networks, kChangedRows, ControllerWithStretch(2), kEditedPosition);
    // The plan is ready all the same: its lengths come from the steps, and the mismatch appears
    // only when the code is made.
    ASSERT_EQ(plan.status, UpdatePlanStatus::Ready);
    ASSERT_EQ(plan.size, 2);
    int32_t failed = -1;
    EXPECT_EQ(EncodeUpdateCode(plan, failed), EncodeStatus::Overflow);
    // The two LD statements fill the stretch, so the third, with index 2, is the one that no
    // longer fits.
    EXPECT_EQ(failed, 2);
}

TEST_F(UpdateCode, StatementWithoutCodeIsNamed) {
    std::vector<CompiledNetwork> networks = ThreeNetworks(3);
    // Index 0 holds the block comment, so this is the second statement.
    networks[1].statementTexts[2] = "MOV ?? D0";
    OnlineUpdatePlan plan =
        PlanOnlineUpdate(networks, kChangedRows, ControllerWithStretch(3), kEditedPosition);
    int32_t failed = -1;
    EXPECT_EQ(EncodeUpdateCode(plan, failed), EncodeStatus::Refused);
    // The failed index counts in plan.statements, where the comment row is missing; it would name
    // a different row in the network's texts.
    EXPECT_EQ(plan.statements[size_t(failed)].text, "MOV ?? D0");
}

} // namespace
} // namespace qv
