/*
 * Supplies the choices for a custom monitor entry and checks what was typed. A device kind is an
 * index into a string of letters; it selects the device names, the widths allowed and the default
 * width and format, and the width in turn selects the formats. The typed device is checked
 * separately, against the controller model and the chosen kind. Nothing is stored here between
 * calls.
 */
#include "monitor/CustomMonitorEntry.h"

#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "monitor/MonitorDeviceName.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

// Both ends are included. X and Y are numbered in octal with at least three digits, so 8 becomes
// X010 and 255 becomes X377, while D100 is plain decimal.
void AppendEntryRange(std::vector<std::string>& out, char letter, int32_t first, int32_t last) {
    const bool octal = letter == 'X' || letter == 'Y';
    for (int32_t n = first; n <= last; ++n)
        out.push_back(octal ? Format("%c%.3o", letter, unsigned(n)) : Format("%c%d", letter, int(n)));
}

} // namespace

int32_t CustomMonitorKindCount(int32_t modelCode) {
    return IsModelMV300(modelCode) ? kCustomMonitorKindsFixed + 1 : kCustomMonitorKindsFixed;
}

// Only the first character left after trimming counts, so D and D100 give the same kind; blank
// text or an unlisted letter gives -1.
int32_t CustomMonitorKindOf(std::string_view device) {
    const std::string text = TrimMonitorText(device);
    if (text.empty()) return -1;
    const size_t kind = kCustomMonitorKindLetters.find(text[0]);
    return kind == std::string_view::npos ? -1 : int32_t(kind);
}

std::vector<std::string> CustomMonitorDevices(int32_t kind, const MonitorDeviceLimits& limits) {
    std::vector<std::string> out;
    if (kind < 0 || kind >= int32_t(kCustomMonitorKindLetters.size())) return out;
    const char letter = kCustomMonitorKindLetters[size_t(kind)];
    const DeviceRanges& r = limits.ranges;
    const bool small = limits.SmallFamily();
    const bool ranged = limits.RangeFamily();
    auto range = [&out, letter](int32_t first, int32_t last) { AppendEntryRange(out, letter, first, last); };
    switch (kind) {
    case CustomMonitorKind::X:
    case CustomMonitorKind::Y:
        range(0, 255);
        break;
    case CustomMonitorKind::M:
        // Range families take their bounds from the limits passed in, as two blocks; the others
        // use fixed numbers. For a small family M gives 1536 + 512 = 2048 names.
        if (ranged) {
            range(r.mMin, r.mFirstMax);
            range(r.mSecondMin, r.mMax);
        } else {
            range(0, small ? 1535 : 7679);
            range(8000, 8511);
        }
        break;
    case CustomMonitorKind::S:
        range(0, ranged ? r.sMax : small ? 1023 : 4095);
        break;
    case CustomMonitorKind::D:
        if (ranged) {
            range(r.dMin, r.dFirstMax);
            range(r.dSecondMin, r.dMax);
        } else if (small) {
            range(0, 511);
            range(8000, 8511);
        } else {
            range(0, 8511);
        }
        break;
    case CustomMonitorKind::T:
        if (ranged) {
            range(r.tMin, r.tFirstMax);
        } else if (small) {
            range(0, 39);
            range(196, 255);
        } else {
            range(0, 511);
        }
        break;
    case CustomMonitorKind::C:
        if (ranged) {
            range(r.cMin, r.cMax);
        } else if (small) {
            range(0, 99);
            range(220, 255);
        } else {
            range(0, 255);
        }
        break;
    case CustomMonitorKind::Z:
    case CustomMonitorKind::V:
        range(0, 15);
        break;
    case CustomMonitorKind::W:
        range(0, limits.family == ModelMode::MV300 ? r.wMax : 9999);
        break;
    }
    return out;
}

// The three flags are in the order bit, word, double word, so the width code can index them.
std::array<bool, 3> CustomMonitorWidthsEnabled(int32_t kind) {
    switch (kind) {
    case CustomMonitorKind::X:
    case CustomMonitorKind::Y:
    case CustomMonitorKind::M:
    case CustomMonitorKind::S:
        return {true, false, false};
    case CustomMonitorKind::D:
    case CustomMonitorKind::Z:
    case CustomMonitorKind::W:
        return {false, true, true};
    case CustomMonitorKind::T:
    case CustomMonitorKind::C:
        return {true, true, true};
    case CustomMonitorKind::V:
        return {false, true, false};
    default:
        return {false, false, false};
    }
}

std::array<bool, 4> CustomMonitorFormatsEnabled(int32_t width) {
    switch (width) {
    // Codes 1 and 2 are word and double word. The flags follow the format codes, so float, the
    // last one, is open to 32 bits only; a bit has no format to choose.
    case 1:
        return {true, true, true, false};
    case 2:
        return {true, true, true, true};
    default:
        return {false, false, false, false};
    }
}

void CustomMonitorKindDefaults(int32_t kind, int32_t& width, int32_t& format) {
    // Relies on X, Y, M and S having consecutive codes. They start as bits in format 0, while any
    // other kind, -1 included, starts as an unsigned word.
    const bool bits = kind >= CustomMonitorKind::X && kind <= CustomMonitorKind::S;
    width = bits ? 0 : 1;
    format = bits ? 0 : 1;
}

CustomMonitorEntryCheck CheckCustomMonitorEntry(std::string_view typed, std::string_view kindText,
                                                const CControllerModel& model) {
    CustomMonitorEntryCheck check;
    std::string device = UpperMonitorText(TrimMonitorText(typed));
    if (!model.IsDeviceInRange(device)) return check;
    if (kindText.empty() || kindText[0] != device[0]) return check;
    // Pads X and Y numbers to the three digits the device list uses: a typed x7 is X7 by now and
    // becomes X007. Names of four characters or more are left as they are.
    if (device[0] == 'X' || device[0] == 'Y')
        while (device.size() < 4)
            device.insert(1, 1, '0');
    check.accepted = true;
    check.device = std::move(device);
    return check;
}

} // namespace qv
