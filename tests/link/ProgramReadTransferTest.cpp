// The program read over a fake controller whose memory the test fills: the
// count word, the records and their kinds, names and passwords, the blocks
// of each family, the length checks and the refusals.
#include "link/ProgramReadTransfer.h"
#include "ProgramTransferRig.h"
#include "TestProjects.h"
#include "core/il/CBooleanProgram.h"
#include "link/ControllerReadTexts.h"
#include "link/ProgramCountWord.h"
#include "link/ProgramHeaderRecord.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using Area = FakeController::Area;

// Each test stores records, code and a count word in a fake controller, reads them into a document
// and looks at the programs, the error text or the frames sent. A read gives 1 on success and 0 on
// refusal, with the reason left as the document's error text. Stored code is encoded by the
// library itself, so the tests compare statement texts and lengths instead of fixed code words.
// Most stored programs carry this one rung.
const std::vector<std::string> kRung = {"LD X000", "AND X001", "OUT Y000"};

std::vector<uint16_t> CodeWords(const std::vector<std::string>& statements) {
    std::vector<uint16_t> words;
    for (const std::string& text : statements) {
        uint8_t code[64] = {};
        const int32_t n = GetVorbixLib().EncodeStatement(text, code, sizeof code);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. A
        // statement that does not encode adds no words and the loop goes on.
        EXPECT_GE(n, 1) << text;
        for (int32_t i = 0; i < n; ++i)
            words.push_back(uint16_t(code[2 * i] << 8 | code[2 * i + 1]));
    }
    return words;
}

struct StoredProgram {
    // Store fills in a codeWords of zero from the code. Any other value is kept, so a record can
    // claim a length its code does not have.
    ProgramHeader header;
    std::vector<std::string> statements;
    // Words to store instead of the statements' code.
    std::vector<uint16_t> rawCode;
};

// Fills the fake's directory, program area and count word.
void Store(FakeController& fake, uint16_t countWord, std::vector<StoredProgram> programs) {
    // The code of the programs lies end to end from here in the order of the records, with no gap
    // between one program and the next.
    uint16_t address = 0x8000;
    for (size_t i = 0; i < programs.size(); ++i) {
        std::vector<uint16_t> code =
            programs[i].rawCode.empty() ? CodeWords(programs[i].statements) : programs[i].rawCode;
        // programs was passed by value, so filling in the length does not touch the caller's
        // headers.
        if (programs[i].header.codeWords == 0) programs[i].header.codeWords = int32_t(code.size());
        const ProgramHeaderBytes record = PackProgramHeader(programs[i].header);
        // A record of 32 bytes is stored as 16 words, high byte first.
        std::vector<uint16_t> recordWords;
        for (size_t k = 0; k < 16; ++k)
            recordWords.push_back(uint16_t(record[2 * k] << 8 | record[2 * k + 1]));
        fake.SetWords(Area::Data, ProgramHeaderAddress(int32_t(i)), recordWords);
        fake.SetWords(Area::Program, address, code);
        // Moves on by the words stored, not by the length the record claims.
        address = uint16_t(address + code.size());
    }
    // The word is stored as given and not worked out from the programs, so a test can pair any
    // count word with any number of records.
    fake.SetWord(Area::Data, 0xF080, countWord);
}

StoredProgram Program(int32_t kind, std::string name, std::vector<std::string> statements,
                      std::string password = {}, bool active = false) {
    StoredProgram p;
    p.header.kind = kind;
    p.header.name = std::move(name);
    p.header.active = active;
    // Has to come before the move on the next line, which may leave password empty.
    p.header.hasPassword = !password.empty();
    p.header.password = std::move(password);
    p.statements = std::move(statements);
    return p;
}

// Gives the word counts of the block requests, function 0x66, in the order they were sent. An
// empty result means that no code was asked for.
std::vector<uint16_t> ReadBlockCounts(const std::vector<FakeController::Frame>& frames) {
    std::vector<uint16_t> counts;
    for (const auto& f : frames)
        if (f.Function() == 0x66) counts.push_back(f.Count());
    return counts;
}

TEST(ProgramRead, BlocksOfEachFamily) {
    std::vector<std::string> statements;
    // 121 words are one more than a block of 120 and one more than two blocks of 60, so both
    // families end with a block of a single word.
    for (int i = 0; i < 121; ++i)
        statements.push_back("LD X000");
    // The block counts below hold only if each LD X000 encodes to one word.
    ASSERT_EQ(CodeWords(statements).size(), 121u);
    struct Case {
        int32_t family;
        std::vector<uint16_t> blocks;
    };
    for (const Case& c : {Case{0, {120, 1}}, Case{3, {60, 60, 1}}}) {
        ProgramTransferRig t;
        ASSERT_TRUE(t.Connect({c.family, 25, 2500}));
        Store(t.rig.Fake(), 1, {Program(ProgramKind::IL, "p", statements)});
        ASSERT_EQ(t.Read(t.doc), 1) << TransferErrorText(t.doc);
        EXPECT_EQ(ReadBlockCounts(t.rig.Fake().Frames()), c.blocks) << c.family;
        ASSERT_EQ(t.doc.programs.size(), 1u);
        EXPECT_EQ(StepTexts(t.doc.programs[0].program->m_steps), statements);
        const auto frames = t.rig.Fake().Frames();
        // The close frame, function 0x68, must come after the last block, with nothing sent behind
        // it.
        EXPECT_EQ(frames.back().Function(), 0x68);
        EXPECT_EQ(frames.back().Count(), 0xFF00);
    }
}

TEST(ProgramRead, KindsNamesPasswordsAndTheActiveProgram) {
    ProgramTransferRig t;
    ASSERT_TRUE(t.Connect({4, 21, 2100}));
    const std::string name = Gbk("子程序");
    // The inputs are the count and then the family, both 4 here. The password flag is true because
    // two of the records carry one.
    Store(t.rig.Fake(), EncodeProgramCount({4, 4, true, 1, 0}),
          {Program(ProgramKind::IL, "il", kRung), Program(ProgramKind::Ladder, name, kRung, "0000abcd", true),
           Program(ProgramKind::FBD, "fbd", kRung, {}, true),
           Program(ProgramKind::SFC, "sfc", kRung, "ffffffff")});
    ASSERT_EQ(t.Read(t.doc), 1) << TransferErrorText(t.doc);
    ASSERT_EQ(t.doc.programs.size(), 4u);
    // An SFC record is read back as an SFC program even without STL: its
    // statements form a ladder block of it.
    const int32_t kinds[] = {ProgramKind::IL, ProgramKind::Ladder, ProgramKind::FBD, ProgramKind::SFC};
    const char* passwords[] = {kNoProgramPassword, "0000abcd", kNoProgramPassword, "ffffffff"};
    for (size_t i = 0; i < 4; ++i) {
        const ProgramEntry& entry = t.doc.programs[i];
        EXPECT_EQ(entry.kind, kinds[i]) << i;
        EXPECT_EQ(entry.position, int32_t(i));
        // A program without a password holds the text kNoProgramPassword rather than an empty one,
        // and its state is 0.
        EXPECT_EQ(entry.program->m_password, passwords[i]) << i;
        EXPECT_EQ(entry.program->m_passwordState, i == 1 || i == 3 ? 1 : 0) << i;
    }
    EXPECT_EQ(t.doc.programs[1].name, "子程序") << "the name read is decoded";
    // The last record marked active wins.
    EXPECT_EQ(t.doc.activeProgramIndex, 2);
    // An IL program read back reaches the project's comments.
    EXPECT_EQ(static_cast<CBooleanProgram&>(*t.doc.programs[0].program).projectComments,
              t.doc.comments.get());
}

// Within the Read command the texts of every part decide their code page
// together at its end; until then a program read stands in the project
// with its name decoded in the project's code page, never as the
// controller's bytes, and the decision then names it in the code page the
// texts read decide.
TEST(ProgramRead, NamesAreCharactersBeforeTheReadsTextsDecide) {
    ProgramTransferRig t;
    ASSERT_TRUE(t.Connect({4, 21, 2100}));
    Store(t.rig.Fake(), EncodeProgramCount({1, 4, false, 1, 0}),
          {Program(ProgramKind::IL, FromUtf8("马达运转控制", CodePage::Gbk936), kRung)});
    // The name was stored as GBK bytes, so with this code page it already reads correctly before
    // any decision is made.
    t.doc.textCodePage = CodePage::Gbk936;
    ControllerReadTexts together;
    ASSERT_EQ(ReadProgramsFromPlc(t.doc, t.rig.state, t.prompt, t.progress, &together), 1)
        << TransferErrorText(t.doc);
    ASSERT_EQ(t.doc.programs.size(), 1u);
    EXPECT_EQ(t.doc.programs[0].name, "马达运转控制") << "decoded while the read goes on";

    // A project of the other code page shows the name in its reading until
    // the texts read decide theirs, then as the controller wrote it.
    t.doc.textCodePage = CodePage::Big5_950;
    // A fresh collection, so that only the texts of this second read take part in the decision
    // below.
    ControllerReadTexts big5;
    ASSERT_EQ(ReadProgramsFromPlc(t.doc, t.rig.state, t.prompt, t.progress, &big5), 1);
    // The expected name is made by decoding the same GBK bytes as Big5, which is the wrong reading
    // the project shows until the decision.
    EXPECT_EQ(t.doc.programs[0].name,
              DecodeText(FromUtf8("马达运转控制", CodePage::Gbk936), CodePage::Big5_950));
    // Besides returning the code page it settles on, the call changes the name already in the
    // document, as the next check shows.
    EXPECT_EQ(DecodeControllerTexts(t.doc, big5), CodePage::Gbk936);
    EXPECT_EQ(t.doc.programs[0].name, "马达运转控制");
}

TEST(ProgramRead, WithoutAnActiveRecordTheFirstProgramIsActive) {
    ProgramTransferRig t;
    ASSERT_TRUE(t.Connect({0, 25, 2500}));
    // A program already in the document before the read. Two programs afterwards, with "a" first,
    // show that the read replaces the list and does not add to it.
    AddTestProgram(t.doc, ProgramKind::IL, "old", kRung);
    Store(t.rig.Fake(), 2, {Program(ProgramKind::IL, "a", kRung), Program(ProgramKind::IL, "b", kRung)});
    t.doc.ActivateProgram(0);
    ASSERT_EQ(t.Read(t.doc), 1);
    ASSERT_EQ(t.doc.programs.size(), 2u);
    EXPECT_EQ(t.doc.programs[0].name, "a");
    EXPECT_EQ(t.doc.activeProgramIndex, 0);
    // Compares the objects and not only the index, which was 0 before the read too: the active
    // program must be the new one.
    EXPECT_EQ(t.doc.GetActiveILProgram(), t.doc.programs[0].program.get());
}

TEST(ProgramRead, CountWordsAndProgramLimits) {
    struct Case {
        const char* what;
        int32_t family;
        uint16_t version, firmware;
        uint16_t countWord;
        size_t stored;
        int32_t result;
        // A function, so that the text is looked up in the loop, once the rig exists, and not
        // while the table is built. An empty one means that no text is checked.
        std::function<std::string()> text;
        size_t read;
    };
    // The word 32 stands for nine programs. That is over the limit of eight on family 0 and on
    // family 4 with firmware 2009, but within the 24 that firmware 2010 allows. The word 31 stands
    // for 31 programs, which is over 24 too.
    const Case cases[] = {
        {"17: one program", 0, 25, 2500, 17, 1, 1, {}, 1},
        {"24: eight programs, one protected", 0, 25, 2500, 24, 8, 1, {}, 8},
        {"0", 0, 25, 2500, 0, 1, 0, [] { return ResourceString(61502); }, 0},
        {"256", 0, 25, 2500, 256, 1, 0, [] { return ResourceString(61502); }, 0},
        {"257: not to be read", 0, 25, 2500, 257, 1, 0, [] { return ResourceString(62927); }, 0},
        {"32 on family 0", 0, 25, 2500, 32, 9, 0, [] { return TooManyProgramsText(8); }, 0},
        {"32 on family 4, version 20, firmware 2009", 4, 20, 2009, 32, 9, 0,
         [] { return TooManyProgramsText(8); }, 0},
        {"32 on family 4, version 20, firmware 2010", 4, 20, 2010, 32, 9, 1, {}, 9},
        {"31 on family 5", 5, 21, 2100, 31, 9, 0, [] { return TooManyProgramsText(24); }, 0},
    };
    for (const Case& c : cases) {
        ProgramTransferRig t;
        ASSERT_TRUE(t.Connect({c.family, c.version, c.firmware}));
        std::vector<StoredProgram> programs;
        for (size_t i = 0; i < c.stored; ++i)
            programs.push_back(Program(ProgramKind::IL, "p" + std::to_string(i), kRung));
        Store(t.rig.Fake(), c.countWord, programs);
        EXPECT_EQ(t.Read(t.doc), c.result) << c.what;
        if (c.text) {
            EXPECT_EQ(TransferErrorText(t.doc), c.text()) << c.what;
        }
        // A refused read must leave the document without programs.
        EXPECT_EQ(t.doc.programs.size(), c.read) << c.what;
    }
}

TEST(ProgramRead, LengthsMustFitTheCapacity) {
    // Taken from the library, so that the capacities below sit exactly at the limit whatever the
    // rung's length.
    const int32_t rung = int32_t(CodeWords(kRung).size());
    struct Case {
        const char* what;
        int32_t capacity;
        int32_t result;
    };
    // Two programs of one rung each: each fits alone, not both together.
    const Case cases[] = {
        {"both fit", 2 * rung, 1},
        {"together beyond the capacity", 2 * rung - 1, 0},
        {"one beyond the capacity", rung - 1, 0},
    };
    for (const Case& c : cases) {
        ProgramTransferRig t;
        ASSERT_TRUE(t.Connect({0, 25, 2500}));
        Store(t.rig.Fake(), 2, {Program(ProgramKind::IL, "a", kRung), Program(ProgramKind::IL, "b", kRung)});
        // Set after connecting, so that this value is the one in force during the read.
        t.doc.programCapacity = c.capacity;
        EXPECT_EQ(t.Read(t.doc), c.result) << c.what;
        if (!c.result) {
            EXPECT_EQ(TransferErrorText(t.doc), ResourceString(62715)) << c.what;
        }
    }
}

TEST(ProgramRead, LengthsMustFitTheWorkArea) {
    // A model of a capacity beyond the work area: a record of more words
    // than the work area holds is refused before its code is read.
    ProgramTransferRig t;
    ASSERT_TRUE(t.Connect({0, 25, 2500}));
    StoredProgram huge = Program(ProgramKind::IL, "huge", kRung);
    // Store keeps this length although the code is a single rung. It is within the capacity of
    // 30000 set below, so a check against the capacity alone would let it pass.
    huge.header.codeWords = 25001;
    Store(t.rig.Fake(), 1, {huge});
    t.doc.programCapacity = 30000;
    EXPECT_EQ(t.Read(t.doc), 0);
    EXPECT_EQ(TransferErrorText(t.doc), ResourceString(62715));
    // No block was requested, so the refusal came from the record alone.
    EXPECT_TRUE(ReadBlockCounts(t.rig.Fake().Frames()).empty());
}

TEST(ProgramRead, CodeThatDoesNotDecode) {
    ProgramTransferRig t;
    ASSERT_TRUE(t.Connect({0, 25, 2500}));
    StoredProgram bad = Program(ProgramKind::IL, "bad", {});
    // Stored in place of statements, with a length of two words taken from this list. 0xC000 is
    // the word that fails in the decoding tests as well.
    bad.rawCode = {0xC000, 0xC000};
    Store(t.rig.Fake(), 1, {bad});
    EXPECT_EQ(t.Read(t.doc), 0);
    EXPECT_EQ(TransferErrorText(t.doc), ResourceString(61493));
}

TEST(ProgramRead, PasswordGate) {
    struct Case {
        const char* what;
        // No value stands for a prompt the user cancels.
        std::optional<std::string> answer;
        int32_t result;
        int32_t text;
    };
    const Case cases[] = {
        {"right password", "CAFE0001", 1, 0},
        {"cancelled", std::nullopt, 0, 62730},
    };
    for (const Case& c : cases) {
        ProgramTransferRig t;
        ASSERT_TRUE(t.Connect({0, 25, 2500}));
        Store(t.rig.Fake(), 1, {Program(ProgramKind::IL, "p", kRung)});
        // This password belongs to the controller. The stored program has none of its own, so the
        // prompt's answer is what decides the read.
        t.rig.Fake().SetPassword("CAFE0001", 3);
        t.prompt.answers = {c.answer};
        EXPECT_EQ(t.Read(t.doc), c.result) << c.what;
        // Zero marks the case that succeeds and so has no error text to compare.
        if (c.text) {
            EXPECT_EQ(TransferErrorText(t.doc), ResourceString(c.text)) << c.what;
        }
    }
}

} // namespace
} // namespace qv::test
