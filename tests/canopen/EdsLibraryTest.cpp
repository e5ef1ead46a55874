// The library the main frame keeps: the catalogue, the tree of devices and
// the product names.
#include "canopen/EdsLibrary.h"
#include "EdsLibraryFixture.h"
#include "canopen/EdsLibraryPaths.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Checks how a device library is read from a folder on disk into a catalogue, a list of product
// names and a tree. Apart from the tests of single product names, a missing catalogue and the
// installed data, a test first writes EDS files and a catalogue, then builds an EdsLibrary on the
// folder and calls FillEdsTree before it looks at a result. GoogleTest makes a new fixture object
// for each test, so no file carries over to the next.
class EdsLibraryTest : public test::EdsLibraryFixture {};

// The zero-byte case passes its length, 39, because a std::string built from the bare literal
// would stop at the zero and lose "Block" before the reader ever saw it.
TEST_F(EdsLibraryTest, ProductNames) {
    struct Case {
        const char* what;
        std::string text;
        bool found;
        const char* name;
    } cases[] = {
        {"plain", test::EdsText({"[DeviceInfo]", "ProductName=Valve"}), true, "Valve"},
        {"any letter case, blanks around", test::EdsText({" [DEVICEINFO] ", " PRODUCTNAME = Valve 2 "}), true,
         "Valve 2"},
        {"the first of two", test::EdsText({"[DeviceInfo]", "ProductName=One", "ProductName=Two"}), true,
         "One"},
        {"another section", test::EdsText({"[FileInfo]", "ProductName=No"}), false, ""},
        {"no product", test::EdsText({"[DeviceInfo]", "VendorName=V"}), false, ""},
        {"a zero byte ends the name", std::string("[DeviceInfo]\r\nProductName=Valve\0Block\r\n", 39), true,
         "Valve"},
    };
    // Each case overwrites the same p.eds and starts with a fresh name, so a lookup that finds
    // nothing must also leave the name empty.
    for (const Case& c : cases) {
        test::WriteFileBytes(Eds("p.eds"), c.text);
        std::string name;
        EXPECT_EQ(ReadEdsProductName(Eds("p.eds"), name), c.found) << c.what;
        EXPECT_EQ(name, c.name) << c.what;
    }
    std::string name;
    EXPECT_FALSE(ReadEdsProductName(Eds("missing.eds"), name));
}

TEST_F(EdsLibraryTest, TreeOfTheFixedItemsAndOneItemPerNamedDevice) {
    AddDevice("a.eds", "Device A", "a.bmp");
    test::WriteFileBytes(Eds("b.eds"), test::EdsText({"[FileInfo]", "FileName=b.eds"}));
    AddDevice("c.eds", "Device C", "c.bmp");
    // One device per line, ended by CRLF: EDS file, "-*-", picture, "-**-", vendor, "-***-", and a
    // last text that may be empty.
    WriteCatalogue(
        "a.eds-*-a.bmp-**-V-***-Cat A\r\nb.eds-*-a.bmp-**-V-***-Cat B\r\nc.eds-*-c.bmp-**-V-***-Cat C\r\n");
    EdsLibrary library(Dir());
    library.FillEdsTree();
    // b.eds describes no device: the catalogue leaves it out.
    ASSERT_EQ(library.Catalogue().size(), 2u);
    EXPECT_EQ(library.ProductNames(), (std::vector<std::string>{"Device A", "Device C"}));
    // The four fixed items come first, then the devices in catalogue order. A device's data is
    // 1000 plus its index in Catalogue(), not its line in the file: c.eds is on the third line but
    // gets 1001, because the skipped b.eds uses up no number.
    const std::vector<EdsTreeItem> expected = {
        {ResourceString(62990), EdsTreeData::Root, -1, true},
        {ResourceString(62972), EdsTreeData::MasterGroup, EdsTreeData::Root, true},
        {ResourceString(63032), EdsTreeData::MasterEntry, EdsTreeData::MasterGroup, false},
        {ResourceString(62991), EdsTreeData::SlaveFolder, EdsTreeData::Root, true},
        {"Device A", 1000, EdsTreeData::SlaveFolder, false},
        {"Device C", 1001, EdsTreeData::SlaveFolder, false},
    };
    EXPECT_EQ(library.TreeItems(), expected);
    // Compares addresses: the lookup gives the catalogue's own element, here 1001 - 1000 = index
    // 1.
    EXPECT_EQ(library.EntryOfTreeData(1001), &library.Catalogue()[1]);
    // A fixed item, one past the last device, one below the first, and a negative value: none may
    // index the catalogue.
    for (int32_t data : {int32_t(EdsTreeData::SlaveFolder), 1002, 999, -1})
        EXPECT_EQ(library.EntryOfTreeData(data), nullptr) << data;
}

// A device whose EDS file names no product (an empty ProductName, or none)
// is shown under its vendor, or its vendor id, and its product code; a file
// that names no device at all has no item (and is named as unreadable).
TEST_F(EdsLibraryTest, ADeviceWithoutAProductNameIsShownByItsVendorAndProductCode) {
    test::WriteFileBytes(
        Eds("empty.eds"),
        test::EdsText({"[DeviceInfo]", "VendorName=Proxy Works", "ProductName=", "[1018sub1]",
                       "DefaultValue=0x0000ABCD", "[1018sub2]", "DefaultValue=0x00000042"}));
    test::WriteFileBytes(Eds("none.eds"),
                         test::EdsText({"[1018sub1]", "DefaultValue=0x1A2", "[1018sub2]", "DefaultValue=7"}));
    test::WriteFileBytes(Eds("blank.eds"), test::EdsText({"[FileInfo]", "FileName=blank.eds"}));
    test::WriteFileBytes(Bmp("a.bmp"), "BM");
    WriteCatalogue(
        "empty.eds-*-a.bmp-**-V-***-\r\nnone.eds-*-a.bmp-**-V-***-\r\nblank.eds-*-a.bmp-**-V-***-\r\n");
    EdsLibrary library(Dir());
    library.FillEdsTree();
    // A vendor name wins over the vendor id, so 0000ABCD does not appear. Without one the id
    // stands in, and numbers are shown as eight hex digits: 0x1A2 becomes 000001A2 and 7 becomes
    // 00000007.
    const std::vector<std::string> names = {FormatMessageArgs(68750, {"Proxy Works", "00000042"}),
                                            FormatMessageArgs(68751, {"000001A2", "00000007"})};
    EXPECT_EQ(library.ProductNames(), names);
    // Four fixed items and two devices; blank.eds adds none. The assertion also guards the
    // indexing below.
    ASSERT_EQ(library.TreeItems().size(), 6u);
    EXPECT_EQ(library.TreeItems()[4], (EdsTreeItem{names[0], 1000, EdsTreeData::SlaveFolder, false}));
    EXPECT_EQ(library.TreeItems()[5], (EdsTreeItem{names[1], 1001, EdsTreeData::SlaveFolder, false}));
}

// An installed file that the installer would refuse now (emptied, or
// describing no device) is named at the refresh as a missing one is, with
// the reason, and like it stays listed for removal.
TEST_F(EdsLibraryTest, AnEmptiedOrMissingFileIsNamedAndCanBeRemoved) {
    AddDevice("a.eds", "Device A", "a.bmp");
    AddDevice("b.eds", "Device B", "b.bmp");
    AddDevice("c.eds", "Device C", "c.bmp");
    // A product name alone does not make the file acceptable: 0x1A2Z3 is not a number.
    test::WriteFileBytes(Eds("d.eds"), test::EdsText({"[DeviceInfo]", "ProductName=Device D", "[1018sub1]",
                                                      "DefaultValue=0x1A2Z3"}));
    WriteCatalogue("a.eds-*-a.bmp-**-VA-***-Cat A\r\nb.eds-*-b.bmp-**-VB-***-Cat B\r\n"
                   "gone.eds-*-c.bmp-**-VG-***-Cat G\r\nc.eds-*-c.bmp-**-VC-***-Cat C\r\n"
                   "d.eds-*-c.bmp-**-VD-***-Cat D\r\n");
    // The file still exists but holds no bytes, so its reason differs from that of gone.eds, which
    // was never written.
    test::WriteFileBytes(Eds("b.eds"), "");
    EdsLibrary library(Dir());
    library.FillEdsTree();
    EXPECT_EQ(library.ProductNames(), (std::vector<std::string>{"Device A", "Device C"}));
    ASSERT_EQ(library.Catalogue().size(), 2u);
    // The second field is the number of readable devices listed before the entry: only a.eds
    // precedes b and gone, so both have 1, while a.eds and c.eds precede d, giving 2.
    const EdsCatalogueEntry b{Eds("b.eds"), 1, Bmp("b.bmp"), "VB", "Cat B"};
    const EdsCatalogueEntry gone{Eds("gone.eds"), 1, Bmp("c.bmp"), "VG", "Cat G"};
    const EdsCatalogueEntry d{Eds("d.eds"), 2, Bmp("c.bmp"), "VD", "Cat D"};
    // The name shown is the catalogue's last text, even for d.eds, whose file does hold a product
    // name.
    EXPECT_EQ(library.UnreadableDevices(),
              (std::vector<UnreadableLibraryDevice>{
                  {"Cat B", Eds("b.eds"), ResourceString(68758), b},
                  {"Cat G", Eds("gone.eds"), UnreadableFileReason(Eds("gone.eds")), gone},
                  {"Cat D", Eds("d.eds"), ResourceString(68759), d}}));
    // In the catalogue file's order.
    EXPECT_EQ(library.RemovableDevices(),
              (std::vector<EdsCatalogueEntry>{library.Catalogue()[0], b, gone, library.Catalogue()[1], d}));
}

TEST_F(EdsLibraryTest, AMissingCatalogueLeavesTheFixedItems) {
    // The fixture has made the folders but no catalogue; that counts as an empty library, not a
    // failure.
    EdsLibrary library(Dir());
    library.FillEdsTree();
    EXPECT_TRUE(library.Catalogue().empty());
    EXPECT_TRUE(library.ProductNames().empty());
    EXPECT_EQ(library.TreeItems().size(), 4u);
}

// The program ships an empty library and its own pictures: the master's, a
// new device's default, and the network view's node pictures, each a
// readable 24-bit BMP of its size.
TEST_F(EdsLibraryTest, TheShippedLibrary) {
    const std::string dataDir = InstalledDataDir();
    EdsLibrary library(dataDir);
    library.FillEdsTree();
    // Present but zero bytes long, unlike the missing catalogue above; both leave just the four
    // fixed items.
    EXPECT_TRUE(IsReadableFile(EdsCatalogueFile(dataDir)));
    EXPECT_EQ(test::ReadFileBytes(EdsCatalogueFile(dataDir)), "");
    EXPECT_EQ(library.TreeItems().size(), 4u);
    const struct {
        std::string path;
        int width, height;
    } pictures[] = {
        {MasterPicture(dataDir), 48, 48},
        {DefaultDevicePicture(dataDir), 68, 68},
        {NodeBitmapFile(dataDir, NodeBitmap::Slave), 68, 68},
        {NodeBitmapFile(dataDir, NodeBitmap::Master), 48, 48},
        {NodeBitmapFile(dataDir, NodeBitmap::BuiltInSlave), 47, 47},
    };
    for (const auto& picture : pictures) {
        const std::string bytes = test::ReadFileBytes(picture.path);
        // The last header field read below ends at byte 29, so a shorter file must stop the test
        // here.
        ASSERT_GE(bytes.size(), 30u) << picture.path;
        // Reads n bytes as a little-endian number, from the highest byte down: 44 00 00 00 in hex
        // gives 0x44 = 68. The uint8_t cast keeps bytes from 0x80 up from being sign-extended.
        const auto le = [&bytes](size_t at, size_t n) {
            uint32_t v = 0;
            for (size_t i = n; i-- > 0;)
                v = v << 8 | uint8_t(bytes[at + i]);
            return v;
        };
        EXPECT_EQ(bytes.substr(0, 2), "BM") << picture.path;
        EXPECT_EQ(le(18, 4), uint32_t(picture.width)) << picture.path;
        // A top-down BMP stores a negative height, which would read as a huge unsigned value and
        // fail here.
        EXPECT_EQ(le(22, 4), uint32_t(picture.height)) << picture.path;
        EXPECT_EQ(le(28, 2), 24u) << picture.path;
        // The size in the header must match the real length, which catches a truncated picture.
        EXPECT_EQ(le(2, 4), bytes.size()) << picture.path;
    }
}

} // namespace
} // namespace qv
