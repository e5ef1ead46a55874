#include "link/CommFormat.h"

#include "core/services/ResourceStrings.h"

#include <vector>

namespace qv {

namespace {

// Fills the "%d" and "%s" placeholders of a resource text in order with the
// given texts and turns "%%" into "%". The text comes from the resource
// library, so it is never handed to printf; placeholders beyond the values
// are left out.
std::string FillPlaceholders(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            const char kind = format[i + 1];
            if (kind == 'd' || kind == 's') {
                if (next < values.size()) out += values[next];
                ++next;
                ++i;
                continue;
            }
            if (kind == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

std::string ParityWord(uint8_t parity) {
    switch (parity) {
    case 0:
        return ResourceString(kMsgParityNone);
    case 1:
        return ResourceString(kMsgParityOdd);
    case 2:
        return ResourceString(kMsgParityEven);
    default:
        return {};
    }
}

} // namespace

const CommFormatTable& SearchFormatTable() {
    static const CommFormatTable table = {{
        {9600, 8, 0, 2},  {9600, 8, 1, 1},   {9600, 8, 2, 1},   {19200, 8, 0, 2},  {19200, 8, 1, 1},
        {19200, 8, 2, 1}, {38400, 8, 0, 2},  {38400, 8, 1, 1},  {38400, 8, 2, 1},  {57600, 8, 0, 2},
        {57600, 8, 1, 1}, {57600, 8, 2, 1},  {9600, 8, 0, 1},   {19200, 8, 0, 1},  {38400, 8, 0, 1},
        {57600, 8, 0, 1}, {115200, 8, 0, 2}, {115200, 8, 1, 1}, {115200, 8, 2, 1}, {115200, 8, 0, 1},
    }};
    return table;
}

std::string CurrentFormatText(const CommFormat& format) {
    return FillPlaceholders(ResourceString(kMsgCurrentFormat),
                            {std::to_string(format.baud), std::to_string(format.dataBits),
                             ParityWord(format.parity), std::to_string(format.stopBits)});
}

} // namespace qv
