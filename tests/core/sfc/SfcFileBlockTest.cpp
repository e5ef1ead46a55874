// The SFC program block: its bytes, write-read-write identity for every
// element kind and block, the cuts of the writer and the refusals of the
// reader on damaged blocks.
#include "support/sfc/SfcTestPrograms.h"

#include "core/sfc/SfcBlockBytes.h"
#include "platform/CodePage.h"
#include "platform/TextTokens.h"
#include "tests/support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

#include <random>

namespace qv {
namespace {

using test::ChartFromText;
using test::ChartToText;
using test::ReadBytes;
using test::WrittenBytes;

// Compares the written program block with bytes put together by hand, checks that reading and
// writing again gives the same bytes, and then damages good blocks to see them refused. Charts
// come from grid text or from raw placement, WrittenBytes turns a program into its bytes and
// ReadBytes goes the other way. A refused read is expected to leave the program without blocks.
// Tests with double-byte texts select the code page first, because where a text may be cut depends
// on where its characters end.
std::string Int32Bytes(int32_t value) {
    // The four bytes must exist before PutInt32At writes into them; it does not enlarge the
    // string.
    std::string bytes(4, '\0');
    PutInt32At(bytes.data(), value);
    return bytes;
}

// Gives the bytes of an empty ladder block as they stand inside the program block. They go through
// the same file class over a memory file, so they can be joined with hand-made bytes. The role is
// 1 for a transition, 2 for a step or initial step and 0 for a standalone block.
std::string LadderBody(LadderProgramKind kind, int32_t role) {
    CLadderProgram ladder(kind);
    ladder.sfcBlockType = role;
    CMemFile memory;
    CScrambledFile file(memory);
    ladder.Write(file);
    return memory.Data();
}

// "测" and "试" in code page 936.
const std::string kTwoByteChar = "\xB2\xE2";
const std::string kOtherTwoByteChar = "\xCA\xD4";

// A program with every stored element kind, ladder and IL blocks of the
// list, filled ladder blocks and double-byte comments.
void BuildEveryKind(CSFCProgram& program) {
    // The block nodes divide the grid: the first chart ends in row 16, the ladder node stands in
    // row 19, the IL node in row 22, and a second chart starts with I1 in row 25. A failed ASSERT
    // in here only leaves this helper, and the calling test goes on with what has been built.
    CSFCChart& chart = *program.GetChart();
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n"
                                     "2: T0\n"
                                     "3: |\n"
                                     "4: S10\n"
                                     "5: s< sv s>v\n"
                                     "6: T1 T2 T3\n"
                                     "7: S11 S12 S13\n"
                                     "8: T4 T5 T6\n"
                                     "9: s</1 s^ s>^ . s-/1\n"
                                     "10: S14 . . J10\n"
                                     "11: T7\n"
                                     "12: p< pv p>v p- p-/1\n"
                                     "13: S15 S16 S17\n"
                                     "14: p</1 p^ p>^\n"
                                     "15: T8\n"
                                     "16: E0\n"
                                     "19: LAD\n"
                                     "22: IL\n"
                                     "25: I1\n"
                                     "26: T9\n"
                                     "27: |/1\n"
                                     "28: J1\n"));
    // Double-byte characters at both ends of the comment show that neither its start nor its end
    // is damaged on the way through the file.
    chart.GetElement(4, 1)->comment = kTwoByteChar + "start" + kOtherTwoByteChar;
    chart.GetElement(2, 1)->comment = "cond";
    ASSERT_TRUE(test::FillLadderBlock(*chart.GetLadderBlockAt(4, 1), {"LD M8000", "OUT Y000"}));
    ASSERT_TRUE(test::FillLadderBlock(*chart.GetLadderBlockAt(2, 1), {"LD X000", "TRAN"}));
    ASSERT_TRUE(test::FillLadderBlock(*chart.GetLadderBlockAt(19, 1),
                                      {"LD X001", "OUT Y001", "LD X002", "OUT Y002"}));
    // The comment line counts as a row of its own, so this block has three rows, which the read
    // test checks.
    test::FillILBlock(*chart.GetElement(22, 1)->GetILBlock(),
                      {"LD X003", ";X003=" + kTwoByteChar, "OUT Y003"});
}

TEST(SfcFileBlock, AnEmptyProgramIsFourZeroBytes) {
    CSFCProgram program;
    // The four bytes are the block count 0, and nothing follows it.
    EXPECT_EQ(WrittenBytes(program), std::string(4, '\0'));
    CSFCProgram read;
    ASSERT_TRUE(ReadBytes(read, std::string(4, '\0')));
    EXPECT_TRUE(read.Blocks().empty());
}

TEST(SfcFileBlock, OneInitialStepChart) {
    CSFCProgram program;
    program.GetChart()->PlaceElementRaw(SfcKind::InitialStep, SfcFlow::Other, "0", "", 1, 1);
    std::string expected = Int32Bytes(1);                // one block
    expected += Int32Bytes(1) + Int32Bytes(0);           // key 1, type 0
    // The header is 4 + 4 + 264 = 272 bytes. The name field always has its full width, even for an
    // empty name.
    expected += std::string(264, '\0');                  // empty name
    expected += Int32Bytes(1);                           // one row
    expected += Int32Bytes(1) + Int32Bytes(1);           // row 1, one element
    // The number field has six bytes, here one digit and five zeros.
    expected += Int32Bytes(1) + "0" + std::string(5, 0); // column 1, number "0"
    expected += std::string(50, '\0');                   // empty comment
    // An element record is 72 bytes long. After column (4), number (6) and comment (50) the kind
    // starts at offset 60, and the last value, at offset 68, is the kind of the attached block, 1
    // for a ladder block. The damage cases further down use these offsets.
    expected += Int32Bytes(0) + Int32Bytes(2) + Int32Bytes(1);
    // The body of the attached block follows its element directly, with no length before it, so a
    // reader must parse it completely to find the next element.
    expected += LadderBody(ProgramSfcBlock, 2);
    EXPECT_EQ(WrittenBytes(program), expected);
}

TEST(SfcFileBlock, WritingSynchronisesFirst) {
    CSFCProgram program;
    // The ladder node in row 7 separates two charts, rows 1 to 4 and rows 10 to 13.
    ASSERT_TRUE(ChartFromText(*program.GetChart(),
                              "1: I0\n2: T0\n3: |\n4: J0\n7: LAD\n10: I1\n11: T1\n12: |\n13: J1\n"));
    // The block list is looked at only after this write, because it is the write that splits the
    // grid into blocks.
    const std::string bytes = WrittenBytes(program);
    ASSERT_EQ(program.Blocks().size(), 3u);
    const unsigned char* at = reinterpret_cast<const unsigned char*>(bytes.data());
    EXPECT_EQ(Int32At(at), 3);
    // The first header: key 1, type 0; its chart body follows.
    EXPECT_EQ(Int32At(at + 4), 1);
    EXPECT_EQ(Int32At(at + 8), SfcBlockType::Chart);
    // Keys count up from 1 in grid order, and a type may occur more than once: chart, ladder
    // block, chart.
    const int32_t keys[] = {1, 2, 3};
    const int32_t types[] = {0, 1, 0};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(program.Blocks()[i].key, keys[i]);
        EXPECT_EQ(program.Blocks()[i].type, types[i]);
    }
}

TEST(SfcFileBlock, WriteReadWriteIsIdenticalForEveryKind) {
    SetSystemCodePage(CodePage::Gbk936);
    CSFCProgram program;
    BuildEveryKind(program);
    // The grid text shows neither comments nor block contents, so those are checked one by one
    // below, and the final comparison of bytes covers the rest.
    const std::string chartBefore = ChartToText(*program.GetChart());
    const std::string first = WrittenBytes(program);

    CSFCProgram read;
    std::string error;
    ASSERT_TRUE(ReadBytes(read, first, &error)) << error;
    EXPECT_EQ(ChartToText(*read.GetChart()), chartBefore);
    EXPECT_EQ(read.GetChart()->GetElement(4, 1)->comment, kTwoByteChar + "start" + kOtherTwoByteChar);
    EXPECT_EQ(read.GetChart()->GetElement(22, 1)->GetILBlock()->RowCount(), 3);
    // A ladder block's role survives the file: 1 under a transition and 2 under a step. The block
    // of the ladder node comes back as a standalone program.
    EXPECT_EQ(read.GetChart()->GetLadderBlockAt(2, 1)->sfcBlockType, 1);
    EXPECT_EQ(read.GetChart()->GetLadderBlockAt(4, 1)->sfcBlockType, 2);
    EXPECT_EQ(read.GetChart()->GetLadderBlockAt(19, 1)->programKind, ProgramStandalone);
    EXPECT_EQ(WrittenBytes(read), first);
}

TEST(SfcFileBlock, EmbeddedBodiesFollowTheFileVersion) {
    // An IL block of a file before version 4 has no comments-shown flag.
    CSFCProgram program;
    ASSERT_TRUE(ChartFromText(*program.GetChart(), "1: IL\n"));
    test::FillILBlock(*program.GetChart()->GetElement(1, 1)->GetILBlock(), {"LD X000", "OUT Y000"});
    const std::string current = WrittenBytes(program);
    // The IL block is the last thing in these bytes and the flag is its last field, so dropping
    // four bytes gives the older form.
    const std::string old = current.substr(0, current.size() - 4);
    // Succeeds only if the read is accepted, the node has both rows and the file position is at
    // the end. The position check would catch a reader that skips the flag without an error.
    auto readAs = [](const std::string& bytes, int32_t version) {
        CSFCProgram read;
        CMemFile memory(bytes);
        CScrambledFile file(memory);
        // The version has to be set before reading, since the embedded bodies take their layout
        // from it.
        file.SetFormatVersion(version);
        const bool ok = read.Read(file);
        // Read fills only the block list; the grid that GetElement looks into is made from it
        // here.
        if (ok) read.RebuildChart();
        const CSFCElement* node = read.GetChart()->GetElement(1, 1);
        return ok && node && node->GetILBlock()->RowCount() == 2 &&
               memory.GetPosition() == int64_t(bytes.size());
    };
    EXPECT_TRUE(readAs(old, 3));
    // Read as the current version, the shortened bytes lack the last four, so the read must fail
    // and not assume a value.
    EXPECT_FALSE(readAs(old, kCurrentFileFormatVersion));
    EXPECT_TRUE(readAs(current, kCurrentFileFormatVersion));
}

TEST(SfcFileBlock, RowsAndColumnsPastTheGridAreRead) {
    CSFCProgram program;
    // Row 400 lies below the last row that editing allows, and the jump stands in column 17 behind
    // sixteen empty cells. The file may hold such cells although the editor cannot place them.
    ASSERT_TRUE(ChartFromText(*program.GetChart(), "1: I0\n400: . . . . . . . . . . . . . . . . J0\n"));
    const std::string bytes = WrittenBytes(program);
    CSFCProgram read;
    ASSERT_TRUE(ReadBytes(read, bytes));
    ASSERT_NE(read.GetChart()->GetElement(400, 17), nullptr);
    EXPECT_EQ(WrittenBytes(read), bytes);
    // Run without an expectation: it only has to cope with a jump outside the usual grid.
    read.GetChart()->MarkJumpTargets();
    EXPECT_EQ(read.GetChart()->InsertColumn(2), 2); // column 17 cannot move further
}

TEST(SfcFileBlock, WriterCutsTextsWithoutSplittingACharacter) {
    SetSystemCodePage(CodePage::Gbk936);
    // The save hands the writer the file's bytes.
    const CodePageBytesScope fileBytes(CodePage::Gbk936);
    // One byte of each field is kept for the terminator, so the number field takes 5 bytes. "1234"
    // and a two-byte character need 6, so the character is dropped whole and 4 bytes remain; "123"
    // and the same character need exactly 5 and fit. The comment field takes 49 bytes and the name
    // field 263 in the same way.
    const struct {
        std::string text;
        size_t field;
        std::string stored;
    } cases[] = {
        {"123456", kSfcNumberFieldBytes, "12345"},
        {"1234" + kTwoByteChar, kSfcNumberFieldBytes, "1234"},
        {"123" + kTwoByteChar, kSfcNumberFieldBytes, "123" + kTwoByteChar},
        {std::string(48, 'a') + kTwoByteChar, kSfcCommentFieldBytes, std::string(48, 'a')},
        {std::string(47, 'a') + kTwoByteChar + "b", kSfcCommentFieldBytes,
         std::string(47, 'a') + kTwoByteChar},
        {std::string(262, 'n') + kTwoByteChar, kSfcBlockNameBytes, std::string(262, 'n')},
        {std::string(300, 'n'), kSfcBlockNameBytes, std::string(263, 'n')},
    };
    for (const auto& c : cases) {
        std::string field(c.field, '\x7F');
        // PutText gets a field that is already zero, so the bytes behind a short text read back as
        // its end.
        std::fill(field.begin(), field.end(), '\0');
        sfc_bytes::PutText(reinterpret_cast<unsigned char*>(field.data()), c.field, c.text);
        EXPECT_EQ(sfc_bytes::GetText(reinterpret_cast<const unsigned char*>(field.data()), c.field), c.stored)
            << c.text.size();
    }

    // Through the element record: the comment is cut, the number field
    // keeps its terminator and the next field is untouched.
    CSFCProgram program;
    CSFCElement* step =
        program.GetChart()->PlaceElementRaw(SfcKind::InitialStep, SfcFlow::Other, "1234567", "", 1, 1);
    // Thirty characters make 60 bytes. Of the 49 that fit, 48 are used, which is 24 whole
    // characters; the 49th byte would be half of the next one.
    for (int i = 0; i < 30; ++i)
        step->comment += kTwoByteChar;
    CSFCProgram read;
    ASSERT_TRUE(ReadBytes(read, WrittenBytes(program)));
    const CSFCElement* back = read.GetChart()->GetElement(1, 1);
    EXPECT_EQ(back->number, "12345");
    EXPECT_EQ(back->comment.size(), 48u);
    // The kind is stored right behind the comment, so an overlong comment would show up here as a
    // wrong kind.
    EXPECT_EQ(back->kind, SfcKind::InitialStep);
}

// A text handed as it is held in memory (a token of a memory file, or
// characters) is cut at the field's bytes after a whole character: nothing
// is written past the field.
TEST(SfcFileBlock, AFieldNeverTakesMoreThanItHolds) {
    SetSystemCodePage(CodePage::Gbk936);
    // No file-bytes scope is active here, so the text keeps its three bytes per character. With 49
    // usable bytes, 16 characters take 48 and a 17th would need 51.
    std::string chinese;
    for (int i = 0; i < 30; ++i)
        chinese += "马";
    TextTokenTable table;
    // The token is expected back unchanged, so it must fit the comment field whole.
    const std::string token = table.Written(chinese);
    const struct {
        std::string text;
        std::string stored;
    } cases[] = {{chinese, chinese.substr(0, 16 * 3)}, {token, token}};
    for (const auto& c : cases) {
        // The buffer is one byte longer than the field that PutText is told about. The extra byte
        // keeps its value 0x7F, and the last check fails if anything was written past the end.
        std::string field(kSfcCommentFieldBytes + 1, '\x7F');
        std::fill(field.begin(), field.end() - 1, '\0');
        sfc_bytes::PutText(reinterpret_cast<unsigned char*>(field.data()), kSfcCommentFieldBytes, c.text);
        EXPECT_EQ(
            sfc_bytes::GetText(reinterpret_cast<const unsigned char*>(field.data()), kSfcCommentFieldBytes),
            c.stored);
        EXPECT_EQ(field.back(), '\x7F');
    }
}

// ---- Damaged blocks ---------------------------------------------------------------

std::string OneStepProgramBytes() {
    // One block with three rows of one element each. The initial step comes first, so the offsets
    // below can address its row and record directly.
    CSFCProgram program;
    program.GetChart()->PlaceElementRaw(SfcKind::InitialStep, SfcFlow::Other, "0", "", 1, 1);
    program.GetChart()->PlaceElementRaw(SfcKind::Transition, SfcFlow::Other, "0", "", 2, 1);
    program.GetChart()->PlaceElementRaw(SfcKind::VerticalLine, SfcFlow::Other, "", "", 3, 1);
    return WrittenBytes(program);
}

// Offsets inside OneStepProgramBytes.
constexpr size_t kFirstHeader = 4;
// With a header of 272 bytes the row count stands at 276, the first row at 280 and the first
// element at 288. The last step of 8 skips the row number and the element count.
constexpr size_t kRowCount = kFirstHeader + kSfcBlockHeaderSize;
constexpr size_t kFirstRow = kRowCount + 4;
constexpr size_t kFirstElement = kFirstRow + 8;

TEST(SfcFileBlock, DamagedFieldsAreRefused) {
    const std::string good = OneStepProgramBytes();
    // Each case overwrites one four-byte value. The large counts must be refused against the bytes
    // that are left, before a loop or an allocation relies on them. Offsets 60 and 68 of the
    // element record are its kind and the kind of its attached block.
    const struct {
        const char* what;
        size_t offset;
        int32_t value;
    } cases[] = {
        {"block type 3", kFirstHeader + 4, 3},
        {"block type -1", kFirstHeader + 4, -1},
        {"block count past the bytes", 0, 1000},
        {"negative block count", 0, -1},
        {"row count past the bytes", kRowCount, 1'000'000},
        {"negative row count", kRowCount, -2},
        {"row number 0", kFirstRow, 0},
        {"row number -4", kFirstRow, -4},
        {"element count past the bytes", kFirstRow + 4, 100'000},
        {"column 0", kFirstElement, 0},
        {"huge column", kFirstElement, 1'000'001},
        {"element kind 5", kFirstElement + 60, 5},
        {"element kind 8", kFirstElement + 60, 8},
        {"element kind 22", kFirstElement + 60, 22},
        {"element kind 23", kFirstElement + 60, 23},
        {"element kind -1", kFirstElement + 60, -1},
        {"attached kind 3", kFirstElement + 68, 3},
        {"attached kind -1", kFirstElement + 68, -1},
    };
    for (const auto& c : cases) {
        // Every case starts from an undamaged copy, so exactly one field is wrong.
        std::string bytes = good;
        PutInt32At(bytes.data() + c.offset, c.value);
        CSFCProgram read;
        std::string error;
        EXPECT_FALSE(ReadBytes(read, bytes, &error)) << c.what;
        EXPECT_TRUE(read.Blocks().empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The texts are taken only within their fields.
    std::string bytes = good;
    // The range covers offsets 4 to 59, the whole number and comment fields, and leaves no
    // terminator in either. The reader must stop at the field widths, which gives 6 and 50
    // characters.
    std::fill(bytes.begin() + long(kFirstElement + 4), bytes.begin() + long(kFirstElement + 60), 'x');
    CSFCProgram read;
    ASSERT_TRUE(ReadBytes(read, bytes));
    EXPECT_EQ(read.GetChart()->GetElement(1, 1)->number, "xxxxxx");
    EXPECT_EQ(read.GetChart()->GetElement(1, 1)->comment, std::string(50, 'x'));
}

TEST(SfcFileBlock, BlocksPlacedPastTheLastStoredRowAreRefused) {
    CSFCProgram program;
    ASSERT_TRUE(ChartFromText(*program.GetChart(), "1: I0\n"));
    // This row is still accepted in a single block, as the first read shows, so the refusal below
    // depends on the second block.
    program.GetChart()->PlaceElementRaw(SfcKind::Jump, SfcFlow::Other, "0", "", kSfcMaxStoredNumber - 1, 1);
    const std::string one = WrittenBytes(program);
    CSFCProgram read;
    ASSERT_TRUE(ReadBytes(read, one));
    // The same chart block twice: the second would start below the first.
    const std::string twice = Int32Bytes(2) + one.substr(4) + one.substr(4);
    std::string error;
    EXPECT_FALSE(ReadBytes(read, twice, &error));
    // The wording is checked because the repeated block could also be refused for another reason,
    // such as its repeated key.
    EXPECT_NE(error.find("last row"), std::string::npos) << error;
}

// A block the editor never makes: the chart of OneStepProgramBytes with a
// step below it, changed by the case before it is written.
std::string EditedProgramBytes(void (*edit)(CSFCChart&)) {
    // Takes a plain function pointer, so the lambdas passed in cannot capture anything.
    CSFCProgram program;
    CSFCChart& chart = *program.GetChart();
    // EXPECT is used because ASSERT needs a function that returns nothing, and this one returns
    // the bytes.
    EXPECT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n"));
    edit(chart);
    return WrittenBytes(program);
}

std::string RowBytes(int32_t number, int32_t kind) {
    // Builds a row on its own, without a chart, with a single element in column 1. This allows row
    // orders that a chart would not write.
    CSFCRow row;
    row.number = number;
    row.GetOrCreateElement(kind, 1, SfcFlow::Other)->number = "0";
    CMemFile memory;
    CScrambledFile file(memory);
    row.Write(file);
    return memory.Data();
}

std::string BlockHeaderBytes(int32_t key, int32_t type) {
    return Int32Bytes(key) + Int32Bytes(type) + std::string(kSfcBlockNameBytes, '\0');
}

TEST(SfcFileBlock, WhatTheEditorNeverMakesIsRefused) {
    // Each case breaks one rule while every single field holds a valid value, so the checks of
    // field values cannot catch it. The reader has to look at how elements, rows and blocks fit
    // together.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"two elements in one cell", EditedProgramBytes([](CSFCChart& chart) {
             // Row 3 already has a line in column 1, so the cell is now stored twice.
             auto line = std::make_unique<CSFCElement>();
             line->Reset(SfcKind::VerticalLine, 1, SfcFlow::Other);
             chart.FindRow(3)->InsertElement(std::move(line));
         })},
        {"two rows with one number", EditedProgramBytes([](CSFCChart& chart) {
             // The second row 3 uses column 2, so no cell is doubled and only the row number
             // repeats.
             chart.AddRow(std::make_unique<CSFCRow>(&chart), 3)
                 ->GetOrCreateElement(SfcKind::VerticalLine, 2, SfcFlow::Other);
         })},
        {"a chart row on the row of a ladder block node",
         Int32Bytes(2) + BlockHeaderBytes(1, SfcBlockType::Ladder) + LadderBody(ProgramStandalone, 0) +
             BlockHeaderBytes(2, SfcBlockType::Chart) + Int32Bytes(2) + RowBytes(4, SfcKind::Jump) +
             RowBytes(1, SfcKind::Jump)},
        {"a step carrying an IL block", EditedProgramBytes([](CSFCChart& chart) {
             CSFCElement& step = *chart.GetElement(4, 1);
             // Kind 1 is the ladder block and kind 0 the IL block. The ladder block is removed
             // first, so that the step carries just the wrong one.
             step.DeleteBlock(1);
             step.CreateBlock(0);
             test::FillILBlock(*step.GetILBlock(), {"LD X003", "OUT Y003"});
         })},
        {"a transition carrying an IL block", EditedProgramBytes([](CSFCChart& chart) {
             CSFCElement& transition = *chart.GetElement(2, 1);
             transition.DeleteBlock(1);
             // The IL block stays empty: its kind alone is enough for the refusal, whatever it
             // contains.
             transition.CreateBlock(0);
         })},
        {"a step carrying no block",
         EditedProgramBytes([](CSFCChart& chart) { chart.GetElement(4, 1)->DeleteBlock(1); })},
        {"a vertical line carrying a ladder block",
         EditedProgramBytes([](CSFCChart& chart) { chart.GetElement(3, 1)->CreateBlock(1); })},
    };
    for (const auto& c : cases) {
        CSFCProgram read;
        std::string error;
        EXPECT_FALSE(ReadBytes(read, c.bytes, &error)) << c.what;
        EXPECT_TRUE(read.Blocks().empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The same chart as the editor leaves it reads whole.
    CSFCProgram read;
    EXPECT_TRUE(ReadBytes(read, EditedProgramBytes([](CSFCChart&) {})));
}

TEST(SfcFileBlock, ARowIsReadInColumnOrder) {
    const std::string bytes = EditedProgramBytes([](CSFCChart& chart) {
        // The line is added behind the step, and the step's column is changed afterwards in place.
        // That leaves the row in the order 5, 3, which normal editing does not produce.
        chart.FindRow(4)->GetOrCreateElement(SfcKind::VerticalLine, 3, SfcFlow::Other);
        chart.GetElement(4, 1)->column = 5; // stored before the line of column 3
    });
    CSFCProgram read;
    ASSERT_TRUE(ReadBytes(read, bytes));
    const auto& elements = read.GetChart()->FindRow(4)->Elements();
    ASSERT_EQ(elements.size(), 2u);
    // The elements are ordered by column after reading, whatever order the file had.
    EXPECT_EQ(elements[0]->column, 3);
    EXPECT_EQ(elements[1]->column, 5);
}

TEST(SfcFileBlock, EveryTruncationIsRefused) {
    SetSystemCodePage(CodePage::Gbk936);
    CSFCProgram program;
    BuildEveryKind(program);
    const std::string bytes = WrittenBytes(program);
    // Every length from 0 to one byte short of the whole block is tried, so a cut falls inside
    // every field and on every boundary. ASSERT stops at the first length that is accepted.
    for (size_t length = 0; length < bytes.size(); ++length) {
        CSFCProgram read;
        ASSERT_FALSE(ReadBytes(read, bytes.substr(0, length))) << length;
        ASSERT_TRUE(read.Blocks().empty()) << length;
    }
}

TEST(SfcFileBlock, RandomDamageNeverBreaksTheReader) {
    SetSystemCodePage(CodePage::Gbk936);
    CSFCProgram program;
    BuildEveryKind(program);
    const std::string bytes = WrittenBytes(program);
    // The seed is fixed, so the same damage comes up in every run and a reported round can be
    // repeated.
    std::mt19937 random(41);
#ifdef QORVEN_SANITIZED
    const int rounds = 300;
#else
    const int rounds = 2000;
#endif
    for (int round = 0; round < rounds; ++round) {
        std::string damaged = bytes;
        // Between 1 and 8 bytes are written. A position may be hit twice or get the value it
        // already had, so some rounds change less.
        const int changes = 1 + int(random() % 8);
        for (int i = 0; i < changes; ++i)
            damaged[random() % damaged.size()] = char(random() % 256);
        CSFCProgram read;
        // A refusal is a valid outcome here. The rounds that go on are those in which the damage
        // still reads as a program.
        if (!ReadBytes(read, damaged)) continue;
        // What reads is a program like any other: it writes and reads again.
        const std::string again = WrittenBytes(read);
        CSFCProgram second;
        // The bytes are not compared with the damaged ones, because writing may put them into a
        // different form. What was accepted once only has to be accepted again.
        ASSERT_TRUE(ReadBytes(second, again)) << round;
        // Both calls run for their walk over odd rows, columns and branch lines. Their results are
        // ignored, since damaged charts may pass or fail.
        read.GetChart()->MarkJumpTargets();
        read.GetChart()->CheckBranchStructure();
    }
}

} // namespace
} // namespace qv
