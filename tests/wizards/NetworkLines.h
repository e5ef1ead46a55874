#pragma once
// Generated networks written one line each, "LD X0: MOV H87 D8120; MOV K5
// D8129", so that a test compares a whole run in one table.
#include "wizards/GeneratedNetwork.h"

#include <string>
#include <vector>

namespace qv::test {

inline std::vector<std::string> NetworkLines(const wizards::WizardNetworks& networks) {
    std::vector<std::string> lines;
    for (const wizards::WizardNetwork& network : networks) {
        std::string line = network.condition + ":";
        for (size_t i = 0; i < network.outputs.size(); ++i) {
            line += i == 0 ? " " : "; ";
            if (network.outputs[i].coil) line += "(coil) ";
            for (size_t j = 0; j < network.outputs[i].operands.size(); ++j)
                line += (j ? " " : "") + network.outputs[i].operands[j];
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace qv::test
