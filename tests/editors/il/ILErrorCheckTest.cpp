/*
 * Runs the error check over small programs and follows a finding from its row to its message and
 * to its list item. Run returns one text per finding, in the order of Errors, so the same index
 * serves for both lists. ItemOfError takes that index and looks up the item of the finding's row
 * in the grid it is given, until Close ends the lookups.
 */
#include "editors/il/ILErrorCheck.h"

#include "FakeILGrid.h"
#include "core/il/CBooleanProgram.h"
#include "core/services/CResTextService.h"
#include "support/IlCorpus.h"

#include <gtest/gtest.h>

namespace qv::test {

TEST(ILErrorCheckTest, CleanProgramGivesNoTexts) {
    CBooleanProgram program;
    program.Rows() = IlRows({"LD X000", "OUT Y000", "END"});
    ILErrorCheck check;
    EXPECT_TRUE(check.Run(program).empty());
    EXPECT_TRUE(check.Errors().empty());
}

class ILErrorCheckGoto : public ::testing::Test {
protected:
    void SetUp() override {
        // Y000, Y001 and Y002 each driven twice: three findings.
        program.Rows() = IlRows({"LD X000", "OUT Y000", "OUT Y000", "*note", "OUT Y001", "OUT Y001",
                                 "OUT Y002", "OUT Y002", "END"});
        texts = check.Run(program);
        // The list shows a comment line above the program.
        grid.Add({"", "", "*title"});
        // The title takes item 0, so row r stands at item r + 1. Without this shift a lookup that
        // returned the bare row number would pass unnoticed.
        for (int32_t row = 0; row < int32_t(program.Rows().size()); ++row)
            grid.Add({std::to_string(row), "X"}, row);
    }

    CBooleanProgram program;
    ILErrorCheck check;
    std::vector<std::string> texts;
    FakeILGrid grid;
};

TEST_F(ILErrorCheckGoto, OneTextPerFindingInOrder) {
    ASSERT_EQ(check.Errors().size(), 3u);
    ASSERT_EQ(texts.size(), 3u);
    const CResTextService* service = CResTextService::Instance();
    ASSERT_NE(service, nullptr);
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i], service->FindBooleanErrStr(check.Errors()[i].code));
        EXPECT_FALSE(texts[i].empty());
    }
}

TEST_F(ILErrorCheckGoto, EntryLeadsToTheItemOfItsRow) {
    const int32_t third = check.Errors()[2].row;
    EXPECT_EQ(check.ItemOfError(2, grid), third + 1);
    // With three findings 2 is the last valid index; 3 and -1 lie just outside the list on either
    // side.
    EXPECT_EQ(check.ItemOfError(3, grid), -1);
    EXPECT_EQ(check.ItemOfError(-1, grid), -1);
    // A row without an item changes nothing.
    EXPECT_EQ(check.ItemOfError(0, FakeILGrid()), -1);
    // After the dialog has closed no entry leads anywhere.
    check.Close();
    EXPECT_EQ(check.ItemOfError(0, grid), -1);
}

} // namespace qv::test
