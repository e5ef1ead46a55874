// The program write over a fake controller: frames, addresses and blocks of
// both family groups, the checks before the first frame, the password gate
// and the controller password, progress, and the failure of every frame.
#include "ProgramTransferRig.h"
#include "TestProjects.h"
#include "document/MessageText.h"
#include "link/ProgramCodeImage.h"
#include "link/ProgramCountWord.h"
#include "link/ProgramHeaderRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using Area = FakeController::Area;

// The parts of the rung convert without error on every controller these tests connect to, so a
// test that uses it and expects a refusal must bring its own cause.
const std::vector<std::string> kProgramWriteTransferRung = {"LD X000", "AND X001", "OUT Y000"};

// Statements of exactly words code words, without END.
std::vector<std::string> StatementsOfWords(int32_t words) {
    // Even positions get LD and odd ones OUT, so the list begins LD, OUT, LD. The loop adds up the
    // library's step count of each text and stops at the first total that reaches the wanted
    // number; zero gives an empty list.
    std::vector<std::string> texts;
    int32_t total = 0;
    while (total < words) {
        const std::string text = (texts.size() % 2 == 0) ? "LD X000" : "OUT Y000";
        texts.push_back(text);
        total += GetVorbixLib().GetStepCount(text);
    }
    // The loop can stop past the target if a statement takes more than one word. This check
    // catches that, because the block addresses the tests expect are worked out from the exact
    // count.
    EXPECT_EQ(total, words);
    return texts;
}

// The defaulted comparison lets a whole vector of blocks be checked against a literal list, so a
// wrong order or a missing block fails as surely as a wrong address.
struct Block {
    uint16_t address;
    uint16_t words;
    bool operator==(const Block&) const = default;
};

// Function 0x65 carries the program code. Other frames are dropped and the sending order is kept,
// so the result shows how the code was cut up.
std::vector<Block> ProgramBlocks(const std::vector<FakeController::Frame>& frames) {
    std::vector<Block> blocks;
    for (const auto& f : frames)
        if (f.Function() == 0x65) blocks.push_back({f.Address(), f.Count()});
    return blocks;
}

// The pointer goes into the caller's vector, so that vector must be held in a variable while the
// frame is used. A null result means that no frame had the function.
const FakeController::Frame* LastFrameOf(const std::vector<FakeController::Frame>& frames, uint8_t function) {
    const FakeController::Frame* found = nullptr;
    for (const auto& f : frames)
        if (f.Function() == function) found = &f;
    return found;
}

// The program words the fake holds from 0x8000, decoded.
std::vector<std::string> ControllerStatements(FakeController& fake, int32_t words) {
    // Starting from what the fake stores, not from the frames sent, means that these texts are
    // right only if the words also arrived right.
    const std::vector<uint16_t> code = fake.Words(Area::Program, 0x8000, size_t(words));
    std::vector<uint8_t> bytes;
    // The decoder takes bytes with the high one first: the word 0x1234 goes in as 0x12, 0x34. Its
    // length argument still counts words, half the size of the byte list.
    for (uint16_t w : code) {
        bytes.push_back(uint8_t(w >> 8));
        bytes.push_back(uint8_t(w));
    }
    std::vector<TextEntry> steps;
    // A function that returns a value cannot use the ASSERT macros, so a failed decode is recorded
    // here and the caller still gets whatever texts came out.
    EXPECT_TRUE(DecodeProgramCode(bytes.data(), words, steps));
    return StepTexts(steps);
}

class ProgramWriteTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no frames, programs or unlocked state pass
    // from one test to the next. Tests that loop over cases make their own rig inside the loop for
    // the same reason.
    ProgramTransferRig t;
};

// The 300 words and END make 301, cut into blocks of 120: 120 + 120 + 61. The addresses advance by
// words, so the second block is at 0x8000 + 120 = 0x8078 and the third at 0x80F0.
TEST_F(ProgramWriteTest, ThreeHundredWordsOnAFamilyZeroController) {
    ASSERT_TRUE(t.Connect({0, 25, 2500}));
    AddTestProgram(t.doc, ProgramKind::IL, "main", StatementsOfWords(300));
    t.doc.ActivateProgram(0);
    // Set beforehand so that the check after the write means something: a successful write leaves
    // it on, while the failed conversion tested further down turns it off.
    t.rig.state.inStep = true;
    ASSERT_EQ(t.Write(), 1) << TransferErrorText(t.doc);

    const auto frames = t.rig.Fake().Frames();
    EXPECT_EQ(t.Functions(), (std::vector<uint8_t>{0x6B, 0x03, 0x03, 0x03, 0x6A, 0x6A, 0x6B, 0x03, 0x67, 0x65,
                                                   0x65, 0x65, 0x68, 0x6A, 0x6B, 0x6C}));
    // Index 5 is the second 0x6A frame in the list above. It goes to 0xF000, the address from
    // which the header record is read back below.
    EXPECT_EQ(frames[5].Address(), 0xF000);
    EXPECT_EQ(ProgramBlocks(frames), (std::vector<Block>{{0x8000, 120}, {0x8078, 120}, {0x80F0, 61}}));
    // The count of this frame covers END as well, so it is 301 here, whereas the header's
    // codeWords stays at 300.
    const auto* close = LastFrameOf(frames, 0x68);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->Count(), 301);
    EXPECT_EQ(t.rig.Fake().Word(Area::Data, 0xF080), 1);
    EXPECT_EQ(t.rig.Fake().FlashSaves(), 1u);
    EXPECT_TRUE(t.rig.state.inStep);

    std::vector<std::string> expected = StatementsOfWords(300);
    expected.push_back("END");
    EXPECT_EQ(ControllerStatements(t.rig.Fake(), 301), expected);
    // The 16 words are unpacked into 32 bytes, high byte first, by a lambda called in place. The
    // array it returns is a temporary that lives until the end of the whole statement, so the
    // pointer from data() is valid during the unpacking but must not be kept.
    const ProgramHeader header = UnpackProgramHeader([&] {
        ProgramHeaderBytes record{};
        const auto words = t.rig.Fake().Words(Area::Data, 0xF000, 16);
        for (size_t i = 0; i < 16; ++i) {
            record[2 * i] = uint8_t(words[i] >> 8);
            record[2 * i + 1] = uint8_t(words[i]);
        }
        return record;
    }()
                                                         .data());
    EXPECT_EQ(header.codeWords, 300);
    EXPECT_EQ(header.name, "main");
    EXPECT_TRUE(header.active);
}

// The same 301 words go in blocks of 50 here: six full ones and a last one of a single word. Block
// 1 starts at 0x8000 + 50 = 0x8032 and block 6 at 0x8000 + 300 = 0x812C. The 0x68 frame comes last
// instead of before the count word, and no flash save is expected.
TEST_F(ProgramWriteTest, TheSameOnAFamilyFourController) {
    ASSERT_TRUE(t.Connect({4, 21, 2100}));
    AddTestProgram(t.doc, ProgramKind::IL, "main", StatementsOfWords(300));
    // Those four frames are skipped in the comparison below, so the expected list begins with the
    // program write's own opening. A change to the parameter write's opening means changing this
    // number.
    const size_t before = 4; // the parameter write's open: mask word, model, version, open
    ASSERT_EQ(t.Write(), 1) << TransferErrorText(t.doc);

    EXPECT_EQ(t.Functions(before), (std::vector<uint8_t>{0x6B, 0x03, 0x03, 0x03, 0x6A, 0x65, 0x65, 0x65, 0x65,
                                                         0x65, 0x65, 0x65, 0x6A, 0x6B, 0x6C, 0x68}));
    const auto frames = t.rig.Fake().Frames();
    const std::vector<Block> blocks = ProgramBlocks(frames);
    ASSERT_EQ(blocks.size(), 7u);
    EXPECT_EQ(blocks[1], (Block{0x8032, 50}));
    EXPECT_EQ(blocks[6], (Block{0x812C, 1}));
    EXPECT_EQ(t.rig.Fake().FlashSaves(), 0u);
    EXPECT_EQ(t.rig.Fake().Word(Area::Data, 0xF080), 1);
    // The words went masked with the parameter write's mask and arrived whole.
    std::vector<std::string> expected = StatementsOfWords(300);
    expected.push_back("END");
    EXPECT_EQ(ControllerStatements(t.rig.Fake(), 301), expected);
}

// The firmware decides the limit on this family: at 2009 nine programs are refused with a limit of
// eight, and at 2010 the same nine are written.
TEST_F(ProgramWriteTest, ProgramCountLimitOfTheController) {
    struct Case {
        uint16_t firmware;
        int32_t result;
    };
    for (const Case c : {Case{2009, 0}, Case{2010, 1}}) {
        ProgramTransferRig rig;
        ASSERT_TRUE(rig.Connect({4, 20, c.firmware}));
        for (int i = 0; i < 9; ++i)
            AddTestProgram(rig.doc, ProgramKind::IL, "p" + std::to_string(i), kProgramWriteTransferRung);
        // A failed ASSERT leaves the whole test, so the second firmware is not tried after a wrong
        // result for the first.
        ASSERT_EQ(rig.Write(), c.result) << c.firmware;
        if (c.result == 0) {
            EXPECT_EQ(TransferErrorText(rig.doc), TooManyProgramsText(8));
            continue;
        }
        const auto frames = rig.rig.Fake().Frames();
        // The frame list is searched for a 0x6A write to 0xF400, so the check does not depend on
        // where in the sequence the ninth program's record is sent.
        bool ninth = false;
        for (const auto& f : frames)
            ninth = ninth || (f.Function() == 0x6A && f.Address() == 0xF400);
        EXPECT_TRUE(ninth);
        // Nine programs are not stored as a plain 9: the word is 9 + 0x17 = 0x20. One program, as
        // in the tests above, is stored as 1.
        EXPECT_EQ(rig.rig.Fake().Word(Area::Data, 0xF080), 9 + 0x17);
    }
}

TEST_F(ProgramWriteTest, NothingIsWrittenUntilEveryProgramConverted) {
    ASSERT_TRUE(t.Connect({0, 25, 2500}));
    AddTestProgram(t.doc, ProgramKind::IL, "first", kProgramWriteTransferRung);
    AddTestProgram(t.doc, ProgramKind::Ladder, "second", kProgramWriteTransferRung);
    AddTestProgram(t.doc, ProgramKind::IL, "third", kProgramWriteTransferRung);
    // The bad statement goes into the last of the three programs. The first two convert without
    // trouble, so a write that sent each program as soon as it was converted would show up in the
    // frame check below.
    t.doc.programs.back().program->m_steps.push_back({1, TextEntryKind::Statement, "NOSUCH X1", 0});
    t.rig.state.inStep = true;
    EXPECT_EQ(t.Write(), 0);
    EXPECT_EQ(TransferErrorText(t.doc), FormatMessageText(62772, "NOSUCH X1"));
    // Functions 0x6B and 0x03 are the reads that open a transfer. Anything else among the frames
    // would mean that something was changed before the conversion had finished.
    for (uint8_t function : t.Functions())
        EXPECT_TRUE(function == 0x6B || function == 0x03) << int(function);
    // The flag drops even though nothing was written, so a failed attempt is enough to lose it.
    EXPECT_FALSE(t.rig.state.inStep);
}

TEST_F(ProgramWriteTest, RefusalsBeforeTheFirstFrameOfCode) {
    // The make step runs on a rig that is already connected, so it can change the fake's answers
    // after the connection. The text is a function, so the resource is looked up when the result
    // is compared and not when the table is built.
    struct Case {
        const char* what;
        std::function<void(ProgramTransferRig&)> make;
        std::function<std::string()> text;
    };
    const Case cases[] = {
        {"no program", [](ProgramTransferRig&) {}, [] { return ResourceString(61515); }},
        {"nine programs on a family-0 controller",
         [](ProgramTransferRig& r) {
             // The limit of eight holds here at firmware 2500, although a family 4 controller
             // takes nine from 2010 on. The family therefore counts as well as the firmware.
             for (int i = 0; i < 9; ++i)
                 AddTestProgram(r.doc, ProgramKind::IL, "p", kProgramWriteTransferRung);
         },
         [] { return TooManyProgramsText(8); }},
        {"devices beyond an older controller's ranges",
         [](ProgramTransferRig& r) {
             // The rig connects with version 25 and the fake is lowered to 22 afterwards. The
             // refusal must therefore come from the version that the write reads for itself.
             r.rig.Fake().SetVersion(22);
             AddTestProgram(r.doc, ProgramKind::IL, "p", {"LD C256", "OUT Y000"});
         },
         [] { return ResourceString(62907); }},
        {"version register refused",
         [](ProgramTransferRig& r) {
             AddTestProgram(r.doc, ProgramKind::IL, "p", kProgramWriteTransferRung);
             r.rig.Fake().FailFunction(0x03, 2, Fault::Exception);
         },
         [] { return ResourceString(61489); }},
    };
    for (const Case& c : cases) {
        ProgramTransferRig r;
        ASSERT_TRUE(r.Connect({0, 25, 2500}));
        c.make(r);
        EXPECT_EQ(r.Write(), 0) << c.what;
        EXPECT_EQ(TransferErrorText(r.doc), c.text()) << c.what;
        // These refusals may come after some reading, so the test does not ask for an empty frame
        // list, just for one without writes.
        for (uint8_t function : r.Functions())
            EXPECT_TRUE(function == 0x6B || function == 0x03) << c.what << " " << int(function);
    }
}

TEST_F(ProgramWriteTest, ShowsTheVersionAndReportsProgress) {
    ASSERT_TRUE(t.Connect({0, 25, 2500}));
    AddTestProgram(t.doc, ProgramKind::IL, "a", kProgramWriteTransferRung);
    AddTestProgram(t.doc, ProgramKind::IL, "b", kProgramWriteTransferRung);
    ASSERT_EQ(t.Write(), 1);
    const std::vector<ProgressUpdate> updates = t.Updates();
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates.front().statusPane, 7);
    // The fake's version 25 is shown as 2.5, with the last digit behind the point.
    EXPECT_EQ(updates.front().statusText, ResourceString(62770) + "2.5");
    // An update with a range of zero or more begins a new progress bar; the rest carry a negative
    // range. Filtering on that leaves the two starts, and the last update's position of 7 shows
    // that the second bar, whose range is 7, ends full.
    std::vector<ProgressUpdate> starts;
    for (const auto& u : updates)
        if (u.rangeUpper >= 0) starts.push_back(u);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], (ProgressUpdate{3, 0, 61550, -1, {}}));
    EXPECT_EQ(starts[1], (ProgressUpdate{7, 0, 61547, -1, {}}));
    EXPECT_EQ(updates.back().position, 7);
}

TEST_F(ProgramWriteTest, RunsOnAWorkerThread) {
    ASSERT_TRUE(t.Connect({4, 21, 2100, true, Transport::Tcp}));
    AddTestProgram(t.doc, ProgramKind::Ladder, "rungs", kProgramWriteTransferRung);
    // The start value of -1 is neither success nor failure, so a worker that did not store a
    // result cannot pass for one that did. The join comes before the result is read, which keeps
    // the two threads from touching it together.
    int32_t result = -1;
    std::thread worker([&] { result = t.Write(); });
    worker.join();
    EXPECT_EQ(result, 1) << TransferErrorText(t.doc);
    EXPECT_FALSE(t.Updates().empty());
}

// The lower-case answer opens a controller whose password is set in capitals, so letter case does
// not count. One question is expected in each case: a wrong answer ends the write without a second
// try.
TEST_F(ProgramWriteTest, PasswordGateOfAProtectedController) {
    struct Case {
        const char* what;
        std::optional<std::string> answer;
        int32_t result;
        int32_t text;
    };
    const Case cases[] = {
        {"right password, typed in lower case", "1234abcd", 1, 0},
        {"wrong password", "1234abce", 0, 62727},
        {"cancelled", std::nullopt, 0, 62729},
    };
    for (const Case& c : cases) {
        ProgramTransferRig r;
        ASSERT_TRUE(r.Connect({0, 25, 2500}));
        r.rig.Fake().SetPassword("1234ABCD", 2);
        AddTestProgram(r.doc, ProgramKind::IL, "p", kProgramWriteTransferRung);
        r.prompt.answers = {c.answer};
        EXPECT_EQ(r.Write(), c.result) << c.what;
        EXPECT_EQ(r.prompt.asked, 1) << c.what;
        // The document's flag takes the same value as the write's result in these cases: 1 after
        // the right password, 0 after a wrong or cancelled one.
        EXPECT_EQ(r.doc.passwordUnlocked, c.result) << c.what;
        // A text of 0 marks the case that succeeds, which has no error message to compare.
        if (c.text) {
            EXPECT_EQ(TransferErrorText(r.doc), ResourceString(c.text)) << c.what;
        }
    }
}

TEST_F(ProgramWriteTest, AnUnlockedControllerIsAskedOnce) {
    ASSERT_TRUE(t.Connect({0, 25, 2500}));
    t.rig.Fake().SetPassword("1234ABCD", 1);
    AddTestProgram(t.doc, ProgramKind::IL, "p", kProgramWriteTransferRung);
    t.prompt.answers = {"1234ABCD"};
    ASSERT_EQ(t.Write(), 1);
    // Level 1 + 4 now: given on this connection, not asked again.
    ASSERT_EQ(t.rig.Fake().Word(Area::Data, 0xF0EA), 5);
    // The second write runs on the same connection, where the level word already has the 4 added.
    // The total of one question after both writes shows that the gate looks at the controller's
    // state and does not simply ask before each write.
    ASSERT_EQ(t.Write(), 1);
    EXPECT_EQ(t.prompt.asked, 1);
}

TEST_F(ProgramWriteTest, FamiliesTwoToFiveSetTheControllerPassword) {
    struct Case {
        const char* what;
        ProjectPassword project;
        std::string controller;
    };
    ProjectPassword set;
    set.state = LockState::Unlocked;
    set.level = 3;
    set.readAllowed = 1;
    set.password = "0A1B2C3D";
    ProjectPassword none;
    none.readAllowed = 1;
    const Case cases[] = {{"project password", set, "0A1B2C3D"}, {"no password", none, ""}};
    for (const Case& c : cases) {
        ProgramTransferRig r;
        ASSERT_TRUE(r.Connect({5, 21, 2100}));
        AddTestProgram(r.doc, ProgramKind::IL, "p", kProgramWriteTransferRung);
        r.options.projectPassword = c.project;
        // The flag starts at 1 so that the drop to 0 can be seen. It is cleared in both cases,
        // with and without a project password, so an earlier unlocking does not outlast a write
        // that sets the controller's password.
        r.doc.passwordUnlocked = 1;
        ASSERT_EQ(r.Write(), 1) << c.what;
        EXPECT_EQ(r.rig.Fake().Password(), c.controller) << c.what;
        EXPECT_EQ(r.doc.passwordUnlocked, 0) << c.what;
    }
}

// The low byte is the program count, 1, and 0x100 is a flag on top of it. The family 4 test above,
// with read permission and the program's last argument left at their defaults, expects the bare 1.
TEST_F(ProgramWriteTest, CountWordFlagsAreWritten) {
    ASSERT_TRUE(t.Connect({4, 21, 2100}));
    AddTestProgram(t.doc, ProgramKind::IL, "p", kProgramWriteTransferRung, "00000001");
    t.options.projectPassword.readAllowed = 0;
    ASSERT_EQ(t.Write(), 1);
    EXPECT_EQ(t.rig.Fake().Word(Area::Data, 0xF080), 0x101);
}

// Only the chosen programs reach the controller, in program-list order: the
// directory, the count word and the code hold exactly them, and the read
// gives them back. An empty choice writes every program; indexes the project
// does not have are passed over.
TEST(ProgramWriteChoiceTest, OnlyTheChosenProgramsAreWritten) {
    struct Case {
        const char* what;
        int32_t family;
        std::vector<int32_t> chosen;
        std::vector<std::string> names;
        // The third program is active in the project, but its index is counted again among those
        // written: choosing {0, 2} makes it 1, choosing {2, 7} makes it 0, and an empty choice
        // leaves it at 2.
        int32_t active; // the active program among those read back
    };
    const std::vector<Case> cases = {
        {"second unticked", 0, {0, 2}, {"first", "third"}, 1},
        {"second unticked, family 4", 4, {0, 2}, {"first", "third"}, 1},
        {"nothing chosen", 0, {}, {"first", "second", "third"}, 2},
        {"an index the project lacks", 0, {2, 7}, {"third"}, 0},
    };
    for (const Case& c : cases) {
        ProgramTransferRig t;
        ASSERT_TRUE(t.Connect({c.family, 25, 2500})) << c.what;
        AddTestProgram(t.doc, ProgramKind::IL, "first", {"LD X000", "OUT Y000"});
        AddTestProgram(t.doc, ProgramKind::IL, "second", {"LD X001", "OUT Y001", "MOV K10 D0"});
        AddTestProgram(t.doc, ProgramKind::IL, "third", {"LD X002", "OUT Y002"});
        t.doc.ActivateProgram(2);
        t.options.programs = c.chosen;
        ASSERT_EQ(t.Write(), 1) << c.what << ": " << TransferErrorText(t.doc);
        EXPECT_EQ(DecodeProgramCount(t.rig.Fake().Word(Area::Data, 0xF080)).programs, int32_t(c.names.size()))
            << c.what;

        // Reading into a fresh document means that names, code and active index can come from
        // nowhere but the controller.
        auto back = t.NewDocument();
        ASSERT_EQ(t.Read(*back), 1) << c.what << ": " << TransferErrorText(*back);
        std::vector<std::string> names;
        for (ProgramEntry& entry : back->programs)
            names.push_back(entry.name);
        EXPECT_EQ(names, c.names) << c.what;
        // The programs are paired by name because their indexes shift when one is left out. A name
        // without a partner would be passed over here, but the comparison of the name lists above
        // has already caught it.
        for (ProgramEntry& read : back->programs)
            for (ProgramEntry& sent : t.doc.programs)
                if (sent.name == read.name) {
                    EXPECT_EQ(CompiledTexts(read), CompiledTexts(sent)) << c.what;
                }
        EXPECT_EQ(back->activeProgramIndex, c.active) << c.what;
    }
}

TEST(ProgramWriteChoiceTest, AChoiceOfNoExistingProgramWritesNothing) {
    ProgramTransferRig t;
    ASSERT_TRUE(t.Connect({0, 25, 2500}));
    AddTestProgram(t.doc, ProgramKind::IL, "first", {"LD X000", "OUT Y000"});
    // The list is not empty, so it does not stand for the whole project. Index 3 is passed over,
    // nothing remains, and the write ends with the same text as for a project without programs.
    t.options.programs = {3};
    EXPECT_EQ(t.Write(), 0);
    EXPECT_EQ(TransferErrorText(t.doc), ResourceString(61515));
    for (uint8_t function : t.Functions())
        EXPECT_NE(function, 0x65);
}

} // namespace
} // namespace qv::test
