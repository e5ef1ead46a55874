#pragma once
// The networks of the RS wizard: the port set-up, the send request, the RS
// instruction with its send and receive areas, and the optional resets of the
// receive flags.
#include "wizards/CommPortDevices.h"
#include "wizards/GeneratedNetwork.h"
#include "wizards/WizardOperandText.h"

#include <cstdint>
#include <string>

namespace qv::wizards {

// A register D with the list position of its index.
struct IndexedArea {
    int32_t number = 0;
    int32_t indexPosition = 0;
};

// A count with the list position of its prefix (K, H, D) and its text.
struct CountField {
    int32_t prefix = PrefixK;
    std::string text = "0";
};

// The values of the RS data page.
struct RsDataSettings {
    std::string sendCondition = "LD X0";
    std::string startCondition = "LD X0";
    IndexedArea sendArea;
    CountField sendCount;
    IndexedArea receiveArea;
    CountField receiveCount;
    bool startCharacterOn = false;
    std::string startCharacter = "2"; // hexadecimal code
    bool endCharacterOn = false;
    std::string endCharacter = "3";
    bool crcOn = false;
    IndexedArea crcSource;
    IndexedArea crcResult;
    CountField crcCount;
};

// The networks in order; modelFamily chooses the baud code of the format word.
WizardNetworks BuildRsNetworks(const ProtocolSettings& protocol, const RsDataSettings& data,
                               int32_t modelFamily);

// The set-up network's first three outputs every communication wizard of
// the protocol page shares: the format word, the time-out and the 8/16-bit
// mode flag.
std::vector<WizardOutput> PortSetupOutputs(const ProtocolSettings& protocol, const CommFormat& format,
                                           int32_t modelFamily);

// The resets of the receive-complete and receive time-out flags the protocol
// page asks for, one network each.
void AppendFlagResets(const ProtocolSettings& protocol, WizardNetworks& networks);

} // namespace qv::wizards
