// The alternate, ramp, rotary table, sort, keypad, switch and display boxes:
// their statement orders, worked records, the narrow alternate box, the
// four-row sort box, the three-output hexadecimal keypad box, and the devices
// that the switch and display boxes occupy without naming them.
#include "BoxTestSupport.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

using namespace test;

bool Drew(const RecordingDrawContext& dc, const std::string& call) {
    return std::find(dc.calls.begin(), dc.calls.end(), call) != dc.calls.end();
}

// Statements whose operands the class places in an order other than pin
// order (or in a short statement), with the role of each word and the
// position each role answers.
TEST_F(BoxClasses, StatementWordsGoToTheirRoles) {
    struct Case {
        int32_t type;
        const char* statement;
        std::vector<std::pair<int32_t, const char*>> operands; // role, text, in statement order
        std::vector<std::pair<int32_t, int32_t>> positions;    // role, position
        const char* written;
    };
    const Case cases[] = {
        {67,
         "RAMP D0 D1 D2 K100",
         {{I1, "D0"}, {I2, "D1"}, {O1, "D2"}, {I3, "K100"}},
         {{I1, 1}, {I2, 2}, {I3, 4}, {O1, 3}},
         "RAMP D0 D1 D2 K100"},
        {69,
         "SORT D100 K5 K3 D200 K2",
         {{I1, "D100"}, {I2, "K5"}, {I3, "K3"}, {O1, "D200"}, {I4, "K2"}},
         {{I3, 3}, {I4, 5}, {O1, 4}},
         "SORT D100 K5 K3 D200 K2"},
        {68,
         "ROTC D0 K10",
         {{I1, "D0"}, {I2, "K10"}, {I3, ""}, {O1, ""}},
         {{I3, 3}, {O1, 4}},
         "ROTC D0 K10  "},
        {71,
         "HKY X000 Y000 D0 M0",
         {{I1, "X000"}, {O1, "Y000"}, {O2, "D0"}, {O3, "M0"}},
         {{I1, 1}, {O1, 2}, {O2, 3}, {O3, 4}, {I2, -7}},
         "HKY X000 Y000 D0 M0"},
        {72,
         "DSW X010 Y010 D100 K2",
         {{I1, "X010"}, {O1, "Y010"}, {O2, "D100"}, {I2, "K2"}},
         {{I2, 4}, {O1, 2}, {O2, 3}},
         "DSW X010 Y010 D100 K2"},
        {74,
         "SEGL D0 Y000 K4",
         {{I1, "D0"}, {O1, "Y000"}, {I2, "K4"}},
         {{I1, 1}, {O1, 2}, {I2, 3}},
         "SEGL D0 Y000 K4"},
        {75,
         "ARWS X000 D0 Y010 K1",
         {{I1, "X000"}, {O1, "D0"}, {O2, "Y010"}, {I2, "K1"}},
         {{I2, 4}, {O1, 2}, {O2, 3}},
         "ARWS X000 D0 Y010 K1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        auto e = Create(c.type);
        e->SetFromStatement(c.statement);
        for (const auto& [role, text] : c.operands) {
            EXPECT_EQ(e->GetRoleOperand(role), text) << role;
            EXPECT_EQ(*e->RoleInvalidFlag(role), 0) << role;
        }
        for (const auto& [role, position] : c.positions) {
            int32_t code = 0, at = -7;
            e->GetCatalogueIndex(code, at, role);
            EXPECT_EQ(at, position) << role;
        }
        std::string text;
        e->GetStatementText(text);
        EXPECT_EQ(text, c.written);
    }
}

// The pin labels are the tip's words at the statement positions, so the
// inputs written last show the last word.
TEST_F(BoxClasses, PinLabelsFollowTheStatementOrder) {
    SetInstructionTipProvider([](int32_t) { return std::string("NAME w1 w2 w3 w4 w5"); });
    struct Case {
        int32_t type;
        std::vector<std::pair<int32_t, const char*>> labels;
    };
    const Case cases[] = {
        {67, {{I1, "w1"}, {I2, "w2"}, {I3, "w4"}, {O1, "w3"}}},
        {69, {{I3, "w3"}, {I4, "w5"}, {O1, "w4"}}},
        {72, {{I2, "w4"}, {O1, "w2"}, {O2, "w3"}}},
        {66, {{O1, "w1"}}},
    };
    for (const Case& c : cases) {
        auto e = Create(c.type);
        e->LoadPinLabels(e->m_mnemonic);
        for (const auto& [role, label] : c.labels)
            EXPECT_EQ(e->GetRolePinLabel(role), label) << e->m_mnemonic << " role " << role;
    }
    SetInstructionTipProvider({});
}

// Classes with one form take it from any statement, clearing both flags.
TEST_F(BoxClasses, SingleFormClassesClearBothFlagsWhateverTheFirstWord) {
    for (int32_t type : {67, 68, 69, 72, 74, 75}) {
        auto e = Create(type);
        const std::string base = e->m_mnemonic;
        e->SetPulse(1);
        e->SetDoubleWord(1);
        e->SetFromStatement("DMOVP A1 A2 A3");
        EXPECT_EQ(e->m_mnemonic, base);
        EXPECT_EQ(e->m_doubleWord, 0) << base;
        EXPECT_EQ(e->m_pulse, 0) << base;
        EXPECT_EQ(e->GetRoleOperand(I1), "A1") << base;
    }
}

// Each record: type code, reserved word, the flag words the class keeps,
// then the mnemonic, the operands in pin order and the comment.
TEST_F(BoxClasses, WorkedRecords) {
    struct Case {
        int32_t type;
        const char* statement;
        std::vector<int32_t> flags;
        Texts stored;
    };
    const Case cases[] = {
        // The destination after the sort column.
        {69, "SORT D100 K5 K3 D200 K2", {}, {"SORT", "D100", "K5", "K3", "K2", "D200"}},
        // A P word, always 0.
        {67, "RAMP D0 D1 D2 K100", {0}, {"RAMP", "D0", "D1", "K100", "D2"}},
        // A D word, always 0.
        {75, "ARWS X000 D0 Y010 K1", {0}, {"ARWS", "X000", "K1", "D0", "Y010"}},
        {72, "DSW X010 Y010 D100 K2", {}, {"DSW", "X010", "K2", "Y010", "D100"}},
        {74, "SEGL D0 Y000 K4", {}, {"SEGL", "D0", "K4", "Y000"}},
        {66, "ALTP M0", {1}, {"ALTP", "M0"}},
        {71, "DHKY X000 Y000 D0 M0", {1}, {"DHKY", "X000", "Y000", "D0", "M0"}},
        {73, "SEGDP D0 D10", {1}, {"SEGDP", "D0", "D10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        auto e = Create(c.type);
        e->SetFromStatement(c.statement);
        RecordBytes record;
        record.Int(c.type).Int(0);
        for (int32_t flag : c.flags)
            record.Int(flag);
        for (const std::string& text : c.stored)
            record.Text(text);
        record.Text("");
        const std::string bytes = Saved(*e);
        EXPECT_EQ(bytes, record.Bytes());
        auto back = Create(c.type);
        ASSERT_TRUE(Load(*back, bytes));
        EXPECT_EQ(Saved(*back), bytes);
        std::string text;
        back->GetStatementText(text);
        EXPECT_EQ(text, c.statement);
    }
}

// The alternate box has no input column: the box stays at x + 30 whatever
// its output text and while live values are shown.
TEST_F(BoxClasses, AlternateIsTheNarrowBox) {
    SetInstructionTipProvider([](int32_t) { return std::string("ALT D"); });
    env.live = true;
    env.values = {{"M1000", 1}};
    for (int32_t shown : {0, 1}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        env.commentsShown = shown;
        auto alt = Create(66);
        alt->SetFromStatement("ALTP M1000");
        alt->SetComment("c");
        alt->SetPosition(100, 200);
        EXPECT_EQ(alt->ShowComment(shown), shown ? 150 : 90);
        // Connection points before the first draw, too.
        const int32_t top = 200 + 60 * shown;
        EXPECT_EQ(alt->GetInputPoint(), (ViewPoint{115, top + 30}));
        EXPECT_EQ(alt->GetOutputPoint(), (ViewPoint{204, top + 30}));
        RecordingDrawContext dc;
        alt->Draw(dc);
        EXPECT_EQ(alt->m_boxRect, (ViewRect{130, top, 190, top + 90}));
        EXPECT_EQ(alt->GetInputPoint(), (ViewPoint{115, top + 30}));
        EXPECT_EQ(alt->GetOutputPoint(), (ViewPoint{204, top + 30}));
        const int32_t right = 205 + alt->m_rightWidth;
        const std::vector<std::string> expected = {
            Format("line 130,%d-115,%d", top + 30, top + 30),          // enable stub
            Format("line 190,%d-205,%d", top + 30, top + 30),          // output stub
            Format("text 'ALTP' 130,%d-190,%d 0x25", top, top + 30),   // mnemonic
            Format("text 'EN' 132,%d-160,%d 0x24", top, top + 60),     //
            Format("text 'OUT' 160,%d-188,%d 0x26", top, top + 60),    //
            Format("line 191,%d-205,%d", top + 60, top + 60),          // output pin
            Format("text 'D' 179,%d-187,%d 0x22", top + 52, top + 68), // label ends at x + 87
            Format("text 'M1000' 205,%d-%d,%d 0x24", top + 50, right, top + 70),
            Format("text '1' 205,%d-%d,%d 0x20", top + 65, right, top + 85), // live value
        };
        for (const std::string& call : expected)
            EXPECT_TRUE(Drew(dc, call)) << call;
        EXPECT_EQ(
            Drew(dc, "text '\r\n\r\n\r\nc' 104,200-" + std::to_string(100 + alt->m_width) + ",260 0x800"),
            shown != 0);

        ViewPoint edit{};
        int32_t width = 0, role = -1;
        EXPECT_EQ(alt->HitTestOperand({206, top + 60}, edit, width, role), 1);
        EXPECT_EQ(role, O1);
        EXPECT_EQ(edit, (ViewPoint{205, top + 60 - 9}));
        EXPECT_EQ(width, 86);
        role = -1;
        EXPECT_EQ(alt->HitTestOperand({110, top + 60}, edit, width, role), 0);
        EXPECT_EQ(role, -1);
    }
    SetInstructionTipProvider({});
}

// The sort box: four input rows, the output on the first of them.
TEST_F(BoxClasses, SortHasFourRows) {
    env.live = true;
    for (int32_t shown : {0, 1}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        env.commentsShown = shown;
        auto sort = Create(69);
        sort->SetFromStatement("SORT D100 K5 K3 D200 K2");
        sort->SetPosition(0, 0);
        EXPECT_EQ(sort->ShowComment(shown), shown ? 240 : 180);
        RecordingDrawContext dc;
        sort->Draw(dc);
        const int32_t top = 60 * shown, a = sort->m_leftWidth, r = a + 90 + sort->m_rightWidth;
        EXPECT_EQ(sort->m_boxRect, (ViewRect{a + 15, top, a + 75, top + 180}));
        const std::pair<const char*, int32_t> inputs[] = {{"D100", 60}, {"K5", 90}, {"K3", 120}, {"K2", 150}};
        for (const auto& [text, row] : inputs) {
            EXPECT_TRUE(
                Drew(dc, Format("text '%s' 0,%d-%d,%d 0x26", text, top + row - 10, a, top + row + 10)))
                << text;
            EXPECT_TRUE(Drew(dc, Format("line %d,%d-%d,%d", a + 14, top + row, a, top + row))) << text;
        }
        EXPECT_TRUE(Drew(dc, Format("text 'D200' %d,%d-%d,%d 0x24", a + 90, top + 50, r, top + 70)));
        EXPECT_TRUE(Drew(dc, Format("text '0' %d,%d-%d,%d 0x20", a + 90, top + 65, r, top + 85)));
        ViewPoint edit{};
        int32_t width = 0, role = -1;
        EXPECT_EQ(sort->HitTestOperand({a - 2, top + 150}, edit, width, role), 1);
        EXPECT_EQ(role, I4);
    }
}

// The hexadecimal keypad: one input and three outputs, so three operand rows
// under the enable row, each live value half a row below its operand.
TEST_F(BoxClasses, HexadecimalKeypadRows) {
    env.live = true;
    env.values = {{"X000", 1}, {"Y000", 0}, {"D0", 1234}, {"M0", 1}};
    struct Row {
        int32_t role;
        const char* text;
        const char* value;
    };
    const Row rows[] = {{I1, "X000", "1"}, {O1, "Y000", "0"}, {O2, "D0", "1234"}, {O3, "M0", "1"}};
    for (int32_t shown : {0, 1}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        env.commentsShown = shown;
        auto hky = Create(71);
        hky->SetFromStatement("HKY X000 Y000 D0 M0");
        hky->SetPosition(100, 200);
        hky->ShowComment(shown);
        RecordingDrawContext dc;
        hky->Draw(dc);
        // The operand column is as wide as a five-digit live value.
        const int32_t column = 5 * 8 + 3;
        const int32_t a = 100 + column, right = a + 90 + column;
        EXPECT_EQ(hky->m_leftWidth, column);
        EXPECT_EQ(hky->m_rightWidth, column);
        const int32_t top = shown ? 260 : 200;
        const int32_t rowY[] = {shown ? 320 : 260, shown ? 350 : 290, shown ? 380 : 320};
        const int32_t liveY[] = {shown ? 335 : 275, shown ? 365 : 305, shown ? 395 : 335};
        EXPECT_EQ(hky->m_boxRect, (ViewRect{a + 15, top, a + 75, shown ? 410 : 350}));
        EXPECT_TRUE(Drew(dc, Format("line %d,%d-%d,%d", a + 15, top + 30, a, top + 30)));
        for (const Row& row : rows) {
            const bool input = row.role == I1;
            const size_t k = input ? 0 : size_t(row.role - O1);
            const int32_t y = rowY[k], live = liveY[k];
            const int32_t x0 = input ? 100 : a + 90, x1 = input ? a : right;
            SCOPED_TRACE(row.text);
            EXPECT_TRUE(Drew(dc, Format("text '%s' %d,%d-%d,%d %#x", row.text, x0, y - 10, x1, y + 10,
                                        input ? 0x26 : 0x24)));
            EXPECT_TRUE(Drew(dc, Format("text '%s' %d,%d-%d,%d %#x", row.value, x0, live - 10, x1, live + 10,
                                        input ? 0x22 : 0x20)));
            EXPECT_TRUE(Drew(dc, input ? Format("line %d,%d-%d,%d", a + 14, y, a, y)
                                       : Format("line %d,%d-%d,%d", a + 76, y, a + 90, y)));

            // A click on the text gives its role and the edit over it.
            ViewPoint edit{};
            int32_t width = 0, role = -1;
            const ViewPoint click = input ? ViewPoint{a - 2, y} : ViewPoint{a + 92, y};
            ASSERT_EQ(hky->HitTestOperand(click, edit, width, role), 1);
            EXPECT_EQ(role, row.role);
            EXPECT_EQ(width, 86);
            const int32_t textWidth = int32_t(std::string(row.text).size()) * 8;
            EXPECT_EQ(edit, (ViewPoint{input ? a + 15 - 101 : a + 75 + 15, y - 9}));
            // Just past the text's end misses it.
            const ViewPoint past =
                input ? ViewPoint{a - textWidth - 1, y} : ViewPoint{a + 90 + textWidth + 1, y};
            EXPECT_EQ(hky->HitTestOperand(past, edit, width, role), 0);
        }
    }
}

// Find by device: the switch, display and arrow boxes also occupy the
// devices that follow some operands. The count of the switch's digit inputs
// and of the display's outputs comes from a K or H constant in its range
// only; any other text (a device, a number out of range) implies none.
TEST_F(BoxClasses, ImpliedDevicesOfSwitchDisplayAndArrowBoxes) {
    struct Case {
        int32_t type;
        const char* statement;
        const char* device;
        int32_t found;
    };
    const Case cases[] = {
        // X and Y numbered in octal: two groups are X010 to X017.
        {72, "DSW X010 Y010 D100 K2", "X017", 1}, {72, "DSW X010 Y010 D100 K2", "X020", 0},
        {72, "DSW X010 Y010 D100 K2", "Y013", 1}, {72, "DSW X010 Y010 D100 K2", "Y014", 0},
        {72, "DSW X010 Y010 D100 H2", "X017", 1}, {72, "DSW X010 Y010 D100 K1", "X013", 1},
        {72, "DSW X010 Y010 D100 K1", "X014", 0}, {72, "DSW X010 Y010 D100 D1", "X011", 0},
        {72, "DSW X010 Y010 D100 D1", "Y011", 1}, {72, "DSW X010 Y010 D100 K12", "X011", 0},
        {72, "DSW X010 Y010 D100 K3", "X011", 0}, {72, "DSW X010 Y010 D100 K0", "X011", 0},
        {72, "DSW X010 Y010 D100 ??", "X011", 0}, {74, "SEGL D0 Y000 K3", "Y007", 1},
        {74, "SEGL D0 Y000 K3", "Y010", 0},       {74, "SEGL D0 Y000 K0", "Y007", 1},
        {74, "SEGL D0 Y000 K4", "Y013", 1},       {74, "SEGL D0 Y000 K4", "Y014", 0},
        {74, "SEGL D0 Y000 H7", "Y013", 1},       {74, "SEGL D0 Y000 D4", "Y001", 0},
        {74, "SEGL D0 Y000 K8", "Y001", 0},       {74, "SEGL D0 Y000 K12", "Y001", 0},
        {74, "SEGL D0 Y000 K4X0", "Y001", 0},     {75, "ARWS X000 D0 Y010 K1", "X003", 1},
        {75, "ARWS X000 D0 Y010 K1", "X004", 0},  {75, "ARWS X000 D0 Y010 K1", "Y010", 1},
        {75, "ARWS X000 D0 Y010 K1", "Y017", 1},  {75, "ARWS X000 D0 Y010 K1", "Y020", 0},
        {75, "ARWS X000 D0 Y010 K1", "D1", 0},    {71, "HKY X000 Y000 D0 M0", "M0", 1},
        {71, "HKY X000 Y000 D0 M0", "X001", 0},   {70, "TKY X000 D0 M0", "X011", 0},
    };
    for (const Case& c : cases) {
        auto e = Create(c.type);
        e->SetFromStatement(c.statement);
        EXPECT_EQ(e->MatchDevice(c.device, 0), c.found) << c.statement << ": " << c.device;
    }
    // An unconfirmed operand implies nothing; the other still does.
    auto dsw = Create(72);
    dsw->SetFromStatement("DSW X010 Y010 D100 K2");
    dsw->m_invalidIn1 = 1;
    EXPECT_EQ(dsw->MatchDevice("X011", 0), 0);
    EXPECT_EQ(dsw->MatchDevice("Y011", 0), 1);
}

} // namespace
} // namespace qv
