#pragma once
// What the set-value dialog makes of its fields: the coil of the bit device,
// the register of the word device (refusing a 32-bit value in the last
// register of a range), the value typed for the chosen type and base, and
// the write it leads to.
#include "monitor/MonitorDeviceLimits.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

namespace SetValueType {
enum : int32_t { Signed16 = 0, Signed32 = 1, Float = 2, Unsigned16 = 3 };
}
namespace SetValueBase {
enum : int32_t { Decimal = 0, Hexadecimal = 1 };
}

inline constexpr int32_t kSetValueDeviceText = 61483;  // "无效元件名称!"
inline constexpr int32_t kSetValueInvalidText = 61467; // "设定值无效!"
// A value field that holds no number or one outside its limits: the
// dialog's field check refuses it with its own text.
inline constexpr int32_t kSetValueFieldRefused = -1;

// The coil of a bit device name (trimmed here; the letter as typed, so a
// lower-case letter has none). -1 when there is none.
int32_t SetValueBitAddress(std::string_view text, const MonitorDeviceLimits& limits);
// The register of a word device for a value of the type; a 32-bit or float
// value needs the register after it too. -1 when there is none.
int32_t SetValueWordAddress(std::string_view text, const MonitorDeviceLimits& limits, int32_t type);

struct SetValueNumber {
    // 0 when the text gives a value; else kSetValueInvalidText, or
    // kSetValueFieldRefused with the field check's text.
    int32_t message = 0;
    std::string text;
    // The value's bit pattern (16 bits for the 16-bit types).
    uint32_t value = 0;
};

// The value of the visible field's text for the type and base (the base
// applies to the two signed integer types only).
SetValueNumber ParseSetValue(std::string_view text, int32_t type, int32_t base);

// One write of the dialog.
struct SetValueWrite {
    enum class Kind : uint8_t { BitOn, BitOff, BitInvert, Word };
    Kind kind = Kind::Word;
    // The device as typed and trimmed (the simulator takes its text).
    std::string device;
    int32_t address = 0;
    int32_t type = SetValueType::Signed16;
    uint32_t value = 0;
};

} // namespace qv
