/*
 * Tests which devices a program occupies: the ones its operands name (used) and the further ones
 * those operands take up (covered). The IL tests put rows into a CBooleanProgram and compare both
 * lists of CollectDevices whole, so a missing, surplus or misplaced device fails. The later tests
 * call the helpers for following devices and double-word partners directly, where limits, octal
 * numbers and index registers are easier to pin down.
 */
#include "DeviceCollectionTestSupport.h"
#include "ILTestSupport.h"

#include "core/devices/DeviceCollection.h"

#include <algorithm>

namespace qv {
namespace {

using test::Collected;
using test::Devices;
using test::Join;
using test::Range;

// Puts the statements into one program, so a case with several strings also tests how their
// devices merge. The lists start empty here because CollectDevices adds to what it is given.
Collected CollectIL(std::initializer_list<const char*> statements) {
    CBooleanProgram program;
    for (const char* s : statements)
        program.Rows().push_back(test::Statement(s));
    Collected c;
    program.CollectDevices(c.used, c.covered);
    return c;
}

// K4 takes sixteen points, so K4X010 names X010 and covers X011 to X027 in octal. Runs are cut at
// the end of a range: K4M7670 would reach M7685 but stops at M7679. K4M7990 starts in a gap, so
// M7990 itself is not listed, yet its last points, M8000 to M8005 (7990 + 15), are.
TEST(DeviceCollectionIL, StatementsAndTheirLists) {
    struct Case {
        std::initializer_list<const char*> statements;
        // Both lists are written in byte-wise order, D10 before D2, because the comparison below
        // is of whole vectors and the order counts.
        Devices used, covered;
    } cases[] = {
        {{"MOV K4X010 D0"}, {"D0", "X010"}, Join({Range('X', 011, 017), Range('X', 020, 027)})},
        {{"MOV K4X370 D0"}, {"D0", "X370"}, Range('X', 0371, 0377)},
        {{"DMOV D0 D2"}, {"D0", "D2"}, {"D1", "D3"}},
        {{"DMOV D8511 D0"}, {"D0", "D8511"}, {"D1"}},
        {{"DMOV K100 C200"}, {"C200"}, {}},
        {{"DMOV K100 C199"}, {"C199"}, {"C200"}},
        {{"DMOV Z3 D0"}, {"D0", "Z3"}, {"D1", "V3"}},
        {{"DMOV V3 D0"}, {"D0", "V3"}, {"D1", "Z4"}},
        {{"MOV D0Z1 D2"}, {"D0", "D2", "Z1"}, {}},
        {{"DMOV D0Z1 D2"}, {"D0", "D2", "Z1"}, {"D1", "D3", "V1"}},
        {{"MOV K4M0Z1 D0"}, {"D0", "M0", "Z1"}, Range('M', 1, 15)},
        {{"TRD D100Z1"}, {"D100", "Z1"}, Range('D', 101, 106)},
        {{"MOV D2 D10"}, {"D10", "D2"}, {}},
        {{"ASC ABCDEFGH D10"}, {"D10"}, {}},
        {{"ASC X0Y1 D10"}, {"D10"}, {}},
        {{"ASC ABC      D10"}, {"D10"}, {}},
        {{"LD M1", "MOV K4M0 D0"}, {"D0", "M0", "M1"}, Range('M', 1, 15)},
        {{"MOV K4M7670 D0"}, {"D0", "M7670"}, Range('M', 7671, 7679)},
        {{"MOV K4M7990 D0"}, {"D0"}, Range('M', 8000, 8005)},
        {{"CJ P63", "LD X0", "OUT Y17"}, {"P63", "X000", "Y017"}, {}},
        {{"MOV H10 D0", "DEMOV E1.5 D0", "MOV K-5V1 D2"}, {"D0", "D2", "V1"}, {"D1"}},
        {{"CMP D0 D1 M10"}, {"D0", "D1", "M10"}, {"M11", "M12"}},
        {{"TRD D100"}, {"D100"}, Range('D', 101, 106)},
        {{"TRD D8508"}, {"D8508"}, Range('D', 8509, 8511)},
        {{"DSW X10 Y10 D100 K2"},
         {"D100", "X010", "Y010"},
         Join({Range('X', 011, 017), Range('Y', 011, 013), {"D101"}})},
        {{"DSW X10 Y10 D100 KX"}, {"D100", "X010", "Y010"}, Range('Y', 011, 013)},
        {{"SEGL D0 Y10 K4"}, {"D0", "Y010"}, Join({{"D1"}, Range('Y', 011, 017), Range('Y', 020, 023)})},
        {{"SEGL D0 Y10 K3"}, {"D0", "Y010"}, Range('Y', 011, 017)},
        {{"SEGLP D0 Y10 K4"}, {"D0", "Y010"}, {}},
        {{"ARWS X10 D0 Y0 K1"}, {"D0", "X010", "Y000"}, Join({Range('X', 011, 013), Range('Y', 1, 7)})},
        {{"PID D0 D1 D100 D2"}, {"D0", "D1", "D100", "D2"}, Range('D', 101, 124)},
        {{"TTMR D0 K0"}, {"D0"}, {"D1"}},
        {{"TKY D0 X0 M0"}, {"D0", "M0", "X000"}, Join({Range('D', 1, 9), Range('M', 1, 10)})},
        {{"DMUL D0 D2 D10"}, {"D0", "D10", "D2"}, {"D1", "D11", "D12", "D13", "D3"}},
        {{"DMUL D0 D2 D10Z0"}, {"D0", "D10", "D2", "Z0"}, {"D1", "D11", "D12", "D13", "D3", "V0"}},
        {{"MUL D0 D2 D4"}, {"D0", "D2", "D4"}, {"D5"}},
        {{"MUL D0 D2 Z0"}, {"D0", "D2", "Z0"}, {"V0", "Z1"}},
        {{"MULP D0 D2 V0"}, {"D0", "D2", "V0"}, {"V1", "Z1"}},
        {{"DIV D0 D2 D4Z1"}, {"D0", "D2", "D4", "Z1"}, {"D5", "V1"}},
        {{"INT D0 D10"}, {"D0", "D10"}, {"D1"}},
        {{"FLT D0 D10"}, {"D0", "D10"}, {"D11"}},
        {{"DLD= D0 D2"}, {"D0", "D2"}, {"D1", "D3"}},
        {{"CMP"}, {}, {}}, // no operands, nothing to add
    };
    for (const Case& c : cases) {
        Collected got = CollectIL(c.statements);
        EXPECT_EQ(got.used, c.used) << *c.statements.begin();
        EXPECT_EQ(got.covered, c.covered) << *c.statements.begin();
    }
}

TEST(DeviceCollectionIL, OnlyAddsAndSkipsCommentRows) {
    CBooleanProgram program;
    // Each comment text holds a device name, D0, D1 or D5, that would show up in the lists if the
    // row kind were ignored.
    program.Rows() = {test::Comment(BoolRowDeviceComment, ";D0=x"),
                      test::Comment(BoolRowBlockComment, "*MOV D0 D1"),
                      test::Comment(BoolRowOutputComment, "<D5")};
    // The lists start with an entry each, which proves that collecting does not clear them.
    Devices used{"A"}, covered{"B"};
    program.CollectDevices(used, covered);
    EXPECT_EQ(used, Devices{"A"});
    EXPECT_EQ(covered, Devices{"B"});

    CBooleanProgram first, second;
    first.Rows() = {test::Statement("MOV K1 D0")};
    second.Rows() = {test::Statement("DMOV D0 D2")};
    // Collecting only adds, so the entries A and B have to go before the two programs are gathered
    // into the same lists.
    used.clear();
    covered.clear();
    first.CollectDevices(used, covered);
    second.CollectDevices(used, covered);
    EXPECT_EQ(used, (Devices{"D0", "D2"})) << "a device used by two programs stands once";
    EXPECT_EQ(covered, (Devices{"D1", "D3"}));
}

// The count excludes the device itself: D10 with 2 adds D11 and D12. Starting from C200 it counts
// words, two to a counter, so 4 adds C201 and C202 and 1 adds nothing, while C199 with 2 still
// adds two counters. X counts in octal, an index such as Z1 is dropped, and a count of zero or
// less adds nothing.
TEST(DeviceCollection, FollowingDevices) {
    struct Case {
        const char* device;
        int32_t count;
        Devices added;
    } cases[] = {
        {" D10 ", 2, {"D11", "D12"}},
        {"C199", 2, {"C200", "C201"}},
        {"C200", 4, {"C201", "C202"}},
        {"C200", 1, {}},
        {"X7", 2, {"X010", "X011"}},
        {"D8510", 3, {"D8511"}},
        {"M7678", 4, {"M7679"}},
        {"D0Z1", 2, {"D1", "D2"}},
        {"K10", 3, {}},
        {"D0", 0, {}},
        {"D0", -2, {}},
        {"", 3, {}},
    };
    for (const Case& c : cases) {
        Devices list;
        AddFollowingDevices(c.device, c.count, list);
        // Both sides are sorted, so this test does not depend on the order in which devices are
        // added.
        std::sort(list.begin(), list.end());
        Devices want = c.added;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(list, want) << c.device << " + " << c.count;
    }
}

// Index registers pair in the order Z0, V0, Z1, so V15 is followed by Z16. C200 has no partner, as
// it holds a double word by itself, and bit devices and constants give an empty text.
TEST(DeviceCollection, PartnerForms) {
    struct Case {
        const char* operand;
        const char* partner;
    } cases[] = {{"D0", "D1"}, {"T5", "T6"},   {"W9", "W10"},  {"C199", "C200"}, {"C200", ""},
                 {"Z0", "V0"}, {"V0", "Z1"},   {"V15", "Z16"}, {"X0", ""},       {"M0", ""},
                 {"K10", ""},  {"D0Z1", "D1"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(DoubleWordPartner(c.operand), c.partner) << c.operand;

    // The same operand gives different partners: the IL helper adds the one of the data register,
    // D11, and the cell helper the one of the index register, V0. Without an index the cell helper
    // falls back to D11.
    Devices il, ladder;
    AddDoubleWordPartners("D10Z0", il, "DMUL");
    AddCellDoubleWordPartners("D10Z0", ladder);
    EXPECT_EQ(il, Devices{"D11"});
    EXPECT_EQ(ladder, Devices{"V0"});
    ladder.clear();
    AddCellDoubleWordPartners("D10", ladder);
    EXPECT_EQ(ladder, Devices{"D11"});
}

} // namespace
} // namespace qv
