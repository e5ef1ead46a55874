#pragma once
// The remote I/O wizard: its station page's values and the three networks
// it writes (port set-up, station settings, RMIO).
#include "wizards/GeneratedNetwork.h"
#include "wizards/SerialLinkSetup.h"

#include <string>
#include <utility>

namespace qv::wizards {

struct RmioSettings {
    SerialLinkSetup link;
    std::string condition1 = "LD X0";
    std::string condition2 = "LD X0";
    int station = 0; // 0 to 4
    int slaveCount = 4;
    int d8379 = 3;
    int d8380 = 5;
};

// Set-up network, station network (four rows on station 0: D8376, D8377,
// D8379, D8380), then the RMIO network on the port.
WizardNetworks BuildRmioNetworks(const RmioSettings& settings, int modelFamily);

// The bit areas a remote station uses, as shown on the page: station 3 gives
// "M4280~M4315" and "M4648~M4671"; station 0 (the master) "-" twice.
std::pair<std::string, std::string> RmioAreaTexts(int station);

} // namespace qv::wizards
