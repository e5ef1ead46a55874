// SFC programs in the project: the project file, step numbers unique over
// the project, step comments, find in all programs and the project-wide
// comment operations.
#include "ProjectTestSupport.h"

#include "core/sfc/CSFCProgram.h"
#include "document/BufferedFile.h"
#include "document/FindAllSearch.h"
#include "support/TempDir.h"
#include "tests/support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Replaces the block's rows by the ladder networks of the statements.
bool FillLadder(CLadderProgram& block, const std::vector<std::string>& statements) {
    // The converter is given only the address of this vector, so the rows have to stay alive in
    // this scope until Convert returns. Convert answers with a number, and 1 alone counts as
    // success here.
    std::vector<TextEntry> rows = IlRows(statements);
    CBooleanToLadder converter;
    converter.statements = &rows;
    converter.program = &block;
    return converter.Convert() == 1;
}

// Fixture for charts inside a document. Its helpers return references to programs that the
// document's list owns, so a reference may be used only while its entry is still in the list.
class SfcProject : public ProjectTest {
protected:
    // Adds an SFC program of the document with the chart of the text.
    CSFCProgram& AddSfc(ProjectDocument& doc, const char* chart, const std::string& name) {
        // The program gets the document as its owner and the document's ladder builder as its
        // converter, the same two links that the tests expect after a file is read or a program
        // inserted.
        auto program = std::make_unique<CSFCProgram>(&doc, &doc.GetLadderBuilder());
        EXPECT_TRUE(ChartFromText(*program->GetChart(), chart));
        // The reference is taken before the unique_ptr is moved into the entry, as the pointer may
        // not be used after that. The program itself stays at its address on the heap.
        CSFCProgram& added = *program;
        AddEntry(doc, ProgramKind::SFC, std::move(program), name);
        return added;
    }
    // The cast is not checked at run time, so the index has to be that of an entry holding an SFC
    // program.
    static CSFCProgram& Sfc(ProjectDocument& doc, size_t index) {
        return static_cast<CSFCProgram&>(*doc.programs[index].program);
    }
};

// The number before each colon is the chart row. FillSfcProject and the tests address elements by
// these rows in column 1, for example step S20 at (4, 1) and the IL block at (13, 1), so a change
// here has to be followed there.
constexpr const char* kChartWithBlocks = "1: I0\n2: T0\n3: |\n4: S20\n5: T1\n6: |\n7: J0\n10: LAD\n13: IL\n";

// Gives content to the step, the transition and both blocks of a chart made from kChartWithBlocks.
// It follows the pointers found at rows 4, 2, 10 and 13 without checking them, so a chart lacking
// one of these elements cannot be passed.
void FillSfcProject(ProjectDocument& doc, CSFCProgram& sfc) {
    CSFCChart& chart = *sfc.GetChart();
    EXPECT_TRUE(FillLadder(*chart.GetLadderBlockAt(4, 1), {"LD M8000", "OUT Y000"}));
    EXPECT_TRUE(FillLadder(*chart.GetLadderBlockAt(2, 1), {"LD X000", "TRAN"}));
    EXPECT_TRUE(FillLadder(*chart.GetLadderBlockAt(10, 1), {"LD X001", "OUT Y001"}));
    chart.GetElement(13, 1)->GetILBlock()->Rows() = IlRows({"LD X002", "OUT Y002"});
    // S20 is the step in row 4, so this comment belongs to a device in use and has to outlive a
    // purge of unused comments.
    doc.comments->SetComment("S20", "filling");
}

// Writes a project, reads it into a second document and writes that one again; equal bytes show
// that the reading lost nothing that the writing puts out. The checks after that look at what
// bytes cannot show, such as the links to the owner.
TEST_F(SfcProject, SavedAndReopenedByteForByte) {
    auto doc = NewDocument();
    ProjectRecords records;
    FillProject(*doc, records);
    FillSfcProject(*doc, AddSfc(*doc, kChartWithBlocks, "sfc part"));
    AddSfc(*doc, "1: I1\n2: T0\n3: |\n4: S30\n5: T1\n6: |\n7: E1\n", "second sfc");
    const std::string first = ProjectBytes(*doc, records);

    auto back = NewDocument();
    ProjectRecords backRecords;
    backRecords.stationNumber = records.stationNumber;
    ASSERT_EQ(ReadProjectBytes(first, *back, backRecords), 1);
    EXPECT_TRUE(SameBytes(ProjectBytes(*back, backRecords), first));
    // The two SFC programs were added after those of FillProject, so among five entries they are
    // at index 3 and 4.
    ASSERT_EQ(back->programs.size(), 5u);
    EXPECT_EQ(back->programs[3].kind, ProgramKind::SFC);
    EXPECT_EQ(ChartToText(*Sfc(*back, 3).GetChart()), NormalizedChartText(kChartWithBlocks));
    // Both links have to lead to the new document and its builder, not to the document the file
    // was written from.
    EXPECT_EQ(Sfc(*back, 3).GetOwner(), back.get());
    EXPECT_EQ(Sfc(*back, 3).GetConverter(), &back->GetLadderBuilder());
    // Steps are unique over the project: each program's steps are known to the other.
    EXPECT_EQ(back->FindInSfcPrograms("S30"), 1);
    EXPECT_EQ(back->FindInSfcPrograms("S31"), 0);
    // Step 30 is in the second program, so placing it in the first gives 3 and not the 4 that a
    // placed initial step gives in InsertedSfcProgramsBelongToTheDocument.
    EXPECT_EQ(Sfc(*back, 3).GetChart()->PlaceElement(SfcKind::Step, "30", "", 10, 2), 3);
}

// Readers take their fields in place where the file holds its bytes in
// memory and copy them elsewhere; a buffer that ends inside a record makes
// them switch between the two in the middle of a block. Every way of holding
// the file reads the same project: it writes back the bytes it was read from.
TEST_F(SfcProject, EveryWayOfHoldingTheFileReadsTheSameProject) {
    auto doc = NewDocument();
    ProjectRecords records;
    FillProject(*doc, records);
    FillSfcProject(*doc, AddSfc(*doc, kChartWithBlocks, "sfc part"));
    // The 600 corpus steps and the comments for D0 to D299 make the file long, so that the ends of
    // small buffers fall at many different places inside its records.
    AddEntry(*doc, ProgramKind::IL, MakeIL({}), "corpus");
    doc->programs.back().program->m_steps = IlCorpusProgram(600);
    for (int32_t n = 0; n < 300; ++n)
        doc->comments->SetComment("D" + std::to_string(n), "value " + std::to_string(n));
    const std::string bytes = ProjectBytes(*doc, records);
    TempDir dir;
    const std::string path = dir.File("project.zrc");
    {
        // The inner scope ends the life of the writing CFile before the same path is opened for
        // reading further down.
        CFile out;
        ASSERT_TRUE(out.Open(path, CFile::modeWrite | CFile::modeCreate));
        ASSERT_TRUE(out.Write(bytes.data(), uint32_t(bytes.size())));
    }
    // Each way of holding the file gets a new document, so nothing from an earlier reading can
    // hide a field that this one missed.
    auto readBack = [&](CScrambledFile& file, const std::string& what) {
        auto back = NewDocument();
        ProjectRecords backRecords;
        backRecords.stationNumber = records.stationNumber;
        ASSERT_EQ(back->ReadProjectFile(file, backRecords), 1) << what;
        EXPECT_TRUE(SameBytes(ProjectBytes(*back, backRecords), bytes)) << what;
    };
    {
        CMemFile memory(bytes);
        CScrambledFile file(memory);
        readBack(file, "in memory");
    }
    // The sizes are chosen to split records: a buffer of 5 bytes holds one four-byte number and
    // only the first byte of the next one.
    for (size_t bufferBytes : {size_t(5), size_t(13), size_t(1000), size_t(4099), size_t(1) << 20}) {
        CMemFile memory(bytes);
        BufferedFile buffered(memory, bufferBytes);
        CScrambledFile file(buffered);
        readBack(file, "through a buffer of " + std::to_string(bufferBytes));
    }
    {
        CFile disk;
        ASSERT_TRUE(disk.Open(path, CFile::modeRead));
        CScrambledFile file(disk);
        readBack(file, "on disk, unbuffered");
    }
    auto back = NewDocument();
    ProjectRecords backRecords;
    backRecords.stationNumber = records.stationNumber;
    // This overload takes the path and opens the file itself, whereas the calls above were handed
    // a file already open.
    ASSERT_EQ(back->ReadProjectFile(path, backRecords), 1);
    EXPECT_TRUE(SameBytes(ProjectBytes(*back, backRecords), bytes)) << "opened from disk";
}

TEST_F(SfcProject, ADamagedSfcBlockRefusesTheFile) {
    auto source = NewDocument();
    ProjectRecords sourceRecords;
    FillSfcProject(*source, AddSfc(*source, kChartWithBlocks, "sfc"));
    // A second program behind the chart lets the cuts also fall after the end of the SFC block.
    AddEntry(*source, ProgramKind::IL, MakeIL(SampleLines()), "after");
    const std::string good = ProjectBytes(*source, sourceRecords);

    auto doc = NewDocument();
    ProjectRecords records;
    AddEntry(*doc, ProgramKind::IL, MakeIL({"LD X007"}), "kept");
    // The state of the target before any reading. A refused file must leave the document exactly
    // so, with its program "kept" still in it.
    const std::string before = ProjectBytes(*doc, records);
    // The SFC program is the first block: every cut from its entry on is refused.
    for (size_t length = kProjectHeaderSize; length < good.size(); length += 3) {
        ASSERT_EQ(ReadProjectBytes(good.substr(0, length), *doc, records), 0) << length;
        ASSERT_TRUE(SameBytes(ProjectBytes(*doc, records), before)) << length;
    }
    // So is an element kind the file never holds.
    CMemFile sfcBytes;
    // The program is written alone to get its bytes, which are then searched for in the whole
    // project to find where its block begins.
    CScrambledFile sfcFile(sfcBytes);
    ASSERT_TRUE(Sfc(*source, 0).Write(sfcFile));
    // If the search fails the unsigned sum merely wraps around, and the assertion that follows
    // ends the test before kindAt is used as an index.
    const size_t kindAt = good.find(sfcBytes.Data()) + 4 + kSfcBlockHeaderSize + 4 + 8 + 60;
    ASSERT_NE(good.find(sfcBytes.Data()), std::string::npos);
    std::string badKind = good;
    badKind[kindAt] = 7;
    EXPECT_EQ(ReadProjectBytes(badKind, *doc, records), 0);
    EXPECT_TRUE(SameBytes(ProjectBytes(*doc, records), before));
    // The same document then takes the undamaged file, so the refusals came from the damage and
    // not from the state of the target.
    ASSERT_EQ(ReadProjectBytes(good, *doc, records), 1);
}

TEST_F(SfcProject, InsertedSfcProgramsBelongToTheDocument) {
    auto doc = NewDocument();
    ASSERT_EQ(doc->InsertNewProgram(-1, "sfc", 0), 0);
    // Here the document creates the program itself, while AddSfc sets owner and converter by hand,
    // so this test covers the links that InsertNewProgram makes.
    CSFCProgram& sfc = Sfc(*doc, 0);
    EXPECT_EQ(sfc.GetOwner(), doc.get());
    EXPECT_EQ(sfc.GetConverter(), &doc->GetLadderBuilder());
    // Placing a step stores its comment as the relay's device comment.
    EXPECT_EQ(sfc.GetChart()->PlaceElement(SfcKind::InitialStep, "0", "begin", 1, 1), 4);
    EXPECT_EQ(doc->comments->GetComment("S0"), "begin");
    EXPECT_EQ(doc->FindInSfcPrograms("S0"), 1);
}

TEST_F(SfcProject, FindInAllProgramsReachesTheBlocksOfTheChart) {
    std::vector<ProgramEntry> programs;
    auto doc = NewDocument();
    CSFCProgram& sfc = AddSfc(*doc, kChartWithBlocks, "sfc");
    FillSfcProject(*doc, sfc);
    // The block in row 4 now has X001 in two networks, and the one in row 10 still has it once
    // from FillSfcProject. That makes three hits in chart order: rows 0 and 1 of the first block,
    // then row 0 of the second. X000 and X002 do not match.
    ASSERT_TRUE(
        FillLadder(*sfc.GetChart()->GetLadderBlockAt(4, 1), {"LD X001", "OUT Y000", "LD X001", "OUT Y003"}));
    const std::vector<FindHit> hits = FindInAllPrograms(doc->programs, "X001");
    ASSERT_EQ(hits.size(), 3u);
    const struct { int32_t nodeRow, nodeColumn, row; } where[] = {{4, 1, 0}, {4, 1, 1}, {10, 1, 0}};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].kind, ProgramKind::SFC);
        EXPECT_EQ(hits[i].nodeRow, where[i].nodeRow) << i;
        EXPECT_EQ(hits[i].nodeColumn, where[i].nodeColumn) << i;
        EXPECT_EQ(hits[i].row, where[i].row) << i;
        EXPECT_EQ(hits[i].blockRow, hits[i].row);
        EXPECT_EQ(hits[i].blockColumn, hits[i].column);
        EXPECT_EQ(hits[i].text, "LD X001");
    }
}

TEST_F(SfcProject, CommentOperationsReachTheBlocks) {
    auto doc = NewDocument();
    CSFCProgram& sfc = AddSfc(*doc, kChartWithBlocks, "sfc");
    FillSfcProject(*doc, sfc);
    // S21 is no step of the chart, while Y001 is the output of the ladder block in row 10. The
    // purge therefore has to look inside the blocks to keep the one and remove the other.
    doc->comments->SetComment("S21", "no such step");
    doc->comments->SetComment("Y001", "block output");

    // One call on the document has to reach the flags of both ladder blocks, the IL block and the
    // SFC program itself.
    doc->ShowAllComments(1);
    EXPECT_EQ(sfc.GetChart()->GetLadderBlockAt(4, 1)->commentDisplayFlags,
              (std::array<int32_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(sfc.GetChart()->GetLadderBlockAt(10, 1)->commentDisplayFlags,
              (std::array<int32_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(sfc.GetChart()->GetElement(13, 1)->GetILBlock()->commentsShown, 1);
    EXPECT_EQ(sfc.showComments, 1);

    // The answer has to be waiting before the call, because the purge asks for a confirmation.
    ui.answers = {MsgBox::IdOk};
    doc->PurgeUnusedComments();
    EXPECT_EQ(doc->comments->GetComment("S20"), "filling");
    EXPECT_EQ(doc->comments->GetComment("Y001"), "block output");
    EXPECT_EQ(doc->comments->GetComment("S21"), "");

    doc->ConvertTextScript(); // reaches the ladder and IL blocks of the list
    EXPECT_EQ(ChartToText(*sfc.GetChart()), NormalizedChartText(kChartWithBlocks));
}

} // namespace
} // namespace qv::test
