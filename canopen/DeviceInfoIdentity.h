#pragma once
// The identity an EDS file gives in its [DeviceInfo] section: VendorNumber,
// ProductNumber and RevisionNumber. Many files give the identity only there
// and leave the default values of object 1018 out or at zero; the reader
// takes these numbers for the parts the object dictionary gives no number
// other than zero, so that such devices keep an identity of their own. A
// value configured in object 1018 (ParameterValue) stands over its default
// here as everywhere in the reader.
#include "document/EdsDevice.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class DeviceInfoIdentity {
public:
    // One entry of the file: its section line and key, both upper case.
    void OnEntry(std::string_view section, std::string_view key, std::string_view value);
    // Sets the vendor id, product code and revision number that object 1018
    // left out or at zero from the [DeviceInfo] numbers the file gave.
    void FillIn(EdsDevice& device) const;

private:
    // Vendor id, product code, revision number.
    std::array<std::optional<std::string>, 3> m_deviceInfo;
    // Whether object 1018 gives a number other than zero, as its default
    // and as a configured value (ParameterValue), where the file says.
    std::array<std::optional<bool>, 3> m_default{};
    std::array<std::optional<bool>, 3> m_configured{};
};

} // namespace qv
