/*
 * Supplies the fixed list of serial formats to try and words a format as a message for the user.
 */
#include "link/CommFormat.h"

#include "core/services/ResourceStrings.h"

#include <vector>

namespace qv {

namespace {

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
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // A list shorter than kCommFormatRows would still compile, its remaining rows becoming the
    // default 9600, 8, 0, 1.
    static const CommFormatTable table = {{
        {9600, 8, 0, 2},  {9600, 8, 1, 1},   {9600, 8, 2, 1},   {19200, 8, 0, 2},  {19200, 8, 1, 1},
        {19200, 8, 2, 1}, {38400, 8, 0, 2},  {38400, 8, 1, 1},  {38400, 8, 2, 1},  {57600, 8, 0, 2},
        {57600, 8, 1, 1}, {57600, 8, 2, 1},  {9600, 8, 0, 1},   {19200, 8, 0, 1},  {38400, 8, 0, 1},
        {57600, 8, 0, 1}, {115200, 8, 0, 2}, {115200, 8, 1, 1}, {115200, 8, 2, 1}, {115200, 8, 0, 1},
    }};
    return table;
}

std::string CurrentFormatText(const CommFormat& format) {
    // The order of the values must match the message's placeholders: rate, data bits, parity word,
    // stop bits.
    return FillPlaceholders(ResourceString(kMsgCurrentFormat),
                            {std::to_string(format.baud), std::to_string(format.dataBits),
                             ParityWord(format.parity), std::to_string(format.stopBits)});
}

} // namespace qv
