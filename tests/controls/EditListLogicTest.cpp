/*
 * Checks the operand list of an instruction block: which rows carry a browse box, where the boxes
 * are drawn, how typed text becomes an operand, and where the cell editors go. The rows depend on
 * the block's type code through the shape table, so the tests derive the expected rows from the
 * same table instead of listing them. Blocks are created by mnemonic, and their type code feeds
 * both the row lookup and the painting. Text normalisation also depends on the block and on the
 * operand number, 0 being an input and 100 an output in these cases.
 */
#include "controls/EditListLogic.h"
#include "ListFixtures.h"
#include "controls/ListCellEditorRect.h"
#include "core/catalogue/InstrCatalogue.h"
#include "core/statement/OperandText.h"
#include "instructions/CreateElementByMnemonic.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::MakeGeometry;
using test::RecordingDrawContext;

// The rows of operands with a box, counted from the shape row itself.
std::vector<int32_t> ExpectedRows(int32_t typeCode) {
    // Pins use up a row without getting a box. With an enable input, one input, an output pin and
    // one output, the enable input takes row 0, the input row 1, the pin row 2 and the output row
    // 3, so the result is 1 and 3.
    const InstrShapeRow& s = ShapeRowOf(typeCode);
    std::vector<int32_t> rows;
    int32_t row = s.hasEnableInput ? 1 : 0;
    for (int32_t in : {s.hasInput0, s.hasInput1, s.hasInput2, s.hasInput3})
        if (in) rows.push_back(row++);
    row += s.hasOutputPin ? 1 : 0;
    for (int32_t out : {s.hasOutput100, s.hasOutput101, s.hasOutput102})
        if (out) rows.push_back(row++);
    return rows;
}

std::unique_ptr<CElement> Block(const char* mnemonic) {
    // A null result is reported here but does not end the test, so callers assert on the pointer
    // again before they use it.
    auto element = CreateElementByMnemonic(mnemonic, 0, 0);
    EXPECT_NE(element, nullptr) << mnemonic;
    return element;
}

TEST(EditListLogic, BrowseBoxRowsFollowTheShapeTable) {
    auto mov = Block("MOV");
    ASSERT_NE(mov, nullptr);
    const InstrShapeRow& shape = ShapeRowOf(mov->m_typeCode);
    // MOV: enabled, one input, an output pin, one output.
    ASSERT_TRUE(shape.hasEnableInput && shape.hasInput0 && !shape.hasInput1 && shape.hasOutput100);
    EXPECT_EQ(BrowseBoxRows(mov->m_typeCode), ExpectedRows(mov->m_typeCode));
    EXPECT_EQ(BrowseBoxRows(mov->m_typeCode).front(), 1);
    for (int32_t code : {1, 30, 100, 200, 70000, 70020})
        EXPECT_EQ(BrowseBoxRows(code), ExpectedRows(code)) << code;
}

TEST(EditListLogic, TheTextBlockHasNoBoxInRowOne) {
    std::vector<int32_t> rows = ExpectedRows(kTextOperandTypeCode);
    // The shape table does give this block an operand in row 1; the painter's row list leaves it
    // out as a special case. Without this check the erase below could be handed the end iterator.
    ASSERT_NE(std::find(rows.begin(), rows.end(), 1), rows.end());
    rows.erase(std::find(rows.begin(), rows.end(), 1));
    EXPECT_EQ(BrowseBoxRows(kTextOperandTypeCode), rows);
}

TEST(EditListLogic, BoxesSitAtTheRightEndOfColumnTwo) {
    auto mov = Block("MOV");
    ASSERT_NE(mov, nullptr);
    RecordingDrawContext dc;
    PaintBrowseBoxes(dc, MakeGeometry(6, {40, 80, 100}), mov->m_typeCode);
    const auto rows = BrowseBoxRows(mov->m_typeCode);
    ASSERT_EQ(dc.CallsStartingWith("rectangle").size(), rows.size());
    // Column 2 covers 120 to 220 and rows are 20 high. The box runs from 201 to 219 and keeps one
    // pixel free above and below.
    EXPECT_EQ(dc.CallsStartingWith("rectangle").front(), "rectangle 201," +
                                                             std::to_string(rows.front() * 20 + 1) + "-219," +
                                                             std::to_string(rows.front() * 20 + 19));
    EXPECT_EQ(dc.CallsStartingWith("brush").front(), "brush #ffffff");
    RecordingDrawContext narrow;
    // A column of 4 pixels has no room for a box, so nothing is drawn, although the block still
    // has box rows.
    PaintBrowseBoxes(narrow, MakeGeometry(6, {40, 80, 4}), mov->m_typeCode);
    EXPECT_TRUE(narrow.CallsStartingWith("rectangle").empty());
}

TEST(EditListLogic, OperandsAreNormalisedByTheBlocksRules) {
    auto mov = Block("MOV");
    auto asc = Block("ASC");
    ASSERT_NE(mov, nullptr);
    ASSERT_NE(asc, nullptr);
    ASSERT_EQ(asc->m_typeCode, kTextOperandTypeCode);
    struct Case {
        CElement* element;
        int32_t operand;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {mov.get(), 0, "12", "K12"},
        {mov.get(), 0, "-5", "K-5"},
        {mov.get(), 0, "", "??"},
        {mov.get(), 0, "d1", "d1"}, // not an operand the block takes: left as typed
        {mov.get(), 100, "D1", "D1"},
        {mov.get(), 0, "1a", "1a"},
        {asc.get(), 0, "12", "12"}, // the text operand takes numbers as text
        {asc.get(), 0, "", ""},
        {asc.get(), 100, "", "??"},
        {nullptr, 0, "7", "K7"},
        {nullptr, 0, "", "??"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeCellOperand(c.typed, c.element, c.operand), c.result)
            << (c.element ? c.element->m_typeCode : -1) << " " << c.operand << " '" << c.typed << "'";
}

TEST(EditListLogic, AcceptedOperandsTakeTheirCanonicalText) {
    auto mov = Block("MOV");
    ASSERT_NE(mov, nullptr);
    const std::string typed = "K012";
    ASSERT_TRUE(mov->CheckOperandText(typed, 0));
    // The expected text comes from NormalizeOperandText itself, so this ties the cell to the
    // shared canonical form rather than to one spelling. It applies once the block has accepted
    // the text.
    EXPECT_EQ(NormalizeCellOperand(typed, mov.get(), 0),
              NormalizeOperandText(typed, 0, OperandTextForm::Fbd));
}

TEST(ListCellEditorRect, EditAndKeyListEditors) {
    const ListGeometry g = MakeGeometry(5, {40, 80, 100, 4}, 0, {300, 100});
    // No editor opens on column 0, on a column only 4 pixels wide, or on a column or row that does
    // not exist.
    EXPECT_FALSE(ListCellEditorRect(g, 1, 0));
    EXPECT_FALSE(ListCellEditorRect(g, 1, 3));
    EXPECT_FALSE(ListCellEditorRect(g, 1, 4));
    EXPECT_FALSE(ListCellEditorRect(g, 5, 1));
    // The flag takes 18 pixels off the right of column 2, 220 down to 202, where the browse box
    // stands. Column 1 keeps its full width even with the flag set.
    EXPECT_EQ(*EditListEditorRect(g, 1, 2, true), (Rect{120, 20, 202, 40}));
    EXPECT_EQ(*EditListEditorRect(g, 1, 2, false), (Rect{120, 20, 220, 40}));
    EXPECT_EQ(*EditListEditorRect(g, 1, 1, true), (Rect{40, 20, 120, 40}));
    // The key list's editor is taller than its cell: it starts 2 pixels above the row and ends 1
    // below it.
    EXPECT_EQ(*KeyListEditorRect(g, 1, 1), (Rect{40, 18, 120, 41}));
}

} // namespace
} // namespace qv
