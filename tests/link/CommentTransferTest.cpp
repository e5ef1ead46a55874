// The comment transfer against the fake controller: comments and aliases
// written and read back, the frames of each family, the comment area's
// size, and every fault of every frame.
#include "link/CommentTransfer.h"
#include "link/ControllerTexts.h"

#include "document/CDeviceCommentStore.h"
#include "link/CommentRecords.h"
#include "link/DataTransferSteps.h"

#include "DataTransferSupport.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using Area = FakeController::Area;
using Comment = std::tuple<int32_t, int32_t, std::string>;

// Flattens the store in table order, then entry order within each table. The comparisons use whole
// vectors, so an expected list must follow that order: X, Y, M, D, T, C, W in the round trip, not
// the order in which the comments were set.
std::vector<Comment> Comments(const CDeviceCommentStore& store) {
    std::vector<Comment> out;
    for (const auto& table : store.Tables())
        for (const CommentEntry& e : table->Entries())
            out.emplace_back(table->classKey, e.number, table->TextOf(e));
    return out;
}

// The first word of the comment area of a document.
uint16_t AreaStart(const ProjectDocument& doc) {
    // The area takes the last commentCapacity words of the program memory, which begins at 0x8000.
    // With 8000 words of program and 300 of comments it starts at 0x8000 + 7700. The result moves
    // with commentCapacity, so set the capacity before calling this.
    return uint16_t(0x8000 + doc.programCapacity - doc.commentCapacity);
}

// Gives M0 the text "m0", M1 "m1" and so on, all different and well under 16 bytes. Each becomes
// one record of ten words, so count * 10 is the room the area needs.
void AddNumberedComments(ProjectDocument& doc, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        doc.GetDeviceComments().SetComment("M" + std::to_string(i), "m" + std::to_string(i));
}

struct RoundTrip {
    Transport transport;
    // True runs the link in its ASCII form, false in RTU.
    bool ascii;
    FamilyModel model;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as RoundTrip. Without it a failing case would show up as raw bytes.
void PrintTo(const RoundTrip& r, std::ostream* out) {
    *out << (r.transport == Transport::Pty ? "pty" : "tcp") << (r.ascii ? " ascii" : " rtu") << " family "
         << r.model.family;
}

class CommentRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

// Double-byte comments, a comment cut at 16 bytes, a W comment only the
// large families keep, and aliases: what is read back is what the
// controller could hold.
TEST_P(CommentRoundTripTest, CommentsAndAliasesComeBackAsWritten) {
    const RoundTrip param = GetParam();
    DataBench bench;
    ASSERT_TRUE(bench.Connect(param.transport, param.ascii, param.model));
    ProjectDocument& doc = *bench.doc;
    // Room for 40 records. The largest case needs 21, so the area never has to grow and no comment
    // is turned away for lack of space.
    doc.commentCapacity = 400;
    CDeviceCommentStore& store = doc.GetDeviceComments();
    const std::string start = "启动按钮";
    // Thirteen characters, which take 26 bytes in the double-byte form. The cut at 16 bytes leaves
    // the first eight, and these are what the expected list holds for D100.
    const std::string longText = "这是一个很长的元件注释文字";
    store.SetComment("X0", start);
    store.SetComment("Y1", "lamp");
    store.SetComment("M8000", "运行");
    store.SetComment("D100", longText);
    store.SetComment("T5", "delay");
    store.SetComment("C20", "count");
    store.SetComment("W12", "word");
    for (int32_t i = 0; i < 12; ++i)
        store.SetComment("D" + std::to_string(200 + i), "d" + std::to_string(i));
    // Aliases travel as records in the same area as the comments. The one with an empty text, 20,
    // is not sent and so does not come back.
    doc.aliases = {{3, "LOOP"}, {10, "结束"}, {20, ""}};

    // The area's size, as the parameter write gives it.
    bench.Fake().SetWord(Area::Data, 0xF082, 400);
    ASSERT_EQ(WriteCommentsToPlc(doc, ControllerTextsOf(doc), bench.Online(), bench.prompt, bench.progress),
              1)
        << bench.Error();
    // Decides both the count expected after the write and whether W12 is in the list expected
    // after the read. The two must agree, as a W comment that is not sent cannot be read back.
    const bool keepsW = param.model.family == 0 || param.model.family == 5;
    // The count covers comments and aliases: seven single comments, twelve from D200 on and two
    // aliases with a text make 21. Where W12 is left out it is 20.
    const uint16_t written = bench.Fake().Word(Area::Data, 0xF081);
    EXPECT_EQ(written, keepsW ? 21 : 20);

    // The project then changes; reading restores the controller's copy.
    store.Clear();
    // Neither this comment nor the alias OLD is in the controller. If the read merged its result
    // into the project instead of replacing what is there, they would still be present in the
    // checks below.
    store.SetComment("X7", "stale");
    doc.aliases = {{99, "OLD"}};
    ASSERT_EQ(ReadCommentsFromPlc(doc, bench.Online(), bench.prompt, bench.progress), 1) << bench.Error();

    std::vector<Comment> expected{{CommentClass::X, 0, start},
                                  {CommentClass::Y, 1, "lamp"},
                                  {CommentClass::M, 8000, "运行"},
                                  {CommentClass::D, 100, "这是一个很长的元"}};
    for (int32_t i = 0; i < 12; ++i)
        expected.emplace_back(CommentClass::D, 200 + i, "d" + std::to_string(i));
    expected.emplace_back(CommentClass::T, 5, "delay");
    expected.emplace_back(CommentClass::C, 20, "count");
    if (keepsW) expected.emplace_back(CommentClass::W, 12, "word");
    EXPECT_EQ(Comments(doc.GetDeviceComments()), expected);
    EXPECT_EQ(doc.aliases, (std::vector<PLabelAlias>{{3, "LOOP"}, {10, "结束"}}));
    // Alias records arrive mixed with the comments but belong in doc.aliases. This makes sure they
    // do not also stay behind as a table in the comment store.
    EXPECT_EQ(doc.GetDeviceComments().FindTable(CommentClass::Aliases), nullptr);
}

// Family 0 runs in all four mixes of transport and form, kMV200 in both forms over the pty, and
// kMV300 only as ASCII over TCP. A family added here also has to be right in keepsW, which names
// the families that take W comments.
INSTANTIATE_TEST_SUITE_P(
    FormsAndTransports, CommentRoundTripTest,
    ::testing::Values(RoundTrip{Transport::Pty, false, kFamily0}, RoundTrip{Transport::Pty, true, kFamily0},
                      RoundTrip{Transport::Tcp, false, kFamily0}, RoundTrip{Transport::Tcp, true, kFamily0},
                      RoundTrip{Transport::Pty, false, kMV200}, RoundTrip{Transport::Pty, true, kMV200},
                      RoundTrip{Transport::Tcp, true, kMV300}));

// 25 comments: 12 + 12 + 1 records a frame on family 0; 5 frames of 5 on a
// VB8, read back there as 4 frames of 6 and one of 1.
TEST(CommentTransferTest, FramesOfEachFamily) {
    {
        DataBench bench;
        ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
        bench.doc->commentCapacity = 300;
        AddNumberedComments(*bench.doc, 25);
        ASSERT_EQ(WriteCommentsToPlc(*bench.doc, ControllerTextsOf(*bench.doc), bench.Online(), bench.prompt,
                                     bench.progress),
                  1);
        const uint16_t a = AreaStart(*bench.doc);
        // Each key is function, address and number of words. The password level and the version
        // are read first, then the records go out as 12 * 10, 12 * 10 and 1 * 10 words, and the
        // count word follows the last record. With enough room in the area, no frame writes its
        // capacity.
        EXPECT_EQ(bench.FrameKeys(), (std::vector<FrameKey>{{0x6B, 0xF0EA, 1},
                                                            {0x03, 0x627A, 1},
                                                            {0x6A, a, 120},
                                                            {0x6A, uint16_t(a + 120), 120},
                                                            {0x6A, uint16_t(a + 240), 10},
                                                            {0x6A, 0xF081, 1}}));
        // The version read on the second frame reaches the user with the first progress update, as
        // text 62770 with the number appended.
        EXPECT_EQ(bench.updates.front(), (ProgressUpdate{-1, -1, 0, 7, Text(62770) + "3.0"}));
    }
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kVB8));
    bench.doc->commentCapacity = 300;
    // The write does not send this word while the area is large enough, but the read below asks
    // for it. It has to match commentCapacity and be at least 250 for the 25 records to be
    // accepted.
    bench.Fake().SetWord(Area::Data, 0xF082, 300);
    AddNumberedComments(*bench.doc, 25);
    ASSERT_EQ(WriteCommentsToPlc(*bench.doc, ControllerTextsOf(*bench.doc), bench.Online(), bench.prompt,
                                 bench.progress),
              1);
    const uint16_t a = AreaStart(*bench.doc);
    std::vector<FrameKey> expected{{0x6B, 0xF0EA, 1}, {0x03, 0x627A, 1}};
    for (uint16_t i = 0; i < 5; ++i)
        expected.emplace_back(0x6A, uint16_t(a + 50 * i), 50);
    expected.emplace_back(0x6A, 0xF081, 1);
    EXPECT_EQ(bench.FrameKeys(), expected);

    // FrameKeys keeps growing over the life of the bench, so the frames of the write are counted
    // here and cut off from the list taken after the read.
    const size_t before = bench.FrameKeys().size();
    ASSERT_EQ(ReadCommentsFromPlc(*bench.doc, bench.Online(), bench.prompt, bench.progress), 1);
    const std::vector<FrameKey> all = bench.FrameKeys();
    const std::vector<FrameKey> reads(all.begin() + long(before), all.end());
    // A read asks for the level, the count and the capacity before any record, since the count
    // decides how many record frames follow. 25 records are 250 words: four frames of 60 and one
    // of 10. Unlike the write, it does not ask for the version.
    expected = {{0x6B, 0xF0EA, 1}, {0x6B, 0xF081, 1}, {0x6B, 0xF082, 1}};
    for (uint16_t i = 0; i < 4; ++i)
        expected.emplace_back(0x6B, uint16_t(a + 60 * i), 60);
    expected.emplace_back(0x6B, uint16_t(a + 240), 10);
    EXPECT_EQ(reads, expected);
    EXPECT_EQ(bench.doc->GetDeviceComments().FindTable(CommentClass::M)->Entries().size(), 25u);
}

// Comments the model has no room for are neither sent nor counted: the
// count word says how many records the area holds.
TEST(CommentTransferTest, CountIsTheRecordsSent) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kQH));
    // Ten records would fit, so the two comments that are left out are dropped for their device
    // and not for lack of room.
    bench.doc->commentCapacity = 100;
    CDeviceCommentStore& store = bench.doc->GetDeviceComments();
    store.SetComment("X0", "in");
    store.SetComment("D600", "beyond D511");
    store.SetComment("W1", "no W");
    ASSERT_EQ(WriteCommentsToPlc(*bench.doc, ControllerTextsOf(*bench.doc), bench.Online(), bench.prompt,
                                 bench.progress),
              1);
    EXPECT_EQ(bench.Fake().Word(Area::Data, 0xF081), 1);
    // The record frame is the first 0x6A frame, as the count is written after it. Ten words mean
    // that a single record was sent, with no blank one standing in for D600 or W1.
    EXPECT_EQ(bench.FramesOf(0x6A).front().Count(), 10);
}

// Records without a text (an area padded with zeros) are passed over: set,
// the all-zero record would take the comment of X0 away.
TEST(CommentTransferTest, EmptyRecordsReadBackAreSkipped) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    ProjectDocument& doc = *bench.doc;
    doc.commentCapacity = 100;
    const uint16_t a = AreaStart(doc);
    // A record is ten words. The first three bytes identify the device, all zero for X0. The text
    // starts in the low byte of the second word and has 16 bytes, up to the high byte of the tenth
    // word; the last byte must be zero.
    bench.Fake().SetWords(Area::Data, a, {0x0000, 0x0061, 0x6263, 0, 0, 0, 0, 0, 0, 0}); // X0 "abc"
    // Claims three records although only the first has a text, so the read has to go through two
    // blank ones and still succeed.
    bench.Fake().SetWord(Area::Data, 0xF081, 3);
    bench.Fake().SetWord(Area::Data, 0xF082, 100);
    ASSERT_EQ(ReadCommentsFromPlc(doc, bench.Online(), bench.prompt, bench.progress), 1) << bench.Error();
    EXPECT_EQ(Comments(doc.GetDeviceComments()), (std::vector<Comment>{{CommentClass::X, 0, "abc"}}));
}

// A count the area cannot hold would read beyond the program memory.
TEST(CommentTransferTest, CountBeyondTheAreaIsRefused) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    // Eleven records need 110 words and the area has 100, one record too many.
    bench.Fake().SetWord(Area::Data, 0xF081, 11);
    bench.Fake().SetWord(Area::Data, 0xF082, 100);
    EXPECT_EQ(ReadCommentsFromPlc(*bench.doc, bench.Online(), bench.prompt, bench.progress), 0);
    EXPECT_EQ(bench.Error(), Text(61539));
    // The level, the count and the capacity. The refusal comes before any record frame is sent.
    EXPECT_EQ(bench.FramesOf(0x6B).size(), 3u);
}

// A count of 0xFFFF with a capacity of 0 is not refused here, unlike the oversized count on family
// 0 above. The read succeeds with no comments, and like any successful read it replaces the
// project's own, so X1 is gone.
TEST(CommentTransferTest, UnwrittenAreaOfASmallControllerReadsAsEmpty) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kMV200));
    bench.doc->GetDeviceComments().SetComment("X1", "gone");
    bench.Fake().SetWord(Area::Data, 0xF081, 0xFFFF);
    bench.Fake().SetWord(Area::Data, 0xF082, 0);
    ASSERT_EQ(ReadCommentsFromPlc(*bench.doc, bench.Online(), bench.prompt, bench.progress), 1);
    EXPECT_TRUE(Comments(bench.doc->GetDeviceComments()).empty());
}

// 30 comments in 200 words: family 0 grows the area to 300 words within the
// 8000-word program memory and tells the user so; a QH refuses.
TEST(CommentTransferTest, SmallAreaGrowsOnFamilyZeroOnly) {
    {
        DataBench bench;
        ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
        // Room for 20 records where 30 are needed. The transfer has to raise the document's
        // capacity as well as the controller's, or the two would place the area at different
        // addresses.
        bench.doc->commentCapacity = 200;
        AddNumberedComments(*bench.doc, 30);
        ASSERT_EQ(WriteCommentsToPlc(*bench.doc, ControllerTextsOf(*bench.doc), bench.Online(), bench.prompt,
                                     bench.progress),
                  1);
        EXPECT_EQ(bench.doc->commentCapacity, 300);
        EXPECT_EQ(bench.Fake().Word(Area::Data, 0xF082), 300);
        // The start of the area as an offset into the program memory: 8000 - 300 = 7700.
        EXPECT_EQ(bench.Fake().Word(Area::Data, 0xF083), 7700);
        // The user is told the capacity it grew to, not the refusal's text.
        EXPECT_EQ(bench.ui.shown, std::vector<std::string>{CommentAreaEnlargedText(300)});
        EXPECT_NE(bench.ui.shown.at(0).find("300"), std::string::npos) << bench.ui.shown[0];
        EXPECT_NE(bench.ui.shown[0], CommentAreaTooSmallText(30));
        // When the area grows, two other 0x6A frames go out ahead of the records, so the first
        // record frame is the third of its kind. It already uses the new start; with the old
        // capacity it would have been 0x8000 + 7800.
        EXPECT_EQ(bench.FramesOf(0x6A)[2].Address(), 0x8000 + 7700);
    }
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kQH));
    bench.doc->commentCapacity = 200;
    AddNumberedComments(*bench.doc, 30);
    EXPECT_EQ(WriteCommentsToPlc(*bench.doc, ControllerTextsOf(*bench.doc), bench.Online(), bench.prompt,
                                 bench.progress),
              0);
    EXPECT_EQ(bench.Error(), CommentAreaTooSmallText(30));
    EXPECT_EQ(bench.doc->commentCapacity, 200);
    // The refusal has to come before the first write, so that neither the controller nor the
    // document's capacity is changed.
    EXPECT_TRUE(bench.FramesOf(0x6A).empty());
}

TEST(CommentTransferTest, LongTextsAreReportedOncePerTransfer) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    bench.doc->commentCapacity = 100;
    // 17 bytes, one more than a record holds, and the next text has 22. Both are cut and the
    // transfer still succeeds, with one message for the two of them.
    bench.doc->GetDeviceComments().SetComment("M1", "seventeen bytes!!");
    bench.doc->GetDeviceComments().SetComment("M2", "also more than sixteen");
    ASSERT_EQ(WriteCommentsToPlc(*bench.doc, ControllerTextsOf(*bench.doc), bench.Online(), bench.prompt,
                                 bench.progress),
              1);
    EXPECT_EQ(bench.ui.shown, (std::vector<std::string>{Text(62820)}));
}

TEST(CommentTransferTest, NotConnectedSendsNothing) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    // Only the flag is cleared after a successful connect, so it is the flag that both directions
    // must check before they use the link.
    bench.Online().connected = false;
    EXPECT_EQ(WriteCommentsToPlc(*bench.doc, ControllerTextsOf(*bench.doc), bench.Online(), bench.prompt,
                                 bench.progress),
              0);
    EXPECT_EQ(bench.Error(), Text(61486));
    EXPECT_EQ(ReadCommentsFromPlc(*bench.doc, bench.Online(), bench.prompt, bench.progress), 0);
    EXPECT_EQ(bench.Error(), Text(61486));
    EXPECT_TRUE(bench.rig.fake->Frames().empty());
}

// A protected controller: the password unlocks it, Cancel ends the
// transfer with the text of its direction.
TEST(CommentTransferTest, PasswordGateComesFirst) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    bench.Fake().SetPassword("12ab34cd", 2);
    bench.doc->commentCapacity = 100;
    bench.doc->GetDeviceComments().SetComment("X1", "in");
    // One Cancel for the write and one for the read. Each transfer asks once and gives up on the
    // first Cancel, leaving 62729 for the write and 62730 for the read.
    bench.prompt.answers = {std::nullopt, std::nullopt};
    EXPECT_EQ(WriteCommentsToPlc(*bench.doc, ControllerTextsOf(*bench.doc), bench.Online(), bench.prompt,
                                 bench.progress),
              0);
    EXPECT_EQ(bench.Error(), Text(62729));
    EXPECT_EQ(ReadCommentsFromPlc(*bench.doc, bench.Online(), bench.prompt, bench.progress), 0);
    EXPECT_EQ(bench.Error(), Text(62730));
    EXPECT_TRUE(bench.FramesOf(0x6A).empty());

    // The password was set in lower case and is answered in upper case, so letter case must not
    // matter.
    bench.prompt.answers = {"12AB34CD"};
    EXPECT_EQ(WriteCommentsToPlc(*bench.doc, ControllerTextsOf(*bench.doc), bench.Online(), bench.prompt,
                                 bench.progress),
              1);
    EXPECT_TRUE(bench.Fake().Unlocked());
}

// A fault on one frame and the text it leaves.
struct FaultCase {
    uint8_t function;
    // Counted from zero among the frames of the same function only. In a read, 0x6B number 0 is
    // the level, 1 the count, 2 the capacity and 3 the first record frame.
    size_t occurrence;
    Fault fault;
    int32_t text;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << "function " << int(c.function) << " #" << c.occurrence << " fault " << int(c.fault);
}

// Each frame of a transfer fails with each fault of the line and of the
// controller; a read also with a reply short of its data.
std::vector<FaultCase> FaultsOn(uint8_t function, size_t occurrence, int32_t refusedText) {
    // Faults of the line leave the same text whichever frame they hit, and a truncated reply ends
    // like a missing one, with 61459. Only an exception, a wrong function or short data leaves the
    // text that belongs to the frame.
    std::vector<FaultCase> cases = {{function, occurrence, Fault::NoReply, 61459},
                                    {function, occurrence, Fault::BadCrc, 61488},
                                    {function, occurrence, Fault::Truncated, 61459},
                                    {function, occurrence, Fault::Vanish, 61489},
                                    {function, occurrence, Fault::Exception, refusedText},
                                    {function, occurrence, Fault::WrongFunction, refusedText}};
    // Only the replies to these two functions carry data that could be short. A read frame
    // therefore has seven cases and a 0x6A write six.
    if (function == 0x03 || function == 0x6B)
        cases.push_back({function, occurrence, Fault::ShortData, refusedText});
    return cases;
}

// Keeps the order of the lists. The write suite gets 7 + 7 + 6 + 6 = 26 cases and the read suite 4
// * 7 = 28.
std::vector<FaultCase> Join(std::initializer_list<std::vector<FaultCase>> lists) {
    std::vector<FaultCase> all;
    for (const auto& list : lists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

// The password level read leaves 62722 whatever failed.
std::vector<FaultCase> LevelReadFaults() {
    // FaultsOn supplies the list of faults, and the loop then replaces the texts of the line
    // faults too, so that even a missing reply is expected to leave 62722.
    std::vector<FaultCase> cases = FaultsOn(0x6B, 0, 62722);
    for (FaultCase& c : cases)
        c.text = 62722;
    return cases;
}

class CommentWriteFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CommentWriteFaultTest, FailsWithTheTextOfTheFrame) {
    const FaultCase c = GetParam();
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    bench.doc->commentCapacity = 100;
    // A single comment keeps the transfer at one record frame, which makes 0x6A number 0 the
    // record and number 1 the count. With more than 12 comments, number 1 would be a second record
    // frame and the count would go untested.
    bench.doc->GetDeviceComments().SetComment("X1", "in");
    bench.Fake().FailFunction(c.function, c.occurrence, c.fault);
    // Set beforehand so that the last check shows the failed transfer cleared it, whichever frame
    // failed.
    bench.Online().inStep = true;
    EXPECT_EQ(WriteCommentsToPlc(*bench.doc, ControllerTextsOf(*bench.doc), bench.Online(), bench.prompt,
                                 bench.progress),
              0);
    EXPECT_EQ(bench.Error(), Text(c.text));
    EXPECT_FALSE(bench.Online().inStep);
}

// Frames: level, version, the one record frame, the count.
INSTANTIATE_TEST_SUITE_P(EachFrame, CommentWriteFaultTest,
                         ::testing::ValuesIn(Join({LevelReadFaults(), FaultsOn(0x03, 0, 61489),
                                                   FaultsOn(0x6A, 0, 61534), FaultsOn(0x6A, 1, 61534)})));

class CommentReadFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CommentReadFaultTest, FailsWithTheTextOfTheFrameAndKeepsTheProject) {
    const FaultCase c = GetParam();
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    ProjectDocument& doc = *bench.doc;
    doc.commentCapacity = 100;
    bench.Fake().SetWords(Area::Data, AreaStart(doc), {0x0000, 0x0161, 0, 0, 0, 0, 0, 0, 0, 0}); // X1 "a"
    // One record means one record frame, the fourth 0x6B frame, which the last group of cases
    // relies on.
    bench.Fake().SetWord(Area::Data, 0xF081, 1);
    bench.Fake().SetWord(Area::Data, 0xF082, 100);
    // The project holds a comment and an alias that the controller lacks. Both must survive a
    // failure on any frame, the last one included, so the read may replace them only once
    // everything has arrived.
    doc.GetDeviceComments().SetComment("Y2", "kept");
    doc.aliases = {{1, "KEPT"}};
    bench.Fake().FailFunction(c.function, c.occurrence, c.fault);
    EXPECT_EQ(ReadCommentsFromPlc(doc, bench.Online(), bench.prompt, bench.progress), 0);
    EXPECT_EQ(bench.Error(), Text(c.text));
    EXPECT_EQ(Comments(doc.GetDeviceComments()), (std::vector<Comment>{{CommentClass::Y, 2, "kept"}}));
    EXPECT_EQ(doc.aliases, (std::vector<PLabelAlias>{{1, "KEPT"}}));
}

// Frames: level, count, capacity, the one record frame.
INSTANTIATE_TEST_SUITE_P(EachFrame, CommentReadFaultTest,
                         ::testing::ValuesIn(Join({LevelReadFaults(), FaultsOn(0x6B, 1, 61539),
                                                   FaultsOn(0x6B, 2, 61539), FaultsOn(0x6B, 3, 61539)})));

TEST(CommentTransferTest, RecordNotEndingInZeroFailsTheRead) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    bench.doc->commentCapacity = 100;
    // The X1 record of the fault test, except that its last byte is 1 where a zero must end the
    // text. Every frame arrives intact, so it is the check of the record itself that fails, with
    // the same text as a refused record frame.
    bench.Fake().SetWords(Area::Data, AreaStart(*bench.doc), {0x0000, 0x0161, 0, 0, 0, 0, 0, 0, 0, 0x0001});
    bench.Fake().SetWord(Area::Data, 0xF081, 1);
    bench.Fake().SetWord(Area::Data, 0xF082, 100);
    EXPECT_EQ(ReadCommentsFromPlc(*bench.doc, bench.Online(), bench.prompt, bench.progress), 0);
    EXPECT_EQ(bench.Error(), Text(61539));
}

} // namespace
} // namespace qv::test
