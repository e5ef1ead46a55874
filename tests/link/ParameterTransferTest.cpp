// The parameter transfer against the fake controller: the parameter set
// written and read back, the frames and station commands of each family,
// the QH's raw transfer open, and every fault of every frame.
#include "link/ParameterTransfer.h"
#include "link/ControllerTexts.h"
#include "link/DataTransferSteps.h"

#include "document/CDeviceCommentStore.h"
#include "document/ModuleAddresses.h"
#include "link/ParameterWords.h"
#include "link/ProgramReadTransfer.h"
#include "link/ProgramWriteTransfer.h"
#include "platform/ByteString.h"

#include "DataTransferSupport.h"
#include "TestProjects.h"

#include <gtest/gtest.h>

#include <chrono>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using Area = FakeController::Area;
using Clock = std::chrono::steady_clock;

// The test parameter set, with a comment capacity and I/O ends of its own.
void FillParameters(ProjectDocument& doc) {
    // The shared set goes in first, so the three values below hold whatever it puts there.
    FillTestParameters(doc);
    doc.commentCapacity = 500;
    doc.inputEnd = 40;
    doc.outputEnd = 32;
}

// What a read replaces, to compare a document before and after.
struct ParameterFields {
    int32_t commentCapacity;
    std::vector<std::string> latchRanges;
    std::vector<ExpansionModule> modules;
    ControllerParameters parameters;
    int32_t inputEnd, outputEnd;

    // Copies the values, so later changes to the document do not reach the snapshot.
    explicit ParameterFields(const ProjectDocument& d)
        : commentCapacity(d.commentCapacity), latchRanges(d.latchRanges), modules(d.modules),
          parameters(d.parameters), inputEnd(d.inputEnd), outputEnd(d.outputEnd) {}
    // Compares every member, so a field added to this struct joins all the comparisons, provided
    // the constructor copies it from the document as well.
    bool operator==(const ParameterFields&) const = default;
};

// Overwrites all the fields that ParameterFields compares, for example the comment capacity of 500
// with 1. A read that left one of them untouched could then not pass for a good one.
void Scramble(ProjectDocument& doc) {
    doc.commentCapacity = 1;
    doc.latchRanges = {"1"};
    doc.modules.clear();
    doc.parameters = ControllerParameters{};
    doc.inputEnd = doc.outputEnd = 0;
}

// Cuts the QH's waiting step to 1 ms. The default step makes five waits last at least 1500 ms,
// which QhOpenWaitsBeforeItsReply measures on purpose with a plain request.
ParameterWriteRequest FastRequest() {
    ParameterWriteRequest request;
    request.qhOpenStep = std::chrono::milliseconds(1);
    return request;
}

// One way to reach one controller. The version matters as well as the family: from 17 on, family 0
// also stores the I/O ends.
struct ParameterTransferRoundTrip {
    Transport transport;
    bool ascii;
    FamilyModel model;
    uint16_t version;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter when a case fails.
void PrintTo(const ParameterTransferRoundTrip& r, std::ostream* out) {
    *out << (r.transport == Transport::Pty ? "pty" : "tcp") << (r.ascii ? " ascii" : " rtu") << " family "
         << r.model.family << " version " << r.version;
}

class ParameterRoundTripTest : public ::testing::TestWithParam<ParameterTransferRoundTrip> {};

TEST_P(ParameterRoundTripTest, ParametersComeBackAsWritten) {
    const ParameterTransferRoundTrip param = GetParam();
    DataBench bench;
    ASSERT_TRUE(bench.Connect(param.transport, param.ascii, param.model, param.version));
    ProjectDocument& doc = *bench.doc;
    FillParameters(doc);
    // Taken before the write, so the final comparison is with what the project held and not with
    // anything the write itself may have changed.
    const ParameterFields written(doc);

    // Set beforehand because a good write must leave it alone; ParameterWriteFaultTest shows that
    // a failed one clears it.
    bench.Online().inStep = true;
    ASSERT_EQ(WriteParametersToPlc(doc, bench.Online(), FastRequest(), bench.prompt, bench.progress), 1)
        << bench.Error();
    EXPECT_TRUE(bench.Online().inStep);
    // The program memory is shared out in two words: the comment capacity of 500 here, and what
    // remains of the program capacity in the next one.
    EXPECT_EQ(bench.Fake().Word(Area::Data, 0xF082), 500);
    EXPECT_EQ(bench.Fake().Word(Area::Data, 0xF083), doc.programCapacity - 500);
    if (param.model.family >= 2) {
        // The masked transfer stays open for the program write.
        EXPECT_NE(doc.transferMask, 0);
        // The document and the controller must hold the same mask, since the program write goes on
        // with it instead of opening a transfer of its own.
        EXPECT_EQ(doc.transferMask, bench.Fake().TransferMask());
    }

    // The controller is now the only source of the old values, so the comparison below shows that
    // they all travelled both ways.
    Scramble(doc);
    ASSERT_EQ(ReadParametersFromPlc(doc, bench.Online(), bench.prompt, bench.progress), 1) << bench.Error();
    EXPECT_EQ(ParameterFields(doc), written);
}

INSTANTIATE_TEST_SUITE_P(FormsAndTransports, ParameterRoundTripTest,
                         ::testing::Values(ParameterTransferRoundTrip{Transport::Pty, false, kFamily0, 17},
                                           ParameterTransferRoundTrip{Transport::Pty, true, kFamily0, 17},
                                           ParameterTransferRoundTrip{Transport::Tcp, false, kFamily0, 17},
                                           ParameterTransferRoundTrip{Transport::Tcp, true, kFamily0, 17},
                                           ParameterTransferRoundTrip{Transport::Pty, false, kQH, 14},
                                           ParameterTransferRoundTrip{Transport::Pty, true, kQH, 14},
                                           ParameterTransferRoundTrip{Transport::Pty, false, kVB8, 5},
                                           ParameterTransferRoundTrip{Transport::Pty, false, kMV200, 30},
                                           ParameterTransferRoundTrip{Transport::Pty, true, kMV200, 30},
                                           ParameterTransferRoundTrip{Transport::Tcp, false, kMV300, 30},
                                           ParameterTransferRoundTrip{Transport::Tcp, true, kMV300, 30}));

// Family 0: five data and register writes, the version, and the I/O ends
// only from version 17 on.
TEST(ParameterTransferTest, FamilyZeroFrames) {
    // The two sides of the limit: 16 ends with the version read, 17 adds one more frame.
    for (uint16_t version : {16, 17}) {
        DataBench bench;
        ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0, version));
        FillParameters(*bench.doc);
        ASSERT_EQ(
            WriteParametersToPlc(*bench.doc, bench.Online(), FastRequest(), bench.prompt, bench.progress), 1);
        // Each key is a function, an address and a count, in the order sent. The version is read
        // at 0x627A before the I/O ends because its value decides whether they are written at all.
        std::vector<FrameKey> expected{{0x6B, 0xF0EA, 1},  {0x6A, 0xF082, 1}, {0x6A, 0xF083, 1},
                                       {0x6A, 0xF084, 10}, {0x6A, 0xF0B0, 3}, {0x10, 0x6378, 24},
                                       {0x03, 0x627A, 1}};
        if (version == 17) expected.emplace_back(0x10, 0x62E6, 3);
        EXPECT_EQ(bench.FrameKeys(), expected) << version;
        // Index 3 is the fourth 0x6A frame, the one of three words to 0xF0B0.
        const std::vector<uint8_t> modules = bench.FramesOf(0x6A)[3].bytes;
        // Cuts off the seven bytes before the data and the two CRC bytes after it. The six that
        // remain are three words: the module count 3, then one byte for each module (5, 30, 40),
        // high byte first, with a zero to fill the last word.
        EXPECT_EQ(std::vector<uint8_t>(modules.begin() + 7, modules.end() - 2),
                  (std::vector<uint8_t>{0, 3, 5, 30, 40, 0}));
        // The first update sets the range to 5 and the position to 0; after it come the positions
        // 1 to 5, with -1 for the range left as it is. Both versions expect this same list, so the
        // extra frame for the I/O ends moves no progress.
        std::vector<ProgressUpdate> expectedProgress{{5, 0, 61549, -1, ""}};
        for (int32_t p = 1; p <= 5; ++p)
            expectedProgress.push_back({-1, p, 0, -1, ""});
        EXPECT_EQ(bench.updates, expectedProgress);
    }
}

// The station numbers: one per port on new enough firmware (four on the
// MV300), else the single one, whose reply is checked; the link then talks
// to the new number.
TEST(ParameterTransferTest, StationCommandsByFirmware) {
    // The cases sit on both sides of each limit. The MV200 takes a command per port at firmware
    // 1401 and a single one at 1400, the VB8 at 1501 and 1500. The MV300 keeps firmware 1302 in
    // both of its cases and changes with the version, 12 against 11. The QH gets the single
    // command even at firmware 5000.
    struct Case {
        FamilyModel model;
        uint16_t version, firmware;
        std::vector<uint16_t> commands; // bytes 2-3 of each 0x6C frame
    } cases[] = {
        {kMV200, 30, 1401, {0xFF01, 0xFF05, 0xFF06}},         {kMV200, 30, 1400, {0xFF01}},
        {kVB8, 30, 1501, {0xFF01, 0xFF05, 0xFF06}},           {kVB8, 30, 1500, {0xFF01}},
        {kMV300, 12, 1302, {0xFF01, 0xFF05, 0xFF06, 0xFF07}}, {kMV300, 11, 1302, {0xFF01}},
        {{4, 4196}, 30, 1001, {0xFF01, 0xFF05, 0xFF06}},      {kQH, 30, 5000, {0xFF01}},
    };
    for (const Case& c : cases) {
        DataBench bench;
        ASSERT_TRUE(bench.Connect(Transport::Pty, false, c.model, c.version, c.firmware));
        ParameterWriteRequest request = FastRequest();
        request.modelCode = c.model.code;
        // The single number is 9 and the port numbers are 5 to 8. With no value in common, the
        // station seen afterwards tells which way was taken.
        request.stations = {9, {5, 6, 7, 8}, 1};
        ASSERT_EQ(WriteParametersToPlc(*bench.doc, bench.Online(), request, bench.prompt, bench.progress), 1)
            << c.model.code << " " << bench.Error();
        std::vector<uint16_t> commands;
        for (const FakeController::Frame& f : bench.FramesOf(0x6C))
            commands.push_back(f.Address());
        EXPECT_EQ(commands, c.commands) << c.model.code << " firmware " << c.firmware;
        // With a command per port, the link follows the first port's number, 5; otherwise it
        // follows the single number, 9.
        const uint8_t station = c.commands.size() == 1 ? 9 : 5;
        EXPECT_EQ(bench.Online().station, station);
        EXPECT_EQ(bench.Fake().Station(), station);
        // In a 0x6C frame the address field names the port and the count field carries the station
        // number.
        EXPECT_EQ(bench.FramesOf(0x6C)[0].Count(), station);
        // The first byte of an RTU frame is the station it is meant for, so the last frame shows
        // that the rest of the write went to the new number.
        EXPECT_EQ(bench.rig.fake->Frames().back().bytes[0], station);
    }
}

// The QH opens the transfer with a raw frame and waits five steps before it
// reads the reply, moving the progress on; the whole wait holds the line.
TEST(ParameterTransferTest, QhOpenWaitsBeforeItsReply) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kQH, 14));
    const auto start = Clock::now();
    // A plain request instead of FastRequest, so the real waiting time is measured.
    ASSERT_EQ(WriteParametersToPlc(*bench.doc, bench.Online(), ParameterWriteRequest{}, bench.prompt,
                                   bench.progress),
              1)
        << bench.Error();
    // Five steps in at least 1500 ms, which works out at 300 ms a step.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1500));
    // Updates with position 0 or -1 start the range or leave the position alone, so they are
    // filtered out. Family 0 counts to 5; the five waiting steps bring the QH to 10, without a gap
    // or a repeat.
    std::vector<int32_t> positions;
    for (const ProgressUpdate& u : bench.updates)
        if (u.position > 0) positions.push_back(u.position);
    EXPECT_EQ(positions, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(bench.updates.front().rangeUpper, 10);
    EXPECT_EQ(bench.doc->transferMask, bench.Fake().TransferMask());
}

// On families 2-5 the program write continues the transfer the parameter
// write opened, with its mask: the code words arrive whole and read back.
TEST(ParameterTransferTest, ProgramWriteContinuesTheOpenedTransfer) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kMV200, 30));
    ProjectDocument& doc = *bench.doc;
    AddTestProgram(doc, ProgramKind::IL, "MAIN", {"LD X000", "OUT Y000", "END"});
    // Taken before the transfer, because the read at the end replaces the programs of this same
    // document.
    const std::vector<std::string> written = StepTexts(doc.programs[0].program->m_steps);
    ASSERT_EQ(WriteParametersToPlc(doc, bench.Online(), FastRequest(), bench.prompt, bench.progress), 1)
        << bench.Error();
    // A mask other than zero marks the transfer as still open; the program write below depends on
    // it.
    ASSERT_NE(doc.transferMask, 0);
    ProgramWriteOptions options;
    options.projectPassword.readAllowed = 1;
    ASSERT_EQ(WriteProgramToPlc(doc, bench.Online(), options, bench.prompt, bench.progress), 1)
        << bench.Error();
    // One open frame for both writes together: the program write took up the transfer and sent no
    // second 0x67.
    EXPECT_EQ(bench.FramesOf(0x67).size(), 1u);

    ASSERT_EQ(ReadProgramsFromPlc(doc, bench.Online(), bench.prompt, bench.progress), 1) << bench.Error();
    ASSERT_EQ(doc.programs.size(), 1u);
    EXPECT_EQ(StepTexts(doc.programs[0].program->m_steps), written);
}

// A cancel says that the write was cancelled and what the controller took
// before it; on families 2-5, once the open frame was taken, that the
// controller may hold no program (the program write was to follow).
TEST(ParameterTransferTest, ACancelSaysWhatTheControllerTook) {
    // The expected texts are put together from the numbered messages, so the test checks which
    // parts are named and in what order, not their wording.
    const std::string cancelled = Text(64530) + "\n";
    const std::string noProgram = Text(64533);
    // Joins the names of the written parts with the separator text and puts the list into the
    // message. {64534, 64535} gives the first name, the separator and the second name; a single
    // part gets no separator.
    const auto written = [](std::vector<int32_t> parts) {
        std::string list;
        for (int32_t part : parts)
            list += (list.empty() ? "" : Text(65041)) + Text(part);
        return Format(Text(64531).c_str(), list.c_str());
    };
    // The text depends on how far the write got. In family 0 the first 0x6A frame is the comment
    // capacity, so a cancel on its arrival still counts that part as written and stops before the
    // next one. On the MV200 the station number has gone out by then too, and the open frame adds
    // the warning about the program.
    struct Case {
        const char* what;
        FamilyModel family;
        int function; // the cancel comes as its first frame arrives; -1: before the start
        std::string text;
    } cases[] = {
        {"before the start", kFamily0, -1, cancelled + Text(64532)},
        {"family 0, after the comment capacity", kFamily0, 0x6A, cancelled + written({64535})},
        {"after the open frame", kMV200, 0x67, cancelled + noProgram},
        {"after the station number and the comment capacity", kMV200, 0x6A,
         cancelled + written({64534, 64535}) + "\n" + noProgram},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataBench bench;
        ASSERT_TRUE(bench.Connect(Transport::Pty, false, c.family, 30));
        if (c.function < 0) bench.progress.RequestCancel();
        // Runs as the controller receives a frame, while the write is still waiting for its reply.
        // The frame in hand is completed, and the cancel takes effect after it.
        bench.Fake().SetArrival([&](const FakeController::Frame& frame) {
            if (frame.Function() == c.function) bench.progress.RequestCancel();
        });
        EXPECT_EQ(
            WriteParametersToPlc(*bench.doc, bench.Online(), FastRequest(), bench.prompt, bench.progress), 0);
        // The handler holds the case and the bench by reference, so it is taken away before either
        // goes out of scope.
        bench.Fake().SetArrival(nullptr);
        EXPECT_EQ(bench.Error(), c.text);
    }
}

TEST(ParameterTransferTest, MoreThanSixtyModulesAreRefusedAndKept) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0, 17));
    // One more than the limit. The document must keep all 61 entries, so a refusal may not shorten
    // the user's list.
    bench.doc->modules.assign(61, ExpansionModule{});
    EXPECT_EQ(WriteParametersToPlc(*bench.doc, bench.Online(), FastRequest(), bench.prompt, bench.progress),
              0);
    EXPECT_EQ(bench.Error(), Text(61537));
    EXPECT_EQ(bench.doc->modules.size(), 61u);
    // 61537 is also the text for a frame the controller refuses, so the empty frame list is what
    // shows that the count was checked before anything was sent.
    EXPECT_TRUE(bench.rig.fake->Frames().empty());

    // The limit itself is allowed, and the first word at 0xF0B0 then holds the count.
    bench.doc->modules.resize(60);
    EXPECT_EQ(WriteParametersToPlc(*bench.doc, bench.Online(), FastRequest(), bench.prompt, bench.progress),
              1);
    EXPECT_EQ(bench.Fake().Word(Area::Data, 0xF0B0), 60);
}

// With the comments to be written, families 2-5 make the capacity hold
// their records when the program memory has room.
TEST(ParameterTransferTest, CommentCapacityGrowsForTheComments) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kMV200, 30));
    ProjectDocument& doc = *bench.doc;
    // Too small on purpose: 20 device comments and one alias make 21 records, and the capacity
    // comes out at 210, ten for each record.
    doc.commentCapacity = 100;
    for (int32_t i = 0; i < 20; ++i)
        doc.GetDeviceComments().SetComment("D" + std::to_string(i), "d");
    doc.aliases = {{1, "A"}};
    ParameterWriteRequest request = FastRequest();
    request.writeComments = true;
    // The request keeps only a pointer to these texts, so they must live until the write has
    // returned.
    const ControllerTexts comments = ControllerTextsOf(doc);
    request.comments = &comments;
    ASSERT_EQ(WriteParametersToPlc(doc, bench.Online(), request, bench.prompt, bench.progress), 1);
    EXPECT_EQ(doc.commentCapacity, 210);
    EXPECT_EQ(bench.Fake().Word(Area::Data, 0xF082), 210);
    // The user is told what was done, never the refusal's text.
    EXPECT_EQ(bench.ui.shown, std::vector<std::string>{CommentAreaEnlargedText(210)});
    EXPECT_NE(bench.ui.shown.at(0).find("210"), std::string::npos) << bench.ui.shown[0];
    EXPECT_NE(bench.ui.shown[0], CommentAreaTooSmallText(21));
    // The alias counted towards the 21 records, yet the project's own comment store must not gain
    // an alias table from the write.
    EXPECT_EQ(doc.GetDeviceComments().FindTable(CommentClass::Aliases), nullptr);
}

TEST(ParameterTransferTest, EnteredPasswordIsKept) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0, 17));
    bench.Fake().SetPassword("0a1b2c3d", 3);
    bench.prompt.answers = {"0a1b2c3d"};
    // Filled in by the write when the user is asked, so that the caller can go on using the
    // password and its level.
    EnteredPlcPassword entered;
    ASSERT_EQ(WriteParametersToPlc(*bench.doc, bench.Online(), FastRequest(), bench.prompt, bench.progress,
                                   &entered),
              1);
    EXPECT_TRUE(entered.entered);
    EXPECT_EQ(entered.password, "0a1b2c3d");
    EXPECT_EQ(entered.levelRemainder, 3);

    // An empty optional stands for a prompt closed without a password.
    bench.prompt.answers = {std::nullopt};
    // The write has unlocked the document already. Without this reset the read would have no need
    // to ask, and the refused prompt would not be tested.
    bench.doc->passwordUnlocked = 0;
    EXPECT_EQ(ReadParametersFromPlc(*bench.doc, bench.Online(), bench.prompt, bench.progress), 0);
    EXPECT_EQ(bench.Error(), Text(62730));
}

TEST(ParameterTransferTest, NotConnectedSendsNothing) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    // The fake controller is still there and could answer; the flag alone must stop both
    // transfers, with the same text, before the first frame.
    bench.Online().connected = false;
    EXPECT_EQ(WriteParametersToPlc(*bench.doc, bench.Online(), FastRequest(), bench.prompt, bench.progress),
              0);
    EXPECT_EQ(bench.Error(), Text(61486));
    EXPECT_EQ(ReadParametersFromPlc(*bench.doc, bench.Online(), bench.prompt, bench.progress), 0);
    EXPECT_EQ(bench.Error(), Text(61486));
    EXPECT_TRUE(bench.rig.fake->Frames().empty());
}

// No analogue module but the controller reports an A/D or D/A setting
// error: the chain and counters are cleared, the rest is read.
TEST(ParameterTransferTest, AnalogSettingErrorClearsTheChain) {
    // Either coil is enough on its own to bring the message and the clearing.
    for (uint16_t coil : {0x1001, 0x1002}) {
        DataBench bench;
        ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0, 17));
        ProjectDocument& doc = *bench.doc;
        // One module of type 5: the count is in the first word and the type in the high byte of
        // the second.
        bench.Fake().SetWords(Area::Data, 0xF0B0, {0x0001, 0x0500});
        // The first four words are the analogue counters and the fifth is the A/D setting word.
        // The counters are not zero here, so finding them cleared below shows that the
        // controller's values were left out.
        bench.Fake().SetWords(Area::Register, 0x6378, {1, 2, 3, 4, 0x55});
        bench.Fake().SetWord(Area::Data, 0xF084, 321);
        bench.Fake().SetWord(Area::Coil, coil, 1);
        // Gives the document modules of its own, so the empty chain below has to come from the
        // read.
        FillParameters(doc);
        ASSERT_EQ(ReadParametersFromPlc(doc, bench.Online(), bench.prompt, bench.progress), 1);
        EXPECT_EQ(bench.ui.shown, (std::vector<std::string>{Text(62721)}));
        EXPECT_TRUE(doc.modules.empty());
        EXPECT_EQ(doc.parameters.counters, AnalogueCounters{});
        // The setting word comes from the same block as the cleared counters but is kept, and so
        // is the latch value 321.
        EXPECT_EQ(doc.parameters.adSettingWord, 0x55);
        EXPECT_EQ(doc.latchRanges[0], "321");
    }
}

// Older controllers keep no I/O ends: they follow from the module chain, or
// from the base unit without one.
TEST(ParameterTransferTest, OldControllersTakeTheEndsFromTheChain) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0, 16));
    ProjectDocument& doc = *bench.doc;
    bench.Fake().SetWords(Area::Data, 0xF0B0, {0x0001, 0x0500});
    ASSERT_EQ(ReadParametersFromPlc(doc, bench.Online(), bench.prompt, bench.progress), 1) << bench.Error();
    ASSERT_EQ(doc.modules.size(), 1u);
    // With a single module in the chain, its ends are the ends of the whole system.
    EXPECT_EQ(doc.inputEnd, doc.modules[0].xEnd);
    EXPECT_EQ(doc.outputEnd, doc.modules[0].yEnd);
    // Strictly greater than the base unit's end, so the module's inputs were really added to it.
    EXPECT_GT(doc.inputEnd, doc.baseUnit.xEnd);
    EXPECT_EQ(bench.FramesOf(0x03).size(), 2u); // analogue block and version, no ends

    // Only the count is set to zero. The type word from before stays in the controller's memory,
    // and the read must not take a module from it.
    bench.Fake().SetWords(Area::Data, 0xF0B0, {0x0000});
    ASSERT_EQ(ReadParametersFromPlc(doc, bench.Online(), bench.prompt, bench.progress), 1);
    EXPECT_EQ(doc.inputEnd, doc.baseUnit.xEnd);
    EXPECT_EQ(doc.outputEnd, doc.baseUnit.yEnd);
}

TEST(ParameterTransferTest, ModuleCountAboveSixtyReadBackIsRefused) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0, 17));
    FillParameters(*bench.doc);
    // The comment capacity is read before the module count, so an unchanged document shows that
    // values are held back until the read can no longer fail.
    const ParameterFields before(*bench.doc);
    bench.Fake().SetWord(Area::Data, 0xF0B0, 61);
    EXPECT_EQ(ReadParametersFromPlc(*bench.doc, bench.Online(), bench.prompt, bench.progress), 0);
    EXPECT_EQ(bench.Error(), Text(61541));
    EXPECT_EQ(ParameterFields(*bench.doc), before);
}

// Picks one frame of a transfer and the way it fails. The occurrence counts the frames of one
// function from 0, so 0x6A with 3 in family 0 is the module frame, after the comment capacity, the
// program share and the latch ranges.
struct ParameterTransferFaultCase {
    FamilyModel model;
    uint8_t function;
    size_t occurrence;
    Fault fault;
    int32_t text;
};

void PrintTo(const ParameterTransferFaultCase& c, std::ostream* out) {
    *out << "family " << c.model.family << " function " << int(c.function) << " #" << c.occurrence
         << " fault " << int(c.fault);
}

// Makes six cases for one frame. The first four faults are reported with the link's own texts
// whichever frame they hit, a missing and a truncated reply sharing 61459. The last two are
// answers that arrive but refuse the request, so they carry the text of that frame, such as 61526
// for a station command.
std::vector<ParameterTransferFaultCase> ParameterTransferFaultsOn(FamilyModel model, uint8_t function,
                                                                  size_t occurrence, int32_t refusedText) {
    std::vector<ParameterTransferFaultCase> cases;
    // The first element names its type; the remaining ones are plain braces and take theirs from
    // it.
    for (auto [fault, text] : {std::pair{Fault::NoReply, 61459},
                               {Fault::BadCrc, 61488},
                               {Fault::Truncated, 61459},
                               {Fault::Vanish, 61489},
                               {Fault::Exception, refusedText},
                               {Fault::WrongFunction, refusedText}})
        cases.push_back({model, function, occurrence, fault, text});
    return cases;
}

// Flattens the lists into one, in the order given, because ValuesIn takes a single container.
std::vector<ParameterTransferFaultCase>
ParameterTransferJoin(std::initializer_list<std::vector<ParameterTransferFaultCase>> lists) {
    std::vector<ParameterTransferFaultCase> all;
    for (const auto& list : lists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

class ParameterWriteFaultTest : public ::testing::TestWithParam<ParameterTransferFaultCase> {};

TEST_P(ParameterWriteFaultTest, FailsWithTheTextOfTheFrame) {
    const ParameterTransferFaultCase c = GetParam();
    DataBench bench;
    // Version 17 and firmware 1401 are high enough for every frame in the list to be sent: the
    // second 0x10 frame of family 0 needs the version, and the MV200's station commands per port
    // need the firmware.
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, c.model, 17, 1401));
    FillParameters(*bench.doc);
    bench.Fake().FailFunction(c.function, c.occurrence, c.fault);
    ParameterWriteRequest request = FastRequest();
    request.modelCode = c.model.code;
    bench.Online().inStep = true;
    EXPECT_EQ(WriteParametersToPlc(*bench.doc, bench.Online(), request, bench.prompt, bench.progress), 0);
    EXPECT_EQ(bench.Error(), Text(c.text));
    // Whichever frame fails, the project and the controller no longer count as in step, even if
    // earlier frames were taken.
    EXPECT_FALSE(bench.Online().inStep);
}

// Family 0: comment capacity, program share, latch, modules, analogue
// block, version, I/O ends. MV200: the open frame, version, firmware, the
// first station command. QH: the raw open.
INSTANTIATE_TEST_SUITE_P(
    EachFrame, ParameterWriteFaultTest,
    ::testing::ValuesIn(ParameterTransferJoin(
        {ParameterTransferFaultsOn(kFamily0, 0x6A, 0, 61537),
         ParameterTransferFaultsOn(kFamily0, 0x6A, 1, 61537),
         ParameterTransferFaultsOn(kFamily0, 0x6A, 2, 61537),
         ParameterTransferFaultsOn(kFamily0, 0x6A, 3, 61537),
         ParameterTransferFaultsOn(kFamily0, 0x10, 0, 61537),
         ParameterTransferFaultsOn(kFamily0, 0x03, 0, 61537),
         ParameterTransferFaultsOn(kFamily0, 0x10, 1, 61537),
         ParameterTransferFaultsOn(kMV200, 0x67, 0, 61537), ParameterTransferFaultsOn(kMV200, 0x03, 2, 61537),
         ParameterTransferFaultsOn(kMV200, 0x03, 3, 61537), ParameterTransferFaultsOn(kMV200, 0x6C, 0, 61526),
         ParameterTransferFaultsOn(kQH, 0x67, 0, 61537)})));

class ParameterReadFaultTest : public ::testing::TestWithParam<ParameterTransferFaultCase> {};

TEST_P(ParameterReadFaultTest, FailsWithTheTextOfTheFrameAndKeepsTheProject) {
    const ParameterTransferFaultCase c = GetParam();
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, c.model, 17));
    FillParameters(*bench.doc);
    // Holds three modules, while the controller below reports one, so a module chain stored too
    // early would show in the comparison.
    const ParameterFields before(*bench.doc);
    // One digital module: the analogue error coils are read too.
    bench.Fake().SetWords(Area::Data, 0xF0B0, {0x0001, 0x0500});
    bench.Fake().FailFunction(c.function, c.occurrence, c.fault);
    EXPECT_EQ(ReadParametersFromPlc(*bench.doc, bench.Online(), bench.prompt, bench.progress), 0);
    EXPECT_EQ(bench.Error(), Text(c.text));
    // The last group of cases fails on the I/O ends, after everything else was read well. The
    // document must be unchanged even then, so nothing may be stored before the final frame is in.
    EXPECT_EQ(ParameterFields(*bench.doc), before);
}

// Comment capacity, latch, modules, analogue block, error coils, version,
// I/O ends.
INSTANTIATE_TEST_SUITE_P(
    EachFrame, ParameterReadFaultTest,
    ::testing::ValuesIn(ParameterTransferJoin({ParameterTransferFaultsOn(kFamily0, 0x6B, 1, 61541),
                                               ParameterTransferFaultsOn(kFamily0, 0x6B, 2, 61541),
                                               ParameterTransferFaultsOn(kFamily0, 0x6B, 3, 61541),
                                               ParameterTransferFaultsOn(kFamily0, 0x03, 0, 61541),
                                               ParameterTransferFaultsOn(kFamily0, 0x01, 0, 61541),
                                               ParameterTransferFaultsOn(kFamily0, 0x03, 1, 61541),
                                               ParameterTransferFaultsOn(kFamily0, 0x03, 2, 61541)})));

} // namespace
} // namespace qv::test
