// A slave made from an EDS file never fails: an unreadable file gives the
// identity of its name.
#include "canopen/EdsNode.h"
#include "EdsTestFiles.h"
#include "canopen/MappableObjectBits.h"
#include "canopen/NetworkClipboardFile.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "platform/FileErrorText.h"
#include "platform/ShownPath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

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

// A device of the library is never added from its file name alone: a file
// that cannot be read (gone, or a folder in its place) gives no node and a
// message naming the file, the device and the reason.
TEST(EdsNode, ALibraryDeviceWhoseFileCannotBeReadGivesNoNode) {
    test::TempDir dir;
    const std::string path = dir.File("000001A2000001910000000100000002.eds");
    EdsCatalogueEntry entry{path, 0, dir.File("pic.bmp"), "Test Vendor", "IO Block 8"};
    test::WriteFileBytes(path, test::SmallDeviceEds());
    std::string refusal;
    const std::optional<CNetworkNode> node = MakeLibraryNode(entry, refusal);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->eds.productName, "IO Block 8");
    EXPECT_EQ(refusal, "");

    for (bool folder : {true, false}) {
        std::filesystem::remove_all(path);
        if (folder) std::filesystem::create_directory(path);
        EXPECT_FALSE(MakeLibraryNode(entry, refusal)) << folder;
        EXPECT_EQ(refusal, FormatMessageArgs(68754, {QuotedPath(path), "IO Block 8",
                                                     FileErrorReason(folder ? EISDIR : ENOENT)}))
            << folder;
    }
}

// A file without a product name gives the node the name the library shows.
TEST(EdsNode, AFileWithoutAProductNameNamesTheNodeByVendorAndProductCode) {
    test::TempDir dir;
    const std::string path = dir.File("dev.eds");
    test::WriteFileBytes(path, test::SmallDeviceEds(""));
    EXPECT_EQ(MakeEdsNode(path, "").eds.productName, FormatMessageArgs(68750, {"Test Vendor", "00000001"}));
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

// A stored node keeps no bits of its mappable objects: the mapping editor
// finds them again in its EDS file, a BOOLEAN's single bit included; while
// the file cannot be read, each keeps its size.
TEST(EdsNode, AStoredNodesObjectsFindTheirBitsInItsEdsFile) {
    test::TempDir dir;
    const std::string path = dir.File("drive.eds");
    test::WriteFileBytes(path, test::VendorOrderDriveEds());
    const CNetworkNode made = MakeEdsNode(path, "");
    std::vector<CNetworkNode> stored;
    ASSERT_EQ(ParseNetworkClipboard(NetworkClipboardBytes({&made}), stored), ClipboardReadResult::Read);
    ASSERT_EQ(stored.size(), 1u);
    CNetworkNode node = stored[0];
    ASSERT_EQ(node.eds.mappableObjects.size(), made.eds.mappableObjects.size());
    EXPECT_EQ(node.eds.mappableObjects[0].bitLength, 0);

    node.SetEdsFile(path, "");
    const NodeMappableObjects found = MappableObjectsWithBits(node);
    EXPECT_EQ(found.objects, made.eds.mappableObjects);
    EXPECT_EQ(found.objects[0].bitLength, 1);
    EXPECT_EQ(found.unreadableWarning, "");
    EXPECT_EQ(found.unknownBitsRefusal, "");

    // Without its file the editor says that it cannot be read, naming it,
    // rather than show the bits unsaid or blame the data type.
    const std::string gone = dir.File("gone.eds");
    node.SetEdsFile(gone, "");
    const NodeMappableObjects unread = MappableObjectsWithBits(node);
    EXPECT_EQ(unread.objects, node.eds.mappableObjects);
    const std::string reason = FileErrorReason(ENOENT);
    EXPECT_EQ(unread.unreadableWarning, FormatMessageArgs(68761, {QuotedPath(gone), reason}));
    EXPECT_EQ(unread.unknownBitsRefusal, FormatMessageArgs(68762, {QuotedPath(gone), reason}));
    EXPECT_NE(unread.unreadableWarning.find(QuotedPath(gone)), std::string::npos);

    // A node whose device the library no longer holds has no file: the
    // message names the file the library would hold.
    node.SetEdsFile("", "");
    EXPECT_EQ(MappableObjectsWithBits(node).unreadableWarning,
              FormatMessageArgs(68761, {QuotedPath(node.eds.CanonicalFileName()), reason}));

    // Objects whose bits are all known need no file.
    CNetworkNode known = made;
    known.SetEdsFile(gone, "");
    EXPECT_EQ(MappableObjectsWithBits(known).unreadableWarning, "");
}

} // namespace
} // namespace qv
