#pragma once
// The name under which the device library, the network view and the node
// dialogs show a device. Most EDS files name their product; for one that
// names none (no ProductName, or an empty one) the name is made from what
// the file does say, its vendor and product code, so that the device can
// still be found and added.
#include "document/EdsDevice.h"

#include <string>

namespace qv {

// Whether the description names a device at all: an identity other than
// the reader's zeros, or a product. The library has no place for a file
// that names neither.
bool DescribesDevice(const EdsDevice& device);

// Whether a ProductName value names a product: not blank, and not the
// reader's own default for a file without one.
bool IsGivenProductName(const std::string& name);

// Whether the file gave a product name (IsGivenProductName).
bool NamesProduct(const EdsDevice& device);

// The product name when the file gives one; otherwise the vendor name (the
// vendor id when the file has no vendor name) with the product code.
std::string EdsDeviceName(const EdsDevice& device);

} // namespace qv
