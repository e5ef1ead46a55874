// The monitor's watch lists of an FBD program by the device-use table.
#include "editors/fbd/FBDWatchLists.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/data/CInstrMOV.h"
#include "support/FbdTestNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

using Lists = std::vector<std::string>;

// Checks how device uses become the two watch lists, addresses and operand texts. The table test
// hands BuildFBDWatchLists one use of device, width and size at a time and compares both lists
// whole, so a record in the wrong list fails too. The second test goes through
// FBDProgramWatchLists, from the networks of a program down to the same lists.
TEST(FBDWatchLists, RecordsByTheTable) {
    struct Case {
        const char* device;
        int32_t width;
        int32_t size;
        Lists addresses;
        Lists texts;
    };
    // The size counts on from the device in its own numbering: X017 with size 2 gives X017 and
    // X020, since X numbers are octal. The prefix depends on size as well as width: C5 at width 16
    // gives ";C5" for size 1 but "#C5" for size 2. Indexed devices and constants go to the texts.
    const Case cases[] = {
        {"M0",
         0,
         16,
         {"M0", "M001", "M002", "M003", "M004", "M005", "M006", "M007", "M008", "M009", "M010", "M011",
          "M012", "M013", "M014", "M015"},
         {}},
        {"X017", 0, 2, {"X017", "X020"}, {}},
        {"S5", 0, 0, {}, {}},
        {"C5", 16, 1, {";C5"}, {}},
        {"C200", 32, 1, {"#C200"}, {}},
        {"C5", 16, 2, {"#C5"}, {}},
        {"T5", 0, 1, {"T5"}, {}},
        {"T5", 16, 1, {";T5"}, {}},
        {"T5", 32, 1, {}, {}},
        {"D100", 16, 1, {"D100"}, {}},
        {"D100", 32, 2, {"#D100"}, {}},
        {"D100V1", 16, 1, {}, {"D100V1"}},
        {"D100V1", 32, 2, {}, {"#D100V1"}},
        {"D100V1", 0, 1, {}, {}},
        {"C5Z1", 32, 1, {}, {"#C5Z1"}},
        {"V3", 0, 0, {"V3"}, {}},
        {"Z2", 32, 1, {"#Z2"}, {}},
        {"K5", 16, 1, {}, {"K5"}},
        {"K5", 32, 1, {}, {"#K5"}},
        {"W10", 16, 1, {}, {}},
        {"P3", 0, 1, {}, {}},
    };
    for (const Case& c : cases) {
        FBDWatchLists lists;
        BuildFBDWatchLists({{c.device, c.width, c.size}}, lists);
        EXPECT_EQ(lists.addresses, c.addresses) << c.device << " " << c.width << " " << c.size;
        EXPECT_EQ(lists.operandTexts, c.texts) << c.device << " " << c.width << " " << c.size;
    }
}

// Two identical networks must give X001 and D10 twice each, so equal records are not merged across
// networks.
TEST(FBDWatchLists, EveryNetworkInOrderWithDuplicates) {
    CFBDProgram empty;
    const FBDWatchLists none = FBDProgramWatchLists(empty);
    EXPECT_TRUE(none.addresses.empty());
    EXPECT_TRUE(none.operandTexts.empty());

    CFBDProgram program;
    for (int i = 0; i < 2; ++i) {
        CFBDNetwork& n = test::AddNetwork(program);
        CElement* x = test::AddElement<CInstrX>(n, "X001");
        CElement* mov = test::AddElement<CInstrMOV>(n);
        mov->m_input1 = "K7";
        mov->m_output1 = "D10";
        mov->CheckAllOperands();
        test::AddLink(n, x, mov);
    }
    const FBDWatchLists lists = FBDProgramWatchLists(program);
    EXPECT_EQ(std::count(lists.addresses.begin(), lists.addresses.end(), "X001"), 2);
    EXPECT_EQ(std::count(lists.addresses.begin(), lists.addresses.end(), "D10"), 2);
}

} // namespace
} // namespace qv
