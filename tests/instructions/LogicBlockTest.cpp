/*
 * Checks the geometry and the link handling of the AND and OR blocks without drawing them. The pin
 * count decides the height and the spacing of the pins, and the hit test finds pins by those same
 * points. The merge tests wire blocks together with Connect, let one block take over the links of
 * another, and then check both ends of the links, since each is held by the feeding and by the fed
 * element.
 */
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "support/ElementLinks.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Connect;
using Elements = std::vector<CElement*>;

TEST(LogicBlock, HeightGrowsFromFivePins) {
    struct Case {
        int32_t pins, shown, hidden;
    };
    // Up to four pins fit the basic height of 140; from five on each pin adds 20, so fourteen give
    // 160 + 9 * 20 = 340. The comment band adds 60.
    for (const Case& c : {Case{1, 200, 140}, Case{4, 200, 140}, Case{5, 220, 160}, Case{14, 400, 340}}) {
        CInstrAND gate;
        gate.SetInputPinCount(c.pins);
        EXPECT_EQ(gate.ShowComment(1), c.shown) << c.pins;
        EXPECT_EQ(gate.ShowComment(0), c.hidden) << c.pins;
    }
}

TEST(LogicBlock, PinPoints) {
    CInstrOR gate;
    gate.SetPosition(100, 200);
    gate.ShowComment(0);
    EXPECT_EQ(gate.GetInputPinPoint(1), (ViewPoint{130, 305}));
    gate.SetInputPinCount(3);
    gate.ShowComment(0);
    EXPECT_EQ(gate.GetInputPinPoint(1).y, 256);
    EXPECT_EQ(gate.GetInputPinPoint(2).y, 282);
    EXPECT_EQ(gate.GetInputPinPoint(3).y, 308);
    // A pin past the last one answers a point far off the picture instead of failing.
    EXPECT_EQ(gate.GetInputPinPoint(4), (ViewPoint{-100, -100}));
    EXPECT_EQ(gate.GetInputPoint(), (ViewPoint{130, 230}));
    EXPECT_EQ(gate.GetOutputPoint(), (ViewPoint{219, 230}));
    int32_t pin = 0;
    // The point is two pixels off pin 2 at (130, 282) in both directions, so the hit test allows
    // some distance.
    EXPECT_EQ(gate.FindInputPinAt({128, 284}, pin), 1);
    EXPECT_EQ(pin, 2);
    EXPECT_EQ(gate.CalcTextWidth(), 135);
    EXPECT_EQ(gate.MatchDevice("OR", 1), 1);
    EXPECT_EQ(gate.MatchDevice("OR", 0), 0);
}

TEST(LogicBlock, MergeWhenFeedingTheMainInput) {
    CInstrAND first, second;
    CInstrX a, b, c;
    CInstrY y;
    Connect(&a, &first);
    Connect(&b, &first, 1);
    Connect(&first, &second);
    Connect(&c, &second, 1);
    Connect(&second, &y);
    // The link between the two blocks disappears, and second's pin is appended to first's own: 1 +
    // 1 = 2 pins.
    first.MergeLinksFrom(&second);
    EXPECT_EQ(first.m_pinInputs, (Elements{&b, &c}));
    EXPECT_EQ(first.m_pinCount, 2);
    EXPECT_EQ(c.m_outputs, Elements{&first});
    EXPECT_EQ(y.m_input, &first);
    EXPECT_EQ(first.m_outputs, Elements{&y});
}

TEST(LogicBlock, MergeWhenSittingOnAPin) {
    // other has main input M and pins [A, this, B]; this has main input C and pins [D].
    CInstrOR other, self;
    CInstrX m, a, b, c, d;
    CInstrY y;
    other.SetInputPinCount(3);
    Connect(&m, &other);
    Connect(&a, &other, 1);
    Connect(&self, &other, 2);
    Connect(&b, &other, 3);
    Connect(&c, &self);
    Connect(&d, &self, 1);
    Connect(&other, &y);
    // The place of self among other's pins is filled by self's own main input and pins, in that
    // order, so [a, self, b] becomes [a, c, d, b]: 3 - 1 + 2 = 4 pins. The main input of other
    // becomes that of self.
    self.MergeLinksFrom(&other);
    EXPECT_EQ(self.m_input, &m);
    EXPECT_EQ(self.m_pinInputs, (Elements{&a, &c, &d, &b}));
    EXPECT_EQ(self.m_pinCount, 4);
    EXPECT_EQ(m.m_outputs, Elements{&self});
    EXPECT_EQ(b.m_outputs, Elements{&self});
    EXPECT_EQ(a.m_outputs, Elements{&self});
    EXPECT_EQ(y.m_input, &self);
    EXPECT_EQ(self.m_outputs, Elements{&y});
}

} // namespace
} // namespace qv
