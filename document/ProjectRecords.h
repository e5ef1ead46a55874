#pragma once
// The records of the open project that the main frame keeps beside the
// document and the project file saves with it: print settings, device value
// tables, simulation input rules, custom monitor lists, the CANopen network,
// the project password and the identification code. The main frame owns
// one; the reader fills a copy and hands it over only when the whole file
// was read.
#include "document/CNetworkNode.h"
#include "document/CustomMonitorList.h"
#include "document/DeviceValueTable.h"
#include "document/EdsCatalogueEntry.h"
#include "document/PrintSettings.h"
#include "document/ProjectPasswords.h"
#include "document/SimulationInputRule.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct ProjectRecords {
    PrintSettings printSettings;
    std::vector<DeviceValueTable> valueTables;
    std::vector<SimulationInputRule> simulationRules;
    std::vector<CustomMonitorList> monitorLists;
    std::vector<CNetworkNode> canNodes;
    ProjectPassword projectPassword;
    IdentificationCode identificationCode;

    // Written into the file but never read back from it.
    uint8_t stationNumber = 1;
    // Where the reader looks for the EDS files of the nodes it reads: the
    // program folder (its EDS/ folder) and the device catalogue.
    std::string programDirectory;
    std::vector<EdsCatalogueEntry> edsCatalogue;

    ProjectRecords() { printSettings.Reset(); }
};

} // namespace qv
