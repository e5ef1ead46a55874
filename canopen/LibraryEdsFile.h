#pragma once
// Which EDS files the device library takes: a file that can be read, that
// describes a device (an identity or a product name), and whose identity is
// four texts of eight hexadecimal digits, which name its file in eds/. The
// installer refuses any other file, the library leaves such an installed
// file out of its catalogue and names it, and a node's device is never
// replaced by one.
#include "canopen/EdsInstaller.h"
#include "document/EdsDevice.h"

#include <optional>
#include <string>

namespace qv {

// Reads the EDS file at path into device, a fresh one (a device that holds
// another file's identity would keep it where the file gives none). The failure that keeps the file
// out of the library (ReadEds with the system's reason, NoIdentity or
// BadIdentity), or nothing when the library takes it.
std::optional<EdsLibraryFailure> ReadLibraryEdsFile(EdsDevice& device, const std::string& path);

} // namespace qv
