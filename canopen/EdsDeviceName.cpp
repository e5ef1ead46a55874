/*
 * Decides whether a description names a device and builds the name to show, falling back from
 * product name to vendor name to vendor id.
 */
#include "canopen/EdsDeviceName.h"

#include "document/MessageText.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

constexpr int32_t kVendorNameAndProductText = 68750;
constexpr int32_t kVendorIdAndProductText = 68751;

} // namespace

bool IsGivenProductName(const std::string& name) {
    // The reader leaves its own default when the file has no ProductName.
    return !Trim(name).empty() && name != EdsDevice().productName;
}

bool NamesProduct(const EdsDevice& device) {
    return IsGivenProductName(device.productName);
}

// Compares with a freshly made EdsDevice, so the defaults stay defined in one place. A vendor name
// alone does not count.
bool DescribesDevice(const EdsDevice& device) {
    const EdsDevice blank;
    return device.vendorId != blank.vendorId || device.deviceType != blank.deviceType ||
           device.productCode != blank.productCode || device.revisionNumber != blank.revisionNumber ||
           NamesProduct(device);
}

std::string EdsDeviceName(const EdsDevice& device) {
    if (NamesProduct(device)) return device.productName;
    // Trimmed so that a blank vendor name falls through to the vendor id; a product name is
    // returned untrimmed.
    const std::string vendor = Trim(device.vendorName);
    if (!vendor.empty()) return FormatMessageArgs(kVendorNameAndProductText, {vendor, device.productCode});
    return FormatMessageArgs(kVendorIdAndProductText, {device.vendorId, device.productCode});
}

} // namespace qv
