// The library the main frame keeps: the catalogue, the tree of devices and
// the product names.
#include "canopen/EdsLibrary.h"
#include "EdsLibraryFixture.h"
#include "core/services/ResourceStrings.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class EdsLibraryTest : public test::EdsLibraryFixture {};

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
    };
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
    WriteCatalogue(
        "a.eds-*-a.bmp-**-V-***-Cat A\r\nb.eds-*-a.bmp-**-V-***-Cat B\r\nc.eds-*-c.bmp-**-V-***-Cat C\r\n");
    EdsLibrary library(Dir());
    library.FillEdsTree();
    ASSERT_EQ(library.Catalogue().size(), 3u);
    EXPECT_EQ(library.ProductNames(), (std::vector<std::string>{"Device A", "Device C"}));
    const std::vector<EdsTreeItem> expected = {
        {ResourceString(62990), EdsTreeData::Root, -1, true},
        {ResourceString(62972), EdsTreeData::MasterGroup, EdsTreeData::Root, true},
        {ResourceString(63032), EdsTreeData::MasterEntry, EdsTreeData::MasterGroup, false},
        {ResourceString(62991), EdsTreeData::SlaveFolder, EdsTreeData::Root, true},
        {"Device A", 1000, EdsTreeData::SlaveFolder, false},
        {"Device C", 1002, EdsTreeData::SlaveFolder, false},
    };
    EXPECT_EQ(library.TreeItems(), expected);
    EXPECT_EQ(library.EntryOfTreeData(1002), &library.Catalogue()[2]);
    for (int32_t data : {int32_t(EdsTreeData::SlaveFolder), 1003, 999, -1})
        EXPECT_EQ(library.EntryOfTreeData(data), nullptr) << data;
}

TEST_F(EdsLibraryTest, AMissingCatalogueLeavesTheFixedItems) {
    EdsLibrary library(Dir());
    library.FillEdsTree();
    EXPECT_TRUE(library.Catalogue().empty());
    EXPECT_TRUE(library.ProductNames().empty());
    EXPECT_EQ(library.TreeItems().size(), 4u);
}

} // namespace
} // namespace qv
