/*
 * Turns the texts of the set-value fields into numbers a write can use. Device texts are trimmed,
 * checked against the model's limits and mapped to a coil or register address, with -1 for each
 * kind of refusal. Value texts become a 32-bit pattern, and a nonzero message marks a text that
 * gives none. Callers must look at the message before the value, since a refused number may still
 * carry digits read so far.
 */
#include "monitor/SetValueInput.h"

#include "monitor/DeviceAddressMap.h"
#include "monitor/MonitorDeviceName.h"

#include "document/DeviceValueTexts.h"
#include "platform/DialogData.h"

#include <cstring>
#include <limits>
#include <optional>

namespace qv {

namespace {

// The device of a trimmed text whose letter is upper case as typed.
bool SetValueDevice(std::string_view trimmed, const MonitorDeviceLimits& limits, MonitorDevice& device) {
    // The name check comes first, so an empty or malformed text never reaches the parser.
    if (trimmed.empty() || !IsMonitorDeviceName(trimmed, limits)) return false;
    // Checked on an upper-case copy; the address takes the letter as typed.
    return ParseMonitorDevice(trimmed, limits, device);
}

// The field check's own wording travels in text, with kSetValueFieldRefused as the marker that it
// is there.
SetValueNumber SetValueRefused(std::string text) {
    SetValueNumber number;
    number.message = kSetValueFieldRefused;
    number.text = std::move(text);
    return number;
}

// Hexadecimal digits after the leading zeros, at most maxDigits of them.
SetValueNumber SetValueHex(std::string_view text, size_t maxDigits) {
    // Zeros in front don't count towards the limit: with maxDigits 4, "0000FFFF" passes and
    // "10000" is refused.
    SetValueNumber number;
    size_t first = 0;
    while (first < text.size() && text[first] == '0')
        ++first;
    const std::string digits = UpperMonitorText(text.substr(first));
    if (digits.size() > maxDigits) {
        number.message = kSetValueInvalidText;
        return number;
    }
    for (const char c : digits) {
        // -1 stands for a character that is no hexadecimal digit; lower-case letters were raised
        // before.
        const int32_t digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) {
            number.message = kSetValueInvalidText;
            return number;
        }
        // Each digit moves the earlier ones up four bits: "1F" gives 1, then 0x1F (31). The limit
        // of 8 digits at most keeps this within 32 bits.
        number.value = number.value << 4 | uint32_t(digit);
    }
    return number;
}

} // namespace

int32_t SetValueBitAddress(std::string_view text, const MonitorDeviceLimits& limits) {
    MonitorDevice device;
    if (!SetValueDevice(TrimMonitorText(text), limits, device)) return -1;
    int32_t address = -1;
    // The address counts only when the map accepts the device, so a refusal gives -1 whatever the
    // call left in it.
    return CoilAddress(AddressMapUse::SetValue, limits.Model(), {device.letter, device.device}, address)
               ? address
               : -1;
}

int32_t SetValueWordAddress(std::string_view text, const MonitorDeviceLimits& limits, int32_t type) {
    MonitorDevice device;
    if (!SetValueDevice(TrimMonitorText(text), limits, device)) return -1;
    const DeviceRef ref{device.letter, device.device};
    // A 16-bit value, unsigned or not, needs its one register only.
    const bool twoRegisters = type == SetValueType::Signed32 || type == SetValueType::Float;
    // A two-register value must be refused here, before the lookup: the lookup is asked about the
    // first register only and isn't told the value's size.
    if (twoRegisters && RefusesRegisterPair(limits.Model(), ref)) return -1;
    int32_t address = -1;
    return RegisterAddress(AddressMapUse::SetValue, limits.Model(), ref, address) ? address : -1;
}

SetValueNumber ParseSetValue(std::string_view rawText, int32_t type, int32_t base) {
    const std::string text = TrimMonitorText(rawText);
    const bool hex = base == SetValueBase::Hexadecimal;
    SetValueNumber number;
    // The base matters in the two signed cases only; float and the unsigned default read the text
    // the same way for either base.
    switch (type) {
    case SetValueType::Signed16: {
        if (hex) {
            number = SetValueHex(text, 4);
            // The mask leaves the message alone, so a refused text stays refused.
            number.value &= 0xFFFF;
            return number;
        }
        // A whole number past 32 bits is out of the word's range as well.
        const std::optional<int32_t> value = ParseDialogInt(text);
        if (!value)
            return SetValueRefused(IsWholeNumberText(text) ? IntegerRangeMessage(-32768, 32767)
                                                           : IntegerMessage());
        if (*value < -32768 || *value > 32767) return SetValueRefused(IntegerRangeMessage(-32768, 32767));
        // Negative values keep their two's complement pattern in the low 16 bits: -1 becomes
        // 0xFFFF and -32768 becomes 0x8000.
        number.value = uint32_t(*value) & 0xFFFF;
        return number;
    }
    case SetValueType::Signed32: {
        if (hex) return SetValueHex(text, 8);
        const std::optional<int32_t> value = ParseDialogInt(text);
        if (!value)
            return SetValueRefused(IsWholeNumberText(text)
                                       ? IntegerRangeMessage(std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max())
                                       : IntegerMessage());
        // At most 10 digits, 11 characters with a minus.
        if (text.size() > (text[0] == '-' ? 11u : 10u)) {
            number.message = kSetValueInvalidText;
            return number;
        }
        number.value = uint32_t(*value);
        return number;
    }
    case SetValueType::Float: {
        const std::optional<double> value = ParseDialogDouble(text);
        if (!value) return SetValueRefused(NumberMessage());
        if (!IsFloatValueInRange(*value))
            return SetValueRefused(NumberRangeMessage(-kFloatValueLimit, kFloatValueLimit));
        // The range was checked on the double, ahead of this narrowing. The bits are then copied,
        // not converted: 1.0 is stored as 0x3F800000, where a cast to an integer would store 1.
        const float single = float(*value);
        static_assert(sizeof single == sizeof number.value);
        std::memcpy(&number.value, &single, sizeof single);
        return number;
    }
    // Unsigned16 lands here, as does a type outside the enumeration.
    default: {
        // A minus sign or a number past 32 bits: outside the word's range.
        const std::optional<uint32_t> value = ParseDialogUInt(text);
        if (!value)
            return SetValueRefused(IsWholeNumberText(text) ? IntegerRangeMessage(0, 65535)
                                                           : UnsignedMessage());
        if (*value > 65535) return SetValueRefused(IntegerRangeMessage(0, 65535));
        number.value = *value;
        return number;
    }
    }
}

} // namespace qv
