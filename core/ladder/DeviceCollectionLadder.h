#pragma once
// The ladder program's share of the device collection: the devices its cells
// name (used) and the devices their operands occupy without naming them
// (covered), walking the rows cell by cell. CLadderProgram::CollectDevices
// answers with it.
#include <string>
#include <vector>

namespace qv {

class CLadderProgram;

void CollectLadderDevices(const CLadderProgram& program, std::vector<std::string>& usedDevices,
                          std::vector<std::string>& coveredDevices);

} // namespace qv
