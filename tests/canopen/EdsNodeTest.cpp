// A slave made from an EDS file never fails: an unreadable file gives the
// identity of its name.
#include "canopen/EdsNode.h"
#include "EdsTestFiles.h"
#include "core/services/ResourceStrings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr int32_t kUnreadableDeviceText = 63033;
constexpr int32_t kMasterNameText = 63031;

TEST(EdsNode, ReadsTheDescription) {
    test::TempDir dir;
    const std::string path = dir.File("dev.eds");
    test::WriteFileBytes(path, test::SmallDeviceEds());
    EdsReadResult result;
    const CNetworkNode node = MakeEdsNode(path, dir.File("dev.bmp"), &result);
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(node.builtFromEds, 1);
    EXPECT_EQ(node.kind, 1);
    EXPECT_EQ(node.edsPath, path);
    EXPECT_EQ(node.picturePath, dir.File("dev.bmp"));
    EXPECT_EQ(node.name, ResourceString(kMasterNameText));
    EXPECT_EQ(node.eds.productName, "IO Block 8");
    EXPECT_EQ(node.eds.pdoObjects.size(), 2u);
    EXPECT_TRUE(node.eds.nodePdos.empty());
}

TEST(EdsNode, UnreadableFilesTakeTheIdentityFromTheName) {
    struct Case {
        std::string name;
        std::vector<std::string> identity; // vendor id, device type, product code, revision
    } cases[] = {
        {"000001A2000001910000000100000002.eds", {"000001A2", "00000191", "00000001", "00000002"}},
        {"000001A20001", {"000001A2", "0001", "", ""}},
        {"", {"", "", "", ""}},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = c.name.empty() ? std::string() : dir.File(c.name);
        EdsReadResult result;
        const CNetworkNode node = MakeEdsNode(path, "pic.bmp", &result);
        EXPECT_FALSE(result.Ok()) << c.name;
        EXPECT_EQ((std::vector<std::string>{node.eds.vendorId, node.eds.deviceType, node.eds.productCode,
                                            node.eds.revisionNumber}),
                  c.identity)
            << c.name;
        EXPECT_EQ(node.eds.productName, ResourceString(kUnreadableDeviceText)) << c.name;
        EXPECT_TRUE(node.eds.pdoObjects.empty()) << c.name;
    }
}

TEST(EdsNode, ACopyOwnsItsLists) {
    test::TempDir dir;
    const std::string path = dir.File("dev.eds");
    test::WriteFileBytes(path, test::SmallDeviceEds());
    const CNetworkNode node = MakeEdsNode(path, "");
    CNetworkNode copy = node;
    copy.eds.edsLines.clear();
    copy.eds.objects[0].value = 99;
    copy.autoSdos.push_back({"2000", "00", 2, "0A00"});
    EXPECT_FALSE(node.eds.edsLines.empty());
    EXPECT_EQ(node.eds.objects[0].value, 10);
    EXPECT_TRUE(node.autoSdos.empty());
}

} // namespace
} // namespace qv
