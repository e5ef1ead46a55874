/*
 * Turns the remote I/O page's values into three networks in a fixed order, and works out the M
 * areas shown for a station by arithmetic alone.
 */
#include "wizards/RmioNetworks.h"

#include "platform/ByteString.h"

namespace qv::wizards {

WizardNetworks BuildRmioNetworks(const RmioSettings& s, int modelFamily) {
    WizardNetworks networks;
    networks.push_back({ToUpper(s.link.enableStatement),
                        false,
                        {FormatWordMove(s.link.format, s.link.portIndex, modelFamily)}});

    WizardNetwork station{ToUpper(s.condition1), false, {{{"MOV", ConstantOperand(s.station), "D8376"}}}};
    // Only station 0 also writes the slave count, D8379 and D8380; any other station sets just its
    // own number.
    if (s.station == 0) {
        station.outputs.push_back({{"MOV", ConstantOperand(s.slaveCount), "D8377"}});
        station.outputs.push_back({{"MOV", ConstantOperand(s.d8379), "D8379"}});
        station.outputs.push_back({{"MOV", ConstantOperand(s.d8380), "D8380"}});
    }
    networks.push_back(station);

    networks.push_back({ToUpper(s.condition2), false, {{{"RMIO", ConstantOperand(s.link.portIndex)}}}});
    return networks;
}

std::pair<std::string, std::string> RmioAreaTexts(int station) {
    if (station <= 0) return {"-", "-"};
    // Input areas start 40 apart but span 36 bits, output areas follow without a gap: station 2
    // gives M4240~M4275 and M4624~M4647.
    const int inputs = 4200 + 40 * (station - 1);
    const int outputs = 4600 + 24 * (station - 1);
    return {Format("M%d~M%d", inputs, inputs + 35), Format("M%d~M%d", outputs, outputs + 23)};
}

} // namespace qv::wizards
