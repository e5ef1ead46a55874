// The link's test of its port name against the present serial ports.
#include "link/CPlcLink.h"
#include "support/SysfsTtyTree.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// A plain substring test: COM1 is also found in the port named COM10.
TEST(ListComPorts, LinkFindsItsPortByName) {
    SysfsTtyTree tree;
    const struct {
        const char* port;
        int32_t present;
    } cases[] = {{"COM1", 1},    {"COM10", 1},        {"\\\\.\\COM10", 1}, {"COM2", 0}, {"COM3", 0},
                 {"ttyUSB0", 1}, {"/dev/ttyUSB0", 1}, {"ttyUSB1", 0},      {"", 0}};
    for (const auto& c : cases) {
        CPlcLink link;
        link.SetPortName(c.port);
        EXPECT_EQ(link.ListComPorts(tree.Tty()), c.present) << c.port;
    }
    CPlcLink link;
    link.SetPortName("COM1");
    EXPECT_EQ(link.ListComPorts(tree.Tty() + "/missing"), 0);
}

} // namespace
} // namespace qv::test
