/*
 * Looks up a port's device names in a constant table and copies protocol settings into a
 * CommFormat.
 */
#include "wizards/CommPortDevices.h"

namespace qv::wizards {

namespace {

// Columns fill CommPortDevices by position, so their order must match its fields.
constexpr CommPortDevices kPorts[] = {
    {"D8120", "D8129", "D8124", "D8125", "M8122", "M8123", "M8129"},
    {"D8320", "D8329", "D8324", "D8325", "M8322", "M8323", "M8329"},
    {"D8300", "D8309", "D8304", "D8305", "M8302", "M8303", "M8309"},
};

} // namespace

const CommPortDevices& PortDevices(int32_t portIndex) {
    return kPorts[portIndex == 1 || portIndex == 2 ? portIndex : 0];
}

// startCharacter, endCharacter and asciiMode keep their default of false.
CommFormat FormatOf(const ProtocolSettings& settings) {
    CommFormat format;
    format.eightDataBits = settings.eightDataBits;
    format.parity = settings.parity;
    format.twoStopBits = settings.twoStopBits;
    format.baudIndex = settings.baudIndex;
    return format;
}

} // namespace qv::wizards
