// Serial ports from a sysfs tree built by the test.
#include "platform/SerialPorts.h"
#include "support/SysfsTtyTree.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(SerialPorts, PresentPortsWithTheirNames) {
    SysfsTtyTree tree;
    const auto ports = PresentSerialPorts(tree.Tty());
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].name, "ttyS0");
    // A standard port says nothing of itself: its driver's name is no
    // description.
    EXPECT_EQ(ports[0].friendlyName, "(/dev/ttyS0, COM1)");
    EXPECT_EQ(ports[1].friendlyName, "(/dev/ttyS9, COM10)");
    EXPECT_EQ(ports[2].device, "/dev/ttyUSB0");
    EXPECT_EQ(ports[2].friendlyName, "USB Serial (/dev/ttyUSB0)");
    EXPECT_EQ(ports[2].vendorId, 0x1A86);
    EXPECT_EQ(ports[2].productId, 0x7523);
    EXPECT_EQ(ports[0].vendorId, 0);
    EXPECT_TRUE(PresentSerialPorts(tree.Tty() + "/missing").empty());
}

} // namespace
} // namespace qv::test
