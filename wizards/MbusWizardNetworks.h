#pragma once
// The networks of the MBUS wizard: port set-up, loading of the request and
// the send request, the MBUS instruction, the optional unpacking of the
// received data and the optional resets of the receive flags.
#include "wizards/CommPortDevices.h"
#include "wizards/GeneratedNetwork.h"
#include "wizards/MbusRequestFrame.h"
#include "wizards/RsWizardNetworks.h"

#include <cstdint>
#include <string>

namespace qv::wizards {

// The values of the MBUS data page and the frame page.
struct MbusSettings {
    std::string sendCondition = "LD X0";
    std::string startCondition = "LD X0";
    IndexedArea sendArea;
    CountField sendCount;
    IndexedArea receiveArea;
    CountField receiveCount;
    bool asciiMode = false;
    // Frame mode: the wizard builds the request and loads it.
    bool frameMode = false;
    MbusRequest request;
    // Store the received data from D(storeArea) on (frame mode only).
    bool storeData = false;
    IndexedArea storeArea;
};

WizardNetworks BuildMbusNetworks(const ProtocolSettings& protocol, const MbusSettings& settings,
                                 int32_t modelFamily);

} // namespace qv::wizards
