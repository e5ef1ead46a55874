#pragma once
// The texts with which the EDS wizard reports what failed, in the system
// code page: one line a failure, naming the file and the system's reason.
#include "canopen/EdsInstaller.h"

#include <string>
#include <vector>

namespace qv {

std::string EdsFailureMessage(const EdsLibraryFailure& failure);
// The failures one a line (CR LF between them).
std::string EdsFailuresMessage(const std::vector<EdsLibraryFailure>& failures);
// The message for a folder that holds no EDS file.
std::string EdsEmptyFolderMessage(const std::string& folder);

} // namespace qv
