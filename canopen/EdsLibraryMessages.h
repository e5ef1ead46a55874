#pragma once
// The texts with which the EDS wizard and the node dialog's EDS export
// report what failed, in the system code page: one line a failure, naming
// the file and the system's reason.
#include "canopen/EdsCatalogue.h"
#include "canopen/EdsFileExport.h"
#include "canopen/EdsInstaller.h"
#include "document/CNetworkNode.h"

#include <cstdint>

#include <string>
#include <vector>

namespace qv {

std::string EdsFailureMessage(const EdsLibraryFailure& failure);
// Why the library does not take an EDS file (a failure of
// ReadLibraryEdsFile), in words that follow the file's name: the system's
// reason when it cannot be read.
std::string EdsRefusalReason(const EdsLibraryFailure& failure);
// The failures one a line (CR LF between them).
std::string EdsFailuresMessage(const std::vector<EdsLibraryFailure>& failures);
// The message for a folder that holds no EDS file.
std::string EdsEmptyFolderMessage(const std::string& folder);
// The question put for a file to install that would replace the installed
// device of its identity, or a file of the same folder installed before it:
// both files (or the file and the installed device) with their devices.
std::string EdsInstallConflictQuestion(const EdsInstallConflict& conflict);
// The message for a library device whose EDS file cannot be read when it
// is added to the network: the file, the device and the system's reason.
std::string EdsUnreadableDeviceMessage(const std::string& edsPath, const std::string& deviceName,
                                       const std::string& reason);
// The message for the installed devices the library could not read: each
// device with its file and the system's reason, a line each.
std::string EdsUnreadableLibraryMessage(const std::vector<UnreadableLibraryDevice>& devices);
// The message for an EDS export that failed (result not Ok): the node's EDS
// file or the target, whichever failed, and why.
std::string EdsExportFailureMessage(const std::string& source, const std::string& target,
                                    const EdsExportResult& result);
// The message for an EDS export of a node that has no EDS file of the
// library (its device uninstalled, or never installed): the node's id and
// name.
std::string EdsExportWithoutFileMessage(int32_t nodeId, const std::string& nodeName);
// The question put before devices leave the library: a line each, the
// device's product name and EDS file, and the ids of the network's nodes
// that use it; when any does, that they keep their configuration.
std::string EdsUninstallQuestion(const std::vector<EdsCatalogueEntry>& devices,
                                 const std::vector<CNetworkNode>& nodes);

} // namespace qv
