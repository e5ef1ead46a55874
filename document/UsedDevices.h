#pragma once
// The devices a project uses, as the comment purge, the I/O range check and
// the change of model read them.
#include <string>
#include <vector>

namespace qv {

// The devices the programs name (used) followed by every device their
// operands cover (covered) that is not among them yet, each once.
std::vector<std::string> MergeUsedDevices(std::vector<std::string> used,
                                          const std::vector<std::string>& covered);

} // namespace qv
