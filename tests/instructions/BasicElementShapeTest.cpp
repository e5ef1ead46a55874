// Sizes and connection points of the basic, flow-control and comparison
// elements, created by their type codes as the network loader creates them,
// under the headless text metrics (8 by 16 pixels a character).
#include "instructions/CreateElementOfType.h"
#include "instructions/basic/CInstrCJ.h"
#include "instructions/basic/CInstrLDGT.h"
#include "instructions/basic/CInstrMC.h"
#include "instructions/basic/CInstrMCR.h"
#include "instructions/basic/CInstrSET.h"
#include "instructions/basic/CInstrSTL.h"
#include "instructions/basic/CInstrT.h"
#include "support/FakeElementEnvironment.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

using test::FakeElementEnvironment;
using test::RecordingDrawContext;

constexpr ViewPoint kNone{-100, -100};

struct ShapeCase {
    int32_t typeCode;
    const char* mnemonic;
    int32_t height;       // after construction: with the comment band
    int32_t hiddenHeight; // ShowComment(0)
    int32_t width;        // CalcTextWidth of a new element
    // Connection points of a new element at (100, 200) with comments hidden;
    // with comments shown they lie 60 pixels lower.
    ViewPoint input;
    ViewPoint output;
};

// clang-format off
const ShapeCase kShapes[] = {
    // A timer or counter block shows its preset only while its coil is linked.
    {70004, "T0",    150, 90, 120, {115, 230}, {204, 230}},
    {70005, "C0",    150, 90, 120, {115, 230}, {204, 230}},
    {70010, "INV",   120, 60, 120, {115, 230}, {204, 230}},
    // "??" is 16 pixels wide: operand columns of 19.
    {224,   "LD=",   180, 120, 124, kNone, {208, 230}},
    {225,   "LD>",   180, 120, 124, kNone, {208, 230}},
    {226,   "LD<",   180, 120, 124, kNone, {208, 230}},
    {228,   "LD<>",  180, 120, 124, kNone, {208, 230}},
    {229,   "LD<=",  180, 120, 124, kNone, {208, 230}},
    {230,   "LD>=",  180, 120, 124, kNone, {208, 230}},
    {70008, "MC",    150, 90, 128, {119, 230}, kNone},
    {70009, "MCR",   120, 60, 124, kNone, kNone},
    {70011, "PLS",   150, 90, 124, {119, 230}, kNone},
    {70012, "PLF",   150, 90, 124, {119, 230}, kNone},
    {70013, "SET",   150, 90, 124, {119, 230}, kNone},
    {70014, "RST",   150, 90, 124, {119, 230}, kNone},
    {70015, "STL",   120, 60, 124, kNone, kNone},
    {70016, "RET",   90, 30, 120, kNone, kNone},
    {70017, "SMCS",  120, 60, 120, {115, 230}, kNone},
    {70018, "SMCR",  90, 30, 120, kNone, kNone},
    {70019, "JCS",   120, 60, 120, {115, 230}, kNone},
    {70020, "JCR",   90, 30, 120, kNone, kNone},
    {70021, "END",   90, 30, 120, kNone, kNone},
    {70022, "P0",    90, 30, 120, kNone, kNone},
    {70023, "I000",  90, 30, 120, kNone, kNone},
    {0,     "CJ",    150, 90, 124, {119, 230}, kNone},
    {1,     "CALL",  150, 90, 124, {119, 230}, kNone},
    {2,     "SRET",  90, 30, 120, kNone, kNone},
    {3,     "IRET",  90, 30, 120, kNone, kNone},
    {4,     "EI",    90, 30, 120, kNone, kNone},
    {5,     "DI",    90, 30, 120, kNone, kNone},
    {6,     "FEND",  90, 30, 120, kNone, kNone},
    {7,     "WDT",   120, 60, 120, {115, 230}, kNone},
    {8,     "FOR",   120, 60, 124, kNone, kNone},
    {9,     "NEXT",  90, 30, 120, kNone, kNone},
};
// clang-format on

ViewPoint Lower(ViewPoint p) {
    return p == kNone ? p : ViewPoint{p.x, p.y + 60};
}

TEST(BasicElementShape, SizesAndConnectionPointsOfEveryClass) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.mnemonic);
        std::unique_ptr<CElement> e = CreateElementOfType(c.typeCode);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_typeCode, c.typeCode);
        EXPECT_EQ(e->m_mnemonic, c.mnemonic);
        EXPECT_EQ(e->m_height, c.height);
        EXPECT_EQ(e->m_doubleWord + e->m_pulse + e->m_fallingEdge, 0);
        EXPECT_EQ(e->CalcTextWidth(), c.width);
        e->SetPosition(100, 200);
        FakeElementEnvironment env;
        {
            EXPECT_EQ(e->ShowComment(0), c.hiddenHeight);
            EXPECT_EQ(e->m_height, c.hiddenHeight);
            EXPECT_EQ(e->GetInputPoint(), c.input);
            EXPECT_EQ(e->GetOutputPoint(), c.output);
        }
        {
            env.commentsShown = 1;
            EXPECT_EQ(e->ShowComment(1), c.height);
            EXPECT_EQ(e->GetInputPoint(), Lower(c.input));
            EXPECT_EQ(e->GetOutputPoint(), Lower(c.output));
        }
    }
}

TEST(BasicElementShape, NewElementsShowPlaceholdersForTheirOperands) {
    struct Case {
        int32_t typeCode;
        std::vector<int32_t> roles; // the roles that hold "??"
    };
    const Case cases[] = {
        {70004, {0}}, {225, {0, 1}}, {70008, {0, 100}}, {70009, {0}}, {70013, {0}}, {70015, {0}},
        {0, {0}},     {8, {0}},      {70016, {}},       {70010, {}},  {70022, {}},  {7, {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CElement> e = CreateElementOfType(c.typeCode);
        for (int32_t role : kAllRoles) {
            const bool used = std::find(c.roles.begin(), c.roles.end(), role) != c.roles.end();
            EXPECT_EQ(*e->RoleOperand(role), used ? "??" : "") << c.typeCode << " role " << role;
            EXPECT_EQ(*e->RoleInvalidFlag(role), 1) << c.typeCode << " role " << role;
        }
    }
}

TEST(BasicElementShape, FormsOfferedByTheCatalogue) {
    struct Case {
        int32_t typeCode;
        int32_t doubleWordForm, pulseForm;
    };
    // Comparisons have an optional 32-bit form, CJ, CALL and WDT an optional
    // pulse form; the basic elements take none from the catalogue.
    const Case cases[] = {{224, 1, 0}, {230, 1, 0}, {0, 0, 1},     {1, 0, 1},    {7, 0, 1},
                          {8, 0, 0},   {9, 0, 0},   {70004, 0, 0}, {70013, 0, 0}};
    for (const Case& c : cases) {
        std::unique_ptr<CElement> e = CreateElementOfType(c.typeCode);
        EXPECT_EQ(e->m_doubleWordForm, c.doubleWordForm) << c.typeCode;
        EXPECT_EQ(e->m_pulseForm, c.pulseForm) << c.typeCode;
    }
}

TEST(BasicElementShape, ConnectionPointsFollowTheOperandColumn) {
    FakeElementEnvironment env;
    CInstrMC mc;
    mc.m_input1 = "N0";     // 16 pixels: column 19
    mc.m_output1 = "M1000"; // the right column does not move the input
    mc.SetPosition(0, 0);
    mc.CalcTextWidth();
    EXPECT_EQ(mc.GetInputPoint(), (ViewPoint{19, 30}));
    EXPECT_EQ(mc.m_width, 19 + 43 + 90);

    // The jump's column is its label's width plus 3, 15 for an empty label.
    CInstrCJ cj;
    cj.m_input1 = "P10";
    EXPECT_EQ(cj.CalcTextWidth(), 27 + 105);
    cj.m_input1.clear();
    EXPECT_EQ(cj.CalcTextWidth(), 120);
    EXPECT_EQ(cj.m_leftWidth, 15);

    CInstrLDGT gt;
    gt.m_input1 = "D100";
    gt.m_input2 = "K1";
    gt.SetPosition(10, 20);
    gt.CalcTextWidth();
    EXPECT_EQ(gt.GetOutputPoint(), (ViewPoint{10 + 35 + 89, 50}));
}

TEST(BasicElementShape, LiveValuesWidenTheOperandColumnExceptForJumps) {
    FakeElementEnvironment monitoring;
    monitoring.live = true;
    CInstrSET set;
    set.m_input1 = "M0"; // 16 pixels, widened to "ABCDE"
    EXPECT_EQ(set.CalcTextWidth(), 43 + 105);
    CInstrCJ cj; // shows no live value
    cj.m_input1 = "P1";
    EXPECT_EQ(cj.CalcTextWidth(), 19 + 105);
}

TEST(BasicElementShape, TimerPresetColumn) {
    struct Case {
        bool coil;
        bool monitoring;
        const char* preset;
        int32_t leftWidth;
    };
    const Case cases[] = {
        {false, false, "K10", 15},                            // a contact shows no preset
        {true, false, "K10", 31},                             // 24 + 7
        {true, false, "", 15},        {true, true, "K1", 47}, // "ABCDE" + 7
        {true, true, "K1234567", 71},
    };
    for (const Case& c : cases) {
        FakeElementEnvironment env;
        env.live = c.monitoring;
        CInstrT timer, driver;
        if (c.coil) timer.m_input = &driver;
        timer.SetPreset(c.preset);
        EXPECT_EQ(timer.CalcTextWidth(), c.leftWidth + 105) << c.preset;
        EXPECT_EQ(timer.m_leftWidth, c.leftWidth) << c.preset;
    }
}

// --- Operand hit tests: where the in-place edit opens over the box as drawn ---

struct HitCase {
    const char* name;
    ViewPoint point;
    int32_t result;
    ViewPoint editPosition;
    int32_t role;
};

// Draws the element, which places its box, and checks where the box went.
void DrawBox(CElement& e, const ViewRect& expected) {
    RecordingDrawContext dc;
    e.Draw(dc);
    EXPECT_EQ(e.m_boxRect, expected) << e.m_mnemonic;
}

void CheckHits(CElement& e, const std::vector<HitCase>& cases) {
    for (const HitCase& c : cases) {
        ViewPoint edit{-1, -1};
        int32_t width = -1, role = -1;
        EXPECT_EQ(e.HitTestOperand(c.point, edit, width, role), c.result) << c.name;
        if (c.result) {
            EXPECT_EQ(edit, c.editPosition) << c.name;
            EXPECT_EQ(width, 86) << c.name;
            EXPECT_EQ(role, c.role) << c.name;
        } else {
            EXPECT_EQ(edit, (ViewPoint{-1, -1})) << c.name;
            EXPECT_EQ(role, -1) << c.name;
        }
    }
}

TEST(BasicElementShape, OperandUnderAnEnableRow) {
    // MC at (0, 0), comments hidden: height 90, operand line at 60; the box
    // (as drawn) from 34 to 94; level "N0" left of it, device "M100" right.
    FakeElementEnvironment env;
    CInstrMC mc;
    mc.SetPosition(0, 0);
    mc.m_input1 = "N0";
    mc.m_output1 = "M100";
    mc.ShowComment(0);
    DrawBox(mc, {34, 0, 94, 90});
    CheckHits(mc, {
                      {"level, left edge", {3, 51}, 1, {-67, 51}, 0},
                      {"level, right edge is outside", {19, 60}, 0, {}, 0},
                      {"level, bottom edge is outside", {10, 69}, 0, {}, 0},
                      {"level, last row", {10, 68}, 1, {-67, 51}, 0},
                      {"device", {109, 60}, 1, {109, 51}, 100},
                      {"device, right edge is outside", {141, 60}, 0, {}, 0},
                      {"enable row", {10, 30}, 0, {}, 0},
                  });

    // With comments shown (height 150) the line moves to 120.
    env.commentsShown = 1;
    mc.ShowComment(1);
    DrawBox(mc, {34, 60, 94, 150});
    CheckHits(mc, {{"level", {10, 112}, 1, {-67, 111}, 0}, {"level at the old line", {10, 60}, 0, {}, 0}});
}

TEST(BasicElementShape, OperandAreasOfTheOneOperandShapes) {
    FakeElementEnvironment env;
    // An empty operand is measured as "AB": 16 pixels wide.
    CInstrSET set;
    set.SetPosition(0, 0);
    set.m_input1.clear();
    set.ShowComment(0);
    DrawBox(set, {30, 0, 90, 90});
    CheckHits(set,
              {{"left of the AB area", {-2, 60}, 0, {}, 0}, {"empty device", {14, 60}, 1, {-71, 51}, 0}});

    // A single-row box: the operand at mid height.
    CInstrSTL stl;
    stl.SetPosition(0, 0);
    stl.m_input1 = "S20";
    stl.ShowComment(0);
    DrawBox(stl, {42, 0, 102, 60});
    CheckHits(stl, {{"device", {4, 30}, 1, {-59, 21}, 0}, {"above", {4, 20}, 0, {}, 0}});

    CInstrMCR mcr;
    mcr.SetPosition(0, 0);
    mcr.m_input1 = "N1";
    env.commentsShown = 1;
    mcr.ShowComment(1); // 120: line at 60 + 30
    DrawBox(mcr, {34, 60, 94, 120});
    CheckHits(mcr, {{"level", {4, 90}, 1, {-67, 81}, 0}});
    env.commentsShown = 0;

    // A linked timer coil's preset row lies two thirds down the box.
    CInstrT timer, driver;
    timer.m_input = &driver;
    timer.SetPosition(0, 0);
    timer.SetPreset("K10");
    timer.ShowComment(0);
    DrawBox(timer, {46, 0, 106, 90});
    CheckHits(timer, {{"preset", {7, 60}, 1, {-55, 51}, 0}, {"device row", {7, 30}, 0, {}, 0}});

    // A comparison: S1 at half the box, S2 at three quarters.
    CInstrLDGT gt;
    gt.SetPosition(0, 0);
    gt.m_input1 = "D0";
    gt.m_input2 = "";
    gt.ShowComment(0); // 120
    DrawBox(gt, {34, 0, 94, 120});
    CheckHits(gt, {
                      {"S1", {3, 60}, 1, {-67, 51}, 0},
                      {"S2 is as wide as AB", {3, 90}, 1, {-67, 81}, 1},
                      {"between the rows", {3, 75}, 0, {}, 0},
                  });
}

} // namespace
} // namespace qv
