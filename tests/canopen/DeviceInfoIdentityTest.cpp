// The identity of files that give it in [DeviceInfo] (VendorNumber,
// ProductNumber, RevisionNumber) rather than in the default values of
// object 1018, as many vendors write them.
#include "EdsTestFiles.h"
#include "canopen/EdsFileParser.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::EdsText;

TEST(DeviceInfoIdentity, TakesTheDeviceInfoNumbersWhereObject1018GivesNone) {
    struct Case {
        const char* what;
        std::string text;
        const char* vendorId;
        const char* productCode;
        const char* revisionNumber;
    };
    const Case cases[] = {
        {"[DeviceInfo] only, decimal and hexadecimal",
         EdsText({"[DeviceInfo]", "VendorName=Nobody", "VendorNumber=1", "ProductNumber=0x2A",
                  "revisionnumber=0x00010002"}),
         "00000001", "0000002A", "00010002"},
        {"object 1018 without default values, after [DeviceInfo]",
         EdsText({"[DeviceInfo]", "VendorNumber=0x1A2", "ProductNumber=7", "[1018sub1]",
                  "ParameterName=Vendor-ID", "[1018sub2]", "ParameterName=Product code"}),
         "000001A2", "00000007", "00000000"},
        {"object 1018 at zero",
         EdsText({"[1018sub1]", "DefaultValue=0", "[1018sub2]", "DefaultValue=0x0", "[DeviceInfo]",
                  "VendorNumber=0x5A", "ProductNumber=0x3"}),
         "0000005A", "00000003", "00000000"},
        {"object 1018 first where it gives a number",
         EdsText({"[DeviceInfo]", "VendorNumber=0x5A", "ProductNumber=0x3", "RevisionNumber=0x4",
                  "[1018sub1]", "DefaultValue=0x1A2", "[1018sub3]", "DefaultValue=0"}),
         "000001A2", "00000003", "00000004"},
        // A configured value stands over the default, for the identity too.
        {"object 1018 configured, zero or not",
         EdsText({"[DeviceInfo]", "VendorNumber=0x5A", "ProductNumber=0x3", "RevisionNumber=0x4",
                  "[1018sub1]", "ParameterValue=0x1A2", "[1018sub2]", "DefaultValue=0", "ParameterValue=0x7",
                  "[1018sub3]", "ParameterValue=0", "DefaultValue=0x9"}),
         "000001A2", "00000007", "00000004"},
        {"numbers outside [DeviceInfo] are none",
         EdsText({"[FileInfo]", "VendorNumber=0x5A", "[DeviceInfo]", "ProductName=X", "[Comments]",
                  "ProductNumber=0x3"}),
         "00000000", "00000000", "00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EdsDevice device;
        ParseEdsText(device, c.text);
        EXPECT_EQ(device.vendorId, c.vendorId);
        EXPECT_EQ(device.productCode, c.productCode);
        EXPECT_EQ(device.revisionNumber, c.revisionNumber);
        EXPECT_EQ(device.deviceType, "00000000");
    }
}

// A file that gives no identity at all leaves the texts another file gave
// the node (as when a node's device is replaced).
TEST(DeviceInfoIdentity, AFileWithoutNumbersKeepsTheTextsItFoundThere) {
    EdsDevice device;
    device.vendorId = "00000099";
    ParseEdsText(device, EdsText({"[DeviceInfo]", "ProductName=X", "ProductNumber=0x3"}));
    EXPECT_EQ(device.vendorId, "00000099");
    EXPECT_EQ(device.productCode, "00000003");
}

} // namespace
} // namespace qv
