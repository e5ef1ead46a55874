// The floating-point compare, move, conversion, arithmetic, trigonometric and
// angle conversion boxes and the positioning drives: what the class table of
// the box tests does not show (the decimal-form live values, the flagless
// conversion record, the sign inversion's narrow box, the 32-bit flag a
// damaged record leaves clear) and the worked cases.
#include "BoxTestSupport.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace qv {
namespace {

using namespace test;

class FloatAndDriveBoxes : public BoxClasses {};

bool FloatAndDriveBoxesDrew(const RecordingDrawContext& dc, const std::string& text) {
    return std::find(dc.texts.begin(), dc.texts.end(), text) != dc.texts.end();
}

// The conversion record holds no flag words, two 32-bit words fewer than its
// reverse's; the pulse form comes back from the stored mnemonic.
TEST_F(FloatAndDriveBoxes, ConversionToDecimalFormStoresNoFlags) {
    auto bcd = Create(118);
    bcd->SetFromStatement("DEBCDP D0 D10");
    const std::string bytes = Saved(*bcd);
    EXPECT_EQ(bytes, RecordBytes().Int(118).Int(0).Text("DEBCDP").Text("D0").Text("D10").Text("").Bytes());
    auto bin = Create(119);
    bin->SetFromStatement("DEBINP D0 D10");
    EXPECT_EQ(
        Saved(*bin),
        RecordBytes().Int(119).Int(0).Int(1).Int(1).Text("DEBINP").Text("D0").Text("D10").Text("").Bytes());
    EXPECT_EQ(Saved(*bin).size(), bytes.size() + 8);

    struct Case {
        const char* mnemonic;
        int32_t pulse, classNumber;
    };
    for (const Case& c : {Case{"DEBCDP", 1, 311}, Case{"DEBCD", 0, 310}}) {
        auto back = Create(118);
        back->SetFromStatement("DEBCDP D1 D2");
        ASSERT_TRUE(Load(
            *back, RecordBytes().Int(118).Int(0).Text(c.mnemonic).Text("D0").Text("D10").Text("").Bytes()));
        EXPECT_EQ(back->m_mnemonic, c.mnemonic);
        EXPECT_EQ(back->m_pulse, c.pulse) << c.mnemonic;
        EXPECT_EQ(back->m_doubleWord, 1) << c.mnemonic;
        int32_t code = 0, position = 0;
        back->GetCatalogueIndex(code, position, O1);
        EXPECT_EQ(code, c.classNumber);
        EXPECT_EQ(position, 2);
    }
    // The reverse takes its pulse flag from its record.
    auto back = Create(119);
    ASSERT_TRUE(Load(*back, Saved(*bin)));
    EXPECT_EQ(back->m_pulse, 1);
    EXPECT_EQ(back->m_mnemonic, "DEBINP");
}

// The decimal-form operand (the conversion's destination, its reverse's
// source) shows mantissa * 10^exponent; the other operand a float.
TEST_F(FloatAndDriveBoxes, DecimalFormLiveValues) {
    env.live = true;
    const int32_t decimal = int32_t(0xFFFD04D2); // mantissa 1234, exponent -3
    env.values = {{"D0", decimal},
                  {"D10", int32_t(0x3FC00000)},
                  {"D20", int32_t(0x0002FFFB)},
                  {"D30", int32_t(0x7FFF0000)}};
    struct Case {
        int32_t type;
        const char* statement;
        bool hex;
        const char* input;
        const char* output;
    };
    const Case cases[] = {
        {118, "DEBCD D10 D0", false, "1.50000e+00", "1.23400e+00"},
        {118, "DEBCDP D10 D0", true, "3FC00000", "FFFD04D2"},
        {119, "DEBIN D0 D10", false, "1.23400e+00", "1.50000e+00"},
        {119, "DEBIN D0 D10", true, "FFFD04D2", "3FC00000"},
        {119, "DEBIN D20 D10", false, "-5.00000e+02", "1.50000e+00"},
        // A zero mantissa is zero, also past the double range.
        {119, "DEBIN D30 D10", false, "0.00000e+00", "1.50000e+00"},
        // An operand that cannot be read shows nothing, in either display.
        {118, "DEBCD D10 ??", false, "1.50000e+00", ""},
        {118, "DEBCD D10 D99", true, "3FC00000", ""},
        {119, "DEBIN ?? D10", false, "", "1.50000e+00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement + std::string(c.hex ? " hex" : ""));
        env.hex = c.hex;
        env.widths.clear();
        auto e = Create(c.type);
        e->SetFromStatement(c.statement);
        RecordingDrawContext dc;
        e->Draw(dc);
        EXPECT_EQ(*e->RoleMonitorText(OperandRole::In1), c.input);
        EXPECT_EQ(*e->RoleMonitorText(OperandRole::Out1), c.output);
        EXPECT_EQ(env.widths[c.type == 118 ? e->m_output1 : e->m_input1], 32);
        if (*c.output) {
            EXPECT_TRUE(FloatAndDriveBoxesDrew(dc, c.output));
        }
    }
}

// The live value is drawn where the standard box draws it, and neither read
// nor drawn while nothing is monitored; the last one stays.
TEST_F(FloatAndDriveBoxes, DecimalFormLiveValueOnlyWhileMonitoring) {
    env.values = {{"D0", int32_t(0xFFFD04D2)}};
    auto e = Create(118);
    e->SetFromStatement("DEBCD D10 D0");
    e->SetPosition(100, 200);
    env.live = true;
    RecordingDrawContext dc;
    e->Draw(dc);
    const int32_t a = 100 + e->m_leftWidth;
    const std::string expected = "text '1.23400e+00' " + std::to_string(a + 90) + ",265-" +
                                 std::to_string(a + 90 + e->m_rightWidth) + ",285";
    EXPECT_EQ(dc.CallsStartingWith(expected).size(), 1u);

    env.live = false;
    env.widths.clear();
    RecordingDrawContext quiet;
    e->Draw(quiet);
    EXPECT_TRUE(env.widths.empty());
    EXPECT_FALSE(FloatAndDriveBoxesDrew(quiet, "1.23400e+00"));
    EXPECT_EQ(*e->RoleMonitorText(OperandRole::Out1), "1.23400e+00");
}

// The comparison's inputs are floats; its result device is a bit and shows
// 0 or 1.
TEST_F(FloatAndDriveBoxes, ComparisonShowsItsResultBitAsABit) {
    env.live = true;
    env.values = {{"D0", int32_t(0x3FC00000)}, {"D2", int32_t(0xC0000000)}, {"M0", 1}, {"Y000", 0}};
    for (bool hex : {false, true}) {
        env.hex = hex;
        auto e = Create(110);
        e->SetFromStatement("DECMP D0 D2 M0");
        RecordingDrawContext dc;
        e->Draw(dc);
        EXPECT_EQ(*e->RoleMonitorText(OperandRole::In1), hex ? "3FC00000" : "1.50000e+00");
        EXPECT_EQ(*e->RoleMonitorText(OperandRole::In2), hex ? "C0000000" : "-2.00000e+00");
        EXPECT_EQ(*e->RoleMonitorText(OperandRole::Out1), "1");
        EXPECT_EQ(env.widths["M0"], 0);
        e->SetFromStatement("DECMPP D0 D2 Y000");
        e->Draw(dc);
        EXPECT_EQ(*e->RoleMonitorText(OperandRole::Out1), "0");
    }
}

// The result occupies three bits from the output; the float operands two words.
TEST_F(FloatAndDriveBoxes, ComparisonResultBitsAndFloatWordsAreFound) {
    struct Case {
        int32_t type;
        const char* statement;
        const char* device;
        int32_t matches;
    };
    const Case cases[] = {
        {110, "DECMP D0 D2 M10", "M12", 1},     {110, "DECMP D0 D2 M10", "M13", 0},
        {110, "DECMP D0 D2 M10", "D3", 1},      {112, "DEMOV D0 D10", "D11", 1},
        {128, "DENEG D10", "D11", 1},           {128, "DENEG D10", "D12", 0},
        {158, "DRVI D0 D2 Y000 Y004", "D1", 0}, {158, "DDRVI D0 D2 Y000 Y004", "D1", 1},
    };
    for (const Case& c : cases) {
        auto e = Create(c.type);
        e->SetFromStatement(c.statement);
        EXPECT_EQ(e->MatchDevice(c.device, 0), c.matches) << c.statement << " " << c.device;
    }
}

// The D-only classes register and reserve room at 32 bits; the drives by form.
TEST_F(FloatAndDriveBoxes, WidthsFollowTheDoubleWordFlag) {
    using Entries = std::vector<MonitorDeviceEntry>;
    struct Case {
        int32_t type;
        const char* statement;
        Entries expected;
    };
    const Case registered[] = {
        {112, "DEMOV D0 D10", {{"D0", 16, 2}, {"D10", 16, 2}}},
        {158, "DRVI D0 D2 Y000 Y004", {{"D0", 16, 1}, {"D2", 16, 1}, {"Y000", 0, 1}, {"Y004", 0, 1}}},
        {159, "DDRVA D0 D2 Y000 Y004", {{"D0", 16, 2}, {"D2", 16, 2}, {"Y000", 0, 1}, {"Y004", 0, 1}}},
    };
    for (const Case& c : registered) {
        auto box = Create(c.type);
        box->SetFromStatement(c.statement);
        Entries list;
        box->RegisterDevices(list);
        EXPECT_EQ(list, c.expected) << c.statement;
    }
    env.live = true;
    const int32_t wide = env.OperandTextWidth("ABCDEFGHJK") + 3, narrow = env.OperandTextWidth("ABCDE") + 3;
    const std::tuple<int32_t, const char*, int32_t> widths[] = {{112, "DEMOV D0 D10", wide},
                                                                {158, "DRVI D0 D2 Y000 Y004", narrow},
                                                                {158, "DDRVI D0 D2 Y000 Y004", wide}};
    for (const auto& [type, statement, width] : widths) {
        auto box = Create(type);
        box->SetFromStatement(statement);
        box->CalcTextWidth();
        EXPECT_EQ(box->m_leftWidth, width) << statement;
        EXPECT_EQ(box->m_rightWidth, width) << statement;
    }
}

// A record with the 32-bit flag clear, which no element writes: the flag
// comes back, so the class number is written and a statement of the class
// adds no second "D".
TEST_F(FloatAndDriveBoxes, ClearedDoubleWordFlagComesBack) {
    auto add = Create(120);
    ASSERT_TRUE(Load(*add, RecordBytes()
                               .Int(120)
                               .Int(0)
                               .Int(0)
                               .Int(0)
                               .Text("DEADD")
                               .Text("D0")
                               .Text("D2")
                               .Text("D4")
                               .Text("")
                               .Bytes()));
    EXPECT_EQ(add->m_doubleWord, 1);
    int32_t code = -7, position = -7;
    add->GetCatalogueIndex(code, position, O1);
    EXPECT_EQ(code, 314);
    EXPECT_EQ(position, 3);
    add->SetFromStatement("DEADDP D0 D2 D4");
    EXPECT_EQ(add->m_mnemonic, "DEADDP");
    add->SetFromStatement("DEADD D0 D2 D4");
    EXPECT_EQ(add->m_mnemonic, "DEADD");
    EXPECT_EQ(Saved(*add), RecordBytes()
                               .Int(120)
                               .Int(0)
                               .Int(1)
                               .Int(0)
                               .Text("DEADD")
                               .Text("D0")
                               .Text("D2")
                               .Text("D4")
                               .Text("")
                               .Bytes());
}

// The sign inversion is the narrow box: its one operand on the output side,
// the box at x + 30 whatever the text and whether values are shown.
TEST_F(FloatAndDriveBoxes, SignInversionDrawsTheSmallBox) {
    SetInstructionTipProvider([](int32_t) { return std::string("DENEG D"); });
    for (const char* operand : {"D10", "ABCDEFGHIJKLMNO"})
        for (bool live : {false, true})
            for (int32_t shown : {0, 1}) {
                SCOPED_TRACE(std::string(operand) + (live ? " live" : "") + (shown ? " shown" : ""));
                env.live = live;
                env.commentsShown = shown;
                auto neg = Create(128);
                neg->SetFromStatement(std::string("DENEGP ") + operand);
                neg->SetComment("c");
                neg->SetPosition(100, 200);
                neg->ShowComment(shown);
                RecordingDrawContext dc;
                neg->Draw(dc);
                const int32_t top = 200 + 60 * shown, row1 = top + 30, row2 = top + 60;
                EXPECT_EQ(neg->m_boxRect, (ViewRect{130, top, 190, top + 90}));
                EXPECT_EQ(neg->GetInputPoint(), (ViewPoint{115, row1}));
                EXPECT_EQ(neg->GetOutputPoint(), (ViewPoint{204, row1}));
                const std::vector<std::string> lines = dc.CallsStartingWith("line ");
                auto drew = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
                    const std::string line = Format("line %d,%d-%d,%d", x0, y0, x1, y1);
                    return std::find(lines.begin(), lines.end(), line) != lines.end();
                };
                EXPECT_TRUE(drew(130, row1, 115, row1));
                EXPECT_TRUE(drew(190, row1, 205, row1));
                EXPECT_TRUE(drew(191, row2, 205, row2));
                EXPECT_EQ(lines.size(), 7u); // outline, two stubs, one pin
                // The label ends at x + 87; the operand starts at x + 105.
                EXPECT_EQ(dc.CallsStartingWith(Format("text 'D' 179,%d-187,", row2 - 8)).size(), 1u);
                EXPECT_EQ(dc.CallsStartingWith(Format("text '%s' 205,%d-", operand, row2 - 10)).size(), 1u);
                // The comment band, at x + 4 (its text starts with the band's line breaks).
                const auto comment =
                    std::count_if(dc.calls.begin(), dc.calls.end(), [](const std::string& call) {
                        return call.find("c' 104,200-") != std::string::npos;
                    });
                EXPECT_EQ(comment, shown ? 1 : 0);

                ViewPoint edit{-1, -1};
                int32_t width = -1, role = -1;
                EXPECT_EQ(neg->HitTestOperand({207, row2}, edit, width, role), 1);
                EXPECT_EQ(role, O1);
                EXPECT_EQ(edit.x, 205);
                EXPECT_EQ(width, 86);
                role = -1;
                EXPECT_EQ(neg->HitTestOperand({110, row2}, edit, width, role), 0);
                EXPECT_EQ(role, -1);
            }
    SetInstructionTipProvider({});
}

// The drives have no pulse form: neither form sets the flag and the record
// keeps only the 32-bit flag.
TEST_F(FloatAndDriveBoxes, DrivesKeepTheDoubleWordFlagOnly) {
    auto drvi = Create(158);
    drvi->SetFromStatement("DDRVI K100000 D0 Y001 M0");
    int32_t code = 0, position = 0;
    drvi->GetCatalogueIndex(code, position, O2);
    EXPECT_EQ(code, 372);
    EXPECT_EQ(position, 4);
    const std::string bytes = Saved(*drvi);
    EXPECT_EQ(bytes, RecordBytes()
                         .Int(158)
                         .Int(0)
                         .Int(1)
                         .Text("DDRVI")
                         .Text("K100000")
                         .Text("D0")
                         .Text("Y001")
                         .Text("M0")
                         .Text("")
                         .Bytes());
    auto back = Create(158);
    ASSERT_TRUE(Load(*back, bytes));
    EXPECT_EQ(back->m_mnemonic, "DDRVI");
    EXPECT_EQ(back->m_doubleWord, 1);
    EXPECT_EQ(back->m_pulse, 0);
    back->SetFromStatement("DRVA D1 D2 Y002 Y003");
    EXPECT_EQ(back->m_mnemonic, "DDRVI");
    EXPECT_EQ(back->m_output2, "Y003");
    back->SetFromStatement("DRVI D1 D2 Y002 Y003");
    back->GetCatalogueIndex(code, position, I1);
    EXPECT_EQ(code, 371);
    EXPECT_EQ(back->m_doubleWord, 0);
}

} // namespace
} // namespace qv
