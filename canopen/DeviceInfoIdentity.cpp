/*
 * Remembers the identity numbers of an EDS file as its entries pass and afterwards fills the gaps
 * object 1018 leaves. The sections may come in any order, since the choice falls in FillIn, which
 * therefore has to follow the last entry.
 */
#include "canopen/DeviceInfoIdentity.h"

#include "canopen/EdsValues.h"

namespace qv {

namespace {

constexpr std::array<std::string_view, 3> kDeviceInfoKeys = {"VENDORNUMBER", "PRODUCTNUMBER",
                                                             "REVISIONNUMBER"};
constexpr std::array<std::string_view, 3> kDictionarySections = {"[1018SUB1]", "[1018SUB2]", "[1018SUB3]"};

} // namespace

void DeviceInfoIdentity::OnEntry(std::string_view section, std::string_view key, std::string_view value) {
    for (size_t i = 0; i < kDeviceInfoKeys.size(); ++i) {
        if (section == "[DEVICEINFO]" && key == kDeviceInfoKeys[i]) m_deviceInfo[i] = EdsIdentity(value);
        if (section != kDictionarySections[i]) continue;
        // A configured value stands over the default, as the reader takes it.
        if (key == "PARAMETERVALUE") m_configured[i] = EdsIdentity(value) != kZeroIdentity;
        if (key == "DEFAULTVALUE") m_default[i] = EdsIdentity(value) != kZeroIdentity;
    }
}

void DeviceInfoIdentity::FillIn(EdsDevice& device) const {
    std::string* const parts[] = {&device.vendorId, &device.productCode, &device.revisionNumber};
    // A configured value decides even when it is zero: with ParameterValue 0 and DefaultValue 5
    // the [DeviceInfo] number is taken, with 5 and 0 it is not.
    for (size_t i = 0; i < kDeviceInfoKeys.size(); ++i)
        if (!m_configured[i].value_or(m_default[i].value_or(false)) && m_deviceInfo[i])
            *parts[i] = *m_deviceInfo[i];
}

} // namespace qv
