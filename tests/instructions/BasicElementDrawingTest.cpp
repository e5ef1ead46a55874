// The pictures of the timer and counter blocks, INV, the comparison contacts
// and the control, label and program-flow elements: drawn primitives with
// their pens, fonts and colours under fixed metrics (8 by 16 pixels a
// character), the comment band, and the live values while monitoring.
#include "core/services/ResourceStrings.h"
#include "instructions/CreateElementOfType.h"
#include "instructions/basic/CInstrC.h"
#include "instructions/basic/CInstrCJ.h"
#include "instructions/basic/CInstrEND.h"
#include "instructions/basic/CInstrFOR.h"
#include "instructions/basic/CInstrINV.h"
#include "instructions/basic/CInstrLDGT.h"
#include "instructions/basic/CInstrMC.h"
#include "instructions/basic/CInstrMCR.h"
#include "instructions/basic/CInstrP.h"
#include "instructions/basic/CInstrPLS.h"
#include "instructions/basic/CInstrRET.h"
#include "instructions/basic/CInstrSET.h"
#include "instructions/basic/CInstrSMCS.h"
#include "instructions/basic/CInstrSTL.h"
#include "instructions/basic/CInstrT.h"
#include "instructions/basic/CInstrX.h"
#include "support/FakeElementEnvironment.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

using test::FakeElementEnvironment;
using test::RecordingDrawContext;
using Calls = std::vector<std::string>;

// Recorded calls are plain strings: a font is name, size and weight, a pen is style, width and
// colour. Whole sequences are compared, so a changed order of these set-up calls fails as surely
// as a changed value.
const Calls kOpen = {"save", "font Times New Roman 16 900", "pen 0 2 #000000", "background transparent"};

// The calls that open a drawing, then the outline of the box, then the rest.
Calls Picture(const Calls& open, const ViewRect& r, const Calls& rest) {
    // The closing "restore" appended at the end pairs with the "save" that begins `open`, so
    // `rest` must hold only balanced pairs of its own.
    Calls all = open;
    auto line = [](int x0, int y0, int x1, int y1) {
        return "line " + std::to_string(x0) + "," + std::to_string(y0) + "-" + std::to_string(x1) + "," +
               std::to_string(y1);
    };
    // The sides are expected in the order top, left, bottom, right, with the horizontal ones
    // running left to right and the vertical ones downwards.
    all.push_back(line(r.left, r.top, r.right, r.top));
    all.push_back(line(r.left, r.top, r.left, r.bottom));
    all.push_back(line(r.left, r.bottom, r.right, r.bottom));
    all.push_back(line(r.right, r.top, r.right, r.bottom));
    all.insert(all.end(), rest.begin(), rest.end());
    all.push_back("restore");
    return all;
}

// The recorder is new on each call, so the result holds the calls of one drawing only. The element
// is taken by reference because drawing also updates it, as the later checks of `m_boxRect` show.
template <typename T> Calls Drawn(T& e) {
    RecordingDrawContext dc;
    e.Draw(dc);
    return dc.calls;
}

TEST(BasicElementDrawing, EnableBoxWithOperandsOnBothSides) {
    // The environment is not handed to the elements, yet its settings steer their drawing in the
    // tests below. It therefore has to stay in scope for as long as elements are measured and
    // drawn.
    FakeElementEnvironment env;
    CInstrMC mc;
    // A column is its text at 8 pixels a character plus 3: "N0" gives 2 * 8 + 3 = 19 and "M100"
    // gives 35. A 15-pixel stub follows, so the box starts at 19 + 15 = 34 and, being 60 wide,
    // ends at 94. On the right the device starts at 94 + 15 = 109 and ends at 109 + 35 = 144.
    mc.SetFromStatement("MC N0 M100");
    mc.SetPosition(0, 0);
    mc.ShowComment(0);
    // Level column 19 wide, device column 35: the box from 34 to 94.
    EXPECT_EQ(
        Drawn(mc),
        Picture(kOpen, {34, 0, 94, 90},
                {"pen 0 2 #000000", "line 34,30-19,30", "text 'MC' 34,0-94,30 0x25",
                 "font Times New Roman 12 500", "text 'EN' 36,0-64,60 0x24", "pen 0 1 #0080ff",
                 "line 33,60-19,60", "font Times New Roman 16 400", "save", "text colour #0080ff",
                 "line 95,60-109,60", "restore", "font Times New Roman 14 500", "text colour #0080ff",
                 "text 'N0' 0,50-19,70 0x26", "text colour #0080ff", "text 'M100' 109,50-144,70 0x24"}));
    // The rectangle is read after the drawing and has to agree with the outline that was recorded.
    EXPECT_EQ(mc.m_boxRect, (ViewRect{34, 0, 94, 90}));
}

TEST(BasicElementDrawing, PinLabelsInsideTheBox) {
    FakeElementEnvironment env;
    // The words after the name become the pin labels: "n" for role 0 and "D" for role 100. The
    // provider is global, so it stays in force for whatever is drawn next until it is replaced.
    SetInstructionTipProvider([](int32_t) { return std::string("NAME n D"); });
    CInstrMC mc;
    mc.SetFromStatement("MC N0 M100");
    mc.SetPosition(0, 0);
    mc.ShowComment(0);
    RecordingDrawContext dc;
    mc.Draw(dc);
    // Role 0's label starts 3 pixels inside the box, role 100's ends 3 pixels before its right edge.
    EXPECT_EQ(dc.CallsStartingWith("text 'n'"), Calls{"text 'n' 37,52-45,68 0x22"});
    EXPECT_EQ(dc.CallsStartingWith("text 'D'"), Calls{"text 'D' 83,52-91,68 0x22"});

    CInstrSTL stl;
    // "S20" needs 3 * 8 + 3 = 27 pixels, which puts the box at 42 and the label at 45. `STL` has
    // its operand in the first row, at 30, so the label lies between 22 and 38.
    stl.SetFromStatement("STL S20");
    stl.SetPosition(0, 0);
    stl.ShowComment(0);
    RecordingDrawContext single;
    stl.Draw(single);
    EXPECT_EQ(single.CallsStartingWith("text 'n'"), Calls{"text 'n' 45,22-53,38 0x22"});
    // An empty provider ends the labelling. Without this, tests that run later in the same process
    // would find label texts their expected pictures do not contain.
    SetInstructionTipProvider({});
}

TEST(BasicElementDrawing, LeftOperandInputAndPlainBoxes) {
    FakeElementEnvironment env;
    // `MCR` has no enable pin, so its operand takes the row at 30 and the box is only 60 high. The
    // save and restore pair encloses no line because there is no operand on the right.
    CInstrMCR mcr;
    mcr.SetFromStatement("MCR N0");
    mcr.SetPosition(0, 0);
    mcr.ShowComment(0);
    EXPECT_EQ(Drawn(mcr),
              Picture(kOpen, {34, 0, 94, 60},
                      {"pen 0 2 #000000", "text 'MCR' 34,0-94,30 0x25", "pen 0 1 #0080ff", "line 33,30-19,30",
                       "font Times New Roman 16 400", "save", "text colour #0080ff", "restore",
                       "font Times New Roman 14 500", "text colour #0080ff", "text 'N0' 0,20-19,40 0x26"}));

    // With no operand column the box starts at 30, leaving room for the stub from 30 to 15. The
    // input sits at half the height of the 60-pixel box.
    CInstrSMCS smcs;
    smcs.SetPosition(0, 0);
    smcs.ShowComment(0);
    EXPECT_EQ(Drawn(smcs), Picture(kOpen, {30, 0, 90, 60},
                                   {"pen 0 2 #000000", "line 30,30-15,30", "text 'SMCS' 30,0-90,30 0x25",
                                    "font Times New Roman 12 500", "text 'IN' 32,0-60,60 0x24"}));

    // No pins and no operands leave just the title row, so the box is 30 high and has no stubs.
    CInstrRET ret;
    ret.SetPosition(0, 0);
    ret.ShowComment(0);
    EXPECT_EQ(Drawn(ret), Picture(kOpen, {30, 0, 90, 30}, {"pen 0 2 #000000", "text 'RET' 30,0-90,30 0x25"}));
}

TEST(BasicElementDrawing, InversionAndComparison) {
    FakeElementEnvironment env;
    // These two classes set the pen before the font, the reverse of `kOpen`. Since the order is
    // compared, they need an opening of their own.
    const Calls open = {"save", "pen 0 2 #000000", "font Times New Roman 16 900", "background transparent"};
    CInstrINV inv;
    inv.SetPosition(0, 0);
    inv.ShowComment(0);
    EXPECT_EQ(Drawn(inv), Picture(open, {30, 0, 90, 60},
                                  {"pen 0 2 #000000", "line 30,30-15,30", "line 90,30-105,30",
                                   "text 'INV' 30,0-90,30 0x25", "font Times New Roman 12 500",
                                   "text 'IN' 32,0-60,60 0x24", "text 'OUT' 60,0-88,60 0x26"}));

    // A comparison has an output stub but no input stub. Its two operands are right-aligned in a
    // shared column sized by the longer text, here "K10" with 3 * 8 + 3 = 27 pixels.
    CInstrLDGT gt;
    gt.SetFromStatement("LD> D0 K10");
    gt.SetPosition(0, 0);
    gt.ShowComment(0);
    // Operand column 27 wide: the box from 42; output a quarter down, S1 at half, S2 at three quarters.
    EXPECT_EQ(Drawn(gt),
              Picture(open, {42, 0, 102, 120},
                      {"pen 0 2 #000000", "line 102,30-117,30", "text 'LD>' 42,0-102,30 0x25",
                       "font Times New Roman 12 500", "text 'OUT' 72,0-100,60 0x26", "pen 0 1 #0080ff",
                       "line 41,60-27,60", "line 41,90-27,90", "font Times New Roman 16 400", "save",
                       "text colour #0080ff", "restore", "font Times New Roman 14 500", "text colour #0080ff",
                       "text 'D0' 0,50-27,70 0x26", "text colour #0080ff", "text 'K10' 0,80-27,100 0x26"}));
}

TEST(BasicElementDrawing, TimerCoilWithItsPresetRow) {
    FakeElementEnvironment env;
    CInstrX driver;
    CInstrT timer;
    // The input link is what makes the timer a coil and brings up the preset row. Clearing the
    // flag below gives the preset its normal colour instead of the error colour.
    timer.m_input = &driver;
    timer.SetPreset("K10");
    timer.m_invalidIn1 = 0;
    timer.SetPosition(0, 0);
    timer.ShowComment(0);
    // Preset column 31 wide: the box from 46 to 106; device row at 30, preset row at 60.
    EXPECT_EQ(Drawn(timer), Picture(kOpen, {46, 0, 106, 90},
                                    {"pen 0 2 #000000", "line 46,30-31,30", "line 106,30-121,30",
                                     "font Times New Roman 16 900", "text 'T0' 46,0-106,30 0x25",
                                     "font Times New Roman 12 500", "text 'IN' 48,0-76,60 0x24",
                                     "text 'OUT' 76,0-104,60 0x26", "pen 0 1 #0080ff", "line 45,60-31,60",
                                     "save", "font Times New Roman 16 400", "text colour #0080ff",
                                     "text 's' 49,52-57,68 0x22", "font Times New Roman 14 500",
                                     "text colour #0080ff", "text 'K10' 0,50-31,70 0x26", "restore"}));
}

TEST(BasicElementDrawing, TimerContactShowsNoPresetAndItsNegation) {
    FakeElementEnvironment env;
    CInstrC counter;
    // The preset is set but no input is linked, so this is a contact: no column is reserved and
    // the box starts at 30, where an operand column would have pushed it further right.
    counter.SetPreset("K5");
    counter.m_contactKind = 2;
    counter.SetPosition(0, 0);
    counter.ShowComment(0);
    RecordingDrawContext dc;
    counter.Draw(dc);
    EXPECT_EQ(counter.m_boxRect, (ViewRect{30, 0, 90, 90}));
    EXPECT_TRUE(dc.CallsStartingWith("text 'K5'").empty());
    EXPECT_TRUE(dc.CallsStartingWith("text 's'").empty());
    // Contact kind 2 puts a small circle just outside the right edge at 90, and the output line
    // starts at the circle, at 97, instead of at the box.
    EXPECT_EQ(dc.CallsStartingWith("ellipse"), Calls{"ellipse 91,26-98,33"});
    EXPECT_EQ(dc.CallsStartingWith("line 97,30"), Calls{"line 97,30-105,30"});
    EXPECT_TRUE(dc.CallsStartingWith("line 90,30").empty());
}

TEST(BasicElementDrawing, OneOperandOutputsHaveNoRightSide) {
    FakeElementEnvironment env;
    // Monitoring changes the layout as well as the texts: a column that can show a live value is
    // widened to a fixed minimum so that the value fits under the operand.
    env.live = true;
    env.values = {{"M5", 1}, {"P10", 1}};
    CInstrPLS pls;
    pls.SetFromStatement("PLS M5");
    pls.SetPosition(0, 0);
    pls.ShowComment(0);
    RecordingDrawContext dc;
    pls.Draw(dc);
    // Column "ABCDE" + 3 = 43: box 58 to 118; nothing right of it.
    EXPECT_EQ(pls.m_boxRect, (ViewRect{58, 0, 118, 90}));
    // With the box ending at 118, a right-hand stub would run from 119 to 133 and its text would
    // start at 133. Searching the recorded lines and texts for those coordinates catches either.
    for (const std::string& call : dc.calls)
        if (call.starts_with("line") || call.starts_with("text '")) {
            EXPECT_EQ(call.find(" 119,"), std::string::npos) << call;
            EXPECT_EQ(call.find("-133,"), std::string::npos) << call;
            EXPECT_EQ(call.find(" 133,"), std::string::npos) << call;
        }
    // Five sixths of the 90-pixel box is 75, so the value is drawn from 65 to 85, below the
    // operand, across the whole 43-pixel column.
    EXPECT_EQ(dc.CallsStartingWith("text '1'"), Calls{"text '1' 0,65-43,85 0x22"});
    EXPECT_EQ(*pls.RoleMonitorText(OperandRole::In1), "1");

    // A jump shows its label but never a live value.
    CInstrCJ cj;
    cj.SetFromStatement("CJ P10");
    cj.SetPosition(0, 0);
    cj.ShowComment(0);
    RecordingDrawContext jump;
    cj.Draw(jump);
    // The column stays at 3 * 8 + 3 = 27 even while monitoring, because no live value has to fit
    // into it.
    EXPECT_EQ(jump.CallsStartingWith("text 'P10'"), Calls{"text 'P10' 0,50-27,70 0x26"});
    EXPECT_TRUE(jump.CallsStartingWith("text '1'").empty());
    EXPECT_EQ(*cj.RoleMonitorText(OperandRole::In1), "");
    // The environment holds a value for P10, so a missing text alone could still hide a read. The
    // absent entry shows that the label was not asked for at all.
    EXPECT_EQ(env.widths.count("P10"), 0u);
}

TEST(BasicElementDrawing, OperandColours) {
    struct Case {
        const char* text;
        int32_t invalid;
        const char* colour;
    };
    const Case cases[] = {
        {"??", 0, "#ff0000"}, // a placeholder is an error whatever its flag
        {"M0", 1, "#ff0000"},
        {"M0", 0, "#0080ff"},
    };
    FakeElementEnvironment env;
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<CElement>> elements;
        elements.push_back(std::make_unique<CInstrSET>());
        elements.push_back(std::make_unique<CInstrSTL>());
        elements.push_back(std::make_unique<CInstrMC>());
        elements.push_back(std::make_unique<CInstrLDGT>());
        auto coil = std::make_unique<CInstrT>();
        // The link has to be made before the move below, which empties `coil`. The pointer itself
        // stays valid, since moving a unique_ptr hands on ownership without relocating the object.
        coil->m_input = coil.get(); // only that it is linked matters here
        elements.push_back(std::move(coil));
        for (auto& e : elements) {
            // Text and flag are written straight into the fields, so combinations that an operand
            // check would not produce can be drawn too.
            e->m_input1 = c.text;
            e->m_invalidIn1 = c.invalid;
            RecordingDrawContext dc;
            e->Draw(dc);
            // A styled text is recorded as the quoted text, its colour and its font size. It is
            // searched for anywhere in the list because the elements draw titles and pin labels as
            // well.
            const std::string styled = std::string("'") + c.text + "' " + c.colour + " 14";
            EXPECT_NE(std::find(dc.styledTexts.begin(), dc.styledTexts.end(), styled), dc.styledTexts.end())
                << e->m_mnemonic << " " << c.text << " " << c.invalid;
        }
    }
}

TEST(BasicElementDrawing, LiveValuesWhileMonitoring) {
    FakeElementEnvironment env;
    env.live = true;
    // The values are picked to show sign and width: -2 has to keep its sign, and 70000 does not
    // fit into 16 bits, so it appears whole only if both words are read.
    env.values = {{"N0", 0}, {"M100", 1}, {"D0", -2}, {"D2", 70000}};

    CInstrMC mc;
    mc.SetFromStatement("MC N0 M100");
    mc.SetPosition(0, 0);
    mc.ShowComment(0);
    RecordingDrawContext dc;
    mc.Draw(dc);
    // Below each operand, in the comment colour, at five sixths of the box;
    // the columns are widened to "ABCDE": the box from 58, the device from 133.
    EXPECT_EQ(*mc.RoleMonitorText(OperandRole::Out1), "1");
    EXPECT_EQ(dc.CallsStartingWith("text '1'"), Calls{"text '1' 133,65-176,85 0x20"});
    EXPECT_NE(std::find(dc.styledTexts.begin(), dc.styledTexts.end(), "'1' #0000ff 14"),
              dc.styledTexts.end());
    // A recorded width of 0 means the device was read as a bit.
    EXPECT_EQ(env.widths.at("M100"), 0);

    CInstrLDGT gt;
    // The leading D makes the comparison 32 bits wide, which also widens the column from 43 to 10
    // * 8 + 3 = 83 for the longer numbers. In a box 120 high the values are centred at 75 and 105.
    gt.SetFromStatement("DLD> D0 D2");
    gt.SetPosition(0, 0);
    gt.ShowComment(0);
    RecordingDrawContext cmp;
    gt.Draw(cmp);
    EXPECT_EQ(*gt.RoleMonitorText(OperandRole::In1), "-2");
    EXPECT_EQ(*gt.RoleMonitorText(OperandRole::In2), "70000");
    EXPECT_EQ(env.widths.at("D2"), 32);
    // Column "ABCDEFGHJK" + 3 = 83; values at five and seven eighths of the box.
    EXPECT_EQ(cmp.CallsStartingWith("text '-2'"), Calls{"text '-2' 0,65-83,85 0x22"});
    EXPECT_EQ(cmp.CallsStartingWith("text '70000'"), Calls{"text '70000' 0,95-83,115 0x22"});

    CInstrFOR loop;
    // `FOR` has no enable row, so its operand and the value below it sit 30 pixels higher than in
    // `MC`: 35 to 55 instead of 65 to 85.
    loop.SetFromStatement("FOR D0");
    loop.SetPosition(0, 0);
    loop.ShowComment(0);
    RecordingDrawContext forDc;
    loop.Draw(forDc);
    EXPECT_EQ(forDc.CallsStartingWith("text '-2'"), Calls{"text '-2' 0,35-43,55 0x22"});
}

TEST(BasicElementDrawing, MonitoredTimerShowsItsContactAndCurrentValue) {
    // The outline colour follows the contact first and the selection second. A device that is on
    // gets the green pen of width 2 even when selected, as the last row shows; the blue selection
    // pen of width 3 appears only while it is off.
    struct Case {
        const char* name;
        const char* device;
        int32_t value;
        int32_t selected;
        const char* state;
        const char* stateColour;
        const char* outlinePen;
        int32_t valueWidth;
    };
    const Case cases[] = {
        {"timer on", "T0", 1, 0, "ON", "#0000ff", "pen 0 2 #00ff00", 16},
        {"timer off and selected", "T0", 0, 1, "OFF", "#ff0000", "pen 0 3 #0000ff", 16},
        {"32-bit counter on and selected", "C200", 7, 1, "ON", "#0000ff", "pen 0 2 #00ff00", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeElementEnvironment env;
        env.live = true;
        env.values = {{c.device, c.value}, {"D5", 12}};
        std::unique_ptr<CElement> e =
            CreateElementOfType(c.device[0] == 'T' ? ElementType::T : ElementType::C);
        // The static_cast makes no check at run time. It relies on both types that the line above
        // can create being derived from `CTimerCounterBlock`.
        auto& block = static_cast<CTimerCounterBlock&>(*e);
        CInstrX driver;
        block.m_mnemonic = c.device;
        block.m_input = &driver;
        block.SetPreset("D5");
        block.m_invalidIn1 = 0;
        block.m_selected = c.selected;
        block.SetPosition(0, 0);
        block.ShowComment(0);
        RecordingDrawContext dc;
        block.Draw(dc);
        // L = 0 + "ABCDE" 40 + 7 + 15.
        EXPECT_EQ(dc.CallsStartingWith(std::string("text '") + c.state),
                  Calls{std::string("text '") + c.state + "' 62,54-122,90 0x25"});
        // The indices fix the drawing order: the state text comes first and the current value
        // second.
        EXPECT_EQ(dc.styledTexts.at(0), std::string("'") + c.state + "' " + c.stateColour + " 16");
        const std::string current = std::to_string(c.value);
        // `m_stateText` holds the current value as a number, not the ON or OFF drawn in the lower
        // part of the box.
        EXPECT_EQ(block.m_stateText, current);
        EXPECT_EQ(dc.styledTexts.at(1), "'" + current + "' #0000ff 14");
        // The closing quote in the prefix matters: for the timer that is on, the current value "1"
        // would otherwise also match the preset's value "12".
        EXPECT_EQ(dc.CallsStartingWith("text '" + current + "' "),
                  Calls{"text '" + current + "' 62,12-122,90 0x25"});
        EXPECT_EQ(env.widths.at(c.device), c.valueWidth);
        const auto outline = std::find(dc.calls.begin(), dc.calls.end(), "line 62,0-122,0");
        // A fatal check is needed because `outline` is the starting point of the search below,
        // which would pick some unrelated pen if the line had not been found.
        ASSERT_NE(outline, dc.calls.end());
        // A reverse iterator made from `outline` begins at the call just before it, so the first
        // match going backwards is the pen in force when the top edge was drawn.
        const auto pen = std::find_if(std::make_reverse_iterator(outline), dc.calls.rend(),
                                      [](const std::string& call) { return call.starts_with("pen"); });
        EXPECT_EQ(*pen, c.outlinePen);
        // The preset's own value below it, read in 16 bits.
        EXPECT_EQ(*block.RoleMonitorText(OperandRole::In1), "12");
        // The column is 5 * 8 + 7 = 47 wide here, since timers and counters pad by 7 where the
        // other elements pad by 3.
        EXPECT_EQ(dc.CallsStartingWith("text '12'"), Calls{"text '12' 0,65-47,85 0x22"});
        EXPECT_EQ(env.widths.at("D5"), 16);
    }
}

TEST(BasicElementDrawing, CommentBand) {
    FakeElementEnvironment env;
    // Both this setting and `ShowComment(1)` are switched on here. The band then takes 60 pixels
    // above the element, so a box drawn at position 0 starts at 60.
    env.commentsShown = 1;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CElement>()> make;
        ViewRect box;
        const char* comment; // the comment's drawn rectangle, or null when none is drawn
    };
    const Case cases[] = {
        {"MC", [] { return std::make_unique<CInstrMC>(); }, {34, 60, 94, 150}, "8,0-128,60"},
        {"STL", [] { return std::make_unique<CInstrSTL>(); }, {34, 60, 94, 120}, "8,0-124,60"},
        {"SMCS", [] { return std::make_unique<CInstrSMCS>(); }, {30, 60, 90, 120}, "4,0-120,60"},
        {"END", [] { return std::make_unique<CInstrEND>(); }, {30, 60, 90, 90}, "4,0-120,60"},
        {"label", [] { return std::make_unique<CInstrP>(); }, {30, 60, 90, 90}, nullptr},
        {"INV", [] { return std::make_unique<CInstrINV>(); }, {30, 60, 90, 120}, "4,0-120,60"},
        {"comparison", [] { return std::make_unique<CInstrLDGT>(); }, {34, 60, 94, 180}, "8,0-124,60"},
        {"timer contact", [] { return std::make_unique<CInstrT>(); }, {30, 60, 90, 150}, "4,0-120,60"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CElement> e = c.make();
        e->SetPosition(0, 0);
        e->ShowComment(1);
        e->SetComment("pump");
        RecordingDrawContext dc;
        e->Draw(dc);
        EXPECT_EQ(e->m_boxRect, c.box) << c.name;
        // The comment is drawn with three line breaks in front of it, so the search has to include
        // them; looking for "pump" right after the quote would find nothing.
        const Calls comment = dc.CallsStartingWith("text '\r\n\r\n\r\npump'");
        if (c.comment) {
            EXPECT_EQ(comment, Calls{std::string("text '\r\n\r\n\r\npump' ") + c.comment + " 0x800"})
                << c.name;
        } else {
            EXPECT_TRUE(comment.empty()) << c.name;
        }
    }
}

TEST(BasicElementDrawing, EveryClassLeavesTheDrawingStateAsItFoundIt) {
    const int32_t codes[] = {70004, 70005, 70010, 224,   225,   226,   228,   229,   230,
                             70008, 70009, 70011, 70012, 70013, 70014, 70015, 70016, 70017,
                             70018, 70019, 70020, 70021, 70022, 70023, 0,     1,     2,
                             3,     4,     5,     6,     7,     8,     9};
    FakeElementEnvironment env;
    env.commentsShown = 1;
    env.live = true;
    for (int32_t code : codes) {
        std::unique_ptr<CElement> e = CreateElementOfType(code);
        CInstrX driver;
        // Linking an input makes the timer and the counter draw as coils, so their preset row is
        // covered too.
        e->m_input = &driver;
        e->m_selected = 1;
        e->SetComment("c");
        e->SetPosition(10, 20);
        e->ShowComment(1);
        RecordingDrawContext dc;
        // Pen, font and text colour get values that no element uses itself. An element that put
        // back some default instead of the caller's state would therefore be noticed.
        dc.SetPen({PenStyle::Dot, 5, Rgb(1, 2, 3)});
        dc.SetFont({"Any", 9, 100});
        dc.SetTextColour(Rgb(4, 5, 6));
        e->Draw(dc);
        // Depth 0 alone would not reveal one restore too many, so the recorder counts restores
        // without a matching save separately.
        EXPECT_EQ(dc.SavedDepth(), 0u) << code;
        EXPECT_EQ(dc.unbalancedRestores, 0) << code;
        EXPECT_EQ(dc.pen, (Pen{PenStyle::Dot, 5, Rgb(1, 2, 3)})) << code;
        EXPECT_EQ(dc.font, (Font{"Any", 9, 100})) << code;
        EXPECT_EQ(dc.textColour, Rgb(4, 5, 6)) << code;
        EXPECT_EQ(dc.backgroundMode, BackgroundMode::Opaque) << code;
        // The box lies below the comment band and a selected outline uses the selection pen.
        EXPECT_EQ(e->m_boxRect.top, 80) << code;
        const ViewRect& r = e->m_boxRect;
        // Left and right come from the element because column widths differ between classes; only
        // the top, 80, is common to all of them.
        const std::string first = "line " + std::to_string(r.left) + ",80-" + std::to_string(r.right) + ",80";
        const auto outline = std::find(dc.calls.begin(), dc.calls.end(), first);
        ASSERT_NE(outline, dc.calls.end()) << code;
        const auto pen = std::find_if(std::make_reverse_iterator(outline), dc.calls.rend(),
                                      [](const std::string& call) { return call.starts_with("pen"); });
        // The environment was given no values, so no timer or counter is on and the green outline
        // does not displace the selection pen.
        EXPECT_EQ(*pen, "pen 0 3 #0000ff") << code;
    }
}

} // namespace
} // namespace qv
