/*
 * Checks the X, Y, M and S device blocks: defaults, connection points, search matching and the
 * folding of two blocks into one. Blocks live on the stack and are linked with Connect where links
 * matter. Connection points also depend on the environment installed through
 * SetElementEnvironment, so a test that installs a local one takes it out again before that object
 * goes away.
 */
#include "core/element/ElementEnvironment.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrS.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "support/ElementLinks.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Connect;

TEST(DeviceBlock, Construction) {
    CInstrX x;
    CInstrM m;
    CInstrS s;
    EXPECT_EQ(x.m_typeCode, ElementType::X);
    EXPECT_EQ(x.m_mnemonic, "X000");
    EXPECT_EQ(m.m_mnemonic, "M0");
    EXPECT_EQ(s.m_typeCode, ElementType::S);
    EXPECT_EQ(x.m_height, 120);
    EXPECT_EQ(x.CalcTextWidth(), 120);
    EXPECT_EQ(x.ShowComment(0), 60);
    EXPECT_EQ(x.ShowComment(1), 120);
}

TEST(DeviceBlock, ConnectionPointsFollowTheCommentBand) {
    CInstrX x;
    CInstrY y;
    x.SetPosition(10, 20);
    y.SetPosition(10, 20);
    // Without the band the output lies 104 right of and 30 below the position: 10 + 104 = 114, 20
    // + 30 = 50. The X block has no input side and reports (-100, -100).
    EXPECT_EQ(x.GetOutputPoint(), (ViewPoint{114, 50}));
    EXPECT_EQ(x.GetInputPoint(), (ViewPoint{-100, -100}));
    EXPECT_EQ(y.GetInputPoint(), (ViewPoint{25, 50}));
    struct Comments : ElementEnvironment {
        int32_t ElementCommentsShown() const override { return 1; }
    } comments;
    SetElementEnvironment(&comments);
    // The band moves the point down by 60: 50 + 60 = 110.
    EXPECT_EQ(y.GetOutputPoint(), (ViewPoint{114, 110}));
    SetElementEnvironment(nullptr);
}

// The second argument picks the comparison: 1 takes the text as an instruction, 0 as a device. The
// device comparison ignores the edge suffix but needs the whole name, so X010P is found as X010
// and not as X01.
TEST(DeviceBlock, InstructionAndDeviceSearch) {
    CInstrX x, source;
    CInstrY ycoil;
    CInstrS scoil;
    Connect(&source, &ycoil);
    Connect(&source, &scoil);
    EXPECT_EQ(x.MatchDevice("LD", 1), 1); // an X block matches its contact whatever its links
    EXPECT_EQ(x.MatchDevice("LDI", 1), 0);
    EXPECT_EQ(ycoil.MatchDevice("OUT", 1), 1);
    EXPECT_EQ(ycoil.MatchDevice("OUTI", 1), 0);
    EXPECT_EQ(ycoil.MatchDevice("LD", 1), 0); // no outputs: no contact
    EXPECT_EQ(scoil.MatchDevice("OUT", 1), 0);
    ycoil.m_invertedCoil = 1;
    EXPECT_EQ(ycoil.MatchDevice("OUTI", 1), 1);

    x.m_mnemonic = "X010P";
    x.m_pulse = 1;
    x.m_contactKind = 1;
    EXPECT_EQ(x.MatchDevice("X010", 0), 1);
    EXPECT_EQ(x.MatchDevice("x010", 0), 0); // a device text in lower case covers nothing
    EXPECT_EQ(x.MatchDevice("X01", 0), 0);
    EXPECT_EQ(x.MatchDevice("LDP", 1), 1);
}

TEST(DeviceBlock, FoldingJoinsCoilAndContact) {
    CInstrX driver;
    CInstrY coil, contact, lamp;
    Connect(&driver, &coil);
    Connect(&contact, &lamp);
    coil.m_invertedCoil = 1;
    coil.SetComment("out");
    // The contact takes over the coil's input, inversion and comment and keeps its own outputs.
    // The driver's output list has to be redirected as well, or the link would hold in one
    // direction only.
    contact.MergeLinksFrom(&coil);
    EXPECT_EQ(contact.m_input, &driver);
    EXPECT_EQ(driver.m_outputs, std::vector<CElement*>{&contact});
    EXPECT_EQ(contact.m_invertedCoil, 1);
    EXPECT_EQ(contact.GetComment(), "out");
    EXPECT_EQ(contact.m_outputs, std::vector<CElement*>{&lamp});

    CInstrX a, b;
    CInstrS s;
    Connect(&a, &s);
    b.MergeLinksFrom(&s); // an X block takes nothing over
    EXPECT_EQ(b.m_input, nullptr);
}

} // namespace
} // namespace qv
