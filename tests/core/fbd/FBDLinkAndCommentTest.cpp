/*
 * Checks how an FBD link is routed and hit-tested, how a line comment wraps and sets its height,
 * and how the display text pass rewrites stored comments. A link computes its corners in
 * UpdateRoute from its two elements, so the elements are placed and connected first. Wrapping
 * decides a comment's height, which the conversion test checks again after putting in a longer
 * text. The code page is shared state that wrapping depends on, so the wrapping test sets it and
 * puts it back.
 */
#include "core/statement/DisplayTextConversion.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrX.h"
#include "platform/CodePage.h"
#include "support/FbdTestNetwork.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FbdLink, RoutesAndHitTests) {
    CInstrX a, b, c;
    CInstrAND gate;
    gate.SetInputPinCount(3);
    for (CElement* e : std::vector<CElement*>{&a, &b, &c})
        e->SetPosition(50, 0);
    gate.SetPosition(400, 0);
    gate.ShowComment(0);
    test::Connect(&a, &gate, 1);
    test::Connect(&b, &gate, 2);
    test::Connect(&c, &gate, 3);

    CFBDLink main;
    // The source block is the link's output element and the gate its input element: the names
    // refer to the block's side, not to the ends of the link.
    main.SetOutputElement(&a);
    main.SetInputElement(&gate);
    main.UpdateRoute();
    EXPECT_EQ(main.m_corner1.x, 50 + 120 + 1); // one pixel right of the source's width

    int32_t previous = -1;
    // The links share source and gate, so the pin alone moves the first corner. The step is 260 /
    // 3 = 86 in integer division, giving corners at 170, 256 and 342.
    for (int32_t pin = 1; pin <= 3; ++pin) {
        CFBDLink link;
        link.SetOutputElement(&a);
        link.SetInputElement(&gate);
        link.m_pin = pin;
        link.UpdateRoute();
        const int32_t step = (430 - 170) / 3;
        EXPECT_EQ(link.m_corner1.x, 170 + step * (pin - 1)) << pin;
        EXPECT_GT(link.m_corner1.x, previous);
        previous = link.m_corner1.x;
    }

    CFBDLink link;
    link.SetOutputElement(&a);
    link.SetInputElement(&gate);
    link.UpdateRoute();
    const int32_t y = link.m_routeStart.y;
    // The probe lies left of m_routeStart because the route runs from there back towards the
    // source. Three pixels above the line still hits, four misses.
    EXPECT_TRUE(link.HitTest(link.m_routeStart.x - 10, y - 3));
    EXPECT_FALSE(link.HitTest(link.m_routeStart.x - 10, y - 4));
    EXPECT_TRUE(link.IntersectsRect(link.m_routeStart.x - 20, y - 1, link.m_routeStart.x - 5, y + 1));
    EXPECT_FALSE(link.IntersectsRect(0, 500, 10, 600));
}

TEST(LineComment, Wrapping) {
    struct Case {
        std::string text;
        int32_t height;
    };
    // A column is a byte of the text as the project's code page writes it.
    const CodePage saved = SystemCodePage();
    // The character below takes two bytes in this page. The checks before the restoring call are
    // EXPECTs, which carry on after a failure, so a failed case does not skip it.
    SetSystemCodePage(CodePage::Gbk936);
    const std::string dbcs = "中";
    // A line breaks once it has reached 110 columns. So 110 letters already give two lines, 2 x 18
    // = 36, and 109 letters plus a two-byte character end the first line at column 111.
    const Case cases[] = {
        {"", 18},
        {std::string(110, 'a'), 36},
        {std::string(111, 'a'), 36},
        {"a\r\nb", 36},
        {std::string(109, 'a') + dbcs + "b", 36},
    };
    for (const Case& c : cases) {
        CLineComment comment;
        comment.SetText(c.text);
        EXPECT_EQ(comment.GetHeight(), c.height) << c.text.size();
        EXPECT_EQ(comment.GetText(), c.text);
    }
    int32_t lines = 0;
    const std::string wrapped = CLineComment::WrapText(std::string(109, 'a') + dbcs + "b", lines);
    EXPECT_EQ(wrapped.find("\r\n"), 109u + dbcs.size()); // the double-byte character stays whole
    SetSystemCodePage(saved);
    CLineComment comment;
    comment.SetText("x");
    comment.SetPosition(50, 100);
    EXPECT_TRUE(comment.OverlapsYRange(0, 118, 0, 200));
    EXPECT_TRUE(comment.OverlapsYRange(0, 0, 0, 99));
    EXPECT_FALSE(comment.OverlapsYRange(0, 0, 0, 98));
}

// The display switch's pass collects every comment an FBD program stores
// once and puts each new form in: the band, the block, the compiled list
// that repeats them (not collected again) and a copied line comment.
TEST(LineComment, TheDisplaySwitchPassTakesEveryStoredCommentOnce) {
    CFBDProgram program;
    CFBDNetwork& network = test::AddNetwork(program);
    network.m_lineComments.emplace_back().SetText("band");
    test::AddElement<CInstrX>(network, "X000")->SetComment("block");
    // The compiled entries repeat the comments behind a marker, * for the band and < for the
    // block, which has to survive the replacement.
    network.m_statements = {{-1, TextEntryKind::LineComment, "*band", 0},
                            {-1, TextEntryKind::ElementComment, "<block", 0},
                            {1, TextEntryKind::Statement, "LD X000", 0}};
    network.m_compiled = 1;
    network.m_savedRecord = std::make_shared<const FBDStoredNetwork>(FBDStoredNetwork{"record", {}});
    // One copy of the band, one copied before the band was edited.
    program.m_clipNetworks.emplace_back().m_lineComments.resize(2);
    program.m_clipNetworks[0].m_lineComments[0].SetText("band");
    program.m_clipNetworks[0].m_lineComments[1].SetText("old band");

    // The scope object alive during ConvertNetworkTexts decides whether it collects or replaces.
    // The inner braces end the first scope before the second begins.
    std::vector<std::string> collected;
    {
        const DisplayTextConversionScope collecting(collected);
        program.ConvertNetworkTexts();
    }
    EXPECT_EQ(collected, (std::vector<std::string>{"band", "block", "old band"}));
    EXPECT_TRUE(network.m_savedRecord) << "nothing changed";

    const std::string longBand(120, 'b');
    const std::unordered_map<std::string, std::string> replacements = {
        {"band", longBand}, {"block", "BLOCK"}, {"old band", "OLD BAND"}};
    {
        const DisplayTextConversionScope replacing(replacements);
        program.ConvertNetworkTexts();
    }
    EXPECT_EQ(network.m_lineComments[0].GetText(), longBand);
    EXPECT_EQ(network.m_lineComments[0].GetHeight(), 36) << "the band's height follows its new text";
    EXPECT_EQ(network.m_elements[0]->GetComment(), "BLOCK");
    EXPECT_EQ(network.m_statements[0].text, "*" + longBand);
    EXPECT_EQ(network.m_statements[1].text, "<BLOCK");
    EXPECT_EQ(network.m_statements[2].text, "LD X000");
    EXPECT_EQ(network.m_compiled, 1) << "the statements were converted with the comments";
    EXPECT_FALSE(network.m_savedRecord) << "the undo record holds the old texts";
    EXPECT_EQ(program.m_clipNetworks[0].m_lineComments[0].GetText(), longBand);
    EXPECT_EQ(program.m_clipNetworks[0].m_lineComments[1].GetText(), "OLD BAND");
}

} // namespace
} // namespace qv
