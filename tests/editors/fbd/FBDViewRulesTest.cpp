// The FBD view's rules that need no view: which pins may be joined, the
// numbering of new blocks, the operand commit, deleting the selection,
// inserting pasted networks, folding, tips, the page table and the
// printable area.
#include "core/catalogue/InstrCatalogue.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/FBDDeviceNumbering.h"
#include "editors/fbd/FBDFind.h"
#include "editors/fbd/FBDLinkRules.h"
#include "editors/fbd/FBDNetworkOps.h"
#include "editors/fbd/FBDOperandCommit.h"
#include "editors/fbd/FBDOperandTip.h"
#include "editors/fbd/FBDPalette.h"
#include "editors/fbd/FBDPrintLayout.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "instructions/control/CInstrASC.h"
#include "instructions/data/CInstrMOV.h"
#include "support/FbdTestNetwork.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::AddElement;
using test::AddLink;
using test::AddNetwork;

// Networks for the link rules:
//   0: a -> b            1: c alone
//   2: e -> d (AND, main), f -> d pin 1, d pin 2 free
//   3: w2 -> w -> o      (no AND anywhere)
//   4: g -> h (AND, main, pin 1 free) -> m
struct LinkRuleNetworks {
    // The elements belong to the program; the pointers only name them for the table of cases. Each
    // network reference is used up before the next network is added, as adding may move the
    // networks.
    CFBDProgram program;
    CElement *a, *b, *c, *d, *e, *f, *w2, *w, *o, *g, *h, *m;
    LinkRuleNetworks() {
        CFBDNetwork& n0 = AddNetwork(program);
        a = AddElement<CInstrX>(n0, "X000");
        b = AddElement<CInstrY>(n0, "Y000");
        AddLink(n0, a, b);
        c = AddElement<CInstrX>(AddNetwork(program), "X001");
        CFBDNetwork& n2 = AddNetwork(program);
        e = AddElement<CInstrX>(n2, "X002");
        f = AddElement<CInstrX>(n2, "X003");
        // Two extra pins beside the main input: f takes pin 1 and pin 2 stays free for the cases.
        d = AddElement<CInstrAND>(n2, "AND", 2);
        AddLink(n2, e, d);
        AddLink(n2, f, d, 1);
        CFBDNetwork& n3 = AddNetwork(program);
        w2 = AddElement<CInstrM>(n3, "M1");
        w = AddElement<CInstrM>(n3, "M2");
        o = AddElement<CInstrY>(n3, "Y001");
        AddLink(n3, w2, w);
        AddLink(n3, w, o);
        CFBDNetwork& n4 = AddNetwork(program);
        g = AddElement<CInstrX>(n4, "X004");
        h = AddElement<CInstrAND>(n4, "AND", 1);
        m = AddElement<CInstrM>(n4, "M3");
        AddLink(n4, g, h);
        AddLink(n4, h, m);
    }
};

TEST(FbdLinkRules, NewLinksAndRelinks) {
    LinkRuleNetworks n;
    struct Case {
        const char* what;
        bool relink;
        // The target, whose input is linked, comes before the source, whose output is linked, in
        // the same order as in the calls below.
        CElement* target;
        CElement* source;
        int32_t pin;
        int32_t allowed;
    };
    // Source a already feeds b. That rules it out for d's extra pin 2, where c with no output is
    // allowed, but not for the main input of c. An element that feeds an extra AND pin, as f does,
    // cannot be a source for another network, and as a target it takes only a source without an
    // output.
    const Case cases[] = {
        {"an element to its own pin", false, n.c, n.c, 0, 0},
        {"a pin that already has a link", false, n.b, n.c, 0, 0},
        {"two elements of one network", false, n.d, n.e, 2, 0},
        {"an extra pin from another network", false, n.d, n.c, 2, 1},
        {"an extra pin from a source that has an output", false, n.d, n.a, 2, 0},
        {"a main input from a source that has an output", false, n.c, n.a, 0, 1},
        {"a source that feeds an AND pin", false, n.c, n.f, 0, 0},
        {"a target that feeds an AND pin, source with an output", false, n.f, n.a, 0, 0},
        {"a target that feeds an AND pin, source without one", false, n.f, n.c, 0, 1},
        {"relink within a network to an AND pin", true, n.h, n.g, 1, 1},
        {"relink within a network to a plain block", true, n.w2, n.o, 0, 0},
        {"relink to a target that reaches the source", true, n.h, n.m, 1, 0},
        {"relink onto a pin that still has its link", true, n.m, n.g, 0, 0},
        {"relink to another network", true, n.c, n.o, 0, 1},
    };
    for (const Case& c : cases) {
        // A new link and a moved link have separate rules: within one network a new link is
        // refused, while a moved one may go to a free AND pin, as from g to pin 1 of h.
        const int32_t got = c.relink ? CanRelink(n.program, c.target, c.source, c.pin)
                                     : CanLink(n.program, c.target, c.source, c.pin);
        EXPECT_EQ(got, c.allowed) << c.what;
    }
}

TEST(FbdDeviceNumbering, FirstFreeNumberByFamily) {
    struct Case {
        int32_t family;
        int32_t type;
        int32_t usedUpTo; // numbers 0 .. usedUpTo - 1 are taken
        const char* expected;
    };
    // X numbers are octal: 8 taken gives X010, and with all 256 taken the last one, X377, is given
    // again. Some families have gaps: for family 2, timers go from T39 on to T196, counters from
    // C99 to C220 and M from M1535 to M8000. Label P63 is passed over, so 63 taken labels lead to
    // P64.
    const Case cases[] = {
        {0, ElementType::X, 0, "X000"},      {0, ElementType::X, 8, "X010"},
        {0, ElementType::X, 256, "X377"},    {0, ElementType::M, 0, "M0"},
        {2, ElementType::T, 40, "T196"},     {0, ElementType::T, 40, "T40"},
        {2, ElementType::C, 100, "C220"},    {2, ElementType::M, 1536, "M8000"},
        {0, ElementType::PLabel, 63, "P64"}, {0, ElementType::ILabel, 0, "I000"},
        {4, ElementType::M, 10, "M100"},
    };
    // Two ranges, 0 to 9 and 100 to 109. In the family 4 case the ten numbers of the first are
    // taken, so the next is M100.
    DeviceRanges ranges{};
    ranges.mMin = 0;
    ranges.mFirstMax = 9;
    ranges.mSecondMin = 100;
    ranges.mMax = 109;
    for (const Case& c : cases) {
        // A fresh program for each case, because taking a number also counts it in the program's
        // table.
        CFBDProgram program;
        int32_t size = 0;
        // The table is the program's own, not a copy, so writing to it marks the numbers as taken.
        // size is filled in by the call but not needed here.
        int32_t* table = DeviceUsageTable(program, c.type, size);
        for (int32_t i = 0; i < c.usedUpTo; ++i)
            table[i] = 1;
        EXPECT_EQ(TakeNextDeviceText(program, c.type, c.family, ranges), c.expected) << c.expected;
    }
    // A full table gives its last number and counts it once more.
    CFBDProgram full;
    full.m_xUsage.fill(1);
    TakeNextDeviceText(full, ElementType::X, 0, ranges);
    // Slot 255 had 1 and now has 2: the number is shared by two blocks, and the counter says so.
    EXPECT_EQ(full.m_xUsage[255], 2);
}

TEST(FbdDeviceNumbering, NumbersOutsideTheTablesAreNeverCounted) {
    CFBDProgram program;
    CFBDNetwork& net = AddNetwork(program);
    CElement* high = AddElement<CInstrX>(net, "X400"); // octal 256: past the table
    CElement* m = AddElement<CInstrM>(net, "M9000");
    const auto before = program.m_xUsage;
    // The number must be checked against the table before counting, both up and down; index 256
    // would write past the 256 X counters.
    CountElementDevice(program, *high, 1);
    CountElementDevice(program, *m, -1);
    EXPECT_EQ(program.m_xUsage, before);
    // A model range beyond the table: the fallback number is not counted.
    DeviceRanges wide{};
    // The second range holds the single number 10000. With all counters set to 1 no free number
    // turns up, so the range's last number is handed out although the table has no slot for it.
    wide.mMin = 0;
    wide.mFirstMax = 9999;
    wide.mSecondMin = 10000;
    wide.mMax = 10000;
    program.m_mUsage.fill(1);
    EXPECT_EQ(TakeNextDeviceText(program, ElementType::M, 4, wide), "M10000");
    // The counter at 8511 is still 1, so the count for M10000 was not put into this slot instead.
    EXPECT_EQ(program.m_mUsage[8511], 1);
}

TEST(FbdOperandCommit, StoredTexts) {
    struct Case {
        bool asc;
        int32_t role;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {false, 0, "100", "K100"},
        {false, 0, "-5", "K-5"},
        {false, 0, "D0010", "D10"},
        {false, 0, "", "??"},
        {false, 100, "D0002", "D2"},
        {false, 0, "D0010V1", "D10V1"},
        {true, 0, "100", "100"},
        {true, 0, "", ""},
        {false, 0, "K123456789012345", "K1234567890123"},
    };
    for (const Case& c : cases) {
        CInstrMOV mov;
        CInstrASC asc;
        // The cast gives both branches the common base type; without it the two instruction
        // classes have no common type and the expression does not compile.
        CElement& e = c.asc ? static_cast<CElement&>(asc) : mov;
        // The call returns the text it has stored, and the next check reads it back from the
        // element to show that both agree.
        EXPECT_EQ(CommitOperandText(e, c.role, c.typed), c.stored) << c.typed;
        EXPECT_EQ(e.GetRoleOperand(c.role), c.stored) << c.typed;
    }
    // The constant prefix alone: a lone sign is a bare number too.
    CInstrMOV plain;
    CInstrASC text;
    EXPECT_EQ(AddConstantPrefix(plain, 0, "+"), "K+");
    // Only a leading sign counts as part of a number, so "1+" is left as it is.
    EXPECT_EQ(AddConstantPrefix(plain, 0, "1+"), "1+");
    EXPECT_EQ(AddConstantPrefix(text, 1, "12"), "12");
    // An invalid text is stored as typed with its role flagged.
    CInstrMOV mov;
    // The zeros stay as well, since Q0005 is not a device whose number could be shortened. The
    // text is kept so the user can correct it, and the flag marks it as invalid.
    EXPECT_EQ(CommitOperandText(mov, 100, "Q0005"), "Q0005");
    EXPECT_EQ(*mov.RoleInvalidFlag(100), 1);
    CommitOperandText(mov, 100, "D5");
    // A later valid text clears the flag again; it does not stick to the role.
    EXPECT_EQ(*mov.RoleInvalidFlag(100), 0);
}

TEST(FbdFind, OrderWithinTheShownProgram) {
    // Three networks: X001 in networks 0 and 2, twice in network 2.
    CFBDProgram program;
    AddElement<CInstrX>(AddNetwork(program), "X001");
    AddElement<CInstrX>(AddNetwork(program), "X002");
    CFBDNetwork& last = AddNetwork(program);
    AddElement<CInstrX>(last, "X001");
    AddElement<CInstrX>(last, "X001");
    struct Case {
        int32_t network, element; // the current position before
        bool downwards;
        bool hit;
        int32_t hitNetwork, hitElement;
    };
    // The search starts next to the current element and not at it: down from (0,0) the hit is
    // (2,0), then (2,1), then none. Element -1 stands before the first element of its network, so
    // upwards from (2,-1) network 2 is skipped and (0,0) found. Network 5 does not exist and
    // simply gives no hit.
    const Case cases[] = {
        {-1, -1, true, true, 0, 0}, {0, 0, true, true, 2, 0},   {2, 0, true, true, 2, 1},
        {2, 1, true, false, 0, 0},  {2, 1, false, true, 2, 0},  {2, -1, false, true, 0, 0},
        {1, -1, false, true, 0, 0}, {0, 0, false, false, 0, 0}, {5, 0, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Both indexes are set anew for each case, as a hit moves them.
        program.m_currentNetwork = c.network;
        program.m_currentElement = c.element;
        EXPECT_EQ(FindStepInProgram(program, "X001", false, c.downwards), c.hit) << c.network << c.element;
        if (!c.hit) {
            // Without a hit the current position must stay, so that the user does not lose the
            // place.
            EXPECT_EQ(program.m_currentNetwork, c.network);
            continue;
        }
        EXPECT_EQ(program.m_currentNetwork, c.hitNetwork) << c.network << c.element;
        EXPECT_EQ(program.m_currentElement, c.hitElement) << c.network << c.element;
    }
}

TEST(FbdPalette, CodesKindsAndClasses) {
    EXPECT_TRUE(IsPaletteGroupCode(5000));
    EXPECT_TRUE(IsPaletteGroupCode(6300));
    // Group codes are the round hundreds, such as 6300; the codes after it are the group's
    // entries.
    EXPECT_FALSE(IsPaletteGroupCode(6301));
    EXPECT_EQ(PlacementKindOf(6101), FBDPlacementKind::OutputOnly);
    EXPECT_EQ(PlacementKindOf(6122), FBDPlacementKind::OwnNetwork);
    EXPECT_EQ(PlacementKindOf(7706), FBDPlacementKind::OutputOnly);
    EXPECT_EQ(PlacementKindOf(6125), FBDPlacementKind::None);
    // Every placing code of every row makes an element.
    const int32_t firsts[] = {6101, 6201, 6301, 6401, 6501, 6601, 6701, 6801, 6901,
                              7001, 7101, 7201, 7301, 7401, 7501, 7601, 7701};
    // A row has up to 30 codes and not all of them place something. Codes of kind None are
    // skipped; any other code that CreatePaletteElement cannot build would leave the view with
    // nothing to place.
    for (int32_t first : firsts)
        for (int32_t code = first; code < first + 30; ++code)
            if (PlacementKindOf(code) != FBDPlacementKind::None) {
                EXPECT_NE(CreatePaletteElement(code), nullptr) << code;
            }
    EXPECT_EQ(CreatePaletteElement(6303)->m_mnemonic, "MOV");
    EXPECT_EQ(CreatePaletteElement(6106)->m_typeCode, ElementType::C);
}

// Networks of one element each with the given line comments.
CFBDNetwork NetworkWithComments(std::initializer_list<const char*> texts, bool withElement) {
    CFBDNetwork network;
    for (const char* text : texts) {
        CLineComment comment;
        comment.SetText(text);
        network.m_lineComments.push_back(comment);
    }
    // Without an element the network holds comments only, which pasting and folding treat in a
    // different way.
    if (withElement) AddElement<CInstrX>(network, "X000");
    return network;
}

// Gives the texts in their order, so that one comparison checks both the number of comments and
// their sequence.
std::vector<std::string> CommentTexts(const CFBDNetwork& network) {
    std::vector<std::string> texts;
    for (const CLineComment& c : network.m_lineComments)
        texts.push_back(c.GetText());
    return texts;
}

TEST(FbdNetworkOps, InsertNetworks) {
    using Texts = std::vector<std::string>;
    {
        // Two networks pasted while network index 2 is current.
        CFBDProgram program;
        for (int i = 0; i < 4; ++i)
            program.m_networks.push_back(NetworkWithComments({i == 2 ? "own" : "x"}, true));
        // The pasted networks go in before this index, and what was current ends up behind them.
        program.m_currentNetwork = 2;
        std::vector<CFBDNetwork> pasted;
        pasted.push_back(NetworkWithComments({"p0"}, true));
        pasted.push_back(NetworkWithComments({}, true));
        // The networks are moved into the program, so pasted must not be used afterwards.
        InsertNetworks(program, std::move(pasted));
        ASSERT_EQ(program.m_networks.size(), 6u);
        // The comments of the current network go to the head of the first pasted one: "own" stands
        // before "p0". The old network, now at index 4, is left without comments.
        EXPECT_EQ(CommentTexts(program.m_networks[2]), (Texts{"own", "p0"}));
        EXPECT_EQ(program.m_networks[3].m_lineComments.size(), 0u);
        EXPECT_TRUE(program.m_networks[4].m_lineComments.empty());
        // 2 plus the two pasted networks: the same network as before stays current.
        EXPECT_EQ(program.m_currentNetwork, 4);
        EXPECT_EQ(program.m_networks[2].m_compiled, 0);
    }
    {
        // A comment-only clipboard joins the current network; no network is added.
        CFBDProgram program;
        for (int i = 0; i < 3; ++i)
            program.m_networks.push_back(NetworkWithComments({}, true));
        program.m_currentNetwork = 2;
        std::vector<CFBDNetwork> pasted;
        pasted.push_back(NetworkWithComments({"c1", "c2"}, false));
        InsertNetworks(program, std::move(pasted));
        ASSERT_EQ(program.m_networks.size(), 3u);
        // No element came with the comments, so they are added to network 2, and the current index
        // has nothing to move past.
        EXPECT_EQ(CommentTexts(program.m_networks[2]), (Texts{"c1", "c2"}));
        EXPECT_EQ(program.m_currentNetwork, 2);
    }
    {
        // With line comment 1 current, the comments above it head the pasted network.
        CFBDProgram program;
        program.m_networks.push_back(NetworkWithComments({"a", "b", "c"}, true));
        program.m_currentNetwork = 0;
        // Splits the comments at index 1: "a" lies above and goes to the pasted network, "b" and
        // "c" stay with their own.
        program.m_currentLineComment = 1;
        std::vector<CFBDNetwork> pasted;
        pasted.push_back(NetworkWithComments({"p"}, true));
        InsertNetworks(program, std::move(pasted));
        ASSERT_EQ(program.m_networks.size(), 2u);
        EXPECT_EQ(CommentTexts(program.m_networks[0]), (Texts{"a", "p"}));
        EXPECT_EQ(CommentTexts(program.m_networks[1]), (Texts{"b", "c"}));
        EXPECT_EQ(program.m_currentNetwork, 1);
        // "b" was at index 1 and is now the first of its network; the index follows it.
        EXPECT_EQ(program.m_currentLineComment, 0);
    }
    {
        // No current network: appended.
        CFBDProgram program;
        program.m_networks.push_back(NetworkWithComments({}, true));
        std::vector<CFBDNetwork> pasted;
        pasted.push_back(NetworkWithComments({}, true));
        InsertNetworks(program, std::move(pasted));
        // m_currentNetwork was not set here, so there is no position to insert at.
        EXPECT_EQ(program.m_networks.size(), 2u);
    }
}

TEST(FbdNetworkOps, FoldingAndPastePrecondition) {
    std::vector<CFBDNetwork> clip;
    clip.push_back(NetworkWithComments({"one", "two"}, false));
    clip.push_back(NetworkWithComments({"own"}, true));
    // A network with comments only is folded into the one after it, and its comments go in front
    // of that network's own.
    FoldCommentNetworks(clip);
    ASSERT_EQ(clip.size(), 1u);
    EXPECT_EQ(CommentTexts(clip[0]), (std::vector<std::string>{"one", "two", "own"}));

    std::vector<CFBDNetwork> only;
    only.push_back(NetworkWithComments({"alone"}, false));
    FoldCommentNetworks(only);
    // No network follows to take the comment, so the network stays in the list and is not lost.
    ASSERT_EQ(only.size(), 1u);

    CFBDProgram program;
    int32_t error = 0;
    // An empty clipboard cannot be pasted but is no error, so the code stays 0.
    EXPECT_EQ(CanPaste(program, {}, error), 0);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(CanPaste(program, only, error), 0);
    // Comments alone need a current network to join; without one the paste is refused with code
    // 43.
    EXPECT_EQ(error, 43);
    program.m_currentNetwork = 0;
    // The index alone decides: with 0 set, the same clipboard is accepted, although the program
    // has no networks at all.
    EXPECT_EQ(CanPaste(program, only, error), 1);
    program.m_currentNetwork = -1;
    // The folded clipboard has an element and can form a network of its own, so it needs no
    // current one.
    EXPECT_EQ(CanPaste(program, clip, error), 1);
}

TEST(FbdNetworkOps, DeleteSelection) {
    {
        // Every element of a network: its comments and the network go too.
        CFBDProgram program;
        program.m_networks.push_back(NetworkWithComments({"c"}, true));
        program.m_networks.push_back(NetworkWithComments({}, true));
        program.m_networks[0].m_elements[0]->m_selected = 1;
        // Counts two users of X000. One selected element is deleted, so one is taken off and 1 is
        // left.
        program.m_xUsage[0] = 2;
        // Only the element is selected, not its network; losing its last element is enough for the
        // network to go.
        EXPECT_TRUE(DeleteSelection(program));
        ASSERT_EQ(program.m_networks.size(), 1u);
        EXPECT_EQ(program.m_xUsage[0], 1);
    }
    {
        // A link that joined two parts: the network splits in two.
        CFBDProgram program;
        CFBDNetwork& net = AddNetwork(program);
        CElement* x = AddElement<CInstrX>(net, "X017");
        CElement* y = AddElement<CInstrY>(net, "Y000");
        AddLink(net, x, y);
        program.LayoutNetworks();
        // Only the link is selected. Both blocks must survive, each in a network of its own.
        net.m_links[0].m_selected = 1;
        EXPECT_TRUE(DeleteSelection(program));
        EXPECT_EQ(program.m_networks.size(), 2u);
        // X017 must forget the removed link too, or it would still point to a block in another
        // network.
        EXPECT_EQ(x->m_outputs.size(), 0u);
    }
    {
        // X17's counter (octal 17, decimal 15) is lowered.
        CFBDProgram program;
        CFBDNetwork& net = AddNetwork(program);
        AddElement<CInstrX>(net, "X017")->m_selected = 1;
        // A second, unselected element keeps the network alive, so the case tests the counter
        // alone.
        AddElement<CInstrX>(net, "X000");
        program.m_xUsage[15] = 1;
        DeleteSelection(program);
        EXPECT_EQ(program.m_xUsage[15], 0);
    }
    {
        // Nothing selected: nothing changes.
        CFBDProgram program;
        program.m_networks.push_back(NetworkWithComments({"c"}, true));
        EXPECT_FALSE(DeleteSelection(program));
        EXPECT_EQ(program.m_networks.size(), 1u);
        // A network starts out marked as compiled, and a delete that finds nothing must not clear
        // the mark.
        EXPECT_EQ(program.m_networks[0].m_compiled, 1);
    }
    {
        // The current network past the end moves to the last network.
        CFBDProgram program;
        for (int i = 0; i < 3; ++i)
            program.m_networks.push_back(NetworkWithComments({}, true));
        program.m_networks[2].m_selected = 1;
        program.m_networks[2].m_elements[0]->m_selected = 1;
        EXPECT_TRUE(DeleteSelection(program));
        // Network 2 is gone, so index 1 is the last of the two that are left. It is selected as
        // well, so that the view shows where the user is.
        EXPECT_EQ(program.m_currentNetwork, 1);
        EXPECT_EQ(program.m_networks[1].m_selected, 1);
    }
    {
        // All networks deleted: no current position.
        CFBDProgram program;
        program.m_networks.push_back(NetworkWithComments({"c"}, true));
        program.m_networks[0].m_selected = 1;
        program.m_networks[0].m_elements[0]->m_selected = 1;
        EXPECT_TRUE(DeleteSelection(program));
        EXPECT_TRUE(program.m_networks.empty());
        // -1 stands for no current network; 0 would point into an empty list.
        EXPECT_EQ(program.m_currentNetwork, -1);
    }
}

TEST(FbdOperandTip, TextsFromTheCatalogue) {
    // Stands in for the resource texts with short templates for the operand, its data bits and its
    // devices. The provider is shared by the whole program, so it is reset at the end; otherwise
    // later tests would get these texts.
    SetResourceStringProvider([](int32_t id) -> std::string {
        switch (id) {
        case 61660:
            return "op%d:%s\r\n";
        case 61661:
            return " bits:%s\r\n";
        case 61662:
            return " dev:%s\r\n";
        default:
            return {};
        }
    });
    // MOV: two operands; the third is empty.
    const int32_t movClass = [] {
        CInstrMOV mov;
        int32_t code = 0, position = 0;
        mov.GetCatalogueIndex(code, position, 0);
        return code;
    }();
    const std::string first = GetOperandTipText(movClass, 1);
    // A search from the end that is limited to position 0 tests whether the text begins with
    // "op1:".
    EXPECT_EQ(first.rfind("op1:", 0), 0u) << first;
    EXPECT_NE(first.find(" bits:16\r\n dev:"), std::string::npos) << first;
    // The device template ends in a line break, but the finished tip must not, or it would show an
    // empty last line.
    EXPECT_NE(first.substr(first.size() - 2), "\r\n");
    EXPECT_EQ(GetOperandTipText(movClass, 3), "");
    SetResourceStringProvider(nullptr);
}

TEST(FbdOperandTip, DataBitsByOperandKind) {
    // Here the parts are separated by bars, so that the data bits can be cut out of the tip
    // between the first bar and the second.
    SetResourceStringProvider([](int32_t id) -> std::string {
        switch (id) {
        case 61660:
            return "%d:%s|";
        case 61661:
            return "%s|";
        case 61662:
            return "%s\r\n";
        default:
            return {};
        }
    });
    // The data-bits part of the tip of every catalogue row of some kinds.
    struct Case {
        int32_t kind;
        const char* bits;
    };
    const Case cases[] = {{0, "1"},   {1, "1"},     {4, "1"},   {16, "16"},
                          {17, "16"}, {18, "1/16"}, {32, "32"}, {33, "32"}};
    for (const Case& c : cases) {
        for (int32_t row = 0; row < kInstrOperandCount; ++row) {
            const InstrOperandRow& record = InstrOperandTable[row];
            // Only the low 16 bits of the field are the kind; they are masked out before the
            // comparison.
            if ((record.operandKind & 0xFFFF) != c.kind) continue;
            // The tip is asked for by code and by the operand's place within that code, counted
            // from 1. Counting the rows with the same code up to and including this one gives that
            // place: the second such row gets 2.
            int32_t position = 0;
            for (int32_t r = 0; r <= row; ++r)
                if (InstrOperandTable[r].code == record.code) ++position;
            const std::string tip = GetOperandTipText(record.code, position);
            const size_t bar = tip.find('|');
            ASSERT_NE(bar, std::string::npos) << row;
            const std::string bits = tip.substr(bar + 1, tip.find('|', bar + 1) - bar - 1);
            // Code 21 is an exception: its 16-bit operands are shown as 1/16.
            EXPECT_EQ(bits, record.code == 21 && (c.kind == 16 || c.kind == 17) ? "1/16" : c.bits) << row;
            // The first row of a kind is enough; the next case starts again from the top of the
            // table.
            break;
        }
    }
    SetResourceStringProvider(nullptr);
}

TEST(FbdOperandTip, ListFindPreset) {
    CFBDProgram program;
    CFBDNetwork& net = AddNetwork(program);
    CElement* x = AddElement<CInstrX>(net, "X010");
    auto* mov = AddElement<CInstrMOV>(net);
    mov->m_input1 = "K5";
    mov->m_input2 = "D10";
    // Nothing is selected yet, so there is no text to start the search with.
    EXPECT_EQ(ListFindText(program), "");
    mov->m_selected = 1;
    *mov->RoleInvalidFlag(0) = 0;
    *mov->RoleInvalidFlag(1) = 0;
    // K5 is a constant and no device, so the first operand is passed over and the second one is
    // used.
    EXPECT_EQ(ListFindText(program), "D10");
    x->m_selected = 1;
    // X010 comes before the MOV in the network, so with both selected its device is taken.
    EXPECT_EQ(ListFindText(program), "X010");
}

TEST(FbdPrintLayout, PageTableOfTwoByThreeTiles) {
    CFBDProgram program;
    CFBDNetwork& net = AddNetwork(program);
    // With tiles of 1000 x 1000, a width of 2000 gives 2 columns and a height of 3000 gives 3
    // rows.
    net.m_areaHeight = 3000;
    net.m_width = 2000;
    const int32_t places[][2] = {{10, 10}, {10, 1010}, {10, 2010}, {1010, 10}};
    for (const auto& p : places)
        AddElement<CInstrX>(net, "X000")->SetPosition(p[0], p[1]);
    const FBDPageTable table = BuildPageTable(program, 1000, 1000);
    EXPECT_EQ(table.columns, 2);
    EXPECT_EQ(table.rows, 3);
    // Only tiles with something on them become pages: of the six tiles, the four elements mark
    // four.
    ASSERT_EQ(table.PageCount(), 4);
    std::vector<std::string> labels;
    for (int32_t page = 1; page <= 4; ++page) {
        int32_t column = -1, row = -1;
        ASSERT_TRUE(table.TileOfPage(page, column, row));
        labels.push_back(FBDPageTable::Label(column, row));
    }
    // A label is row, then column, and the pages run down a column before the next one begins. The
    // element at (10, 1010) is in column 0, row 1, and is therefore page 2 with label "1.0".
    EXPECT_EQ(labels, (std::vector<std::string>{"0.0", "1.0", "2.0", "0.1"}));
    int32_t column = 0, row = 0;
    // Pages count from 1 to PageCount; for a number past the end the call reports false.
    EXPECT_FALSE(table.TileOfPage(5, column, row));
    // A program without networks: one empty tile, no page.
    CFBDProgram empty;
    EXPECT_EQ(BuildPageTable(empty, 1000, 1000).PageCount(), 0);
}

TEST(FbdPrintLayout, LineCommentsMarkColumnZeroTiles) {
    CFBDProgram program;
    CFBDNetwork& net = AddNetwork(program);
    net.m_areaHeight = 2000;
    net.m_width = 2000;
    AddElement<CInstrX>(net, "X000")->SetPosition(1010, 10);
    CLineComment comment;
    comment.SetText("text");
    comment.SetPosition(50, 1500);
    net.m_lineComments.push_back(comment);
    const FBDPageTable table = BuildPageTable(program, 1000, 1000);
    // flags is indexed by column, then row. The element at (1010, 10) marks column 1, row 0; the
    // comment at y 1500 marks column 0, row 1. The other two tiles stay empty and are not printed.
    EXPECT_EQ(table.flags[0][0], 0);
    EXPECT_EQ(table.flags[0][1], 1);
    EXPECT_EQ(table.flags[1][0], 1);
    EXPECT_EQ(table.flags[1][1], 0);
}

TEST(FbdPrintLayout, PrintableArea) {
    // Margins are in centimetres, the paper size in millimetres: 1.5 takes 15 mm from the top and
    // 15 mm from the bottom.
    FBDPrintMargins margins;
    margins.top = margins.bottom = 1.5f;
    margins.left = margins.right = 1.0f;
    const FBDPrintableArea area = ComputePrintableArea(200, 280, 600, 600, margins);
    EXPECT_EQ(area.bandHeightMm, 5);
    // 280 less 30 for the margins and less two bands of 5 is 240. The width has no bands: 200 less
    // 20 is 180.
    EXPECT_EQ(area.heightMm, 240);
    EXPECT_EQ(area.widthMm, 180);
    // 0.03937 is the number of inches in a millimetre, so 240 mm at 600 dots per inch give 5669
    // pixels, with the fraction cut off.
    EXPECT_EQ(area.viewportHeight, int32_t(240 * 0.03937007874015748 * 600));
    EXPECT_EQ(area.originX, int32_t(10 * 600 * 0.03937007874015748));
    // 20 mm are the top margin of 15 and the band of 5 above the drawing; the left origin is the
    // margin of 10 alone.
    EXPECT_EQ(area.originY, int32_t(20 * 600 * 0.03937007874015748));
    EXPECT_EQ(area.bandHeightPixels, int32_t(5 * 600 * 0.03937007874015748));
    // Isotropic: one side is the window extent, the other keeps the proportion.
    EXPECT_TRUE(area.pageWidth == 950 || area.pageHeight == 694);
    EXPECT_GE(area.pageWidth, 950);
    // In the proportion of 180 to 240 mm, a width of 950 goes with a height of about 1267, so the
    // page covers at least the 950 x 694 window.
    EXPECT_GE(area.pageHeight, 694);
}

TEST(FbdPrintLayout, ShiftForPageAndPreviewCheck) {
    CFBDProgram program;
    CFBDNetwork& net = AddNetwork(program);
    CElement* x = AddElement<CInstrX>(net, "X000");
    CLineComment comment;
    comment.SetText("c");
    net.m_lineComments.push_back(comment);
    // The comment must be shown when the layout runs, because its place is read and compared
    // below.
    program.m_lineCommentsShown = 1;
    program.LayoutNetworks();
    // Kept as plain numbers, since shifting changes the element itself.
    const ViewPoint laid{x->m_x, x->m_y};
    const int32_t commentY = net.m_lineComments[0].m_y;
    ShiftForPage(program, 950, 694);
    EXPECT_EQ(x->m_x, laid.x - 950);
    EXPECT_EQ(x->m_y, laid.y - 694);
    // The first network was laid out at 0, so its top now lies one page height above the origin.
    // Network, blocks and comments have to move by the same amount, or the printed page would fall
    // apart.
    EXPECT_EQ(net.GetTop(), -694);
    EXPECT_EQ(net.m_lineComments[0].m_y, commentY - 694);
    // Shifting again starts from the laid-out places.
    ShiftForPage(program, 0, 0);
    // Back at the laid-out place: the shift of the earlier call is not added to, so pages can be
    // drawn in any order.
    EXPECT_EQ(x->m_y, laid.y);
    EXPECT_FALSE(HasUncompiledNetwork(program));
    // One changed network is enough for the program to count as not compiled.
    net.MarkChanged();
    EXPECT_TRUE(HasUncompiledNetwork(program));
}

TEST(FbdPrintLayout, PageNumberText) {
    SetResourceStringProvider([](int32_t id) -> std::string {
        return id == 61682 ? "Page #" : id == 62712 ? "Page %d" : "";
    });
    // Only a text equal to the resource text "Page #" is replaced, using the template with the
    // number. In the next check the words are merely part of a longer text, which is left as it
    // is.
    EXPECT_EQ(PageText("Page #", 3), "Page 3");
    EXPECT_EQ(PageText("x Page #", 3), "x Page #");
    SetResourceStringProvider(nullptr);
}

} // namespace
} // namespace qv
