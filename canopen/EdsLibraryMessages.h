#pragma once
// The texts with which the EDS wizard and the node dialog's EDS export
// report what failed, in the system code page: one line a failure, naming
// the file and the system's reason.
#include "canopen/EdsFileExport.h"
#include "canopen/EdsInstaller.h"

#include <string>
#include <vector>

namespace qv {

std::string EdsFailureMessage(const EdsLibraryFailure& failure);
// The failures one a line (CR LF between them).
std::string EdsFailuresMessage(const std::vector<EdsLibraryFailure>& failures);
// The message for a folder that holds no EDS file.
std::string EdsEmptyFolderMessage(const std::string& folder);
// The message for an EDS export that failed (result not Ok): the node's EDS
// file or the target, whichever failed, and why.
std::string EdsExportFailureMessage(const std::string& source, const std::string& target,
                                    const EdsExportResult& result);

} // namespace qv
