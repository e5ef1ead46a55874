// The rows a ladder program prints for a step range, and its print guard.
#include "print/LadderPrintRange.h"
#include "PrintTestSupport.h"
#include "support/ScriptedUiServices.h"

namespace qv {

void PrintTo(const PrintRowRange& r, std::ostream* os) {
    *os << "rows " << r.firstRow << "-" << r.lastRow;
}

namespace test {
namespace {

// Rows: 0 block comment, 1-2 network 0 (steps 0-9), 3 output comment and 4
// network 1 (steps 10-29), 5 block comment, 6-7 network 2 (steps 30-59),
// 8 network 3 (steps 60-79), 9 the trailing row.
std::unique_ptr<CLadderProgram> FourNetworks() {
    auto program = std::make_unique<CLadderProgram>();
    program->DeleteAllRows();
    const LadderRowKind kinds[] = {RowBlockComment, RowNormal, RowNormal, RowOutputComment, RowNormal,
                                   RowBlockComment, RowNormal, RowNormal, RowNormal,        RowNormal};
    for (LadderRowKind kind : kinds) {
        auto row = std::make_unique<CLadderRow>(program.get());
        row->kind = kind;
        row->rowNumber = int32_t(program->rows.size());
        program->rows.push_back(std::move(row));
    }
    program->rowCount = int32_t(program->rows.size());
    const CompiledNetwork networks[] = {{1, 2, 0, 9}, {3, 4, 10, 29}, {6, 7, 30, 59}, {8, 8, 60, 79}};
    for (const CompiledNetwork& n : networks)
        program->compiledNetworks.push_back(n);
    return program;
}

TEST(LadderPrintRange, RowsOfAStepRange) {
    const auto program = FourNetworks();
    const struct {
        int32_t first, last;
        bool outputComments, blockComments;
        PrintRowRange rows;
    } cases[] = {
        {-1, -1, true, true, {0, 9}},
        {-1, 40, false, false, {0, 9}}, // either end -1: the whole program
        {0, 80, true, true, {0, 9}},    // the full range: to the last row
        {12, 80, true, true, {3, 9}},   // from the network holding step 12
        {12, 30, true, true, {3, 4}},   // network 2 begins at the last step: not printed
        {12, 31, true, true, {3, 7}},
        {35, 35, true, true, {5, 7}},   // with the block comment above network 2
        {30, 30, true, true, {5, 7}},   // at least the first network
        {12, 31, false, true, {3, 6}},  // the output comment row not printed: one row fewer before 7
        {35, 80, false, false, {3, 6}}, // printed rows: two comment rows before 5, three before 9
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalcLadderPrintRows(*program, c.first, c.last, c.outputComments, c.blockComments), c.rows)
            << c.first << "-" << c.last << " " << c.outputComments << c.blockComments;
    }
    CLadderProgram empty;
    empty.DeleteAllRows();
    EXPECT_EQ(CalcLadderPrintRows(empty, -1, -1, true, true), (PrintRowRange{0, -1}));
    EXPECT_EQ(CalcLadderPrintRows(empty, 0, 10, true, true), (PrintRowRange{0, -1}));
}

TEST(LadderPrintRange, NetworksWaitingForTheCompilerStopThePrint) {
    ScriptedUiServices ui;
    auto program = FourNetworks();
    EXPECT_TRUE(CheckLadderReadyToPrint(*program));
    EXPECT_TRUE(ui.shown.empty());
    program->networkRanges.push_back({8, 8});
    EXPECT_FALSE(CheckLadderReadyToPrint(*program));
    EXPECT_EQ(ui.shown, std::vector<std::string>{Message(61676)});
}

} // namespace
} // namespace test
} // namespace qv
